// The recorder pages without a platform: the schedule editor's cells to spans and back, the
// record policy page (policies under their channel numbers, only the channel on screen edited,
// Apply refused while nothing is loaded), the storage page's figures, status texts and disk
// choice, and the recorder dialog's handling of asynchronous replies, the DDNS tab-leave
// question and the capability that offers no recorder pages.

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "pages/devconfig/network/ddnsWidget.h"
#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"
#include "pages/devconfig/recorder/NVRScheduleTime.h"
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"
#include "pages/devconfig/recorder/NewNvrStorageConfigWidget.h"
#include "pages/devconfig/recorder/NewNvrStorageUnitWidget.h"
#include "pages/devconfig/recorder/RecorderDiskFigures.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "tests/pages/devconfig/recorder/RecorderTestSupport.h"
#include "widgets/controls/KtSwitchControl.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/schedule/TimeGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

DefenceTimeSection recorderSection(int day, const char *begin, const char *end)
{
    DefenceTimeSection s;
    s.set_day(day);
    s.set_begin(begin);
    s.set_end(end);
    return s;
}

// A policy with every carried field set, so a pass-through shows in a comparison.
ST_MSGRecordPolicy policy(int number, bool record, bool audio,
                          std::vector<DefenceTimeSection> schedule)
{
    ST_MSGRecordPolicy p;
    p.channel_number = number;
    p.channel_name = "Channel " + std::to_string(number);
    p.record_enabled = record;
    p.audio_enabled = audio;
    p.record_schedule = std::move(schedule);
    p.recording_state = 1;
    p.field_2 = 10 + number;
    p.field_3 = "carried " + std::to_string(number);
    p.field_6 = 60 + number;
    p.field_8 = 80;
    p.field_10 = 100;
    p.field_11 = {"entry"};
    p.fields_13_18 = {{1, 2, 3, 4, 5, number}};
    p.field_19 = "tail";
    return p;
}

ST_MSGDiskReport disk(int id, int status, qint64 total, qint64 free)
{
    ST_MSGDiskReport d;
    d.disk_id = id;
    d.status = status;
    d.total_size = total;
    d.free_size = free;
    return d;
}

std::vector<std::string> sectionTexts(const std::vector<DefenceTimeSection> &sections)
{
    std::vector<std::string> out;
    for (const DefenceTimeSection &s : sections)
        out.push_back(std::to_string(s.get_day()) + " " + s.get_begin() + " " + s.get_end());
    return out;
}

} // namespace

using SectionList = std::vector<std::string>;
Q_DECLARE_METATYPE(SectionList)
Q_DECLARE_METATYPE(std::vector<int>)

class TestRecorderPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { recorder_test::setUpTexts(); }

    void selectedCellsToSections_data()
    {
        QTest::addColumn<std::vector<int>>("cells");
        QTest::addColumn<SectionList>("sections");
        std::vector<int> monday;
        for (int k = 48 + 16; k < 48 + 24; ++k)
            monday.push_back(k);
        for (int k = 48 + 28; k < 48 + 36; ++k)
            monday.push_back(k);
        QTest::newRow("Monday morning and afternoon")
                << monday << SectionList {"1 08-00 12-00", "1 14-00 18-00"};
        std::vector<int> sunday;
        for (int k = 0; k < 48; ++k)
            sunday.push_back(k);
        QTest::newRow("all of Sunday") << sunday << SectionList {"0 00-00 24-00"};
        QTest::newRow("one cell on Tuesday")
                << std::vector<int> {2 * 48 + 20} << SectionList {"2 10-00 10-30"};
        QTest::newRow("across midnight")
                << std::vector<int> {95, 96} << SectionList {"1 23-30 24-00", "2 00-00 00-30"};
        QTest::newRow("nothing") << std::vector<int> {} << SectionList {};
    }

    // Cells selected on screen go out as "hh-mm" sections of the channel on screen, and the
    // sections of a reply paint the same cells again.
    void selectedCellsToSections()
    {
        QFETCH(std::vector<int>, cells);
        QFETCH(SectionList, sections);
        NewNvrRecordConfigWidget page;
        page.showPolicies(7, {policy(1, true, false, {})});
        TimeGrid *grid = page.scheduleEditor()->timeGrid();
        for (int key : cells)
            grid->selectRange(key / 48, (key % 48) * 1800, (key % 48) * 1800 + 1800);
        ParlexSetRecordPolicyRequestMessage request;
        QVERIFY(page.buildSetRequest(7, request));
        QCOMPARE(request.record_policy_list.size(), size_t(1));
        const std::vector<DefenceTimeSection> sent = request.record_policy_list[0].record_schedule;
        QCOMPARE(sectionTexts(sent), sections);

        // Back: a policy with those sections paints exactly those cells.
        page.showPolicies(7, {policy(1, true, false, sent)});
        std::vector<int> painted;
        grid->getSelectedCells(painted);
        QCOMPARE(painted, cells);
    }

    void scheduleButtonsAndRepaint()
    {
        NVRScheduleTime editor;
        editor.setScheduleTime(recorder_test::schedule({recorder_test::span(2, 36000, 37800)}));
        std::vector<int> cells;
        // The day button empties a day holding a cell, then fills it.
        editor.dayButton(2)->click();
        editor.timeGrid()->getSelectedCells(cells);
        QVERIFY(cells.empty());
        editor.dayButton(2)->click();
        ScheduleTimeParam read;
        editor.getScheduleTime(read);
        QCOMPARE(read, recorder_test::schedule({recorder_test::span(2, 0, 86400)}));
        // Clear-all with nothing selected selects the whole week.
        editor.clearAllButton()->click();
        editor.clearAllButton()->click();
        cells.clear();
        editor.timeGrid()->getSelectedCells(cells);
        QCOMPARE(int(cells.size()), 336);
        // A second painting clears the first: no cell of the earlier channel stays.
        editor.setScheduleTime(recorder_test::schedule({recorder_test::span(5, 0, 1800)}));
        editor.getScheduleTime(read);
        QCOMPARE(read, recorder_test::schedule({recorder_test::span(5, 0, 1800)}));
        // Repainting the stored schedule drops clicks that were not applied.
        editor.dayButton(0)->click();
        editor.clearSlot();
        editor.getScheduleTime(read);
        QCOMPARE(read, recorder_test::schedule({recorder_test::span(5, 0, 1800)}));
        QCOMPARE(editor.dayLabel(1)->text(), dev_config_test::tr_("TK_WeekSeven"));
    }

    // Policies come under their channel numbers, whatever their order in the reply: each
    // channel shows and sends its own policy, and only the one on screen carries edits.
    void onlyTheShownChannelIsEdited()
    {
        NewNvrRecordConfigWidget page;
        const std::vector<ST_MSGRecordPolicy> policies = {
                policy(5, true, true, {recorderSection(1, "08-00", "12-00")}),
                policy(2, false, false, {recorderSection(3, "00-00", "24-00")}),
                policy(9, true, false, {})};
        page.showPolicies(4, policies);
        QComboBox *box = page.channelBox();
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemData(0).toInt(), 5);
        QCOMPARE(box->itemData(1).toInt(), 2);
        QVERIFY(page.recordSwitch()->isToggled());
        QVERIFY(page.audioSwitch()->isToggled());

        box->setCurrentIndex(1); // channel 2: recording off hides audio and schedule
        QVERIFY(!page.recordSwitch()->isToggled());
        QVERIFY(page.audioLabel()->isHidden());
        QVERIFY(page.scheduleEditor()->isHidden());
        ScheduleTimeParam shown;
        page.scheduleEditor()->getScheduleTime(shown);
        QCOMPARE(shown, recorder_test::schedule({recorder_test::span(3, 0, 86400)}));

        // Hidden controls still count: audio on and a new schedule while recording is off.
        page.audioSwitch()->setToggle(true);
        page.scheduleEditor()->setScheduleTime(
                recorder_test::schedule({recorder_test::span(6, 3600, 7200)}));
        ParlexSetRecordPolicyRequestMessage request;
        QVERIFY(page.buildSetRequest(4, request));
        QCOMPARE(request.device_id, 4);
        QCOMPARE(request.record_policy_list.size(), size_t(3));
        // In channel order; channels 5 and 9 exactly as received.
        QCOMPARE(request.record_policy_list[0].channel_number, 2);
        QCOMPARE(request.record_policy_list[1], policies[0]);
        QCOMPARE(request.record_policy_list[2], policies[2]);
        ST_MSGRecordPolicy expected = policies[1];
        expected.audio_enabled = true;
        expected.record_schedule = {recorderSection(6, "01-00", "02-00")};
        QCOMPARE(request.record_policy_list[0], expected);

        // A current item below 1 changes nothing on screen.
        box->addItem(QStringLiteral("none"), 0);
        box->setCurrentIndex(3);
        QVERIFY(page.audioSwitch()->isToggled());
    }

    void scheduleEditsSurviveAChannelSwitch()
    {
        NewNvrRecordConfigWidget page;
        const std::vector<ST_MSGRecordPolicy> policies = {
                policy(5, true, true, {recorderSection(1, "08-00", "12-00")}),
                policy(2, false, false, {}), policy(9, true, false, {})};
        page.showPolicies(4, policies);
        QComboBox *box = page.channelBox();
        // Channel 5: another schedule; then channel 2: recording on with a schedule.
        page.scheduleEditor()->setScheduleTime(
                recorder_test::schedule({recorder_test::span(0, 0, 3600)}));
        box->setCurrentIndex(1);
        page.recordSwitch()->setToggle(true);
        page.scheduleEditor()->setScheduleTime(
                recorder_test::schedule({recorder_test::span(4, 7200, 10800)}));
        // Back on channel 5 its edit is on screen, not what the recorder had.
        box->setCurrentIndex(0);
        ScheduleTimeParam shown;
        page.scheduleEditor()->getScheduleTime(shown);
        QCOMPARE(shown, recorder_test::schedule({recorder_test::span(0, 0, 3600)}));
        // One Apply sends both channels' edits, and channel 9 as received.
        for (int attempt = 0; attempt < 2; ++attempt) {
            ParlexSetRecordPolicyRequestMessage request;
            QVERIFY(page.buildSetRequest(4, request));
            QCOMPARE(request.record_policy_list.size(), size_t(3));
            const ST_MSGRecordPolicy &two = request.record_policy_list[0];
            const ST_MSGRecordPolicy &five = request.record_policy_list[1];
            QCOMPARE(two.channel_number, 2);
            QVERIFY(two.record_enabled);
            QCOMPARE(sectionTexts(two.record_schedule), SectionList {"4 02-00 03-00"});
            QCOMPARE(five.channel_number, 5);
            QCOMPARE(sectionTexts(five.record_schedule), SectionList {"0 00-00 01-00"});
            QCOMPARE(request.record_policy_list[2], policies[2]);
            // A failed Apply (no platform here) keeps the edits for the next one.
            QVERIFY(!page.setRecordPolicy(4));
        }
        // A new load replaces them.
        page.showPolicies(4, policies);
        ParlexSetRecordPolicyRequestMessage reloaded;
        QVERIFY(page.buildSetRequest(4, reloaded));
        QCOMPARE(reloaded.record_policy_list[1], policies[0]);
    }

    void applyRefusedWithoutLoadedPolicy()
    {
        NewNvrRecordConfigWidget page;
        ParlexSetRecordPolicyRequestMessage request;
        // Nothing loaded: no request, no success.
        QVERIFY(!page.canApply(3));
        QVERIFY(!page.buildSetRequest(3, request));
        QVERIFY(request.record_policy_list.empty());
        QVERIFY(!page.setRecordPolicy(3));
        // Loaded for another recorder, or an empty reply: refused too.
        page.showPolicies(3, {policy(1, true, true, {})});
        QVERIFY(page.canApply(3));
        QVERIFY(!page.buildSetRequest(8, request));
        page.showPolicies(3, {});
        QVERIFY(!page.canApply(3));
        // Policies without a channel number or listed twice are not offered.
        page.showPolicies(3,
                          {policy(0, true, true, {}), policy(4, true, true, {}),
                           policy(4, false, false, {})});
        QCOMPARE(page.channelBox()->count(), 1);
        QVERIFY(page.recordSwitch()->isToggled());
    }

    void diskFigures_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("usedText");
        QTest::newRow("quarter free")
                << qint64(1048576) << qint64(262144) << "1024.0GB" << 75 << "768.0GB";
        QTest::newRow("empty disk") << qint64(2048) << qint64(2048) << "2.0GB" << 0 << "---";
        QTest::newRow("no total") << qint64(0) << qint64(0) << "---" << 0 << "---";
        QTest::newRow("unset sizes") << qint64(-99999) << qint64(-99999) << "---" << 0 << "---";
        QTest::newRow("full, truncated") << qint64(3000) << qint64(1) << "2.9GB" << 99 << "2.9GB";
    }

    void diskFigures()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, free);
        QFETCH(QString, totalText);
        QFETCH(int, bar);
        QFETCH(QString, usedText);
        NewNvrStorageUnitWidget tile;
        tile.setDiskInfo(disk(3, 1, total, free));
        QCOMPARE(tile.totalSizeLabel()->text(), totalText);
        QCOMPARE(tile.usageBar()->value(), bar);
        QCOMPARE(tile.nameLabel()->text(), dev_config_test::tr_("TK_Disk") + QStringLiteral("3"));
        QCOMPARE(recorder_disk::usedSizeText(total, free), usedText);
    }

    void statusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("normal") << 1 << dev_config_test::tr_("TK_Normal");
        QTest::newRow("formatting")
                << 6 << dev_config_test::tr_("TK_PARLEX_DISK_STATUS_FORMATTING");
        QTest::newRow("waiting") << 16 << dev_config_test::tr_("TK_PARLEX_DISK_STATUS_WAIT_FROMAT");
        QTest::newRow("none") << 7 << dev_config_test::tr_("TK_DiskDoesNotExist");
        QTest::newRow("unknown 5")
                << 5 << dev_config_test::tr_("TK_UnknownError") + QStringLiteral("5");
    }

    void statusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(NewNvrStorageConfigWidget::getDiskStatusText(status), text);
        QVERIFY(!text.startsWith(QLatin1String("TK_")));
    }

    void diskChoiceAndStepping()
    {
        NewNvrStorageConfigWidget page;
        page.showDiskReport({disk(4, 2, 1024, 0), disk(7, 1, 2048, 1024), disk(9, 1, 0, 0)});
        QCOMPARE(page.diskList()->count(), 3);
        QCOMPARE(page.currentDiskId(), 7); // the first normal disk
        QCOMPARE(page.statusValueLabel()->text(), dev_config_test::tr_("TK_Normal"));
        QCOMPARE(page.usedSizeValueLabel()->text(), QStringLiteral("1.0GB"));
        auto *tile = qobject_cast<NewNvrStorageUnitWidget *>(
                page.diskList()->itemWidget(page.diskList()->item(0)));
        QVERIFY(tile);
        QCOMPARE(tile->iconPath(), QStringLiteral(":/images/default/devconfig/hd_alarm.png"));
        QVERIFY(!QPixmap(tile->iconPath()).isNull());
        page.nextButton()->click();
        page.nextButton()->click();
        QCOMPARE(page.currentDiskId(), 9);
        page.previousButton()->click();
        page.previousButton()->click();
        page.previousButton()->click();
        QCOMPARE(page.currentDiskId(), 4);
        QCOMPARE(page.statusValueLabel()->text(),
                 dev_config_test::tr_("TK_PARLEX_DISK_STATUS_ERROR"));

        // No normal disk: the first; no disk: nothing to format or apply.
        page.showDiskReport({disk(3, 0, 1, 1), disk(1, 2, 1, 1)});
        QCOMPARE(page.currentDiskId(), 3);
        page.showDiskReport({});
        QCOMPARE(page.currentDiskId(), -1);
        page.formatButton()->click();
        QVERIFY(!page.formatDialog()->isVisible());
        QVERIFY(!page.setDiskParam(page.deviceId()));
        QCOMPARE(page.snCodeValueLabel()->text(), QStringLiteral("---"));
        QCOMPARE(page.expirationBox()->count(), 9);
        // New texts keep the choice on screen, or the absence of one.
        page.expirationBox()->setCurrentIndex(page.expirationBox()->findData(60));
        page.retranslateTexts();
        QCOMPARE(page.expirationBox()->currentData().toInt(), 60);
        page.expirationBox()->setCurrentIndex(-1);
        page.retranslateTexts();
        QCOMPARE(page.expirationBox()->currentIndex(), -1);
        QCOMPARE(page.expirationBox()->itemText(0), dev_config_test::tr_("TK_CyclicWrite"));
    }

    void dialogDropsStaleAndFailedReplies()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.show();
        QCOMPARE(dialog.tabWidget()->currentIndex(),
                 int(FormNvrAndDvrConfigSetWidget::TabRecordConfig));
        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabDdns);
        // No channel chosen yet: nothing was sent.
        QCOMPARE(dialog.requestHandle(), 0);

        auto providers = [] {
            auto *r = new ParlexGetDDNSProviderResponseMessage;
            ParlexDDNSProvider p;
            p.set_id(3);
            p.set_name("NoIP");
            r->provider_list.push_back(p);
            return r;
        };
        // A reply to an earlier request is dropped even with valid data.
        QCoreApplication::postEvent(&dialog, new ZRPAsyncMessageRecvEvent(providers(), 0, 41));
        QCoreApplication::sendPostedEvents(&dialog);
        QCOMPARE(dialog.ddnsPage()->providerBox()->count(), 0);

        // Not supported (-13): the page is disabled with a note, no error message.
        KtMessageBoxFlowDownWidget::hideMessage();
        QCoreApplication::postEvent(&dialog, new ZRPAsyncMessageRecvEvent(nullptr, -13, 0));
        QCoreApplication::sendPostedEvents(&dialog);
        QVERIFY(!dialog.tabWidget()->currentWidget()->isEnabled());
        QVERIFY(dev_config_test::toastText().isEmpty());
        QVERIFY(!dialog.noteLabel()->isHidden());
        QCOMPARE(dialog.noteLabel()->text(), dev_config_test::tr_("TK_PageNotSupportedByDevice"));

        // No response: the time-out text; the page keeps what it shows.
        QCoreApplication::postEvent(&dialog, new ZRPAsyncMessageRecvEvent(nullptr, 0, 0));
        QCoreApplication::sendPostedEvents(&dialog);
        QCOMPARE(dev_config_test::toastText(), dev_config_test::tr_("TK_SDKTimeout"));
        QCOMPARE(dialog.ddnsPage()->providerBox()->count(), 0);

        // The awaited reply fills the page.
        QCoreApplication::postEvent(&dialog, new ZRPAsyncMessageRecvEvent(providers(), 0, 0));
        QCoreApplication::sendPostedEvents(&dialog);
        QCOMPARE(dialog.ddnsPage()->providerBox()->count(), 1);
    }

    void leavingDdnsAsksAboutChanges()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.show();
        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabDdns);
        ddnsWidget *page = dialog.ddnsPage();
        auto *providers = new ParlexGetDDNSProviderResponseMessage;
        ParlexDDNSProvider p;
        p.set_id(3);
        p.set_name("NoIP");
        providers->provider_list.push_back(p);
        auto *param = new ParlexGetDDNSResponseMessage;
        ParlexDDNSParam kept;
        kept.set_enable(true);
        kept.set_provider_id(3);
        kept.set_host_name("nvr.example.net");
        kept.set_account("owner");
        kept.set_password("pass.word1");
        kept.set_network_card("eth0");
        param->ddns_parameter = kept;
        // Loaded as the replies bring it.
        for (ParlexMessage *reply : std::initializer_list<ParlexMessage *> {providers, param}) {
            QCoreApplication::postEvent(&dialog, new ZRPAsyncMessageRecvEvent(reply, 0, 0));
            QCoreApplication::sendPostedEvents(&dialog);
        }
        QVERIFY(dialog.isDdnsLoaded());
        QVERIFY(!page->isChanged());

        // Unchanged: leaving asks nothing.
        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabRecordConfig);
        QVERIFY(!dialog.questionDialog()->isVisible());
        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabDdns);
        page->hostNameEdit()->setText(QStringLiteral("edited.example.net"));
        QVERIFY(page->isChanged());
        dialog.tabChangeSlot(FormNvrAndDvrConfigSetWidget::TabRecordConfig);
        QVERIFY(dialog.questionDialog()->isVisible());
        // Cancel restores the kept settings.
        emit dialog.questionDialog()->signalCanceled();
        QCOMPARE(page->hostNameEdit()->text(), QStringLiteral("nvr.example.net"));
        QVERIFY(!page->isChanged());
    }

    void capabilityWithoutRecorderPages()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.show();
        ParlexGetDeviceBaseParamResponseMessage base;
        base.capability_value = 9999;
        dialog.setDeviceBaseParam(base);
        QVERIFY(!dialog.tabWidget()->isTabEnabled(0));
        QVERIFY(!dialog.tabWidget()->isTabEnabled(1));
        QVERIFY(dialog.tabWidget()->currentWidget()->isHidden());
        base.capability_value = 0;
        dialog.setDeviceBaseParam(base);
        QVERIFY(dialog.tabWidget()->isTabEnabled(0));
        QVERIFY(dialog.tabWidget()->isTabEnabled(1));
        QVERIFY(dialog.tabWidget()->currentWidget()->isVisible());
        QVERIFY(dialog.tabWidget()->styleSheet().contains(QLatin1String("width: 140")));
    }

    void languageChangeSelectsThePolicyRow()
    {
        FormNvrAndDvrConfigSetWidget dialog;
        dialog.pageList()->setCurrentRow(1);
        emit dialog.pageList()->itemClicked(dialog.pageList()->item(0));
        QVERIFY(!dialog.recordPage()->isHidden());
        dialog.retranslateTexts();
        QCOMPARE(dialog.pageList()->count(), 2);
        QCOMPARE(dialog.pageList()->currentRow(), 0);
        QCOMPARE(dialog.pageList()->item(1)->text(), dev_config_test::tr_("TK_Storage"));
        QVERIFY(dialog.storagePage()->isHidden());
    }
};

QTEST_MAIN(TestRecorderPages)
#include "tst_recorder_pages.moc"
