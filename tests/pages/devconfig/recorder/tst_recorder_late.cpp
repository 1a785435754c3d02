// The recorder configuration on a server that stalls (platformd holds the answers): a
// recorder whose base parameters never come ends in a message over the dialogs whose Retry
// loads the recorder, and a recording page whose policies never come in a message over the
// page whose Retry loads them, as they do for a camera.

#include "pages/devconfig/DevConfigNodes.h"
#include "pages/devconfig/FormDevConfigWidget.h"
#include "pages/devconfig/recorder/FormNvrAndDvrConfigSetWidget.h"
#include "pages/devconfig/recorder/NewNvrRecordConfigWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/WaitingState.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/devconfig/DevConfigTestText.h"
#include "tests/pages/devconfig/recorder/RecorderTestSupport.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {
constexpr int kLateRecorder = 2;
const QString kLateBaseParam = QStringLiteral("ParlexGetDeviceBaseParamRequestMessage");
} // namespace

class TestRecorderLate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        recorder_test::setUpTexts();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }
    void cleanup()
    {
        m_pd.clearFaults();
        FormDevConfigWidget::setAsyncTimeoutSeconds(0);
        ZRP_SetRequestTimeout(30000);
    }

    void timedOutRecordingPageEndsInAMessageWhoseRetryLoadsIt()
    {
        FormDevConfigWidget area;
        area.resize(1300, 860);
        area.show();
        const QString policies = QStringLiteral("ParlexGetRecordPolicyRequestMessage");
        ZRP_SetRequestTimeout(2000);
        QVERIFY(m_pd.hold(policies, 1));
        area.deviceOrChannelConfigSlot(dev_config_nodes::KindRecorder);
        area.treeItemDoubleClickedSlot(dev_config_test::itemOf(kLateRecorder));
        auto *dialog = qobject_cast<FormNvrAndDvrConfigSetWidget *>(area.recorderDialog());
        QVERIFY(dialog);
        WaitingState *wait = dialog->tabWait();
        QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 20000);
        QCOMPARE(wait->messageText(), WaitingState::failureText(0));
        // Under the tab bar: the other tab stays within reach.
        QVERIFY(wait->overlay()->parentWidget() != dialog->tabWidget());
        QVERIFY(dialog->tabWidget()->isAncestorOf(wait->overlay()));
        QCOMPARE(dialog->recordPage()->channelBox()->count(), 0);
        QCOMPARE(m_pd.release(policies), 1);
        ZRP_SetRequestTimeout(30000);
        QTest::mouseClick(wait->overlay()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->recordPage()->channelBox()->count(), 6, 20000);
        QVERIFY(!wait->isWaiting());
        QVERIFY(!wait->isMessageShown());
    }

    void timedOutRecorderEndsInAMessageWhoseRetryLoadsIt()
    {
        FormDevConfigWidget::setAsyncTimeoutSeconds(1);
        FormDevConfigWidget area;
        area.resize(1300, 860);
        area.show();
        QVERIFY(m_pd.hold(kLateBaseParam, 1));
        area.deviceOrChannelConfigSlot(dev_config_nodes::KindRecorder);
        area.treeItemDoubleClickedSlot(dev_config_test::itemOf(kLateRecorder));
        auto *dialog = qobject_cast<FormNvrAndDvrConfigSetWidget *>(area.recorderDialog());
        QVERIFY(dialog);
        WaitingState *wait = area.baseParamWait();
        QTRY_VERIFY_WITH_TIMEOUT(wait->isMessageShown(), 15000);
        QCOMPARE(wait->messageText(), WaitingState::failureText(0));
        QCOMPARE(m_pd.release(kLateBaseParam), 1);
        QPushButton *retry = wait->overlay()->retryButton();
        QVERIFY(retry->isVisible());
        QVERIFY(retry->isEnabled());
        // The button is what the pointer meets there: nothing of the dialogs lies over it.
        const QPoint middle = retry->mapTo(area.window(), retry->rect().center());
        QCOMPARE(area.window()->childAt(middle), static_cast<QWidget *>(retry));
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(!wait->isMessageShown());
        QTRY_COMPARE_WITH_TIMEOUT(dialog->recordPage()->channelBox()->count(), 6, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(area.applyButton()->isEnabled(), 15000);
        QVERIFY(!wait->isWaiting());
        QVERIFY(wait->overlay()->isHidden());
    }

private:
    PlatformdFixture m_pd;
};

QTEST_MAIN(TestRecorderLate)
#include "tst_recorder_late.moc"
