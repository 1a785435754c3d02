// The server management texts and figures: run time, log levels, reserve days, the parameter
// dialog's mapping, tip lines and questions, the load rings' slices and labels, and each
// activity list's columns and cells.

#include "pages/system/servers/PerformanceInServWidget.h"
#include "pages/system/servers/ServerActivityListBase.h"
#include "pages/system/servers/ServerActivitySpecs.h"
#include "pages/system/servers/ServerManageWidget.h"
#include "pages/system/servers/ServerOtherParamSetDlg.h"

#include <QtTest>

// Compares the results of static functions of the server pages with literal expected values, so no
// widget of those pages is created and no server is asked. Most slots are table driven: Qt Test
// calls the slot ending in _data first and then runs the slot of the same base name once for each
// row. The class has no fields, so the slots share nothing and each can be run alone. Expected
// texts are translation keys, because no language tables are loaded here.
class TestServerManageTexts : public QObject
{
    Q_OBJECT

private slots:
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, hence 1, 2 and 5. Parts that are zero are still
    // written, as the "zero" row shows, and 36061 (36000 + 60 + 1) proves that a single digit gets
    // no leading zero.
    void runTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // Without loaded tables the translator gives the keys back.
        QTest::newRow("worked case") << 3725 << "1TK_Hour 2TK_Minute 5TK_SecondUnit";
        QTest::newRow("zero") << 0 << "0TK_Hour 0TK_Minute 0TK_SecondUnit";
        QTest::newRow("no padding") << 36061 << "10TK_Hour 1TK_Minute 1TK_SecondUnit";
    }

    void runTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ServerManageWidget::formatRunTime(seconds), text);
    }

    // A value is a comma-separated list of name:level entries. Reading takes the level of the
    // first entry, while writing sets the new level in all of them: "a:7,b:3" reads as 7, and
    // writing 3 gives "a:3,b:3".
    void logLevels_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("newLevel");
        QTest::addColumn<QString>("written");
        QTest::newRow("all to debug") << "a:3,b:3" << 3 << 7 << "a:7,b:7";
        QTest::newRow("first entry decides") << "a:7,b:3" << 7 << 3 << "a:3,b:3";
        QTest::newRow("one entry") << "main:4" << 4 << 3 << "main:3";
        // An empty value has no name to keep, so the level reads as -1 and the written value is
        // the bare number without a colon.
        QTest::newRow("empty") << "" << -1 << 4 << "4";
        // The first entry alone decides: its "x" gives -1 although b holds 3. Writing needs no
        // readable old level and replaces the "x" too.
        QTest::newRow("no number") << "main:x,b:3" << -1 << 7 << "main:7,b:7";
    }

    // Both functions get the original value, so a wrong level read does not influence the written
    // text.
    void logLevels()
    {
        QFETCH(QString, value);
        QFETCH(int, level);
        QFETCH(int, newLevel);
        QFETCH(QString, written);
        QCOMPARE(ServerManageWidget::logLevelOf(value), level);
        QCOMPARE(ServerManageWidget::replaceLogLevel(value, newLevel), written);
    }

    // The stored number comes first, followed by whichever of 7, 30 and 1 it does not already
    // equal, in that order. So 15 gives four items, while 7 and 1 give three, without a duplicate.
    // A value that is no number gives no items at all.
    void reserveDays_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("15") << "15" << QList<int> {15, 7, 30, 1};
        QTest::newRow("7") << "7" << QList<int> {7, 30, 1};
        QTest::newRow("1") << "1" << QList<int> {1, 7, 30};
        QTest::newRow("no number") << "lots" << QList<int> {};
        QTest::newRow("empty") << "" << QList<int> {};
    }

    void reserveDays()
    {
        QFETCH(QString, value);
        QFETCH(QList<int>, days);
        const QList<QPair<QString, int>> items = ServerManageWidget::logReserveItems(value);
        QList<int> got;
        for (const auto &i : items) {
            got << i.second;
            // The shown text must agree with the number paired with it, such as "15 TK_Day" with
            // 15. Here a space stands before the unit, unlike in the run time.
            QCOMPARE(i.first, QString::number(i.second) + QStringLiteral(" TK_Day"));
        }
        // This also covers the rows that expect no items, for which the loop above runs no check.
        // QList compares in order, so the position of the current value counts.
        QCOMPARE(got, days);
    }

    // Fixed numbers are mapped to keys. Numbers outside a mapping must give a harmless answer: the
    // unknown text for server type 0, no tabs for kinds 1 and 4, and an empty key for a run
    // environment of 9 or -1.
    void kinds()
    {
        QCOMPARE(ServerManageWidget::getServTypeText(2), QStringLiteral("TK_CMUServer"));
        QCOMPARE(ServerManageWidget::getServTypeText(5), QStringLiteral("TK_IAUServer"));
        QCOMPARE(ServerManageWidget::getServTypeText(0), QStringLiteral("TK_UnknownServer"));
        QCOMPARE(ServerManageWidget::tabKeysOfKind(2).size(), 3);
        // last() needs a list that is not empty, so kinds 3 and 5 must keep at least one tab key
        // for these two lines to be valid.
        QCOMPARE(ServerManageWidget::tabKeysOfKind(3).last(), QStringLiteral("TK_DispenseVideo"));
        QCOMPARE(ServerManageWidget::tabKeysOfKind(5).last(), QStringLiteral("TK_SnapInfo"));
        QVERIFY(ServerManageWidget::tabKeysOfKind(1).isEmpty());
        QVERIFY(ServerManageWidget::tabKeysOfKind(4).isEmpty());
        QCOMPARE(ServerManageWidget::runEnvKey(2), QStringLiteral("TK_CPU"));
        QCOMPARE(ServerManageWidget::runEnvKey(8), QStringLiteral("TK_GPUAndCPUError"));
        // 9 lies just above the highest key checked, 8, and -1 just below zero, so both ends of
        // the range are tried.
        QVERIFY(ServerManageWidget::runEnvKey(9).isEmpty());
        QVERIFY(ServerManageWidget::runEnvKey(-1).isEmpty());
    }

    void sliderMapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slider");
        // Each of the eleven slider steps is one tenth: i = 7 pairs the text "0.7" with position
        // 7. The text has exactly one decimal because the way back is compared with it as well.
        for (int i = 0; i <= 10; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << QString::number(i / 10.0, 'f', 1) << i;
        QTest::newRow("no number") << "abc" << 0;
    }

    void sliderMapping()
    {
        QFETCH(QString, text);
        QFETCH(int, slider);
        QCOMPARE(ServerOtherParamSetDlg::textToSlider(text), slider);
        // The way back is left out for "abc": it maps to position 0, whose text is "0.0", so the
        // original text cannot return.
        if (text != QLatin1String("abc"))
            QCOMPARE(ServerOtherParamSetDlg::sliderToText(slider), text);
    }

    // Text with spaces is broken between words, and text without any is cut into pieces of 20
    // characters. The expected strings include the spaces and line ends that the function leaves
    // at the edges.
    void tipLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        // The break comes after the third word, when the line holds 10 + 1 + 10 + 1 + 10 = 32
        // characters. The next line begins with a space, and the last word is followed by one.
        QTest::newRow("words") << "aaaaaaaaaa bbbbbbbbbb cccccccccc dd ee"
                               << "aaaaaaaaaa bbbbbbbbbb cccccccccc\n dd ee ";
        QTest::newRow("short") << "a b"
                               << "a b ";
        // 45 characters split into 20, 20 and 5. The short rest gets no line end.
        QTest::newRow("no space 45") << QString(45, QLatin1Char('x'))
                                     << QString(20, QLatin1Char('x')) + "\n" +
                        QString(20, QLatin1Char('x')) + "\n" + QString(5, QLatin1Char('x'));
        // With an exact multiple of 20 the last full piece still gets its line end, so the result
        // ends in a newline.
        QTest::newRow("no space 40")
                << QString(40, QLatin1Char('y'))
                << QString(20, QLatin1Char('y')) + "\n" + QString(20, QLatin1Char('y')) + "\n";
    }

    void tipLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(ServerOtherParamSetDlg::tipLines(text), lines);
    }

    // The first flag stands for a changed path and the second for a changed algorithm mode. Both
    // together pick one combined key instead of either single one, and an empty key means that
    // there is nothing to ask.
    void questions()
    {
        QCOMPARE(ServerOtherParamSetDlg::questionKey(true, false),
                 QStringLiteral("TK_FaceSnapPathChangeConfirm"));
        QCOMPARE(ServerOtherParamSetDlg::questionKey(false, true),
                 QStringLiteral("TK_FaceAlgoModeChangeConfirm"));
        QCOMPARE(ServerOtherParamSetDlg::questionKey(true, true),
                 QStringLiteral("TK_FaceAlgoAndPathChangeConfirm"));
        QVERIFY(ServerOtherParamSetDlg::questionKey(false, false).isEmpty());
    }

    void loadFigures()
    {
        // The slices are own load, load of the others and the free rest: 10, 40 - 10 = 30 and 100
        // - 40 = 60. The parentheses around the list keep the macro from splitting its arguments
        // at the commas inside the braces.
        QCOMPARE(PerformanceInServWidget::cpuSlices(40, 10), (QList<int> {10, 30, 60}));
        QCOMPARE(PerformanceInServWidget::cpuLabel(QStringLiteral("Srv"), 10),
                 QStringLiteral("Srv | 10%"));
        const PerformanceInServWidget::MemoryFigures m =
                PerformanceInServWidget::memoryFigures(8000, 6000, 1000);
        QCOMPARE(m.used, 75);
        QCOMPARE(m.own, 12);
        // Own memory is 1000 / 8000 = 12.5 %, cut to 12. The middle slice is the difference 75 -
        // 12 = 63, not 62.5 % cut to 62, so the three slices still add up to 100.
        QCOMPARE(m.slices, (QList<int> {12, 63, 25}));
        QCOMPARE(m.megabytes, (QList<int> {1000, 5000, 2000}));
        QCOMPARE(PerformanceInServWidget::memoryLabel(QStringLiteral("TK_Other"), 63, 5000),
                 QStringLiteral("TK_Other | 63% 5000 MB"));
        QCOMPARE(PerformanceInServWidget::memoryInfoText(8000, 6000),
                 QStringLiteral("TK_MemoryTotal : 8000 MB  TK_UsedSize : 6000 MB"));
        // A total of 0 gives no figures instead of a division by zero.
        QVERIFY(PerformanceInServWidget::memoryFigures(0, 10, 5).slices.isEmpty());
        const QString html = PerformanceInServWidget::percentHtml(22, QStringLiteral("#fff"), 75);
        QVERIFY(html.contains(QStringLiteral("font-size:22px; color:#fff;")));
        // The run of spaces before the closing tag is part of the expected text, so tidying the
        // markup in the widget would fail here.
        QVERIFY(html.contains(QString(35, QLatin1Char(' ')) + QStringLiteral("</style>")));
        QVERIFY(html.endsWith(QStringLiteral("<font> 75%</font></body></html>")));
    }

    // Each row takes headers, width shares and cells from one activity list. The values within a
    // record differ from one another, so two swapped cells are noticed. The row names are also the
    // keys of the expected tables in listColumns(), so a new or renamed row needs an entry in
    // both.
    void listColumns_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QStringList>("cells");
        using namespace server_activity;
        auto headers = [](const QList<KtTableColumn> &cols) {
            QStringList h;
            for (const KtTableColumn &c : cols)
                h << c.m_strName;
            return h;
        };
        auto shares = [](const QList<KtTableColumn> &cols) {
            QList<double> s;
            for (const KtTableColumn &c : cols)
                s << c.m_dWidthRatio;
            return s;
        };
        ParlexOnlineUser u;
        u.set_user_name("admin");
        u.set_ip_address("10.0.0.5");
        u.set_port(5000);
        u.set_login_time("2026-12-14 08:00:00");
        u.set_online_time(60);
        QTest::newRow("users") << headers(OnlineUsers::columns()) << shares(OnlineUsers::columns())
                               << OnlineUsers::cells(u);
        ParlexOnlineDevice d;
        d.set_device_name("Gate");
        d.set_device_uid("KT1");
        d.set_ip_address("10.0.0.6");
        d.set_port(8000);
        d.set_login_time("t");
        d.set_online_time(5);
        QTest::newRow("devices") << headers(OnlineDevices::columns())
                                 << shares(OnlineDevices::columns()) << OnlineDevices::cells(d);
        ParlexRelay r;
        r.set_channel_uid("KT1_001");
        r.set_ip_address("10.0.0.7");
        r.set_port(7000);
        r.set_input_bitrate(2048);
        r.set_output_bitrate(1024);
        r.set_request_time("now");
        QTest::newRow("relays") << headers(Relays::columns()) << shares(Relays::columns())
                                << Relays::cells(r);
        ParlexSnap s;
        s.set_channel_uid("KT2_001");
        s.set_ip_address("10.0.0.8");
        s.set_port(554);
        s.set_login_time("then");
        // The four counts run 9, 8, 7, 6, so the order of the face and body columns shows in the
        // cells.
        s.set_face_snapshot_count(9);
        s.set_valid_face_count(8);
        s.set_body_snapshot_count(7);
        s.set_valid_body_count(6);
        QTest::newRow("snapshots") << headers(Snapshots::columns()) << shares(Snapshots::columns())
                                   << Snapshots::cells(s);
    }

    void listColumns()
    {
        QFETCH(QStringList, headers);
        QFETCH(QList<double>, shares);
        QFETCH(QStringList, cells);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        static const QMap<QString, QStringList> expectedHeaders {
                {"users", {"TK_Id", "TK_UserName", "TK_IPPort", "TK_LoginTime", "TK_OnlineTime"}},
                {"devices",
                 {"TK_Id", "TK_DevName", "TK_UID", "TK_IPPort", "TK_LoginTime", "TK_OnlineTime"}},
                {"relays",
                 {"TK_Id", "TK_ChannelUid", "IP:Port", "TK_InputBitrate", "TK_OutputBitrate",
                  "TK_RequestTime"}},
                {"snapshots",
                 {"TK_Id", "TK_ChannelUid", "IP:Port", "TK_LoginTime", "TK_FaceSnapCount",
                  "TK_FaceValidCount", "TK_BodySnapCount", "TK_BodyValidCount"}}};
        static const QMap<QString, QStringList> expectedCells {
                {"users", {"admin", "10.0.0.5:5000", "2026-12-14 08:00:00", "60"}},
                {"devices", {"Gate", "KT1", "10.0.0.6:8000", "t", "5"}},
                {"relays", {"KT1_001", "10.0.0.7:7000", "2048", "1024", "now"}},
                // The snapshot list joins address and port with the translated separator.
                {"snapshots", {"KT2_001", "10.0.0.8TK_SpaceColon554", "then", "9", "8", "7", "6"}}};
        // A row name without an entry makes value() return an empty list, which fails the
        // comparison instead of passing unnoticed.
        QCOMPARE(headers, expectedHeaders.value(tag));
        QCOMPARE(cells, expectedCells.value(tag));
        double sum = 0;
        for (double s : shares)
            sum += s;
        // The shares must fill the whole width, so a new column has to take its share from the
        // others. The tolerance allows for rounding when decimal fractions are added as doubles.
        QVERIFY(qAbs(sum - 1.0) < 1e-9);
        QCOMPARE(cells.size() + 1, headers.size()); // the serial number comes first
    }

    // Pages count from 1 and rows from 0: row 0 of page 3 with 20 rows a page is (3 - 1) * 20 + 0
    // + 1 = 41.
    void serialNumbers()
    {
        QCOMPARE(ServerActivityListBase::serialNumber(1, 10, 0), 1);
        QCOMPARE(ServerActivityListBase::serialNumber(3, 20, 0), 41);
        QCOMPARE(ServerActivityListBase::serialNumber(3, 20, 1), 42);
    }
};

QTEST_MAIN(TestServerManageTexts)
#include "tst_servermanage_texts.moc"
