// The screening page's widgets without a server: the two snapshot lists (caps, processed
// alarms, badge ageing, texts and colours), the statistics panel's answers and live counts,
// the organization chooser, and the intake's filter and download completions.

#include "app/core/PersonEntryHooks.h"
#include "app/events/FileTransStateEvent.h"
#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/thermal/cards/ThermalCardPainter.h"
#include "pages/thermal/intake/ThermalCompareIntake.h"
#include "pages/thermal/lists/OverTempSnapItem.h"
#include "pages/thermal/lists/OverTempSnapWidget.h"
#include "pages/thermal/lists/TempSnapItem.h"
#include "pages/thermal/lists/TempSnapWidget.h"
#include "pages/thermal/statistics/ArchivesGroupWidget.h"
#include "pages/thermal/statistics/SnapStatisticWidget.h"
#include "pages/thermal/statistics/StatisticsCircle.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "resources/KtResources.h"
#include "serverlink/face/VoiceGreetingRules.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/picture/Piclab.h"
#include "widgets/tree/KtTreeViewSimplify.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Base record of these tests: by default an over-temperature snapshot with a measured temperature.
// Tests change single fields afterwards, so a new default here reaches many expected values below.
ParlexSnapTargetSource snapSource(int alarmId, double temperature = 38.2, int state = 1)
{
    ParlexSnapTargetSource s;
    s.set_alarm_id(alarmId);
    s.set_temperature_present(1);
    s.set_temperature(temperature);
    s.set_temperature_state(state);
    // The alarm flag follows the state: true for state 1, false for 0, 2, 3 and 4.
    s.set_over_temperature_alarm(state == 1);
    // Type 14 together with kind 0 is the pair that the rows of intakeFilter_data() let through;
    // type 13 or kind 1 gives no result there.
    s.set_device_type(14);
    s.set_notification_kind(0);
    s.set_recognition_flag(1);
    s.set_analysis_server_uid("IAU0001");
    s.set_channel_uid("KT0000000014_001");
    // Cards show the time part of this text, hence the "08:09:10" expected in several tests.
    s.set_capture_time("2026-12-15 08:09:10");
    return s;
}

// Joins a snapshot and a compared person into one result. Strangers are made with the id -99999
// and mostly an empty name, as in result(-99999, "", s).
SnapComparesMessage result(int personId, const std::string &name, const ParlexSnapTargetSource &s)
{
    SnapComparesMessage r;
    r.source = s;
    r.person.set_person_id(personId);
    // A positive id puts the person into group 2; other ids get the group -99999.
    r.person.set_person_group_id(personId > 0 ? 2 : -99999);
    ParlexArchive a;
    a.set_name(name);
    r.person.set_archive(a);
    return r;
}

// Reads the ids from the top row down. New cards go in at the top, so cards added as 1, 2 come
// back as 2, 1.
QList<int> alarmIds(const OverTempSnapWidget &w)
{
    QList<int> ids;
    for (int row = 0; row < w.count(); ++row)
        ids << w.itemAt(row)->getSnapSource().get_alarm_id();
    return ids;
}
} // namespace

// The widgets run without a server because the tests replace their ways out: setRequestSender(),
// setHandleLookup(), setTaskQueue() and setClock(). Two things are shared by the whole process and
// have to be put back after use: the temperature unit in AppConfigHelper and the callbacks in
// PersonEntryHooks.
class TestThermalLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void tempListKeepsNewestThirty();
    void tempCardTexts_data();
    void tempCardTexts();
    void tempCardShowsNamesAsTheyAre();
    void overTempStripKeepsNewestThirty();
    void processedAlarmsRemoveCards_data();
    void processedAlarmsRemoveCards();
    void badgeAgesAfterAMinute();
    void addOpensTheFacePagesPersonEditor();
    void statisticsAnswers_data();
    void statisticsAnswers();
    void liveCountsWaitForAnAnswer();
    void circleDrawsTheOverShare();
    void chooserSendsOneNodePerClick();
    void intakeFilter_data();
    void intakeFilter();
    void intakeCompletions();
    void intakeClosedOrUnreachable();
    void prompts_data();
    void prompts();
    void defaultPair();
    void cardPerState_data();
    void cardPerState();

private:
    QString picture(const QString &name);
    // Holds the pictures that picture() makes, and is deleted together with the test object.
    QTemporaryDir m_dir;
};

void TestThermalLists::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    // The registrations let QSignalSpy record signal arguments of these types. Without them the
    // tests could not read a Node or a SnapComparesMessage back from a spy.
    Node::registerMetaTypes();
    qRegisterMetaType<SnapComparesMessage>();
    QVERIFY(m_dir.isValid());
}

void TestThermalLists::cleanup()
{
    AppConfigTemperatureUnit unit;
    unit.TemperatureUnit = 0;
    AppConfigHelper::instance()->setTemperatureUnitConfig(unit);
}

