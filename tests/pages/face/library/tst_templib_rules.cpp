// Rules of the temporary library without a platform: the retrieval parameter a filter sends,
// the snap-time range rule, the occurrence and start-number checks, the device entries and
// their channels from a hand-filled cache, the tip texts, the example names of the naming
// rules, and the entry dialog's input rules.
#include "pages/face/library/EnterPerson.h"
#include "pages/face/library/templib/TempLibBatchAdd.h"
#include "pages/face/library/templib/TempLibFilterDlg.h"
#include "pages/face/library/templib/TempLibMainWidget.h"
#include "pages/face/library/templib/TempLibSetDialog.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "platform/zrp/ZrpSdk.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/combo/KtCheckboxComboBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Checks the library's rules by calling static functions of the widgets and dialogs with fixed
// values, and by driving real dialogs through their editors and slots. A confirmed filter is read
// back from the signal the dialog emits, caught by a QSignalSpy. The tests that need devices or
// channels call fillCache first, because the entries and channel names come from the ZrpClient
// singleton, and they reset its caches at the end. Expected texts are fetched with the same keys
// the code uses, so the comparisons do not hang on one language.
QString rulesText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// The name is "dev-" plus the uid, so a test can tell whether a list shows a device's name or its
// uid.
ParlexDevice device(int id, const char *uid, int type, int groupId)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_uid(uid);
    d.set_device_name(std::string("dev-") + uid);
    d.set_device_type_id(type);
    d.set_device_state(1);
    d.set_group_id(groupId);
    return d;
}

// The name is "ch-" plus the uid. rowsAndTips relies on this: a channel found in the cache shows
// as ch-FD22_001, one that is not found as the bare GONE_001.
ParlexChannel channel(int id, int deviceId, const std::string &uid, int type = 1)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_device_id(deviceId);
    c.set_channel_uid(uid);
    c.set_channel_name("ch-" + uid);
    c.set_channel_state(1);
    c.set_channel_type_id(type);
    return c;
}

// The user's cache: a recorder with three channels (id 20), a thermometer with two (21), a face
// camera (22), a multi-object camera (23), a plain camera (24, not offered) and a face camera
// of a missing organisation (25, not offered).
void fillCache()
{
    // The client is one object shared by all tests. It is emptied first because a failed check
    // leaves a test at once, before the reset at its end, and the devices left behind would
    // otherwise mix with these.
    ZrpClient *c = ZrpClient::instance();
    c->resetCaches();
    ParlexGroup g;
    g.set_id(1);
    g.set_group_code("001");
    g.set_group_name("HQ");
    c->getOrgas() << g;
    // Must stay a reference: the devices and channels have to land in the client's own set, and a
    // copy would leave that set empty.
    ParlexDeviceChannelPrivilege &set = c->privilegeSet();
    set.AddDevice(device(20, "NVR20", 5, 1));
    set.AddChannel(20,
                   {channel(201, 20, "NVR20_001"), channel(202, 20, "NVR20_002"),
                    channel(203, 20, "NVR20_003")});
    set.AddDevice(device(21, "TD21", 14, 1));
    set.AddChannel(21, {channel(211, 21, "TD21_001", 14), channel(212, 21, "TD21_002", 14)});
    set.AddDevice(device(22, "FD22", 15, 1));
    set.AddChannel(22, channel(221, 22, "FD22_001", 15));
    set.AddDevice(device(23, "MO23", 18, 1));
    set.AddChannel(23, channel(231, 23, "MO23_001", 18));
    // It belongs to group 1 like the offered devices, so nothing but its type 1 sets it apart from
    // them.
    set.AddDevice(device(24, "CAM24", 1, 1));
    set.AddChannel(24, channel(241, 24, "CAM24_001"));
    // The type is the same 15 as that of the offered FD22, so the missing group 99 is the one
    // thing that can keep this device out.
    set.AddDevice(device(25, "FD25", 15, 99));
    set.AddChannel(25, channel(251, 25, "FD25_001", 15));
    ParlexChannelPrivilege view;
    view.set_id(1);
    // The channels of devices 24 and 25 get the same privilege as the others, so a missing
    // privilege cannot be the reason why those two are not offered.
    for (int ch : {201, 202, 203, 211, 212, 221, 231, 241, 251})
        set.AddChannelPrivilege(ch, view);
    // Runs last, when the devices, channels and privileges are all in the set.
    c->buildChannelMap();
}

