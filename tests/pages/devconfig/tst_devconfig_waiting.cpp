// Device configuration on a server that stalls (platformd holds the answers): a device chosen
// while another's base parameters are late shows its own name at once, its information and
// tabs empty and waiting, and none of the other device's values; the late answer is dropped; a
// timed-out answer ends in a message over the dialogs whose Retry loads the device; a tab whose
// load times out says so over its page and loads again on Retry.

#include "pages/devconfig/DevConfigInstall.h"
#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/camera/FormConfigSetWidget.h"

#include "app/core/DeviceDialogHooks.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using dev_config_test::itemOf;

namespace {

const QString kBaseParam = QStringLiteral("ParlexGetDeviceBaseParamRequestMessage");

QString serialOf(const FormDevConfigWidget &area)
{
    return area.findLabel("SerialNumValue")->text();
}

QString nameOf(int deviceId)
{
    const ParlexDevice *device = ZrpClient::instance()->getDevicesById(deviceId);
    return device ? QString::fromStdString(device->get_device_name()) : QString();
}

FormConfigSetWidget *cameraOf(const FormDevConfigWidget &area)
{
    return qobject_cast<FormConfigSetWidget *>(area.cameraDialog());
}

} // namespace

class TestDevConfigWaiting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void deviceChosenWhileAnotherAnswerIsLate();
    void timedOutBaseParametersEndInAMessageWithRetry();
    void timedOutTabLoadEndsInAMessageWithRetry();

private:
    void choose(FormDevConfigWidget &area, int deviceId);
    PlatformdFixture m_pd;
};

void TestDevConfigWaiting::initTestCase()
{
    ktInitResources();
    DevConfigInstall::install();
    qRegisterMetaType<ParlexDevice>("ParlexDevice");
    DeviceDialogHooks::setUpgradeDialog([](QWidget *parent) { return new QWidget(parent); },
                                        [](QWidget *, const ParlexDevice *) {});
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

void TestDevConfigWaiting::cleanup()
{
    m_pd.clearFaults();
    FormDevConfigWidget::setAsyncTimeoutSeconds(0);
    FormConfigSetWidget::setAsyncTimeoutSeconds(0);
}

void TestDevConfigWaiting::choose(FormDevConfigWidget &area, int deviceId)
{
    area.deviceOrChannelConfigSlot(dev_config_nodes::KindCamera);
    area.treeItemDoubleClickedSlot(itemOf(deviceId));
}

void TestDevConfigWaiting::deviceChosenWhileAnotherAnswerIsLate()
{
    FormDevConfigWidget area;
    area.resize(1300, 860);
    area.show();
    FormConfigSetWidget *camera = cameraOf(area);
    QVERIFY(camera);
    // Camera 001 on screen, its tabs loaded.
    choose(area, 1);
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT001S00000001"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(camera->isTabLoaded(FormConfigSetWidget::TabVideoCode), 20000);
    const int firstChannel = camera->channelId();
    QVERIFY(firstChannel > 0);

    // The speed dome's answer is held.
    QVERIFY(m_pd.hold(kBaseParam, 1));
    choose(area, 3);
    QCOMPARE(area.nameEdit()->text(), nameOf(3));
    QVERIFY(serialOf(area).isEmpty());
    QVERIFY(area.findLabel("IpValue")->text().isEmpty());
    // The dialog has forgotten Camera 001: nothing loaded, nothing to send to.
    QCOMPARE(camera->channelId(), 0);
    QVERIFY(!camera->isTabLoaded(FormConfigSetWidget::TabVideoCode));
    QVERIFY(!camera->isEnabled());
    WaitingState *wait = area.baseParamWait();
    QVERIFY(wait->isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(wait->isBusyShown(), 10000);
    QCOMPARE(wait->overlay()->parentWidget()->objectName(), QStringLiteral("widgetConfigDialogs"));
    QTRY_COMPARE_WITH_TIMEOUT(m_pd.heldCount(kBaseParam), 1, 10000);

    // The operator moves on to a camera whose answer comes; then the held one arrives.
    choose(area, 1);
    QCOMPARE(area.nameEdit()->text(), nameOf(1));
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT001S00000001"), 20000);
    QVERIFY(!wait->isWaiting());
    QVERIFY(wait->overlay()->isHidden());
    QCOMPARE(m_pd.release(kBaseParam), 1);
    QTRY_COMPARE(m_pd.heldCount(kBaseParam), 0);
    QTest::qWait(500);
    QCOMPARE(serialOf(area), QStringLiteral("KT001S00000001"));
    QCOMPARE(area.nameEdit()->text(), nameOf(1));
    QTRY_COMPARE_WITH_TIMEOUT(camera->channelId(), firstChannel, 10000);
    QVERIFY(camera->isEnabled());
    QVERIFY(!wait->isMessageShown());
}

void TestDevConfigWaiting::timedOutBaseParametersEndInAMessageWithRetry()
{
    FormDevConfigWidget::setAsyncTimeoutSeconds(1);
    FormDevConfigWidget area;
    area.resize(1300, 860);
    area.show();
    QVERIFY(m_pd.hold(kBaseParam, 1));
    choose(area, 3);
    WaitingState *wait = area.baseParamWait();
    QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 10000);
    QCOMPARE(wait->messageText(), WaitingState::failureText(0));
    // The chosen device's name stays; nothing of it is shown as known.
    QCOMPARE(area.nameEdit()->text(), nameOf(3));
    QVERIFY(serialOf(area).isEmpty());
    QPushButton *retry = wait->overlay()->retryButton();
    QVERIFY(retry->isVisible());
    QCOMPARE(m_pd.release(kBaseParam), 1);
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(!wait->isMessageShown());
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT004S00000003"), 20000);
    QVERIFY(!wait->isWaiting());
    QVERIFY(wait->overlay()->isHidden());
}

void TestDevConfigWaiting::timedOutTabLoadEndsInAMessageWithRetry()
{
    FormConfigSetWidget::setAsyncTimeoutSeconds(1);
    FormDevConfigWidget area;
    area.resize(1300, 860);
    area.show();
    FormConfigSetWidget *camera = cameraOf(area);
    const QString ability = QStringLiteral("ParlexGetDeviceEncodeAbilityRequestMessage");
    QVERIFY(m_pd.hold(ability, 1));
    choose(area, 1);
    QTRY_COMPARE_WITH_TIMEOUT(serialOf(area), QStringLiteral("KT001S00000001"), 20000);
    WaitingState *tabWait = camera->tabWait();
    QTRY_VERIFY_WITH_TIMEOUT(tabWait->isWaiting() || tabWait->isMessageShown(), 10000);
    // Under the tab bar: the other tabs stay within reach.
    QVERIFY(tabWait->overlay()->parentWidget() != camera->tabWidget());
    QVERIFY(camera->tabWidget()->isAncestorOf(tabWait->overlay()));
    QTRY_VERIFY_WITH_TIMEOUT(tabWait->isMessageShown(), 10000);
    QCOMPARE(tabWait->messageText(), WaitingState::failureText(0));
    QVERIFY(!camera->isTabLoaded(FormConfigSetWidget::TabVideoCode));
    QCOMPARE(m_pd.release(ability), 1);
    QTest::mouseClick(tabWait->overlay()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(camera->isTabLoaded(FormConfigSetWidget::TabVideoCode), 20000);
    QVERIFY(!tabWait->isWaiting());
    QVERIFY(!tabWait->isMessageShown());
}

QTEST_MAIN(TestDevConfigWaiting)
#include "tst_devconfig_waiting.moc"