// Makes the file on first use and returns the same path afterwards, so tests can share a name. The
// plain dark cyan matters: cardPerState() looks for that colour in the painted card.
QString TestThermalLists::picture(const QString &name)
{
    const QString path = m_dir.filePath(name);
    if (!QFile::exists(path)) {
        QImage image(80, 100, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
    }
    return path;
}

void TestThermalLists::tempListKeepsNewestThirty()
{
    TempSnapWidget list;
    ParlexSnapTargetSource s = snapSource(-99999, 36.5, 0);
    s.set_snap_detail_image_url(picture(QStringLiteral("a.png")).toStdString());
    // One more than the list keeps. The seconds run from 00 to 30, newest on top, so 08:00:30 is
    // in row 0, 08:00:01 in row 29, and 08:00:00 has dropped out.
    for (int i = 0; i < 31; ++i) {
        // Padded to two digits, so 7 becomes "07" and the text keeps the form of a capture time.
        s.set_capture_time(QStringLiteral("2026-12-15 08:00:%1")
                                   .arg(i, 2, 10, QLatin1Char('0'))
                                   .toStdString());
        list.appendTempSnap(result(i + 1, "P" + std::to_string(i), s));
    }
    QCOMPARE(list.count(), 30);
    QCOMPARE(list.itemAt(0)->time(), QStringLiteral("08:00:30"));
    QCOMPARE(list.itemAt(29)->time(), QStringLiteral("08:00:01"));
    // The picture is scaled to 109 x 137 for the list's cards.
    QCOMPARE(list.itemAt(0)->labelImage()->size(), QSize(109, 137));
}

void TestThermalLists::tempCardTexts_data()
{
    QTest::addColumn<int>("personId");
    QTest::addColumn<int>("recognition");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("reportedName");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("tempText");
    QTest::addColumn<bool>("reports");

    const QString stranger = AppLanguageTr::text(QStringLiteral("TK_Stranger"));
    const QString uncompared = AppLanguageTr::text(QStringLiteral("..."));
    // 38.25 is shown as "38.2", so this row also fixes how the second decimal is dropped.
    QTest::newRow("person, over") << 7 << 1 << 1 << 38.25 << 0 << "Ada Lind"
                                  << "Ada Lind"
                                  << "$word_overtemp"
                                  << "38.2" << true;
    // A stranger has two names: the card shows the translated word, while the report carries an
    // empty string.
    QTest::newRow("stranger, normal")
            << -99999 << 1 << 0 << 36.5 << 0 << stranger << QString() << "$word_normaltemp"
            << "36.5" << true;
    // Recognition flag 0 wins over the person id: although id 7 and a name are given, the card
    // shows "..." and reports no name.
    QTest::newRow("uncompared, abnormal 2")
            << 7 << 0 << 2 << 35.1 << 0 << uncompared << QString() << "$word_anormaltemp"
            << "35.1" << true;
    QTest::newRow("abnormal 3") << 7 << 1 << 3 << 42.4 << 0 << "Ada Lind"
                                << "Ada Lind"
                                << "$word_anormaltemp"
                                << "42.4" << true;
    // States 1, 2 and 3 have colours other than normal: 1 the over-temperature one, 2 and 3 the
    // abnormal one. State 4 falls back to normal, like state 0.
    QTest::newRow("state 4 is normal") << 7 << 1 << 4 << 36.0 << 0 << "Ada Lind"
                                       << "Ada Lind"
                                       << "$word_normaltemp"
                                       << "36.0" << true;
    // The card's own text is still "-1.0", but the label shows "..." and no report is sent.
    QTest::newRow("negative: no report") << 7 << 1 << 0 << -1.0 << 0 << "Ada Lind"
                                         << "Ada Lind"
                                         << "$word_normaltemp"
                                         << "-1.0" << false;
}

void TestThermalLists::tempCardTexts()
{
    QFETCH(int, personId);
    QFETCH(int, recognition);
    QFETCH(int, state);
    QFETCH(double, celsius);
    QFETCH(int, unit);
    QFETCH(QString, shownName);
    QFETCH(QString, reportedName);
    QFETCH(QString, colour);
    QFETCH(QString, tempText);
    QFETCH(bool, reports);

    AppConfigTemperatureUnit config;
    config.TemperatureUnit = unit;
    AppConfigHelper::instance()->setTemperatureUnitConfig(config);
    ParlexSnapTargetSource s = snapSource(-99999, celsius, state);
    s.set_recognition_flag(recognition);
    s.set_snap_detail_image_url(picture(QStringLiteral("b.png")).toStdString());
    TempSnapWidget list;
    // Set up before the card is added, so a report sent during the call would be counted too.
    QSignalSpy reportsSpy(&list, &TempSnapWidget::sendTempInfo);
    list.appendTempSnap(result(personId, "Ada Lind", s));
    TempSnapItem *card = list.itemAt(0);
    QVERIFY(card);
    QCOMPARE(card->labelName()->text(), shownName);
    QCOMPARE(card->name(), reportedName);
    QCOMPARE(TempSnapItem::stateColorName(state), colour);
    QCOMPARE(card->temperatureText(), tempText);
    QCOMPARE(card->time(), QStringLiteral("08:09:10"));
    if (reports) {
        QVERIFY(card->labelTemp()->text().startsWith(tempText));
        QVERIFY(card->labelTemp()->text().endsWith(unit == 1 ? QStringLiteral("\u00b0F")
                                                             : QStringLiteral("\u00b0C")));
        // Polled, because the report may be sent after appendTempSnap() has returned.
        QTRY_COMPARE(reportsSpy.count(), 1);
        const QList<QVariant> args = reportsSpy.takeFirst();
        QCOMPARE(args.at(0).toString(), reportedName);
        QCOMPARE(args.at(1).toString(), tempText);
        QCOMPARE(args.at(2).toInt(), state);
        QCOMPARE(args.at(3).toString(), QStringLiteral("08:09:10"));
    } else {
        QCOMPARE(card->labelTemp()->text(), QStringLiteral("..."));
        // A missing signal can be shown only by waiting for it: the pause gives a report sent
        // later the time to arrive before the count is compared with 0.
        QTest::qWait(300);
        QCOMPARE(reportsSpy.count(), 0);
    }
}

// A person's name from the platform that looks like markup, or like a translation key, is shown
// as it is.
void TestThermalLists::tempCardShowsNamesAsTheyAre()
{
    ParlexSnapTargetSource s = snapSource(-99999, 36.5, 0);
    s.set_recognition_flag(1);
    s.set_snap_detail_image_url(picture(QStringLiteral("b.png")).toStdString());
    for (const char *name : {"<img src=\"b.png\"><b>Ada</b>", "TK_Stranger"}) {
        TempSnapWidget list;
        list.appendTempSnap(result(7, name, s));
        TempSnapItem *card = list.itemAt(0);
        QVERIFY(card);
        // Left to its default text format, a QLabel guesses whether the text is rich text and
        // would render the tags of the first name. The plain format is checked as well as the
        // text, because text() returns the same string either way.
        QCOMPARE(card->labelName()->textFormat(), Qt::PlainText);
        QCOMPARE(card->labelName()->text(), QString::fromUtf8(name));
        auto *device = card->findChild<QLabel *>(QStringLiteral("labelDeviceName"));
        QVERIFY(device);
        QCOMPARE(device->textFormat(), Qt::PlainText);
    }
}

void TestThermalLists::overTempStripKeepsNewestThirty()
{
    OverTempSnapWidget strip;
    const QString path = picture(QStringLiteral("c.png"));
    // A picture that will not load adds no card.
    strip.appendPersonInfo(m_dir.filePath(QStringLiteral("missing.png")), snapSource(1));
    QCOMPARE(strip.count(), 0);
    // Alarm ids 1 to 31 go in, one more than the strip keeps: 31 ends up in the first row, 2 in
    // the last, and the card of 1 is gone.
    for (int i = 1; i <= 31; ++i)
        strip.appendPersonInfo(path, snapSource(i));
    QCOMPARE(strip.count(), 30);
    QCOMPARE(strip.itemAt(0)->getSnapSource().get_alarm_id(), 31);
    QCOMPARE(strip.itemAt(29)->getSnapSource().get_alarm_id(), 2);
    QCOMPARE(strip.itemAt(0)->labelTemp()->text(), QStringLiteral("38.2\u00b0C"));
    // The timer that ages the badges runs while the strip has cards. badgeAgesAfterAMinute() calls
    // the slot itself instead of waiting for it.
    QVERIFY(strip.badgeTimer()->isActive());
    strip.slot_clearOverTempSnapPicture();
    QCOMPARE(strip.count(), 0);
}

void TestThermalLists::processedAlarmsRemoveCards_data()
{
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<QList<int>>("processed");
    QTest::addColumn<QList<int>>("left");
    // Cards are listed newest first.
    QTest::newRow("two adjacent") << QList<int> {1, 2, 3, 4} << QList<int> {2, 3}
                                  << QList<int> {4, 1};
    QTest::newRow("first and last") << QList<int> {1, 2, 3} << QList<int> {3, 1} << QList<int> {2};
    // Both cards with id 5 have to go. In the next row a single card answers to the id given
    // twice, and the second 5 must leave the card of 9 alone.
    QTest::newRow("id twice, two cards")
            << QList<int> {5, 9, 5} << QList<int> {5, 5} << QList<int> {9};
    QTest::newRow("id twice, one card") << QList<int> {5, 9} << QList<int> {5, 5} << QList<int> {9};
    QTest::newRow("no match") << QList<int> {1, 2} << QList<int> {7} << QList<int> {2, 1};
}

void TestThermalLists::processedAlarmsRemoveCards()
{
    QFETCH(QList<int>, cards);
    QFETCH(QList<int>, processed);
    QFETCH(QList<int>, left);
    OverTempSnapWidget strip;
    const QString path = picture(QStringLiteral("d.png"));
    for (int id : cards)
        strip.appendPersonInfo(path, snapSource(id));
    QVector<ParlexSnapTargetSource> records;
    for (int id : processed) {
        // The record carries nothing but the alarm id, so the cards have to be matched by that id
        // alone.
        ParlexSnapTargetSource r;
        r.set_alarm_id(id);
        records << r;
    }
    strip.slotOverTempAlarmProcessFinished(records);
    QCOMPARE(alarmIds(strip), left);
}

void TestThermalLists::badgeAgesAfterAMinute()
{
    OverTempSnapWidget strip;
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(8, 0, 0));
    // The callback reads now by reference, so moving the variable moves the strip's clock and the
    // test needs no real minute. It is set before the card is added, so that the card's age is
    // counted on this clock.
    strip.setClock([&now] { return now; });
    strip.appendPersonInfo(picture(QStringLiteral("e.png")), snapSource(1));
    OverTempSnapItem *card = strip.itemAt(0);
    card->setBadgeHidden(false);
    // The limit is exactly a minute: after 59 seconds the badge stays, after 60 it is hidden. The
    // age counts from the adding of the card at 08:00:00, not from its capture time, which at
    // 08:09:10 is still ahead.
    now = now.addSecs(59);
    strip.slot_handleOverTimeSnap();
    QVERIFY(!card->isBadgeHidden());
    now = now.addSecs(1);
    strip.slot_handleOverTimeSnap();
    QVERIFY(card->isBadgeHidden());
}

