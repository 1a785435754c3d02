// The intelligent preview against platformd: the scheduler's person and vehicle snapshots of
// the intelligent cameras fill the strip, its face comparisons the cards, and the day's
// statistics and hourly samples come from the snapshot store; the snapshot settings dialog
// reads and writes the camera choice; the face-box parameters round trip through the device.
// Run as the operator (KT_INTELLIGENT_USER=operator) it also shows that only the cameras of
// the operator's role reach the page.

#include "app/settings/AppConfigHelper.h"
#include "media/facecards/CompareWidget.h"
#include "pages/face/FaceInstall.h"
#include "pages/face/preview/FaceCompareIntake.h"
#include "pages/face/preview/IntelligentPreview.h"
#include "pages/face/preview/IntelligentSnapConfigWidget.h"
#include "pages/face/preview/IntelligentSnapWidget.h"
#include "pages/face/preview/StatisticalDataWidget.h"
#include "pages/face/strategy/FaceAlgorithmCfgWidget.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

class TestIntelligentPreviewPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pushedSnapshotsFillStripAndChart();
    void snapSettingsDialog();
    void faceBoxRoundTrip();

private:
    // The first channel of a device of the type the user sees, null when there is none.
    ParlexChannel *channelOfType(int deviceType);
    bool m_bOperator = false;
    PlatformdFixture m_pd;
};

void TestIntelligentPreviewPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    qRegisterMetaType<SnapComparesMessage>();
    FaceInstall::install();
    m_bOperator = qgetenv("KT_INTELLIGENT_USER") == "operator";
    PlatformdFixture::Options options;
    options.scheduler = true;
    options.settings.insert(QStringLiteral("Scheduler/CompareMs"), QStringLiteral("100"));
    options.settings.insert(QStringLiteral("Scheduler/AlarmMs"), QStringLiteral("0"));
    options.settings.insert(QStringLiteral("Scheduler/DeviceStateMs"), QStringLiteral("0"));
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
    const std::string user = m_bOperator ? m_pd.operatorUser() : m_pd.adminUser();
    const std::string password = m_bOperator ? m_pd.operatorPassword() : m_pd.adminPassword();
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                         QString::fromStdString(user),
                                         QString::fromStdString(password)));
}

ParlexChannel *TestIntelligentPreviewPlatform::channelOfType(int deviceType)
{
    ZrpClient *client = ZrpClient::instance();
    for (const ParlexDevice &d : client->getDevices()) {
        if (d.get_device_type_id() != deviceType)
            continue;
        std::vector<ParlexChannel> list;
        client->getChannelsOfDevice(d.get_id(), list);
        if (!list.empty())
            return client->getChannelById(list.front().get_id());
    }
    return nullptr;
}

void TestIntelligentPreviewPlatform::pushedSnapshotsFillStripAndChart()
{
    IntelligentSnapConfigParam all;
    all.AllCheck = all.ShowCar = all.ShowPerson = true;
    AppConfigHelper::instance()->setIntelligentSnapConfig(all);
    IntelligentPreview page;
    QSignalSpy results(page.intake(), &FaceCompareIntake::resultReady);
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    IntelligentSnapWidget *strip = page.snapWidget();
    QStringList uids;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 16 || d.get_device_type_id() == 18)
            uids << QString::number(d.get_id());
    if (uids.isEmpty()) {
        // A role without intelligent cameras: none of the platform's snapshots arrive.
        QTest::qWait(5000);
        QCOMPARE(results.count(), 0);
        QCOMPARE(strip->personList()->count() + strip->carList()->count(), 0);
        page.doBeforeClose();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(strip->personList()->count() >= 2 && strip->carList()->count() >= 2,
                             90000);
    // Every result came from an intelligent camera the user may see, its picture from the
    // analysis server into the picture cache.
    for (const QList<QVariant> &args : qAsConst(results)) {
        const auto r = args.first().value<SnapComparesMessage>();
        const int type = r.source.get_device_type();
        QVERIFY2(type == 16 || type == 18, qPrintable(QString::number(type)));
        QVERIFY2(ZrpClient::instance()->getChannelByUid(r.source.get_channel_uid()),
                 r.source.get_channel_uid().c_str());
        QVERIFY(QString::fromStdString(r.source.get_snap_detail_image_url())
                        .startsWith(ZRPClientAIManager::getPicCacheDir()));
    }

    // The face comparisons of the intelligent cameras become cards.
    QTRY_VERIFY_WITH_TIMEOUT(page.compareWidget()->count() >= 1, 60000);

    // The day's figures count the pushed snapshots; the hourly samples draw the chart.
    StatisticalDataWidget *statistics = page.statisticsWidget();
    QTRY_VERIFY_WITH_TIMEOUT(statistics->personToday().toInt() > 0, 90000);
    QTRY_VERIFY_WITH_TIMEOUT(statistics->carToday().toInt() > 0, 90000);
    QVERIFY(statistics->personTotal().toInt() >= statistics->personToday().toInt());
    QTRY_VERIFY_WITH_TIMEOUT(statistics->chartView() != nullptr, 30000);
    QCOMPARE(statistics->hourLabels().size(), statistics->carValues().size());

    // No camera chosen: once the running downloads are done nothing more arrives.
    IntelligentSnapConfigParam none;
    none.ShowCar = none.ShowPerson = true;
    page.slot_snapConfigParam(none);
    QTRY_COMPARE_WITH_TIMEOUT(page.intake()->pendingCount(), 0, 30000);
    const int before = results.count();
    QTest::qWait(1500);
    QCOMPARE(results.count(), before);
    page.doBeforeClose();
    QCOMPARE(page.intake()->pendingCount(), 0);
    QVERIFY(!statistics->pollTimer()->isActive());
}

