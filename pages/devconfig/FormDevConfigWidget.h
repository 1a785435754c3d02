#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevicemgmt.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <vector>
#include <QByteArray>
#include <QPointer>
#include <QString>

class QFrame;
class QHBoxLayout;
class BrowserLauncher;
class QLabel;
class QLineEdit;
class QPushButton;
class QTcpSocket;
class QTimer;
class QVBoxLayout;
class QWidget;
class SubmitWait;
class WaitingState;

// The right side of the device configuration page. For the item the tree sends it asks the
// platform for the device's base parameters, shows the device's (or channel's) information
// and hosts the dialog that suits the item: the IP-camera dialog for a channel or camera, the
// recorder dialog for a recorder, none for other devices. Around it: renaming, the firmware
// upgrade dialog (when device management registered it and the device takes upgrades), the
// link to the device's own web interface, factory reset, Apply and Refresh.
//
// The base parameters and the upgrade ability arrive as asynchronous replies; only the reply
// to the last request counts. Renames and the web port are synchronous requests.
//
// The area keeps the ids of the item on screen and looks them up at each use. Choosing
// another item shows its name at once, empties the information and the dialogs (which take
// no input) and shows that they wait until its base parameters arrived; a refused or
// timed-out request leaves its message with Retry over the dialogs. A device another
// operator removes meanwhile leaves the area with a note and nothing to send to.
class FormDevConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    // How the area reaches the platform; the defaults go through the request managers.
    struct Requests
    {
        // Sends asynchronously, the reply to `receiver`; returns the request handle.
        std::function<long(ParlexRequestMessage &request, QObject *receiver)> sendAsync;
        std::function<bool(ParlexModifyDeviceNameRequestMessage &request)> setDeviceName;
        std::function<bool(ParlexModifyChannelNameRequestMessage &request)> setChannelName;
        std::function<bool(ParlexGetDeviceInfoRequestMessage &request,
                           ParlexGetDeviceInfoResponseMessage &response)>
                getDeviceInfo;
    };
    // Replaces how requests are sent (tests); an empty member keeps its default.
    static void setRequests(const Requests &requests);
    // Replaces how a web address is opened in the system's browser (tests); the opener returns
    // false when no browser could be started. resetRequests restores the default.
    static void setUrlOpener(std::function<bool(const QString &url)> opener);
    static void resetRequests();
    // Time-out of the asynchronous requests in seconds (0 or less: the managers' 10 s).
    static void setAsyncTimeoutSeconds(int seconds);

    explicit FormDevConfigWidget(QWidget *parent = nullptr);
    ~FormDevConfigWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    // Re-fits the overlays of the hosted dialog's previews.
    void refreshVideoOverlays();
    // Hides the link and probes the device's web port again 500 ms later.
    void initWebLink();

    // ---- state, for the page and for tests ----
    const Node &currentItem() const { return m_objCurrentNode; }
    ParlexChannel *currentChannel() const;
    ParlexDevice *currentDevice() const;
    long requestHandle() const { return m_nRequestHandle; }
    const ParlexGetDeviceBaseParamResponseMessage &baseParam() const { return m_objBaseParam; }
    bool isEditing() const { return m_bEditing; }
    bool isUpgradeSupported() const { return m_bUpgradeSupported; }
    bool isWebLinkShown() const { return m_bWebLinkShown; }
    QWidget *cameraDialog() const { return m_pCameraDialog; }
    QWidget *recorderDialog() const { return m_pRecorderDialog; }
    QWidget *upgradeDialog() const { return m_pUpgradeDlg; }
    QTcpSocket *probeSocket() const { return m_pProbeSocket; }
    QLabel *findLabel(const char *objectName) const;
    QLineEdit *nameEdit() const { return m_pLineEditName; }
    QPushButton *editButton() const { return m_pPushButtonEdit; }
    QPushButton *cancelButton() const { return m_pDeviceCancel; }
    QPushButton *upgradeButton() const { return m_pDeviceUpgrade; }
    QPushButton *applyButton() const { return m_pApplyButton; }
    QPushButton *refreshButton() const { return m_pRefreshButton; }
    QPushButton *defaultConfigButton() const { return m_pDefaultConfig; }
    QWidget *linkWidget() const { return m_pLinkWebWidget; }
    QLabel *linkLabel() const { return m_pLinkWebLabel; }
    QLineEdit *webAddressEdit() const { return m_pWebAddressEdit; }
    QPushButton *webAddressCopyButton() const { return m_pWebAddressCopy; }
    QLabel *noteLabel() const { return m_pNoteLabel; }
    // The waiting state of the dialogs while the base parameters are awaited.
    WaitingState *baseParamWait() const { return m_pBaseParamWait; }
    // Apply on its way: the dialogs wait, Apply, Refresh and Default take nothing meanwhile.
    SubmitWait *applyWait() const { return m_pApplyWait; }
    // The link the probe showed last (empty when none).
    QString webLinkUrl() const { return m_strWebLinkUrl; }

signals:
    void treeItemDoubleClickedSignal(ParlexChannel *channel, Node node);
    void restoreFactorySettingSignal();