void TestThermalLists::addOpensTheFacePagesPersonEditor()
{
    // The person editor the face pages register: made once with the list as parent, then
    // reused, and opened with the card's picture.
    int made = 0;
    QWidget *madeFor = nullptr;
    QStringList opened;
    // The first callback makes the editor, the second opens it with a picture. Both refer to local
    // variables of this function, so they must be replaced before it returns; setEntry(nullptr,
    // nullptr) below does that.
    PersonEntryHooks::setEntry(
            [&](QWidget *parent) -> QWidget * {
                ++made;
                madeFor = parent;
                auto *editor = new QWidget(parent);
                editor->hide();
                return editor;
            },
            [&opened](QWidget *, const QString &path) { opened << path; });
    const QString first = picture(QStringLiteral("f1.png"));
    const QString second = picture(QStringLiteral("f2.png"));
    {
        // The strip lives in a block of its own so that it is gone, along with the editor parented
        // to its list, before the callbacks are taken away.
        OverTempSnapWidget strip;
        strip.appendPersonInfo(first, snapSource(1));
        strip.appendPersonInfo(second, snapSource(2));
        QSignalSpy stopped(&strip, &OverTempSnapWidget::signalStopSnapRefresh);
        // Row 1 holds the card added first, since the newest is in row 0; that is why the first
        // path is expected.
        emit strip.itemAt(1)->signalAdd();
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(opened, QStringList {first});
        emit strip.itemAt(0)->signalAdd();
        QCOMPARE(opened, (QStringList {first, second}));
        QCOMPARE(made, 1);
        // With the list widget as its parent, the editor is deleted together with the strip.
        QCOMPARE(madeFor, static_cast<QWidget *>(strip.listWidget()));
        QVERIFY(strip.personEditor());
        // A card without a measured temperature is added by a double click too.
        ParlexSnapTargetSource plain = snapSource(3);
        plain.set_temperature_present(0);
        strip.appendPersonInfo(first, plain);
        // Sent directly to the card, so the strip needs neither to be shown nor to have a real
        // pointer over it. The card added last, without a temperature, is in row 0.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip.itemAt(0), &twice);
        QCOMPARE(opened.size(), 3);
        QCOMPARE(made, 1);
        // The card offers the add button on hover.
        Piclab *tile = strip.itemAt(0)->picWidget();
        // A hand-made enter event takes the place of a hovering mouse. isVisibleTo(tile) tells
        // whether the button would show once the tile does, which works although no window is
        // open.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(tile, &enter);
        auto *add = tile->findChild<QPushButton *>(QStringLiteral("m_addBtn"));
        QVERIFY(add && add->isVisibleTo(tile));
    }
    // Without the face pages there is nothing to add to: no add button, nothing opened.
    PersonEntryHooks::setEntry(nullptr, nullptr);
    OverTempSnapWidget bare;
    bare.appendPersonInfo(first, snapSource(4));
    emit bare.itemAt(0)->signalAdd();
    QVERIFY(!bare.personEditor());
    Piclab *tile = bare.itemAt(0)->picWidget();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(tile, &enter);
    auto *add = tile->findChild<QPushButton *>(QStringLiteral("m_addBtn"));
    // Either outcome is accepted: the button was never made, or it exists but stays hidden.
    QVERIFY(!add || !add->isVisibleTo(tile));
    QCOMPARE(opened.size(), 3);
}