void TestIntelligentPreviewPlatform::snapSettingsDialog()
{
    IntelligentSnapConfigParam all;
    all.AllCheck = all.ShowCar = all.ShowPerson = true;
    AppConfigHelper::instance()->setIntelligentSnapConfig(all);
    IntelligentPreview page;
    page.resize(1400, 900);
    page.show();
    page.snapWidget()->getFilterButton()->click();
    IntelligentSnapConfigWidget *dialog = page.configDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->treeView()->isEmpty(), 10000);
    QVERIFY(dialog->carBox()->isChecked() && dialog->personBox()->isChecked());

    // All cameras: every camera ticked; read back all and no list.
    QVector<Node> nodes;
    dialog->treeView()->getAllItemData(nodes);
    QStringList intelligent;
    for (const Node &node : qAsConst(nodes))
        if (const ParlexChannel *c = IntelligentSnapConfigWidget::intelligentChannelOf(node)) {
            QVERIFY(node.checked);
            intelligent << QString::fromStdString(c->get_channel_uid());
        }
    if (intelligent.isEmpty())
        QSKIP("no intelligent camera in this user's role");
    IntelligentSnapConfigParam read;
    IntelligentSnapConfigWidget::readNodes(nodes, read);
    QVERIFY(read.AllCheck);
    QVERIFY(read.channelUids.isEmpty());
    // One intelligent camera unticked: the others are listed. Other device types never count.
    for (Node &node : nodes)
        if (IntelligentSnapConfigWidget::intelligentChannelOf(node) &&
            QString::fromStdString(
                    IntelligentSnapConfigWidget::intelligentChannelOf(node)->get_channel_uid()) ==
                    intelligent.first())
            node.checked = false;
        else if (!IntelligentSnapConfigWidget::intelligentChannelOf(node))
            node.checked = !node.checked;
    IntelligentSnapConfigWidget::readNodes(nodes, read);
    QVERIFY(!read.AllCheck);
    QCOMPARE(read.channelUids, intelligent.mid(1));

    // Marked back from that list: exactly those ticked.
    IntelligentSnapConfigWidget::markNodes(nodes, read);
    IntelligentSnapConfigParam again;
    IntelligentSnapConfigWidget::readNodes(nodes, again);
    QCOMPARE(again.channelUids, read.channelUids);

    // Cancel keeps the page's choice, and the next showing starts from it again.
    dialog->carBox()->setChecked(false);
    dialog->doCancel();
    QVERIFY(page.snapConfig().ShowCar);
    page.snapWidget()->getFilterButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->carBox()->isChecked(), 10000);

    // OK hands the choice to the page, which keeps it in the settings.
    dialog->personBox()->setChecked(false);
    QSignalSpy sent(dialog, &IntelligentSnapConfigWidget::sendSnapParam);
    dialog->doConfirm();
    QCOMPARE(sent.count(), 1);
    QVERIFY(!page.snapConfig().ShowPerson);
    QVERIFY(page.snapConfig().AllCheck);
    QVERIFY(!AppConfigHelper::instance()->getIntelligentSnapConfig().ShowPerson);
    page.doBeforeClose();
}

void TestIntelligentPreviewPlatform::faceBoxRoundTrip()
{
    ParlexChannel *box = channelOfType(21);
    if (!box)
        QSKIP("no face box in this user's role");
    {
        FaceAlgorithmCfgWidget page;
        page.getFaceBoxParams(box);
        QCOMPARE(page.confidenceSlider()->value(), 8);
        QCOMPARE(page.qualitySlider()->value(), 8);
        page.confidenceSlider()->setValue(3);
        page.qualitySlider()->setValue(6);
        page.setFaceBoxParams();
    }
    FaceAlgorithmCfgWidget reread;
    reread.getFaceBoxParams(box);
    QCOMPARE(reread.confidenceSlider()->value(), 3);
    QCOMPARE(reread.qualitySlider()->value(), 6);
    QCOMPARE(reread.confidenceLabel()->text(), QStringLiteral("0.3"));

    // Values outside 0 to 1 are refused and change nothing.
    ST_MsgChannelUidInfo info;
    info.device_id = box->get_device_id();
    ParlexSetFaceBoxAnithmeticParamsRequestMessage wild;
    wild.setDeviceInfo(info);
    wild.confidence = 1.5f;
    wild.quality = 0.5f;
    QVERIFY(!ZRPClientDeviceParamManager::instance()->setFaceBoxAnithmeticParam(wild, nullptr));
    reread.getFaceBoxParams(box);
    QCOMPARE(reread.confidenceSlider()->value(), 3);
    QCOMPARE(reread.qualitySlider()->value(), 6);

    // A camera without the family: the read fails and the sliders keep their values.
    if (ParlexChannel *camera = channelOfType(18)) {
        reread.getFaceBoxParams(camera);
        QCOMPARE(reread.confidenceSlider()->value(), 3);
        QCOMPARE(reread.channel(), camera);
    }
}

QTEST_MAIN(TestIntelligentPreviewPlatform)
#include "tst_intelligent_preview_platform.moc"
