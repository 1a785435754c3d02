// The live attendance page without a platform: which comparison notifications count as
// attendance, what is said for a card, the attendance card itself, the figures table paging
// over minute ticks (the figures come from a fake manager) and the picture downloads through a
// fake transfer queue that posts its completion events.

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "media/facecards/CompareWidget.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "pages/attendance/dashboard/AttendanceGroupStatistics.h"
#include "pages/attendance/live/AttendanceCard.h"
#include "pages/attendance/live/AttendancePreviewSettings.h"
#include "pages/attendance/live/AttendanceVideo.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/controls/ElidedLabel.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the notification the tests feed the page. Attendance kind, server uid, picture and
// capture time are fixed. An empty personIds leaves compare_info_vec empty, and that is how the
// tests make a stranger.
ParlexCompareNotifyMessage attendanceLiveNotify(int deviceType, int flag, int kind,
                                                QVector<int> personIds)
{
    ParlexSnapTargetSource source;
    source.set_device_type(deviceType);
    source.set_show_flag(flag);
    source.set_result_kind(kind);
    source.set_attendance_kind(2);
    source.set_analysis_server_uid("IAU0001");
    source.set_snap_detail_image_url("/snap/face.jpg");
    source.set_capture_time("2026-12-16 08:01:02");
    ParlexCompareNotifyMessage notify;
    notify.snapshot_side.set_source(source);
    for (int id : personIds) {
        ComparePersonInfo person;
        person.set_person_id(id);
        person.set_person_picture_url("/persons/p.jpg");
        notify.compare_info_vec.push_back(person);
    }
    return notify;
}

// The starting settings for the tests, each of which changes just the fields it is about.
// Stranger, cardSize and displayModeType are not set here and keep what AppConfigAttendance gives
// them. The sign-out name is switched on without a suffix, which the greeting rows rely on.
AppConfigAttendance attendanceLiveDefaults()
{
    AppConfigAttendance parm;
    parm.period = 0;
    parm.signInName = true;
    parm.signInSuffix = true;
    parm.signInSuffixStr = QStringLiteral("TK_AttendanceSuccess");
    parm.signOutName = true;
    parm.otherName = true;
    parm.periodStranger = 1;
    parm.strangerSuffix = true;
    return parm;
}

// The name is derived from the id, so row 3 reads "G3". Group 0 has a part of its own in
// figuresPaging: its figures are the ones expected in the total, arrived and late labels.
ST_MSGAttendanceGroupStatistics attendanceLiveRow(int group, int should, int real, int late)
{
    ST_MSGAttendanceGroupStatistics row;
    row.group_id = group;
    row.group_name = "G" + std::to_string(group);
    row.should = should;
    row.real = real;
    row.late = late;
    return row;
}

// The attendance manager's platform: two groups and the figures it is told to answer.
struct FakeLiveFigures
{
    // Answered as they stand whichever group is asked for, so a test changes the figures by
    // editing this vector between two ticks.
    std::vector<ST_MSGAttendanceGroupStatistics> rows;
    QList<int> askedGroups;

    // Chooses the answer by the type of the response object. A request of another kind gets 0 with
    // its response untouched.
    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        if (auto *r = dynamic_cast<ParlexGetAttendanceGroupResponseMessage *>(&response)) {
            // The ids are what the page must tell the groups apart by: chosenGroupId() is expected
            // to be 7 at first and 9 after choosing row 1.
            for (int id : {7, 9}) {
                ParlexAttendanceGroup g;
                g.set_id(id);
                g.set_attendance_group_name("Same name"); // two groups, one name
                r->group_list.push_back(g);
            }
        }
        if (auto *r = dynamic_cast<ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage
                                           *>(&response)) {
            // A cast to a reference throws std::bad_cast on a mismatch, so a figures response
            // paired with another request type fails loudly instead of being answered.
            const auto &q = dynamic_cast<
                    ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &>(request);
            // Records the first id asked for. A request without group ids is noted as -1, so
            // reading front() of an empty list is avoided and the entry still counts.
            askedGroups << (q.detail_group_id_list.empty() ? -1 : q.detail_group_id_list.front());
            r->rows = rows;
        }
        return 0;
    }
};

} // namespace

// Private slots run in the order they are declared, and a slot ending in _data supplies the rows
// for the test of the same name. The tests share the stored attendance settings and the manager's
// sender, so a test that changes either puts it back at its end.
class TestAttendanceLive : public QObject
{
    Q_OBJECT

private:
    QStringList m_tips;