void TestThermalLists::statisticsAnswers_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withResponse");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("pending");
    // The sender in the test hands out the handle 5, so 6 belongs to some other request. In the
    // first three rows the panel keeps its zeros and still counts its request as pending; the last
    // row alone ends the request.
    QTest::newRow("another request's answer") << 6 << 0 << true << 0 << true;
    QTest::newRow("error code") << 5 << -7008 << false << 0 << true;
    QTest::newRow("no response") << 5 << 0 << false << 0 << true;
    QTest::newRow("answer") << 5 << 0 << true << 10 << false;
}

void TestThermalLists::statisticsAnswers()
{
    QFETCH(int, handle);
    QFETCH(int, code);
    QFETCH(bool, withResponse);
    QFETCH(int, total);
    QFETCH(bool, pending);
    SnapStatisticWidget panel;
    QList<int> asked;
    // Takes the place of the network: it notes which organization was asked for and returns the
    // handle that the answer event has to carry.
    panel.setRequestSender([&asked](int, int orga, const QString &, QObject *) -> long {
        asked << orga;
        return 5;
    });
    // An organization id of -99999 sends no request at all, which the empty list shows.
    panel.querySnapStatisticOfOrga(-99999, QStringLiteral("none"));
    QVERIFY(asked.isEmpty());
    panel.querySnapStatisticOfOrga(3, QStringLiteral("North"));
    QCOMPARE(asked, QList<int> {3});
    QCOMPARE(panel.titleText(),
             AppLanguageTr::text(QStringLiteral("TK_BracketsLeft")) + QStringLiteral("North") +
                     AppLanguageTr::text(QStringLiteral("TK_BracketsRight")) +
                     AppLanguageTr::text(QStringLiteral("TK_OverTemperatureDataStatistic")));
    ParlexMessage *response = nullptr;
    if (withResponse) {
        auto *answer = new ParlexGetRealTimeTempSnapStatisticsOfOrgaResponseMessage();
        answer->total_snapshot_count = 10;
        answer->over_temperature_snapshot_count = 2;
        response = answer;
    }
    // Qt deletes a posted event after delivery, so it has to be created with new. processEvents()
    // delivers it before the comparisons below.
    QCoreApplication::postEvent(&panel, new ZRPAsyncMessageRecvEvent(response, code, handle));
    QCoreApplication::processEvents();
    QCOMPARE(panel.isRequestPending(), pending);
    QCOMPARE(panel.labelTotal()->text(), QString::number(total));
    QCOMPARE(panel.circle()->total(), total);
}

void TestThermalLists::liveCountsWaitForAnAnswer()
{
    SnapStatisticWidget panel;
    long next = 1;
    // Handles count up from 1, so the first query gets 1 and the second gets 2. The answer posted
    // below carries 1 and so belongs to the first query.
    panel.setRequestSender([&next](int, int, const QString &, QObject *) { return next++; });
    // Before the first answer there is no number to add to: the count is ignored and total() stays
    // at -99999.
    panel.addSnapCount(true, true);
    QCOMPARE(panel.total(), -99999);
    panel.querySnapStatisticOfOrga(3, QStringLiteral("North"));
    auto *answer = new ParlexGetRealTimeTempSnapStatisticsOfOrgaResponseMessage();
    answer->total_snapshot_count = 10;
    answer->over_temperature_snapshot_count = 2;
    QCoreApplication::postEvent(&panel, new ZRPAsyncMessageRecvEvent(answer, 0, 1));
    QCoreApplication::processEvents();
    // Each call adds one snapshot, and the second argument says whether it was over temperature.
    // From 10 and 2, the two calls lead to 12 in all and 3 over.
    panel.addSnapCount(true, true);
    panel.addSnapCount(true, false);
    QCOMPARE(panel.labelTotal()->text(), QStringLiteral("12"));
    QCOMPARE(panel.labelOverTempNum()->text(), QStringLiteral("3"));
    // A new organization's request is pending: live counts wait for its answer.
    panel.querySnapStatisticOfOrga(4, QStringLiteral("South"));
    panel.addSnapCount(true, true);
    QCOMPARE(panel.total(), 12);
}

void TestThermalLists::circleDrawsTheOverShare()
{
    // An empty total gives an arc of 0, which covers the case where the share could not be
    // divided.
    QCOMPARE(StatisticsCircle::arcSpan(0, 0), 0);
    // Qt measures arcs in sixteenths of a degree: 2 of 8 is a quarter of 360 * 16 = 5760, which is
    // 1440.
    QCOMPARE(StatisticsCircle::arcSpan(8, 2), 1440);
    StatisticsCircle circle;
    circle.resize(120, 120);
    // Draws the circle into a white picture and looks at one pixel. Limits instead of an exact
    // colour leave room for smoothed edges.
    auto redAt = [&circle](int total, int part, QPoint p) {
        circle.setData(total, part);
        QImage image(circle.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        circle.render(&image);
        const QColor c = image.pixelColor(p);
        return c.red() > 180 && c.green() < 110;
    };
    // The ring's rectangle is (6, 6, 105, 105): a quarter arc runs from three o'clock up to
    // twelve; its middle (45 degrees) is red, the bottom of the ring is not.
    const QPoint upperRight(58 + int(52.5 * 0.7071), 58 - int(52.5 * 0.7071));
    const QPoint bottom(58, 111);
    QVERIFY(redAt(8, 2, upperRight));
    QVERIFY(!redAt(8, 2, bottom));
    QVERIFY(!redAt(0, 0, upperRight));

    // The caption under the number is light text on the dark page, not black, with the
    // style's text colour known and no rule of the style sheets using it at half opacity.
    QssFormatHelper::instance()->formatStyleSheet(QStringLiteral("$word_color_2 = #eff0f1;\n"));
    circle.setCaption(QStringLiteral("Snapshots"));
    circle.setData(8, 2);
    QImage dark(circle.size(), QImage::Format_ARGB32);
    dark.fill(Qt::black);
    // DrawChildren leaves out the window background, so the picture stays black behind the text
    // and black text would have a lightness of 0.
    circle.render(&dark, QPoint(), QRegion(), QWidget::DrawChildren);
    int lightest = 0;
    // Scans the band below the middle of the 120 pixel high circle where the caption stands, rows
    // 70 to 87, and keeps the lightest pixel found. Reading the maximum avoids depending on the
    // exact shape of the letters.
    for (int y = 60 + 10; y < 60 + 28; ++y)
        for (int x = 20; x < 100; ++x)
            lightest = qMax(lightest, dark.pixelColor(x, y).lightness());
    QVERIFY2(lightest > 90, qPrintable(QString::number(lightest)));
}

void TestThermalLists::chooserSendsOneNodePerClick()
{
    ArchivesGroupWidget chooser;
    chooser.resize(300, 200);
    std::vector<Node> items(2);
    items[0].id = 1;
    items[0].name = QStringLiteral("All");
    items[0].uid = QStringLiteral("001");
    items[1].id = 3;
    items[1].name = QStringLiteral("North");
    items[1].uid = QStringLiteral("001001");
    QSignalSpy spy(&chooser, &ArchivesGroupWidget::sendNode);
    // Filled with nothing, then twice with the same nodes. Refilling must not leave a second
    // connection behind, or one click would send two nodes.
    chooser.setOrgaList({});
    chooser.setOrgaList(items);
    chooser.setOrgaList(items);
    chooser.show();
    // The position of a row is reliable only after the window has been shown and laid out, and the
    // click below is aimed at the middle of the first row.
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    KtTreeViewSimplify *tree = chooser.treeView();
    const QModelIndex first = tree->model()->index(0, 0);
    QVERIFY(first.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(first).center());
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<Node>().id, 1);
}