public slots:
    void treeItemDoubleClickedSlot(Node node, const QString &tabName);
    void treeItemDoubleClickedSlot(Node node);
    void refreshDevParamSlot();
    void initUrlSlot();
    void networkConnectSuccessSlot();
    void readNetworkDataSlot();
    void readNetworkDataJudgeSlot();
    void deviceOrChannelConfigSlot(int kind);
    void hideOrShowDefaultConfigSlot(bool show);
    void restoreFactorySettingSlot();
    void deviceUpgradeSlot(bool checked = false);
    void deviceNameEditSlot(bool checked = false);
    void deviceNameCancelSlot(bool checked = false);
    void deviceUpgradeCloseSlot();
    void deviceNameUpdateByOsdSlot();
    void hideOrShowApplyButtonSlot(bool enable);
    void deviceInfoChangedSlot(ParlexDevice device, ParlexOperatorType operatorType);

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void bindDialog(QWidget *dialog, bool on);
    // Disables both dialogs, each forgetting its item, and clears the information if asked.
    void releaseDialogs(bool clearInfo);
    // The device on screen was removed: the area keeps a note and sends nothing more.
    void forgetRemovedDevice();
    void sendBaseParam();
    void onBaseParam(const ParlexGetDeviceBaseParamResponseMessage &reply);
    void onUpgradeAbility(const ParlexDetectDeviceUpdatePortResponseMessage &reply);
    void requestUpgradeAbility();
    void showInformation();
    // Empties the information; the item's own name stays when asked.
    void clearInformation(bool keepName = false);
    void showTitles();
    void leaveEditing();
    // Leaves editing the name; the web link and upgrade buttons come back.
    void leaveRenaming();
    void showWebLink(const QString &url, bool themed);
    // Opens a judged link in the system's browser; when none opens it (none could be started,
    // or none answered), the address shows beside the link with a Copy button.
    void openWebLink(const QString &url);
    void showWebAddress(const QString &url);
    // The device of the current item, and whether the item stands for a channel.
    ParlexDevice *probeDevice(bool *channelItem) const;
    long sendAsync(ParlexRequestMessage &request);
    bool requestDeviceInfo(ParlexGetDeviceInfoRequestMessage &request,
                           ParlexGetDeviceInfoResponseMessage &response);
    void toast(const QString &text, int kind);

    // ---- form ----
    QVBoxLayout *m_pVerticalLayout = nullptr;
    QLabel *m_pBaseInfoLabel = nullptr;
    QPushButton *m_pPushButtonEdit = nullptr;
    QPushButton *m_pDeviceCancel = nullptr;
    QPushButton *m_pDeviceUpgrade = nullptr;
    QWidget *m_pLinkWebWidget = nullptr;
    QLabel *m_pLinkWebLabel = nullptr;
    QLineEdit *m_pWebAddressEdit = nullptr; ///< the address to open by hand
    QPushButton *m_pWebAddressCopy = nullptr;
    BrowserLauncher *m_pBrowser = nullptr;
    QFrame *m_pLine = nullptr;
    QLineEdit *m_pLineEditName = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pFaceAlgorithmLabel = nullptr;
    QLabel *m_pFaceAlgorithmValue = nullptr;
    QPushButton *m_pDefaultConfig = nullptr;
    QPushButton *m_pApplyButton = nullptr;
    QPushButton *m_pRefreshButton = nullptr;
    QLabel *m_pNoteLabel = nullptr;
    QWidget *m_pDialogArea = nullptr; ///< holds the dialogs; covered while they wait
    WaitingState *m_pBaseParamWait = nullptr;
    SubmitWait *m_pApplyWait = nullptr;
    QPointer<QWidget> m_pApplyDialog; ///< the dialog Apply applies (bound by bindDialog)
    void applyBoundDialog();
    QPointer<QWidget> m_pCameraDialog; ///< `widget`: the IP-camera dialog
    QPointer<QWidget> m_pRecorderDialog; ///< `widget_nvr`: the recorder dialog
    QWidget *m_pBoundDialog = nullptr;

    // ---- state ----
    QTcpSocket *m_pProbeSocket = nullptr; ///< one socket for every probe, owned
    QTimer *m_pProbeTimer = nullptr; ///< starts the probe 500 ms after a restart
    QTimer *m_pJudgeTimer = nullptr; ///< the classic form's 500 ms fallback
    QByteArray m_probeAnswer;
    int m_nProbeDeviceType = 0;
    Node m_objCurrentNode;
    std::vector<ParlexChannel> m_vecDeviceChannels;
    ParlexGetDeviceBaseParamResponseMessage m_objBaseParam;
    int m_nCurrentChannelId = 0; ///< 0 for a device item
    int m_nCurrentDeviceId = 0;
    long m_nRequestHandle = -1;
    quint64 m_nBaseParamTicket = 0; ///< the wait of the base parameters asked last
    bool m_bProbeAnswered = false;
    QPointer<QWidget> m_pUpgradeDlg;
    bool m_bEditing = false;
    QString m_strNameBeforeEditing;
    bool m_bUpgradeSupported = false;
    bool m_bUpgradeAsked = false; ///< the last request was the upgrade ability
    bool m_bWebLinkShown = false;
    QString m_strWebLinkUrl;
    QString m_strPendingTabName;
};