// The pictures are keyed by server uid in a std::map, which sorts its keys, so the order in which
// a test writes the servers does not matter. Without the last argument the record has no channels.
TempGroupRecord record(int id, const std::map<std::string, std::vector<std::string>> &pictures,
                       const std::vector<std::string> &channels = {})
{
    TempGroupRecord r;
    r.set_id(id);
    r.set_name("Stranger_" + std::to_string(id));
    r.set_occurs(3);
    r.set_last_occur_time("2026-03-10 12:00:00");
    r.set_channel_uids(channels);
    r.set_pictures(pictures);
    return r;
}

} // namespace

// Each private slot is a test of its own. Where a slot with the same name plus _data exists, Qt
// Test calls that one first and then runs the test once per row.
class TestTempLibRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, so the resources are installed before a dialog is built
    // and before examplePerRule_data asks for translated texts.
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
    }

    // The first three columns are what the filter holds, the last two what must be sent. Type 1
    // goes with a search without a time range, type 2 with one that has a range, and a negative
    // count such as -4 is sent as 0.
    void retrievalParam_data()
    {
        QTest::addColumn<int>("occurs");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("sentOccurs");
        QTest::addColumn<int>("type");
        QTest::newRow("defaults") << 0 << QString() << QString() << 0 << 1;
        QTest::newRow("negative occurs") << -4 << QString() << QString() << 0 << 1;
        QTest::newRow("range") << 5 << "2026-03-01 00:00:00"
                               << "2026-03-10 00:00:00" << 5 << 2;
        // An end alone keeps type 1, and by the checks in retrievalParam the end is then sent
        // empty instead of being passed on.
        QTest::newRow("end without start is no range")
                << 2 << QString() << "2026-03-10 00:00:00" << 2 << 1;
    }
    void retrievalParam()
    {
        QFETCH(int, occurs);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, sentOccurs);
        QFETCH(int, type);
        TempLibFilterParam f;
        f.occurs = occurs;
        f.startTime = start;
        f.endTime = end;
        f.channelUids = {"A_001", "B_001"};
        const ST_TempGroupRetrievalParam p = TempLibMainWidget::retrievalParamFor(f);
        QCOMPARE(p.occurs, sentOccurs);
        QCOMPARE(p.retrieval_type, type);
        // With type 1 both times must be empty, whatever the filter held; with type 2 they go out
        // as the same text.
        QCOMPARE(QString::fromStdString(p.start_time), type == 2 ? start : QString());
        QCOMPARE(QString::fromStdString(p.end_time), type == 2 ? end : QString());
        // The channel uids go through unchanged and in the same order.
        QCOMPARE(p.channel_uids, f.channelUids);
    }

    // The text must consist of digits, with leading zeros allowed. In the refused rows the value
    // -1 is a filler that is not compared.
    void occurrenceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("zero") << "0" << 0 << QString();
        QTest::newRow("leading zeros") << "007" << 7 << QString();
        QTest::newRow("empty") << "" << -1 << "TK_StrCanNotEmpty";
        QTest::newRow("minus") << "-3" << -1 << "TK_FormatError";
        QTest::newRow("decimal point") << "2.5" << -1 << "TK_FormatError";
        QTest::newRow("leading space") << " 4" << -1 << "TK_FormatError";
        // Eleven digits, far above the largest 32-bit int, 2147483647. The text must be refused,
        // not wrapped round to some other number.
        QTest::newRow("beyond int") << "99999999999" << -1 << "TK_FormatError";
    }
    // parseOccurs returns whether the text was accepted, and writes the number and the text key of
    // the error through its pointers. After a success the key must still be empty.
    void occurrenceText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, error);
        // Starts at -1 so that the row "zero" cannot pass when the function leaves the number
        // untouched.
        int occurs = -1;
        QString key;
        QCOMPARE(TempLibFilterDlg::parseOccurs(text, &occurs, &key), error.isEmpty());
        QCOMPARE(key, error);
        if (error.isEmpty())
            QCOMPARE(occurs, value);
    }

    // Follows the same pattern as the occurrence count, but with a limit on the length and another
    // key for a wrong format. An empty text has the same key in both.
    void startNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("zero") << "0" << 0 << QString();
        QTest::newRow("leading zeros") << "007" << 7 << QString();
        QTest::newRow("nine digits") << "999999999" << 999999999 << QString();
        // 1234567890 would still fit into an int, whose limit is 2147483647. It is refused for its
        // tenth digit, so this row checks the length and not an overflow.
        QTest::newRow("ten digits") << "1234567890" << -1 << "TK_OnlyInputNumber";
        QTest::newRow("minus") << "-1" << -1 << "TK_OnlyInputNumber";
        QTest::newRow("decimal point") << "1.5" << -1 << "TK_OnlyInputNumber";
        QTest::newRow("empty") << "" << -1 << "TK_StrCanNotEmpty";
    }
    // As with parseOccurs, the return value, the number and the error key must agree: an accepted
    // text leaves the key empty, and a refused one names its reason.
    void startNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, error);
        int number = -1;
        QString key;
        QCOMPARE(TempLibBatchAdd::parseStartNumber(text, &number, &key), error.isEmpty());
        QCOMPARE(key, error);
        if (error.isEmpty())
            QCOMPARE(number, value);
    }

    // The range rule keeps a custom range within 28 days by moving the other editor one
    // calendar month; what it leaves inverted is refused at confirm.
    void dateRange()
    {
        TempLibFilterDlg dlg;
        dlg.initFilterItems();
        QDateTimeEdit *start = dlg.startEdit();
        QDateTimeEdit *end = dlg.endEdit();
        // Days of month 10, 5 and 2 of months well before today: no month-end clamping.
        const QDate month = QDate::currentDate().addMonths(-4);
        // Example for a test run on 2026-07-20: endAt is 2026-03-10 10:00, farStart further down
        // is 2026-01-05 08:00 and newEnd is 2026-01-02 08:00.
        const QDateTime endAt(QDate(month.year(), month.month(), 10), QTime(10, 0));
        // The end is set first. Should this move the start, the next line overwrites it, so the
        // check begins from a known pair of times.
        end->setDateTime(endAt);
        start->setDateTime(endAt.addDays(-9));
        QCOMPARE(end->dateTime(), endAt); // nine days: kept
        const QDateTime farStart(QDate(month.year(), month.month(), 5).addMonths(-2), QTime(8, 0));
        // In the example January 5 to March 10 is 64 days, more than 28, so the end is pulled back
        // to February 5. The step is a calendar month and not a fixed number of days.
        start->setDateTime(farStart);
        QCOMPARE(end->dateTime(), farStart.addMonths(1));
        // The editor that was just set keeps its value; it is the other one that gives way. The
        // same is checked for the end below.
        QCOMPARE(start->dateTime(), farStart);
        // The end before the start moves the start a month before the new end.
        const QDateTime newEnd = farStart.addDays(-3);
        // January 2 lies before the start of January 5, so the start goes back to December 2.
        end->setDateTime(newEnd);
        QCOMPARE(start->dateTime(), newEnd.addMonths(-1));
        QCOMPARE(end->dateTime(), newEnd);
        // Neither editor goes beyond a day after now.
        QVERIFY(end->maximumDateTime() <= QDateTime::currentDateTime().addDays(1).addSecs(5));
        // An end earlier on the same day stays, and confirm refuses it.
        const QDateTime sameDay(QDate::currentDate().addDays(-1), QTime(15, 0));
        start->setDateTime(sameDay);
        end->setDateTime(sameDay.addSecs(-3600));
        QCOMPARE(end->dateTime(), sameDay.addSecs(-3600));
        // rangeRefusal returns the text key of the reason, or an empty string when the range may
        // be used.
        QCOMPARE(TempLibFilterDlg::rangeRefusal(start->dateTime(), end->dateTime()),
                 QStringLiteral("TK_InvalidTime"));
        // 32 days is longer than any calendar month, so it also exceeds what the editors produce
        // when one moves the other. Exactly 28 days is accepted below.
        QCOMPARE(TempLibFilterDlg::rangeRefusal(sameDay, sameDay.addDays(32)),
                 QStringLiteral("TK_TempRangeTooLong"));
        QCOMPARE(TempLibFilterDlg::rangeRefusal(sameDay, sameDay.addDays(28)), QString());
        // Index 1 is the custom time. With index 0 the dialog sends no times, so the inverted
        // range would not count and the confirm would emit.
        dlg.timeBox()->setCurrentIndex(1);
        QSignalSpy spy(&dlg, &TempLibFilterDlg::startFilterSearch);
        dlg.on_pushButtonOk_clicked();
        QCOMPARE(spy.count(), 0);
    }

    // Devices, not channels: one entry per recorder, thermometer, face and multi-object camera
    // of the cache, standing for every channel of its device.
    void deviceEntriesFromTheCache()
    {
        fillCache();
        const QVector<Node> entries = TempLibFilterDlg::buildDeviceEntries();
        QStringList names;
        for (const Node &n : entries)
            names << n.name;
        // The entries come in the order of the devices in the cache, by name. CAM24 and FD25 are
        // missing, the first for its type and the second for its organisation.
        QCOMPARE(names, QStringList({"dev-NVR20", "dev-TD21", "dev-FD22", "dev-MO23"}));
        const auto uidsOf = [](const Node &n) {
            QStringList out;
            for (const std::string &u : TempLibFilterDlg::channelUidsOf(n))
                out << QString::fromStdString(u);
            return out;
        };
        QCOMPARE(uidsOf(entries.at(0)), QStringList({"NVR20_001", "NVR20_002", "NVR20_003"}));
        QCOMPARE(uidsOf(entries.at(1)), QStringList({"TD21_001", "TD21_002"}));
        QCOMPARE(uidsOf(entries.at(2)), QStringList({"FD22_001"}));
        Node stray;
        // A node made by hand that matches no device of the cache. The lookup must come back empty
        // for it.
        stray.uid = QStringLiteral("001#77");
        QVERIFY(TempLibFilterDlg::channelUidsOf(stray).empty());

        // Confirm with all, none and some entries.
        TempLibFilterDlg dlg;
        // Comes after fillCache, since the entries of the dialog are taken from the cache.
        dlg.initFilterItems();
        QCOMPARE(dlg.devCount(), 4);
        QSignalSpy spy(&dlg, &TempLibFilterDlg::startFilterSearch);
        dlg.on_pushButtonOk_clicked();
        QCOMPARE(spy.count(), 1);
        // takeFirst removes the signal from the spy, so after each confirm the newest one is again
        // at index 0.
        TempLibFilterParam p = spy.takeFirst().at(0).value<TempLibFilterParam>();
        QCOMPARE(p.devText, rulesText("TK_SelectAll"));
        // A fresh dialog has all entries checked: three channels of the recorder, two of the
        // thermometer and one for each of the two cameras, 3 + 2 + 1 + 1 = 7.
        QCOMPARE(int(p.channelUids.size()), 7);
        QVERIFY(p.startTime.isEmpty() && p.endTime.isEmpty());
        // Having nothing checked is no error: the confirm still emits, with an empty channel list
        // and a text of its own.
        dlg.devList()->AllCheckBoxState(false);
        dlg.on_pushButtonOk_clicked();
        p = spy.takeFirst().at(0).value<TempLibFilterParam>();
        QCOMPARE(p.devText, rulesText("TK_UNSelectAll"));
        QVERIFY(p.channelUids.empty());
        dlg.setCheckedDevNodes({entries.at(2)});
        dlg.on_pushButtonOk_clicked();
        p = spy.takeFirst().at(0).value<TempLibFilterParam>();
        // With some entries checked, the text is made of channel uids. It is neither the device
        // name dev-FD22 nor one of the fixed texts.
        QCOMPARE(p.devText, QStringLiteral("FD22_001"));
        QCOMPARE(p.channelUids, std::vector<std::string>({"FD22_001"}));
        // The confirm also stores the checked entries in the dialog, here the one face camera.
        QCOMPARE(dlg.savedDevNodes().size(), 1);
        // Some entries checked, none of them with a cached channel: a text of its own.
        QCOMPARE(TempLibFilterDlg::devTextFor(1, 4, {}), rulesText("TK_HaveSelected"));
        // The channel list is empty both when nothing is checked and when the checked entries have
        // no channels, so the text is what tells the cases apart. The three texts therefore have
        // to differ.
        QVERIFY(rulesText("TK_HaveSelected") != rulesText("TK_SelectAll"));
        QVERIFY(rulesText("TK_HaveSelected") != rulesText("TK_UNSelectAll"));
        // Custom time, then any time, then Cancel: any time again.
        dlg.timeBox()->setCurrentIndex(1);
        QVERIFY(dlg.startEdit()->isEnabled());
        dlg.on_pushButtonOk_clicked();
        p = spy.takeFirst().at(0).value<TempLibFilterParam>();
        QVERIFY(!p.startTime.isEmpty());
        dlg.timeBox()->setCurrentIndex(0);
        // This confirm makes "any time" the stored choice. The Cancel below must go back to it and
        // not to the custom time confirmed before.
        dlg.on_pushButtonOk_clicked();
        // Cleared here, so the zero count further down covers the Cancel as well as the refused
        // confirm.
        spy.clear();
        dlg.timeBox()->setCurrentIndex(1);
        dlg.on_pushButtonCancel_clicked();
        QCOMPARE(dlg.timeBox()->currentIndex(), 0);
        // The editors follow the restored choice: for any time the start cannot be edited.
        QVERIFY(!dlg.startEdit()->isEnabled());
        // A refused occurrence count emits nothing, stays as typed and says why.
        dlg.occursEdit()->setText(QStringLiteral("-1"));
        dlg.on_pushButtonOk_clicked();
        QCOMPARE(spy.count(), 0);
        // The text is kept so that the user can correct it; the editor is marked as refused and
        // its tool tip gives the reason.
        QCOMPARE(dlg.occursEdit()->text(), QStringLiteral("-1"));
        QVERIFY(BaseWidget::isRefusedInput(dlg.occursEdit()));
        QCOMPARE(dlg.occursEdit()->toolTip(), rulesText("TK_FormatError"));
        // Leaves the shared client empty, so the devices of this test do not show up in another.
        ZrpClient::instance()->resetCaches();
    }

    // Covers what the page shows for its records and its filter. The cache is filled first because
    // the rows look up channel names there.
    void rowsAndTips()
    {
        fillCache();
        const std::vector<TempGroupRecord> records {
                record(1000001, {{"IAU0002", {"faces/b.png"}}, {"IAU0001", {"faces/a.png"}}},
                       {"FD22_001", "GONE_001", "NVR20_002"}),
                record(1000002, {})};
        // The second argument is the number of the first row, and the rows count on from it: 21,
        // then 22.
        const QList<KtTableDataList> rows = TempLibMainWidget::buildTableRows(records, 21);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0).m_strText, QStringLiteral("21"));
        // The first cell shows the running number but carries the record's id as its data, so the
        // record can be found again from the row.
        QCOMPARE(rows.at(0).at(0).m_strDataId, QStringLiteral("1000001"));
        QVERIFY(rows.at(0).at(0).m_bEnabled);
        // A channel not in the cache shows its uid.
        QCOMPARE(rows.at(0).at(2).m_strText, QStringLiteral("ch-FD22_001,GONE_001,ch-NVR20_002"));
        QCOMPARE(rows.at(1).at(0).m_strText, QStringLiteral("22"));
        QCOMPARE(rows.at(1).at(2).m_strText, QString());
        // The first server in key order.
        const auto first = TempLibMainWidget::getFirstServerPics(records.at(0));
        // The record was written with IAU0002 first, but the map sorts its keys, so IAU0001 and
        // its picture come out.
        QCOMPARE(first.first, QStringLiteral("IAU0001"));
        QCOMPARE(first.second, std::vector<std::string>({"faces/a.png"}));
        // A record without pictures gives an empty server name.
        QVERIFY(TempLibMainWidget::getFirstServerPics(records.at(1)).first.isEmpty());

        TempLibFilterParam f;
        f.devText = rulesText("TK_SelectAll");
        f.occurs = 5;
        // A selection of all devices, like a missing time range, is no restriction and gets no
        // line. What remains is the occurrence count of 5.
        QCOMPARE(TempLibMainWidget::filterTipTexts(f),
                 QStringList(
                         {" " + rulesText("TK_Occurs") + "(" + rulesText("TK_MoreThan") + "):5"}));
        f.devText = rulesText("TK_UNSelectAll");
        // A count of 0 restricts nothing, so its line disappears, while the device and time lines
        // now appear.
        f.occurs = 0;
        f.startTime = QStringLiteral("2026-03-01 00:00:00");
        f.endTime = QStringLiteral("2026-03-02 00:00:00");
        QCOMPARE(TempLibMainWidget::filterTipTexts(f),
                 QStringList({" " + rulesText("TK_DevName") + ":" + rulesText("TK_UNSelectAll"),
                              " " + rulesText("TK_SnapTime") +
                                      ":2026-03-01 00:00:00~2026-03-02 00:00:00"}));
        // Any text other than the two fixed ones stands for a partial choice. The tip then says
        // that some are selected and does not list the uids.
        f.devText = QStringLiteral("FD22_001");
        QCOMPARE(TempLibMainWidget::filterTipTexts(f).first(),
                 " " + rulesText("TK_DevName") + ":" + rulesText("TK_HaveSelected"));
        ZrpClient::instance()->resetCaches();
    }

    // Rules 1 to 3 each have an example text; 4 is not a rule and must give an empty one.
    void examplePerRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("example");
        QTest::newRow("first snap time") << 1 << rulesText("TK_Stranger") + "_0601_1";
        QTest::newRow("number") << 2 << rulesText("TK_Stranger") + "_1";
        QTest::newRow("bare number") << 3 << "1";
        QTest::newRow("unknown") << 4 << QString();
    }
    // Checks the static function first, then that the dialog shows the same example when the rule
    // is chosen in its box.
    void examplePerRule()
    {
        QFETCH(int, rule);
        QFETCH(QString, example);
        QCOMPARE(TempLibSetDialog::exampleFor(rule), example);
        TempLibSetDialog dialog;
        QCOMPARE(dialog.nameRuleBox()->count(), 3);
        QCOMPARE(dialog.nameRuleBox()->itemText(2), QStringLiteral("%c"));
        // findData returns -1 for a value that is not in the box, so the row "unknown" takes the
        // other branch.
        const int index = dialog.nameRuleBox()->findData(rule);
        if (index >= 0) {
            // For an item that is already current, setCurrentIndex emits no change. The label must
            // then have been filled when the dialog was built.
            dialog.nameRuleBox()->setCurrentIndex(index);
            QCOMPARE(dialog.exampleLabel()->text(), rulesText("TK_Example") + " : " + example);
        } else {
            dialog.nameRuleBox()->setCurrentIndex(1);
            const QString kept = dialog.exampleLabel()->text();
            // The slot is called directly because -99999 matches none of the three rules tested
            // here. The label must keep the text of the rule chosen before.
            dialog.slotNameRuleChanged(-99999);
            QCOMPARE(dialog.exampleLabel()->text(), kept);
        }
    }

    // An empty error in a refused row means that the wording is not checked, just that some reason
    // is given. That is so for the two texts that are too long.
    void entryInputRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("error");
        QTest::newRow("name empty") << "name" << QString() << false << rulesText("TK_NameEmpty");
        QTest::newRow("name") << "name"
                              << "Ada" << true << QString();
        QTest::newRow("name 21 characters") << "name" << QString(21, 'a') << false << QString();
        QTest::newRow("number empty")
                << "number" << QString() << false << rulesText("TK_NumberEmpty");
        // The number takes an underscore but no hyphen: A_1 passes, A-1 does not.
        QTest::newRow("number with hyphen")
                << "number"
                << "A-1" << false << rulesText("TK_InvalidNormalStringFormat");
        QTest::newRow("number") << "number"
                                << "A_1" << true << QString();
        // The remark may stay empty, unlike the name and the number.
        QTest::newRow("remark empty") << "remark" << QString() << true << QString();
        QTest::newRow("remark 51 characters") << "remark" << QString(51, 'r') << false << QString();
    }
    void entryInputRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, error);
        EnterPerson dialog;
        QLineEdit *edit = field == QLatin1String("name") ? dialog.nameEdit()
                : field == QLatin1String("number")       ? dialog.numberEdit()
                                                         : dialog.remarkEdit();
        // QLineEdit cuts a text at its maximum length. The rows with 21 and 51 characters
        // therefore need an editor that lets the whole text through to the check.
        edit->setText(text);
        QString reason;
        QCOMPARE(dialog.checkLineEditInput(edit, reason), accepted);
        // The reason may hold more than the bare message, so the message only has to be contained
        // in it.
        if (!error.isEmpty())
            QVERIFY2(reason.contains(error), qPrintable(reason));
        if (!accepted)
            QVERIFY(!reason.isEmpty());
        // The certificate type is always the identity card; its row stays hidden.
        QCOMPARE(dialog.certificateBox()->currentData().toInt(), 1);
        QVERIFY(dialog.certificateBox()->isHidden());
        // A birthday in the future cannot be chosen.
        QVERIFY(dialog.birthdayEdit()->maximumDate() <= QDate::currentDate());
    }

    // An unreadable picture is an error and keeps the earlier one.
    void entryKeepsThePictureItCouldRead()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("face.png"));
        QImage image(120, 160, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(good));
        const QString bad = dir.filePath(QStringLiteral("broken.png"));
        // The file exists, can be opened and ends in .png, so it is its content that must make the
        // dialog refuse it.
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closing writes the buffered bytes to disk before the dialog reads the file.
        file.close();
        EnterPerson dialog;
        dialog.setPersonPicture(good);
        QCOMPARE(dialog.picturePath(), good);
        dialog.setPersonPicture(bad);
        QCOMPARE(dialog.picturePath(), good);
        // The label must still show a picture too, not just keep the earlier path.
        QVERIFY(!dialog.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    }
};

// Creates the QApplication the dialogs need and runs the slots. The include after it is required
// because a class with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestTempLibRules)
#include "tst_templib_rules.moc"