void TestThermalLists::intakeFilter_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("persons");
    QTest::addColumn<bool>("showStranger");
    QTest::addColumn<QList<int>>("results");
    QTest::newRow("thermal camera type") << 13 << 0 << QList<int> {1} << true << QList<int> {};
    QTest::newRow("another kind") << 14 << 1 << QList<int> {1} << true << QList<int> {};
    // A message without compared persons still gives one result, for the person -99999, but only
    // while strangers are shown.
    QTest::newRow("no person, strangers shown")
            << 14 << 0 << QList<int> {} << true << QList<int> {-99999};
    QTest::newRow("no person, strangers hidden")
            << 14 << 0 << QList<int> {} << false << QList<int> {};
    // Each compared person gives a result of its own, in the order received. Hiding strangers
    // takes out the entry with -99999 and keeps 4 and 6.
    QTest::newRow("three, strangers shown")
            << 14 << 0 << QList<int> {4, -99999, 6} << true << QList<int> {4, -99999, 6};
    QTest::newRow("three, strangers hidden")
            << 14 << 0 << QList<int> {4, -99999, 6} << false << QList<int> {4, 6};
}

void TestThermalLists::intakeFilter()
{
    QFETCH(int, deviceType);
    QFETCH(int, kind);
    QFETCH(QList<int>, persons);
    QFETCH(bool, showStranger);
    QFETCH(QList<int>, results);
    ParlexCompareNotifyMessage notify;
    ParlexSnapTargetSource s = snapSource(-99999, 36.6, 0);
    s.set_device_type(deviceType);
    s.set_notification_kind(kind);
    notify.snapshot_side.set_source(s);
    for (int id : persons) {
        ComparePersonInfo p;
        p.set_person_id(id);
        notify.compare_info_vec.push_back(p);
    }
    QList<int> got;
    for (const SnapComparesMessage &r : ThermalCompareIntake::splitNotify(notify, showStranger)) {
        got << r.person.get_person_id();
        // Each result has to carry the snapshot of the message it came from, since it is handled
        // on its own afterwards.
        QCOMPARE(r.source.get_channel_uid(), s.get_channel_uid());
    }
    QCOMPARE(got, results);
}