    // The page on screen, strangers shown (downloads start only for a visible page).
    static bool showWithStrangers(AttendanceVideo &page)
    {
        AppConfigAttendance parm = attendanceLiveDefaults();
        // The download tests send notifications without persons. With strangers hidden these give
        // no result, as notificationFilter shows, and nothing would be queued.
        parm.Stranger = true;
        page.setPreviewParm(parm);
        page.show();
        // Gives false when the window is not exposed in time, so callers wrap this in QVERIFY and
        // stop there instead of failing later on an empty queue.
        return QTest::qWaitForWindowExposed(&page);
    }

private slots:
    void initTestCase() { startAttendanceTips(m_tips); }

    void notificationFilter_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("stranger");
        QTest::addColumn<QVector<int>>("persons");
        QTest::addColumn<int>("results");
        QTest::newRow("face camera, one match") << 15 << 0 << 2 << false << QVector<int> {3} << 1;
        // Each of these types must behave exactly like 15 in the row above; type 1 below is the
        // counterexample.
        for (int type : {2, 5, 14, 16, 18, 21})
            QTest::addRow("type %d", type) << type << 0 << 2 << false << QVector<int> {3} << 1;
        QTest::newRow("other device type") << 1 << 0 << 2 << false << QVector<int> {3} << 0;
        QTest::newRow("flag set") << 15 << 1 << 2 << false << QVector<int> {3} << 0;
        // Strangers are shown here on purpose: with a match present and strangers allowed, the
        // result kind is the one thing left that can bring the count to 0.
        QTest::newRow("not an attendance result") << 15 << 0 << 1 << true << QVector<int> {3} << 0;
        QTest::newRow("no match, strangers hidden")
                << 15 << 0 << 2 << false << QVector<int> {} << 0;
        QTest::newRow("no match, strangers shown") << 15 << 0 << 2 << true << QVector<int> {} << 1;
        // The id -99999 inside a match list counts as a stranger. With {-99999, 4} the hidden case
        // keeps one result, person 4, and the shown case below keeps both.
        QTest::newRow("-99999 hidden") << 15 << 0 << 2 << false << QVector<int> {-99999, 4} << 1;
        QTest::newRow("-99999 shown") << 15 << 0 << 2 << true << QVector<int> {-99999, 4} << 2;
    }

    void notificationFilter()
    {
        QFETCH(int, deviceType);
        QFETCH(int, flag);
        QFETCH(int, kind);
        QFETCH(bool, stranger);
        QFETCH(QVector<int>, persons);
        QFETCH(int, results);
        const auto out = AttendanceVideo::attendanceResults(
                attendanceLiveNotify(deviceType, flag, kind, persons), stranger);
        QCOMPARE(out.size(), results);
        // The count alone would not tell which entry survived. For {-99999, 4} with strangers
        // hidden this makes sure that the one result left is person 4.
        if (!persons.isEmpty() && results == 1 && !stranger)
            QVERIFY(!out.front().isStranger());
    }

    void greeting_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("periodStranger");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");
        const QString success = attendanceTr("TK_AttendanceSuccess");
        // Each spoken part is followed by a space, the last one included, so the expected text is
        // the name, a space, the suffix and a final space.
        QTest::newRow("sign-in, default switches")
                << 0 << 1 << QStringLiteral("Ann") << 2 << QStringLiteral("Ann %1 ").arg(success);
        // attendanceLiveDefaults switches the sign-out name on but no sign-out suffix, so the name
        // and its space are all that is said.
        QTest::newRow("sign-out: name only")
                << 0 << 1 << QStringLiteral("Ann") << 3 << QStringLiteral("Ann ");
        // Kind 1 depends on the period: with period 0 nothing is said, with period 1 in the next
        // row the name is.
        QTest::newRow("other kind outside the windows")
                << 0 << 1 << QStringLiteral("Ann") << 1 << QString();
        QTest::newRow("other kind all day")
                << 1 << 1 << QStringLiteral("Ann") << 1 << QStringLiteral("Ann ");
        QTest::newRow("unknown kind") << 1 << 1 << QStringLiteral("Ann") << 7 << QString();
        QTest::newRow("unknown period") << 2 << 1 << QStringLiteral("Ann") << 2 << QString();
        // An empty name means a stranger. The same call with periodStranger 0 in the next row
        // stays silent, so the stranger's period is checked apart from the members' period.
        QTest::newRow("stranger welcomed")
                << 0 << 1 << QString() << 2 << attendanceTr("TK_Welcome") + QLatin1Char(' ');
        QTest::newRow("stranger outside the period") << 0 << 0 << QString() << 2 << QString();
    }

    void greeting()
    {
        QFETCH(int, period);
        QFETCH(int, periodStranger);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, said);
        AppConfigAttendance parm = attendanceLiveDefaults();
        parm.period = period;
        parm.periodStranger = periodStranger;
        // The time is passed in every row but appears in no expected text, since
        // attendanceLiveDefaults switches no time on.
        QCOMPARE(AttendanceVideo::greetingText(parm, name, QStringLiteral("08:01:02"), kind), said);
    }

    void soundOffSaysNothing()
    {
        AttendanceVideo page;
        page.setPreviewParm(attendanceLiveDefaults());
        QSignalSpy said(&page, &AttendanceVideo::greetingQueued);
        page.slotAttendanceSuccess(QStringLiteral("Ann"), QStringLiteral("08:01:02"), 2);
        // The first greeting proves that the signal is sent with sound on. Without it, the
        // unchanged count after the click would also hold for a page that never greets.
        QCOMPARE(said.count(), 1);
        page.on_pushButtonSound_clicked();
        QVERIFY(!page.isSoundOn());
        page.slotAttendanceSuccess(QStringLiteral("Ann"), QStringLiteral("08:01:02"), 2);
        QCOMPARE(said.count(), 1);
    }

    void card()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("snap.png"));
        // 40 by 50 is an aspect ratio of 4:5, from which the expected label sizes below are worked
        // out.
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        SnapComparesMessage stranger =
                SnapComparesMessage::fromNotify(attendanceLiveNotify(15, 0, 2, {}), nullptr);
        // Replaces the made-up path of the notification with the file just saved. The card loads
        // its picture from this path when it is constructed, so it has to be set first.
        stranger.source.set_snap_detail_image_url(picture.toStdString());
        AttendanceCard card(stranger, nullptr, 280, 130);
        QCOMPARE(card.nameLabel()->text(), attendanceTr("TK_Stranger"));
        QCOMPARE(card.groupLabel()->text(), QStringLiteral("......"));
        QCOMPARE(card.timeLabel()->text(), QStringLiteral("08:01"));
        // The picture is scaled to a height of 128 with its ratio kept: 128 * 40 / 50 = 102.4, cut
        // to 102. The label is still 130 high here and comes down to 128 once the card is laid out
        // on show.
        QCOMPARE(card.imageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(102, 128));
        QCOMPARE(card.imageLabel()->size(), QSize(102, 130));
        QSignalSpy spy(&card, &AttendanceCard::attendanceSuccess);
        // The card reports some time after it is made, not from its constructor, so a spy
        // connected afterwards still catches the signal and the test has to let the event loop
        // run.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
        QCOMPARE(spy.at(0).at(0).toString(), QString()); // strangers report no name
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("08:01:02"));
        QCOMPARE(spy.at(0).at(2).toInt(), 2);
        // Leaves time for a second report to turn up, so that the next check means "once" and not
        // just "at least once".
        QTest::qWait(300);
        QCOMPARE(spy.count(), 1);
        card.resize(280, 130);
        card.show();
        QTRY_COMPARE(card.imageLabel()->size(), QSize(102, 128));

        // Names longer than the card's room end in an ellipsis instead of widening the card
        // past the list or being cut: the card keeps its width, the texts stay whole.
        const QString longGroup = QStringLiteral("Default library/Visitor library of the site");
        card.groupLabel()->setText(longGroup);
        card.cameraLabel()->setText(QStringLiteral("Camera 028 at the north gate entrance"));
        // Applies the new texts to the layout at once. Otherwise the size hint and label positions
        // read below could still be those of the short texts.
        card.layout()->activate();
        QVERIFY2(card.minimumSizeHint().width() <= 280,
                 qPrintable(QString::number(card.minimumSizeHint().width())));
        for (QLabel *label : {card.groupLabel(), card.cameraLabel()}) {
            // QRect::right() is x + width - 1, so a label that ends exactly at the card's edge
            // still passes.
            QVERIFY2(label->geometry().right() < card.width(), qPrintable(label->text()));
            auto *elided = qobject_cast<ElidedLabel *>(label);
            // The accessors hand out QLabel pointers, so this also checks that both labels are of
            // the eliding kind; isElided() and shownText() exist only there.
            QVERIFY(elided);
            QVERIFY(elided->isElided());
            // text() must go on returning the full name while shownText() holds the shortened one.
            // Code that reads a card's label therefore gets the whole name however narrow the card
            // is.
            QVERIFY(elided->shownText().size() < elided->text().size());
        }
        QCOMPARE(card.groupLabel()->text(), longGroup);

        // A picture that does not load leaves the picture empty; the card still reports.
        stranger.source.set_snap_detail_image_url("/no/such/picture.png");
        AttendanceCard broken(stranger, nullptr, 280, 130);
        QVERIFY(broken.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
        QSignalSpy brokenSpy(&broken, &AttendanceCard::attendanceSuccess);
        QTRY_COMPARE_WITH_TIMEOUT(brokenSpy.count(), 1, 10000);

        // A group that bears the library's name is written once. Otherwise the second argument
        // comes first: ("Night", "Staff") reads "Staff/Night".
        QCOMPARE(AttendanceCard::groupText(QStringLiteral("Staff"), QStringLiteral("Staff")),
                 QStringLiteral("Staff"));
        QCOMPARE(AttendanceCard::groupText(QStringLiteral("Night"), QStringLiteral("Staff")),
                 QStringLiteral("Staff/Night"));
    }

    // A settings file edited by hand or damaged: each choice out of its range reads as its
    // default in the dialog and on the page, and the dialog then stores valid values.
    // Every card size shows whole cards in the card column, the list's scroll bar beside them.
    void cardColumnHoldsWholeCards_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("336") << 0;
        QTest::newRow("280") << 1;
        QTest::newRow("448") << 2;
    }

    void cardColumnHoldsWholeCards()
    {
        QFETCH(int, kind);
        AttendanceVideo page;
        page.setPreviewParm(attendanceLiveDefaults());
        page.applyCardSize(kind);
        CompareWidget *list = page.compareWidget();
        // Fills the list to its limit so that it needs its vertical scroll bar, the case in which
        // the room for a card is tightest.
        for (int i = 0; i < CompareWidget::kMaxCount; ++i)
            list->addCard(new QLabel(QString::number(i)));
        page.resize(1400, 860);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(list->listWidget()->verticalScrollBar()->isVisible());
        // What the page shows of the list, clipped by the column.
        const int shown = list->listWidget()->viewport()->visibleRegion().boundingRect().width();
        QVERIFY2(shown >= list->cardSize().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(shown).arg(list->cardSize().width())));
    }

    void settingsOutOfRangeReadAsDefaults_data()
    {
        QTest::addColumn<int>("displayMode");
        QTest::addColumn<int>("cardSize");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("strangerPeriod");
        // Every value lies outside its range on the same side. The second row does the same below
        // zero, where a check of the upper bound alone would let the values through.
        QTest::newRow("all too large") << 9 << 3 << 7 << 5;
        QTest::newRow("all negative") << -1 << -2 << -1 << -4;
    }

    void settingsOutOfRangeReadAsDefaults()
    {
        QFETCH(int, displayMode);
        QFETCH(int, cardSize);
        QFETCH(int, period);
        QFETCH(int, strangerPeriod);
        AppConfigAttendance stored = attendanceLiveDefaults();
        stored.displayModeType = displayMode;
        stored.cardSize = cardSize;
        stored.period = period;
        stored.periodStranger = strangerPeriod;
        // The settings helper is one object for the whole program, so the page and the dialog
        // created below read these values without being handed them.
        AppConfigHelper::instance()->setAttendanceConfig(stored);

        const AttendancePreviewParm read = AttendancePreviewSettings::storedPreviewParm();
        QCOMPARE(read.displayModeType, 0);
        QCOMPARE(read.cardSize, 0);
        QCOMPARE(read.period, 0);
        // The stranger period falls back to 1, not to 0 as the others do, because 0 is a valid
        // stored value of its own (see settingsRoundTrip).
        QCOMPARE(read.periodStranger, 1);
        QCOMPARE(read.signInSuffixStr, stored.signInSuffixStr); // the rest as stored

        AttendancePreviewSettings dialog;
        dialog.loadPreviewParm();
        QCOMPARE(dialog.fullScreenModeCombo()->currentIndex(), 0);
        QCOMPARE(dialog.cardSizeCombo()->currentIndex(), 0);
        QCOMPARE(dialog.periodCombo()->currentIndex(), 0);
        // The combo's index is one less than the stored value: the default 1 is entry 0, and a
        // stored 0 gives -1, no current entry.
        QCOMPARE(dialog.strangerPeriodCombo()->currentIndex(), 0);
        dialog.savePreviewParm();
        const AppConfigAttendance saved = AppConfigHelper::instance()->getAttendanceConfig();
        QCOMPARE(saved.cardSize, 0);
        QCOMPARE(saved.period, 0);
        QCOMPARE(saved.periodStranger, 1);

        // The dialog has just replaced the bad values with valid ones. They are stored again so
        // that the page has to correct them itself when it is constructed.
        AppConfigHelper::instance()->setAttendanceConfig(stored);
        AttendanceVideo page;
        QCOMPARE(page.previewParm().displayModeType, 0);
        QCOMPARE(page.previewParm().cardSize, 0);
        // Puts usable settings back, since pages made by later tests read the same store.
        AppConfigHelper::instance()->setAttendanceConfig(attendanceLiveDefaults());
    }

    // What is stored is shown, and what is shown is stored: the display mode's first entry
    // for an absent key, no current stranger period for 0, greeting texts translated and
    // trimmed, never a stranger's name or time.
    void settingsRoundTrip()
    {
        AppConfigAttendance stored = attendanceLiveDefaults();
        stored.displayModeType = 0;
        stored.cardSize = 2;
        stored.Stranger = false;
        stored.periodStranger = 0;
        stored.strangerName = true;
        stored.strangerTime = true;
        stored.strangerSuffixStr = QStringLiteral("TK_Welcome");
        AppConfigHelper::instance()->setAttendanceConfig(stored);

        AttendancePreviewSettings dialog;
        dialog.loadPreviewParm();
        QCOMPARE(dialog.fullScreenModeCombo()->currentIndex(), 0);
        QCOMPARE(dialog.cardSizeCombo()->currentIndex(), 2);
        QVERIFY(!dialog.strangerSwitch()->isToggled());
        QCOMPARE(dialog.strangerPeriodCombo()->currentIndex(), -1);
        QCOMPARE(dialog.signInEdit()->text(),
                 AppLanguageTr::text(QStringLiteral("TK_AttendanceSuccess")));
        const QString welcome = AppLanguageTr::text(QStringLiteral("TK_Welcome"));
        // If the key had no translation, text() returning the key itself would make the comparison
        // below pass without any translating. This rules that out.
        QVERIFY(welcome != QStringLiteral("TK_Welcome"));
        QCOMPARE(dialog.strangerEdit()->text(), welcome);

        dialog.signInEdit()->setText(QStringLiteral("  Good morning  "));
        dialog.signInNameBox()->setChecked(false);
        QSignalSpy changed(&dialog, &AttendancePreviewSettings::ParmChanged);
        dialog.okButton()->click();
        QCOMPARE(changed.count(), 1);
        // The dialog both emits the settings and stores them. The two copies are taken separately
        // and go through the same checks, so they cannot drift apart.
        const AppConfigAttendance sent = changed.at(0).at(0).value<AttendancePreviewParm>();
        const AppConfigAttendance saved = AppConfigHelper::instance()->getAttendanceConfig();
        for (const AppConfigAttendance &parm : {sent, saved}) {
            // 0 was loaded and shown as the first entry; saving writes that entry's own value, 1.
            // A stored 0 therefore does not survive a save.
            QCOMPARE(parm.displayModeType, 1);
            QCOMPARE(parm.cardSize, 2);
            QCOMPARE(parm.periodStranger, 0);
            QCOMPARE(parm.signInSuffixStr, QStringLiteral("Good morning"));
            QVERIFY(!parm.signInName);
            // The key TK_Welcome went in and the translated text comes out: the dialog stores what
            // its edit field shows, not the key it was loaded from.
            QCOMPARE(parm.strangerSuffixStr, welcome);
            QVERIFY(!parm.strangerName);
            QVERIFY(!parm.strangerTime);
        }
        // The page takes what the dialog hands over: the card size at once outside the
        // cards-over-video mode only.
        AttendanceVideo page;
        page.setPreviewParm(attendanceLiveDefaults());
        AppConfigAttendance parm = sent;
        parm.displayModeType = 2;
        parm.cardSize = 1;
        page.slotPreviewParmChanged(parm);
        QCOMPARE(page.previewParm().cardSize, 1);
        const QSize small = page.compareWidget()->cardSize();
        parm.displayModeType = 1;
        parm.cardSize = 2;
        page.slotPreviewParmChanged(parm);
        // In mode 1 the new size is remembered in the settings but the list keeps its cards: size
        // 1 was applied under mode 2, then size 2 arrives under mode 1 and the list still has size
        // 1.
        QCOMPARE(page.compareWidget()->cardSize(), small);
        QCOMPARE(page.previewParm().displayModeType, 1);
    }

    // The strip over the full-screen grid: the newest card first, five at most, emptied after
    // seven quiet seconds; a snapshot that does not load changes nothing.
    void pictureStrip()
    {
        QTemporaryDir dir;
        AttendanceVideo page;
        AppConfigAttendance parm = attendanceLiveDefaults();
        parm.displayModeType = 1;
        page.setPreviewParm(parm);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.initPictureFlow();
        PictureFlow *strip = page.pictureFlow();
        QVERIFY(strip);
        QCOMPARE(strip->slideSize(), AttendanceVideo::slideSize(0));
        // Six colours, one more than the strip holds. Added in this order and newest first, they
        // must end up as yellow, magenta, cyan, blue, green, with red gone.
        const QList<QColor> colours = {Qt::red,  Qt::green,   Qt::blue,
                                       Qt::cyan, Qt::magenta, Qt::yellow};
        SnapComparesMessage result =
                SnapComparesMessage::fromNotify(attendanceLiveNotify(15, 0, 2, {}), nullptr);
        for (int i = 0; i < colours.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("s%1.png").arg(i));
            QImage image(40, 50, QImage::Format_RGB32);
            image.fill(colours.at(i));
            QVERIFY(image.save(path));
            result.source.set_snap_detail_image_url(path.toStdString());
            page.addRecognitionSlide(result);
        }
        QCOMPARE(strip->slideCount(), AttendanceVideo::kMaxSlides);
        const auto snapshotColour = [strip](int index) {
            // The point (206, 154) has to fall inside the snapshot's area of a slide, where the
            // fill colour shows. A change to the slide's layout or margins means changing these
            // offsets too.
            return strip->slideAt(index).pixelColor(23 + 83 + 100, 23 + 31 + 100).rgb();
        };
        QCOMPARE(snapshotColour(0), QColor(Qt::yellow).rgb());
        QCOMPARE(snapshotColour(4), QColor(Qt::green).rgb()); // the first one dropped out
        QVERIFY(page.slideStrip()->showTimer()->isActive());
        QVERIFY(page.slideStrip()->clearTimer()->isActive());
        QCOMPARE(page.slideStrip()->clearTimer()->interval(), PreviewSlideStrip::kClearDelayMs);

        // Called directly so that the test need not wait out the clear delay. It must also stop
        // the timer, or an emptied strip would be cleared again later.
        page.slot_clearPictrueFlow();
        QCOMPARE(strip->slideCount(), 0);
        QVERIFY(!page.slideStrip()->clearTimer()->isActive());
        result.source.set_snap_detail_image_url("/no/such/snapshot.png");
        page.slideStrip()->showTimer()->stop();
        page.addRecognitionSlide(result);
        QCOMPARE(strip->slideCount(), 0);
        QVERIFY(!page.slideStrip()->clearTimer()->isActive());

        // Full screen in that mode: the list gives way to the strip, and comes back after.
        page.on_pushButtonConfig_clicked();
        // The dialog has to exist before the switch to full screen, because the checks below read
        // the state of its card size box.
        QVERIFY(page.settingsDialog());
        page.slotFullScreenButtonClicked(true);
        QVERIFY(page.listWidget()->isHidden());
        QVERIFY(strip->isVisible());
        QVERIFY(!page.settingsDialog()->cardSizeCombo()->isEnabled());
        page.slotFullScreenButtonClicked(false);
        QVERIFY(!page.listWidget()->isHidden());
        QVERIFY(!strip->isVisible());
        QVERIFY(page.settingsDialog()->cardSizeCombo()->isEnabled());
        // After full screen the main widget must be a child of the page again, or it would not be
        // laid out, hidden or deleted along with it.
        QCOMPARE(page.mainWidget()->parentWidget(), &page);

        // Outside the cards-over-video mode a new card size takes the strip's slides along.
        parm.displayModeType = 2;
        parm.cardSize = 2;
        page.slotPreviewParmChanged(parm);
        QCOMPARE(strip->slideSize(), AttendanceVideo::slideSize(2));
    }

    void figuresPaging()
    {
        FakeLiveFigures fake;
        // The rows are edited and the asked groups read after this call, so the sender has to work
        // on this very object. It must not be used once the object is gone, hence the reset at the
        // end.
        sendAttendanceRequestsTo(fake);
        fake.rows = {attendanceLiveRow(0, 10, 5, 1)};
        for (int g = 1; g <= 6; ++g)
            fake.rows.push_back(attendanceLiveRow(g, g, 0, 0));
        AttendanceVideo page;
        // Room for two rows makes pages of two. The six named groups then give three pages; group
        // 0 takes no row, as seven rows would give four.
        page.statisticsTable()->setFixedHeight(2 * AttendanceGroupStatistics::kRowHeight);
        page.resize(1400, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.doAfterWidgetShow();
        QCOMPARE(page.totalLabel()->text(), QStringLiteral("10"));
        QCOMPARE(page.arrivedLabel()->text(), QStringLiteral("5"));
        QCOMPARE(page.lateLabel()->text(), QStringLiteral("1"));
        QCOMPARE(page.chosenGroupId(), 7);
        int total = 0;
        int current = 0;
        page.statisticsTable()->getPageInfo(total, current);
        QCOMPARE(total, 3);
        QCOMPARE(current, 1);
        // Unchanged figures: one page on per tick, back to the first after the last.
        QList<int> pages;
        for (int tick = 0; tick < 3; ++tick) {
            page.slot_updateAttendanceInfoTimer();
            page.statisticsTable()->getPageInfo(total, current);
            pages << current;
        }
        QCOMPARE(pages, (QList<int> {2, 3, 1}));
        // Goes from page 1 to page 2 again, which also leaves the table off its first page for the
        // next check.
        page.slot_updateAttendanceInfoTimer();
        QCOMPARE(page.pageInfoLabel()->text(), QStringLiteral("2/3"));
        // Changed figures start over at the first page.
        fake.rows.front().real = 6;
        // The table stood at page 2. An ordinary tick would go on to page 3, so finding page 1
        // shows that the changed figure caused the restart.
        page.slot_updateAttendanceInfoTimer();
        page.statisticsTable()->getPageInfo(total, current);
        QCOMPARE(current, 1);
        QCOMPARE(page.arrivedLabel()->text(), QStringLiteral("6"));
        // The second group is told apart from the first by its row, though both read the same,
        // and stays chosen across ticks.
        page.chooseGroup(1);
        QCOMPARE(page.chosenGroupId(), 9);
        page.slot_updateAttendanceInfoTimer();
        QCOMPARE(page.chosenGroupId(), 9);
        // The label cannot show which group was asked for, as the fake gives the same figures to
        // both. The recorded id can.
        QCOMPARE(fake.askedGroups.last(), 9);
        page.chooseGroup(5); // past the list: nothing changes
        QCOMPARE(page.chosenGroupId(), 9);
        // The fake is a local object. Clearing the sender keeps later requests from reaching it
        // after this function returns.
        ZRPClientAttendanceManager::setSender({});
    }

    // Follows a notification through its whole course: the lookup gives a server handle, the queue
    // takes the files and a pointer to the page's copy of the result, and an event carrying that
    // pointer later ends the download.
    void downloads()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("snap.png"));
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        AttendanceVideo page;
        QVERIFY(showWithStrangers(page));
        QList<QList<QPair<QString, QString>>> queued;
        QList<void *> copies;
        page.setHandleLookup([](const QString &) { return 5L; });
        // The returned number is the task id: 1 for the first download and 2 for the second, the
        // same numbers the events below carry. The data pointer is kept because the page
        // recognises a finished download by it.
        page.setTaskQueue(
                [&](long, const QList<QPair<QString, QString>> &files, QObject *, void *data) {
                    queued << files;
                    copies << data;
                    return queued.size();
                });
        // A notification without a picture is dropped.
        ParlexCompareNotifyMessage bad = attendanceLiveNotify(15, 0, 2, {});
        ParlexSnapTargetSource src = bad.snapshot_side.get_source();
        src.set_snap_detail_image_url("");
        bad.snapshot_side.set_source(src);
        page.processCompareNotify(bad);
        QCOMPARE(queued.size(), 0);

        page.processCompareNotify(attendanceLiveNotify(15, 0, 2, {}));
        page.processCompareNotify(attendanceLiveNotify(15, 0, 2, {}));
        QCOMPARE(queued.size(), 2);
        // Two equal notifications stay two downloads, each with a copy of its own. That lets one
        // fail and the other complete.
        QCOMPARE(page.pendingCount(), 2);
        // A stranger has no registered picture, so the second pair of the file list names the
        // built-in placeholder instead.
        QCOMPARE(queued.at(0).at(1).first, QStringLiteral(":/images/default/ai/image_nodate.png"));
        // The first download fails: its copy is freed, nothing is shown.
        QCoreApplication::postEvent(
                &page, new FileTransStateEvent(0, 1, 2, 1, false, -1, 0, copies.at(0)));
        // postEvent only queues the event, so the count drops once the event loop has run. From
        // here on copies.at(0) is freed and must not be read.
        QTRY_COMPARE(page.pendingCount(), 1);
        QCOMPARE(page.compareWidget()->count(), 0);
        // The second completes; its snapshot is in place, so a card shows it.
        const QString snapshot =
                QString::fromStdString(static_cast<SnapComparesMessage *>(copies.at(1))
                                               ->source.get_snap_detail_image_url());
        // The path was read from the copy before its event is posted, while the copy is certainly
        // alive. QFile::copy does not overwrite and fails on an existing file, which is why the
        // snapshot is removed at the end.
        QVERIFY(QFile::copy(picture, snapshot));
        QSignalSpy said(&page, &AttendanceVideo::greetingQueued);
        QCoreApplication::postEvent(
                &page, new FileTransStateEvent(0, 2, 2, 2, true, 100, 0, copies.at(1)));
        QTRY_COMPARE(page.compareWidget()->count(), 1);
        QCOMPARE(page.pendingCount(), 0);
        auto *card = qobject_cast<AttendanceCard *>(page.compareWidget()->cardAt(0));
        QVERIFY(card);
        QCOMPARE(card->nameLabel()->text(), attendanceTr("TK_Stranger"));
        // The card greets after a delay of its own, later than it appears in the list, so this
        // needs a wait separate from the one for the card.
        QTRY_COMPARE_WITH_TIMEOUT(said.count(), 1, 10000);
        QFile::remove(snapshot);
    }

    void closingWithdrawsDownloads()
    {
        AttendanceVideo page;
        QVERIFY(showWithStrangers(page));
        QList<void *> copies;
        QList<int> withdrawn;
        page.setHandleLookup([](const QString &) { return 5L; });
        page.setTaskQueue([&](long, const QList<QPair<QString, QString>> &, QObject *, void *data) {
            copies << data;
            return int(copies.size());
        });
        // Takes the ids the page gives up. They are the numbers returned by the task queue above,
        // so a page that mixed up its ids would show here.
        page.intake()->setTaskCancel([&](const QList<int> &ids) { withdrawn << ids; });
        page.processCompareNotify(attendanceLiveNotify(15, 0, 2, {}));
        page.processCompareNotify(attendanceLiveNotify(15, 0, 2, {}));
        QCOMPARE(page.pendingCount(), 2);
        // The tab closes while both downloads run: they are withdrawn, their copies freed,
        // and a late report puts up no card.
        page.doBeforeClose();
        // The order in which the downloads are withdrawn is not part of what is checked, so the
        // ids are sorted before comparing.
        std::sort(withdrawn.begin(), withdrawn.end());
        QCOMPARE(withdrawn, (QList<int> {1, 2}));
        QCOMPARE(page.pendingCount(), 0);
        // copies.at(0) has been freed by now and serves as a bare address. The page may compare it
        // with its pending downloads but must not follow it.
        QCoreApplication::postEvent(
                &page, new FileTransStateEvent(0, 1, 2, 2, true, 100, 0, copies.at(0)));
        // Delivers the queued event before the check. Without this the list would be empty merely
        // because the report had not arrived yet.
        QCoreApplication::processEvents();
        QCOMPARE(page.compareWidget()->count(), 0);
    }
};

// Supplies main() with an application object and runs the class. The moc file is included below
// because a class with Q_OBJECT defined in a .cpp needs its generated code in the same file.
QTEST_MAIN(TestAttendanceLive)
#include "tst_attendancelive.moc"