void TestThermalLists::intakeCompletions()
{
    ThermalCompareIntake intake;
    QSignalSpy shown(&intake, &ThermalCompareIntake::resultReady);
    QList<QList<QPair<QString, QString>>> queued;
    QList<void *> copies;
    // A handle other than 0 means the analysis server can be reached; intakeClosedOrUnreachable()
    // returns 0 for the other case.
    intake.setHandleLookup([](const QString &) { return 7L; });
    // Notes what would be downloaded and keeps the opaque pointer that the completion event has to
    // bring back. Returning the size numbers the tasks 1, 2, 3.
    intake.setTaskQueue([&queued, &copies](long, const QList<QPair<QString, QString>> &files,
                                           QObject *, void *copy) {
        queued << files;
        copies << copy;
        return queued.size();
    });
    // A snapshot whose name climbs out of the cache is not fetched at all.
    ParlexSnapTargetSource s = snapSource(3);
    s.set_snap_detail_image_url("../../etc/snap.png");
    QVERIFY(!intake.compareNotifyReceived(result(-99999, "", s)));
    QVERIFY(queued.isEmpty());
    QCOMPARE(intake.pendingCount(), 0);
    // A stranger fetches only its snapshot, straight into the cache.
    s.set_snap_detail_image_url("snap/a.png");
    QVERIFY(intake.compareNotifyReceived(result(-99999, "", s)));
    QCOMPARE(queued.size(), 1);
    // Each task has two entries: the snapshot first, the person's picture second. For a stranger
    // the second is the fixed noPersonPicture().
    QCOMPARE(queued[0].size(), 2);
    QCOMPARE(QFileInfo(queued[0][0].first).absolutePath(), ZRPClientAIManager::getPicCacheDir());
    QCOMPARE(queued[0][1].first, ThermalCompareIntake::noPersonPicture());
    QCOMPARE(intake.pendingCount(), 1);
    // Two results of one person: the person's picture keeps its stable name, but while the
    // first fetch runs the second task fetches a copy of its own (no two writers of a file).
    ParlexSnapTargetSource known = snapSource(3);
    known.set_snap_detail_image_url("snap/b.png");
    SnapComparesMessage person = result(5, "Ada Lind", known);
    person.person.set_person_picture_url("faces/person0005.png");
    QVERIFY(intake.compareNotifyReceived(person));
    QVERIFY(intake.compareNotifyReceived(person));
    QCOMPARE(queued.size(), 3);
    QCOMPARE(queued[1][1].first,
             PictureCachePath::forServer(QStringLiteral("IAU0001"),
                                         QStringLiteral("faces/person0005.png")));
    // Both results would write the same cache file if they shared the name, so the second task
    // gets a different target while the first is still running.
    QVERIFY(queued[2][1].first != queued[1][1].first);
    QVERIFY(queued[0][0].first != queued[1][0].first); // snapshots are always unique
    QCOMPARE(intake.pendingCount(), 3);

    // Plays the downloader. In the calls below, success with 100 is a finished task, -1 without
    // success a failed one, and 50 without success a step on the way.
    auto post = [&intake](void *copy, int taskId, bool success, int progress) {
        QCoreApplication::postEvent(
                &intake, new FileTransStateEvent(0, taskId, 2, 2, success, progress, 0, copy));
        QCoreApplication::processEvents();
    };
    // A copy the intake does not know is never touched.
    SnapComparesMessage foreign;
    post(&foreign, 40, true, 100);
    QCOMPARE(shown.count(), 0);
    // The three queued fail (results are handed on in the order they were queued: none of
    // them holds up those queued after them any more).
    for (int i = 0; i < copies.size(); ++i)
        post(copies.at(i), i + 1, false, -1);
    QCOMPARE(intake.pendingCount(), 0);
    QCOMPARE(shown.count(), 0);

    // Success: both pictures load.
    SnapComparesMessage good = result(5, "Ada Lind", snapSource(4));
    good.source.set_snap_detail_image_url(picture(QStringLiteral("f.png")).toStdString());
    good.person.set_person_picture_url(picture(QStringLiteral("g.png")).toStdString());
    // track() registers a copy as if its download had been queued. The pictures are already on
    // disk, so the event alone completes the result.
    SnapComparesMessage *copy = intake.track(good);
    post(copy, 41, false, 50); // one file of two: nothing yet
    QCOMPARE(shown.count(), 0);
    post(copy, 41, true, 100);
    QCOMPARE(shown.count(), 1);
    // The same task again (its copy is gone): ignored.
    post(copy, 41, true, 100);
    QCOMPARE(shown.count(), 1);

    // A failed task drops its result.
    SnapComparesMessage *failed = intake.track(good);
    post(failed, 42, false, -1);
    QCOMPARE(shown.count(), 1);

    // A snapshot that will not load shows the unloaded-face picture.
    SnapComparesMessage broken = good;
    // The download counts as successful but there is no such file, so the loading fails. The
    // result is still shown, with the replacement picture in its snapshot field.
    broken.source.set_snap_detail_image_url(
            m_dir.filePath(QStringLiteral("nope.png")).toStdString());
    post(intake.track(broken), 43, true, 100);
    QCOMPARE(shown.count(), 2);
    const auto last = shown.last().first().value<SnapComparesMessage>();
    QCOMPARE(QString::fromStdString(last.source.get_snap_detail_image_url()),
             ThermalCompareIntake::unloadedFacePicture());
    QCOMPARE(intake.pendingCount(), 0);

    // Two downloads ending the other way round: the results come in the order queued.
    SnapComparesMessage early = good;
    early.person.set_person_id(6);
    SnapComparesMessage *first = intake.track(early);
    SnapComparesMessage *second = intake.track(good);
    // The result queued second finishes first. It is held back (heldCount 1, still 2 shown) until
    // the first one ends; then both are handed on, person 6 before person 5, and 4 have been
    // shown.
    post(second, 44, true, 100);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(intake.heldCount(), 1);
    post(first, 45, true, 100);
    QCOMPARE(shown.count(), 4);
    QCOMPARE(shown.at(2).first().value<SnapComparesMessage>().person.get_person_id(), 6);
    QCOMPARE(shown.at(3).first().value<SnapComparesMessage>().person.get_person_id(), 5);
    QCOMPARE(intake.heldCount(), 0);
}

void TestThermalLists::intakeClosedOrUnreachable()
{
    ThermalCompareIntake intake;
    QSignalSpy shown(&intake, &ThermalCompareIntake::resultReady);
    QSignalSpy unreachable(&intake, &ThermalCompareIntake::analysisServerUnreachable);
    bool queued = false;
    // Handle 0 means no connection to the analysis server. The intake then reports the server by
    // its id and refuses the result before the queue callback is reached.
    intake.setHandleLookup([](const QString &) { return 0L; });
    intake.setTaskQueue([&queued](long, const QList<QPair<QString, QString>> &, QObject *, void *) {
        queued = true;
        return 1;
    });
    ParlexSnapTargetSource noServer = snapSource(1);
    noServer.set_snap_detail_image_url("snap/a.png");
    // No analysis server: the result is dropped, nothing is queued or kept.
    QVERIFY(!intake.compareNotifyReceived(result(5, "Ada", noServer)));
    QVERIFY(!queued);
    QCOMPARE(unreachable.count(), 1);
    QCOMPARE(unreachable.first().first().toString(), QStringLiteral("IAU0001"));
    QCOMPARE(intake.pendingCount(), 0);

    // A closed intake frees late completions without showing them.
    SnapComparesMessage good = result(5, "Ada", snapSource(2));
    good.source.set_snap_detail_image_url(picture(QStringLiteral("h.png")).toStdString());
    good.person.set_person_picture_url(picture(QStringLiteral("h.png")).toStdString());
    // The copy is registered before close(), like a download still running when the page goes
    // away. Its event must still free the copy, which the pending count of 0 shows.
    SnapComparesMessage *copy = intake.track(good);
    intake.close();
    QCoreApplication::postEvent(&intake, new FileTransStateEvent(0, 9, 2, 2, true, 100, 0, copy));
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 0);
    QCOMPARE(intake.pendingCount(), 0);
}

namespace {
// A strategy speaking from 08:00 to 18:00 on one day (Sunday = 0).
ST_MSGVoiceBroadcastStrategy promptStrategy(int type, int day, int tempType, int showContent,
                                            const std::string &content)
{
    ST_MSGVoiceBroadcastStrategy s;
    s.strategy.set_recognition_type(type);
    s.strategy.set_show_name(2);
    s.strategy.set_show_time(2);
    s.strategy.set_show_temperature(2);
    s.strategy.set_temperature_type(tempType);
    s.strategy.set_show_content(showContent);
    s.strategy.set_speech_content(content);
    s.person_group_ids = {2, 3};
    DefenceTimeSection section;
    section.set_day(day);
    // Both ends belong to the window: the rows below expect a greeting at 08:00:00 and at
    // 18:00:00, but none at 18:00:01.
    section.set_begin("08-00");
    section.set_end("18-00");
    s.time_sections.push_back(section);
    return s;
}

QString trOf(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

void TestThermalLists::prompts_data()
{
    QTest::addColumn<QList<ST_MSGVoiceBroadcastStrategy>>("strategies");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected");

    // 2026-12-13 is a Sunday: day 0.
    const auto person = promptStrategy(1, 0, 2, 1, "TK_Hello");
    const auto stranger = promptStrategy(2, 0, 1, 2, "TK_VisitorHello");
    const auto typed = promptStrategy(2, 0, 3, 2, "Welcome");
    const QString over = trOf("TK_OverTemperature");
    const QString degrees = trOf("TK_Degrees");
    // The stranger strategy comes first in the list but is passed over, because a registered
    // person needs type 1. "TK_Hello" is not spoken, as the content setting is 1.
    QTest::newRow("person over") << QList<ST_MSGVoiceBroadcastStrategy> {stranger, person} << "Ada"
                                 << 2 << "38.2" << 1 << "08:00:00" << 0
                                 << "Ada 08:00:00 " + over + "38.2" + degrees;
    // Group 9 is in neither strategy, and the stranger strategy does not step in for a known
    // person, so nothing is said.
    QTest::newRow("person, group in no strategy")
            << QList<ST_MSGVoiceBroadcastStrategy> {stranger, person} << "Ada" << 9 << "38.2" << 1
            << "09:00:00" << 0 << QString();
    // The normal temperature is left out, and the space after the time stays at the end of the
    // text.
    QTest::newRow("person normal, type 2")
            << QList<ST_MSGVoiceBroadcastStrategy> {person} << "Ada" << 2 << "36.5" << 0
            << "09:00:00" << 0 << "Ada 09:00:00 ";
    // Checked at the last second of the window. A stranger gets neither name nor time although
    // both settings are 2, just the temperature and the translated greeting.
    QTest::newRow("stranger normal, type 1")
            << QList<ST_MSGVoiceBroadcastStrategy> {person, stranger} << "" << -99999 << "36.5" << 0
            << "18:00:00" << 0 << "36.5" + degrees + trOf("TK_VisitorHello");
    // Without a temperature text the unit is left out as well, so just the greeting remains.
    QTest::newRow("stranger, empty temperature")
            << QList<ST_MSGVoiceBroadcastStrategy> {stranger} << "" << -99999 << "" << 0
            << "10:00:00" << 0 << trOf("TK_VisitorHello");
    QTest::newRow("after the window") << QList<ST_MSGVoiceBroadcastStrategy> {stranger} << ""
                                      << -99999 << "36.5" << 0 << "18:00:01" << 0 << QString();
    // Nine o'clock lies within the window, but the text lacks its leading zero and is not accepted
    // as a time.
    QTest::newRow("short time text") << QList<ST_MSGVoiceBroadcastStrategy> {stranger} << ""
                                     << -99999 << "36.5" << 0 << "9:00:00" << 0 << QString();
    // The strategy is for day 1, while the test asks for a Sunday, day 0.
    QTest::newRow("another day") << QList<ST_MSGVoiceBroadcastStrategy> {promptStrategy(2, 1, 1, 2,
                                                                                        "x")}
                                 << "" << -99999 << "36.5" << 0 << "10:00:00" << 0 << QString();
    // The three parts are the abnormal wording, the value with the Fahrenheit word for unit 1, and
    // the typed text. "Welcome" is not a key and is spoken as it stands.
    QTest::newRow("abnormal, type 3, fahrenheit")
            << QList<ST_MSGVoiceBroadcastStrategy> {typed} << "" << -99999 << "95.1" << 2
            << "10:00:00" << 1
            << trOf("TK_AbnormalTempSpeech") + "95.1" + trOf("TK_DegreesFahrenheit") + "Welcome";
    // Type 3 with state 1 leaves the temperature out, so the typed text stands alone.
    QTest::newRow("over, type 3") << QList<ST_MSGVoiceBroadcastStrategy> {typed} << "" << -99999
                                  << "38.2" << 1 << "10:00:00" << 0 << "Welcome";
    QTest::newRow("no strategy") << QList<ST_MSGVoiceBroadcastStrategy> {} << "Ada" << 2 << "38.2"
                                 << 1 << "10:00:00" << 0 << QString();
}

void TestThermalLists::prompts()
{
    QFETCH(QList<ST_MSGVoiceBroadcastStrategy>, strategies);
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(QString, temp);
    QFETCH(int, state);
    QFETCH(QString, time);
    QFETCH(int, unit);
    QFETCH(QString, expected);
    VoiceGreetingRules::Face in;
    in.name = name;
    in.archiveGroupId = group;
    in.temp = temp;
    in.temperatureState = state;
    in.time = time;
    // The rows depend on this numbering: Sunday is 0 and Monday 1. The dates are fixed, so the
    // result does not change with the day the test runs on.
    QCOMPARE(VoiceGreetingRules::dayNumber(QDate(2026, 12, 13)), 0);
    QCOMPARE(VoiceGreetingRules::dayNumber(QDate(2026, 12, 14)), 1);
    QCOMPARE(VoiceGreetingRules::greeting(strategies, in, QDate(2026, 12, 13), unit), expected);
}

void TestThermalLists::defaultPair()
{
    // Gives one strategy for strangers and one for persons, in that order; the checks below rely
    // on the positions.
    const auto pair = VoiceGreetingRules::defaultPair(7, {1, 2, 3});
    QCOMPARE(pair.size(), 2);
    QCOMPARE(pair[0].strategy.get_recognition_type(), 2);
    QCOMPARE(pair[0].strategy.get_speech_content(), std::string("TK_VisitorHello"));
    QCOMPARE(pair[1].strategy.get_recognition_type(), 1);
    QCOMPARE(pair[1].strategy.get_speech_content(), std::string("TK_Hello"));
    // With 1 the time is not spoken, which is why the greeting expected further down has no time
    // in it.
    QCOMPARE(pair[1].strategy.get_show_time(), 1);
    for (const auto &s : pair) {
        QCOMPARE(s.strategy.get_user_id(), 7);
        QCOMPARE(s.strategy.get_card_size(), 2);
        QCOMPARE(s.strategy.get_display_mode(), 2);
        QCOMPARE(s.strategy.get_show_stranger(), 2);
        QCOMPARE(s.strategy.get_temperature_type(), 2);
        QCOMPARE(s.strategy.get_show_content(), 1);
        QCOMPARE(s.person_group_ids, std::vector<int>({1, 2, 3}));
        // One section for each day, Sunday to Saturday, each running from "00-00" to "24-00", so
        // with the defaults no hour is left out.
        QCOMPARE(int(s.time_sections.size()), 7);
        for (int day = 0; day < 7; ++day) {
            QCOMPARE(s.time_sections[size_t(day)].get_day(), day);
            QCOMPARE(s.time_sections[size_t(day)].get_begin(), std::string("00-00"));
            QCOMPARE(s.time_sections[size_t(day)].get_end(), std::string("24-00"));
        }
    }
    // With the defaults a registered person's over temperature is spoken, a normal one not.
    VoiceGreetingRules::Face in;
    in.name = QStringLiteral("Ada");
    in.archiveGroupId = 2;
    in.temp = QStringLiteral("38.2");
    in.temperatureState = 1;
    in.time = QStringLiteral("12:00:00");
    // 2026-12-16 is a Wednesday, and group 2 is among the groups given above. With no time spoken,
    // the name and the temperature wording follow each other directly.
    QCOMPARE(VoiceGreetingRules::greeting(pair, in, QDate(2026, 12, 16), 0),
             "Ada" + trOf("TK_OverTemperature") + "38.2" + trOf("TK_Degrees"));
    // A normal temperature: only the name (show name 2); a stranger's: nothing at all.
    in.temperatureState = 0;
    QCOMPARE(VoiceGreetingRules::greeting(pair, in, QDate(2026, 12, 16), 0), QStringLiteral("Ada"));
    // An empty name and the group -99999 make the face a stranger. Its strategy leaves out a
    // normal temperature and the greeting text, so the result is empty.
    in.name.clear();
    in.archiveGroupId = -99999;
    QCOMPARE(VoiceGreetingRules::greeting(pair, in, QDate(2026, 12, 16), 0), QString());
}

void TestThermalLists::cardPerState_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("tempText");
    const QString dir = QStringLiteral(":/images/default/attendance/");
    QTest::newRow("normal") << 1 << 0 << 36.5 << dir + "card_temp_bg.png" << QColor(25, 246, 255)
                            << dir + "card_border.png" << QStringLiteral("36.5\u00b0C");
    QTest::newRow("over") << 1 << 1 << 38.2 << dir + "card_temp_alarm_bg.png" << QColor(210, 74, 74)
                          << dir + "card_alarm_border.png" << QStringLiteral("38.2\u00b0C");
    // State 2 shares the pictures and the colour of the over-temperature state, while state 3 has
    // a set of its own.
    QTest::newRow("abnormal 2") << 1 << 2 << 35.0 << dir + "card_temp_alarm_bg.png"
                                << QColor(210, 74, 74) << dir + "card_alarm_border.png"
                                << QStringLiteral("35.0\u00b0C");
    QTest::newRow("abnormal 3") << 1 << 3 << 42.4 << dir + "card_temp_unnsual_bg.png"
                                << QColor(231, 122, 56) << dir + "card_temp_unnsual_border.png"
                                << QStringLiteral("42.4\u00b0C");
    // An unlisted state takes the plain background, not the one for temperatures, yet the measured
    // value is still written.
    QTest::newRow("state 4") << 1 << 4 << 36.5 << dir + "card_bg.png" << QColor(25, 246, 255)
                             << dir + "card_border.png" << QStringLiteral("36.5\u00b0C");
    // A negative value keeps the look of its state; just the number is replaced by dots.
    QTest::newRow("negative") << 1 << 0 << -2.0 << dir + "card_temp_bg.png" << QColor(25, 246, 255)
                              << dir + "card_border.png"
                              << "...";
    // Without a measured temperature the state is ignored: state 1 gets the plain card, and the
    // capture time stands where the temperature would be.
    QTest::newRow("no temperature") << 0 << 1 << 38.2 << dir + "card_bg.png" << QColor(25, 246, 255)
                                    << dir + "card_border.png"
                                    << "08:09:10";
}

void TestThermalLists::cardPerState()
{
    QFETCH(int, present);
    QFETCH(int, state);
    QFETCH(double, celsius);
    QFETCH(QString, background);
    QFETCH(QColor, text);
    QFETCH(QString, border);
    QFETCH(QString, tempText);
    ParlexSnapTargetSource s = snapSource(1, celsius, state);
    s.set_temperature_present(present);
    s.set_snap_detail_image_url(picture(QStringLiteral("card.png")).toStdString());
    const SnapComparesMessage r = result(-99999, "", s);
    // The style is a function of two values, so it can be compared without painting. The painted
    // card is checked separately below.
    const ThermalCardPainter::Style style = ThermalCardPainter::styleFor(present == 1, state);
    QCOMPARE(style.background, background);
    QCOMPARE(style.text, text);
    QCOMPARE(style.border, border);
    QCOMPARE(ThermalCardPainter::temperatureText(r), tempText);
    QCOMPARE(ThermalCardPainter::groupText(r), QStringLiteral("..."));
    const QImage card = ThermalCardPainter::paint(r);
    // The finished card takes its size from the border picture, so new artwork of another size
    // does not break this check.
    QCOMPARE(card.size(), QImage(border).size());
    // The card carries the path of its border as a text entry of the image. The key has to be
    // spelled exactly as here to find it.
    QCOMPARE(card.text(QStringLiteral("bordeImage")), border);
    // The snapshot (dark cyan) sits at (83, 31) of the background, itself at (23, 23).
    QCOMPARE(card.pixelColor(23 + 83 + 100, 23 + 31 + 100).rgb(), QColor(Qt::darkCyan).rgb());
    // A snapshot that will not load paints no card.
    s.set_snap_detail_image_url("/nonexistent/none.png");
    // Starts as false, so the check at the end proves that paint() set it. It separates the two
    // reasons for a null image: here the card's own background did load and the snapshot did not.
    bool backgroundLoaded = false;
    QVERIFY(ThermalCardPainter::paint(result(-99999, "", s), &backgroundLoaded).isNull());
    QVERIFY(backgroundLoaded);
}

QTEST_MAIN(TestThermalLists)
#include "tst_thermal_lists.moc"
