#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <set>
#include <string>
#include <vector>
#include <QPointer>
#include <QString>
#include <QStringList>

class ConfigVideoWin;
class DetectionParamConfig;
class FaceDetectionParamWidget;
class FaceDetectionVideoWin;
class IntelligentAnalysis;
class KtMessageDialog;
class OSDParamWidget;
class OSDVideoWin;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSpacerItem;
class QTabWidget;
class SensorParamSetWin;
class SensorVideoWin;
class VideoCodeInfoWidget;
class WaitingState;
class ddnsWidget;
class moveDetectionWin;
class networkWidget;

// The configuration dialog of an IP camera, embedded in the configuration area: one tab
// widget with up to ten pages (video encoding, image, OSD, motion detection, DDNS, face
// detection, thermal, network, intelligent analysis, face algorithm). The device's base
// parameters decide which tabs are shown. The pages never talk to the platform: the dialog
// builds every request, fills the pages from the replies and writes their values back.
//
// Loading is asynchronous: only the reply to the last request counts, and the tab's page shows
// that it waits until the last reply of its load arrived (a refusal or a time-out leaves its
// message with Retry over the page). Saving is synchronous;
// a page counts as unchanged only after the camera took its values. Questions about unsaved
// changes do not block: their answers arrive later as slot calls.
//
// The dialog keeps the ids of the channel and device on screen and looks them up in the
// client's cache at each use: another operator may add or remove devices at any time. Apply
// saves a tab only when its values were loaded for the channel on screen; a page the camera
// does not support is disabled with a note above the tabs. A device removed meanwhile leaves
// the dialog without a target: nothing more is sent until another item is chosen.
//
// Sources: the form and tab rules here, loading in FormConfigSetWidgetLoad.cpp, saving and
// questions in FormConfigSetWidgetSave.cpp.
class FormConfigSetWidget : public BaseWidget
{
    Q_OBJECT
public:
    // Tab positions of the tab name list.
    enum TabPosition {
        TabVideoCode = 0,
        TabPicture = 1,
        TabOsd = 2,
        TabMotion = 3,
        TabDdns = 4,
        TabFaceDetection = 5,
        TabThermal = 6,
        TabNetwork = 7,
        TabAnalysis = 8,
        TabFaceAlgorithm = 9
    };
    // Device categories and capability values of the base parameters.
    static constexpr int CategoryThermal = 13;
    static constexpr int CategoryDualLens = 14;
    static constexpr int CategoryFaceBox = 21;
    static constexpr int CapabilityNoDdns = 9999;
    static constexpr int CapabilityFixedSensorMode = 2;
    static constexpr int StretchDelayMs = 500;
    static constexpr int NormalModeDelayMs = 100;
    static constexpr int RefreshSensorDelayMs = 1000;
    // Result code of a request for a feature the camera does not have.
    static constexpr int NotSupportedCode = -13;

    // How the dialog reaches the platform; the defaults go through the request managers.
    struct Requests
    {
        // Sends asynchronously, the reply to `receiver`; returns the request handle.
        std::function<long(ParlexRequestMessage &request, QObject *receiver)> sendAsync;
        // Sends synchronously; returns the result code (0 success). `response` may be null.
        std::function<int(ParlexRequestMessage &request, ParlexResponseMessage *response)> sendSync;
        // The intelligence-library query; returns the result code.
        std::function<int(ParlexGetIntelligenceLibInfoRequestMessage &request,
                          ParlexGetIntelligenceLibInfoResponseMessage &response)>
                intelligenceLibInfo;
    };
    // Replaces how requests are sent (tests); an empty member keeps its default.
    static void setRequests(const Requests &requests);
    static void resetRequests();
    // Time-out of the asynchronous requests in seconds (0 or less: the managers' 10 s).
    static void setAsyncTimeoutSeconds(int seconds);

    explicit FormConfigSetWidget(QWidget *parent = nullptr);
    ~FormConfigSetWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    Q_INVOKABLE void setDeviceBaseParam(const ParlexGetDeviceBaseParamResponseMessage &param);
    Q_INVOKABLE void setCurrentTabByName(const QString &name);
    Q_INVOKABLE void clearVideoEncodePages();
    Q_INVOKABLE void refreshVideoOverlays();
    // Another item was chosen in the tree: forget the channel on screen and what was loaded
    // for it, until the area hands over the new channel.
    Q_INVOKABLE void releaseChannel();

    // ---- state, for the area and for tests ----
    QTabWidget *tabWidget() const { return m_pTabWidget; }
    // Object names of the tab pages in tab order.
    QStringList tabNames() const;
    const QStringList &tabNameList() const { return m_listTabName; }
    QWidget *page(int position) const;
    int currentTabPosition() const;
    int loadedTab() const { return m_nCurrentTab; }
    long requestHandle() const { return m_nReqHandle; }
    // The channel and device on screen, looked up in the client's cache now (null when none
    // is chosen or it was removed); valid until the event loop runs again.
    ParlexChannel *channel() const;
    ParlexDevice *device() const;
    ParlexDevice *nodeDevice() const;
    int channelId() const { return m_nChannelId; }
    int deviceId() const { return m_nDeviceId; }
    // True when the tab at that position has its values for the channel on screen.
    bool isTabLoaded(int position) const { return m_setLoadedTabs.count(position) > 0; }
    // The note above the tabs (a page the camera does not support, a removed device).
    QLabel *noteLabel() const { return m_pNoteLabel; }
    // The waiting state of the tab pages while a tab loads.
    WaitingState *tabWait() const { return m_pTabWait; }
    bool isSchemeSwitched() const { return m_bSchemeSwitched; }
    const ParlexGetDeviceBaseParamResponseMessage &baseParam() const { return m_objBaseParam; }
    VideoCodeInfoWidget *streamPage(int index) const;
    SensorParamSetWin *sensorPage() const { return m_pSensorParamWidget; }
    OSDParamWidget *osdPage() const { return m_pOsdParamWidget; }
    DetectionParamConfig *motionPage() const { return m_pDetectionParameterWidget; }
    ddnsWidget *ddnsPage() const { return m_pDdnsWidget; }
    FaceDetectionParamWidget *faceDetectionPage() const { return m_pFaceDetectionParamWidget; }
    networkWidget *networkPage(int index) const;
    ConfigVideoWin *motionPreview() const;
    ConfigVideoWin *faceDetectionPreview() const;
    KtMessageDialog *videoCodeDialog() const { return m_pVideoCodeDialog; }
    KtMessageDialog *sensorDialog() const { return m_pSensorDialog; }
    KtMessageDialog *sensorModeDialog() const { return m_pSensorModeDialog; }
    KtMessageDialog *ddnsDialog() const { return m_pDDNSDialog; }
    KtMessageDialog *restoreDialog() const { return m_pRestoreDialog; }
    QWidget *faceAlgorithmPage() const { return m_pFaceAlgorithmWidget; }
    IntelligentAnalysis *analysisPage() const { return m_pIntelligentAnalysis; }

    // "hh-mm" schedule texts of a motion reply as seconds of the day; false for a malformed text.
    static bool scheduleSeconds(const std::string &text, int &seconds);

signals:
    void hideOrShowDefaultConfigSignal(bool show);
    void hideOrShowApplyButton(bool enable);
    void deviceNameUpdateByOsdSignal();

public slots:
    void applyChangeSlot(bool checked = false);
    void treeItemDoubleClickedSlot(ParlexChannel *channel, Node node);
    void slot_RestoreFactorySetting();
    void tabChangeSlot(int index);
    void slot_TabChanged(int index);
    void deviceInfoChangedSlot(ParlexDevice device, ParlexOperatorType operatorType);
    void slot_showMessageInfo(const QString &info, const int &error);
    void slot_ClearMoveDetectionArea(bool checked = false);
    void setDetectionVideoStretchingSlot();
    void setOSDVideoStretchingSlot();
    void setSensorVideoStretchingSlot();
    void setFaceDetectionVideoStretchingSlot();
    void slot_SchemeSwitch(int scheme);
    void slot_VideoCodeSave();
    void slot_VideoCodeCancel();
    void slot_SensorSave();
    void slot_SensorCancel();
    void slot_SensorModeSave();
    void slot_SwitchSensorMode();
    void slot_RefreshSensor();
    void slot_ConfirmedRestoreFactory();
    void slot_DDNSParamSave();
    void slot_DDNSCancel();
    void slot_TestDDNS();

protected:
    bool event(QEvent *event) override;

private:
    // ---- form and tabs (FormConfigSetWidget.cpp) ----
    void buildForm();
    QWidget *buildPreviewTab(const char *name, QWidget *preview, QWidget *page, int margin);
    void initScrollArea();
    void connectSensorSignals();
    void showTab(bool show, const QString &name, const char *titleKey);
    void buildTabs();
    void loadTabParams(bool force);
    int positionOf(const QWidget *page) const;
    void playPreview(ConfigVideoWin *preview, const char *stretchSlot);
    void toast(const QString &text, int kind);
    void showNote(const QString &text);
    void hideNote();
    // Empties what the pages show of the previous channel and forgets what was loaded.
    void forgetLoadedPages();
    // Stops every preview of the pages (the live pictures of the channel on screen).
    void stopPreviews();

    // ---- loading (FormConfigSetWidgetLoad.cpp) ----
    // What a request names, looked up now: the device's CMU id and id, the channel's uid.
    struct Target
    {
        std::string cmuId;
        int deviceId = 0;
        std::string channelUid;
    };
    // False when no channel is chosen or its channel or device left the cache.
    bool currentTarget(Target &target) const;
    // Command, CMU id, device id and channel uid of the channel on screen; false (and nothing
    // filled) when there is none.
    template<typename Request>
    bool fillRequest(Request &request, const char *cmd) const
    {
        Target target;
        if (!currentTarget(target))
            return false;
        if (cmd)
            request.setCmd(cmd);
        request.setCMUID(target.cmuId);
        request.device_id = target.deviceId;
        request.setChannelUID(target.channelUid);
        return true;
    }
    long sendAsync(ParlexRequestMessage &request);
    int sendSync(ParlexRequestMessage &request, ParlexResponseMessage *response);
    void dispatchReply(const ParlexMessage &response);
    void requestEncodeAbility();
    void requestVideoEncodeParam();
    void requestAudioEncodeAbility();
    void requestSensorParam();
    void requestOSDAbility();
    void requestOSDParam();
    void requestVideoMotion();
    void requestDDNSProvider();
    void requestDDNSParam();
    void requestFaceDetectParam();
    void onEncodeAbilityReply(const ParlexGetDeviceEncodeAbilityResponseMessage &reply);
    void onVideoEncodeParamReply(const ParlexGetVideoEncodeParamResponseMessage &reply);
    void onAudioEncodeAbilityReply(const ParlexGetAudioEncodeAbilityResponseMessage &reply);
    // The received encoding channels on the first three stream pages, with the ability's
    // streams (and the audio codecs, when given).
    void putEncodeChannelsOnPages(const std::vector<ParlexAudioEncodeType> *audio);
    void onSensorParamReply(const ParlexGetSensorParamResponseMessage &reply);
    void onOSDAbilityReply(const ParlexGetOSDAbilityResponseMessage &reply);
    void onOSDParamReply(const ParlexGetOSDResponseMessage &reply);
    void onVideoMotionReply(const ParlexGetVideoMotionResponseMessage &reply);
    void onDDNSProviderReply(const ParlexGetDDNSProviderResponseMessage &reply);
    void onDDNSParamReply(const ParlexGetDDNSResponseMessage &reply);
    void onFaceDetectParamReply(const ParlexGetFaceDetectParamsResponseMessage &reply);
    void prepareFaceDetectionOverlay();
    void loadNetworkParam();
    void readSensorParam();
    // Result of the intelligence-library query for the chosen channel: 1 show, 0 hide, -1 keep.
    int analysisTabRule();

    // ---- saving (FormConfigSetWidgetSave.cpp) ----
    void saveVideoEncodeParam();
    void saveOSDParam();
    void saveVideoMotionParam();
    void saveDDNSParam();
    void saveFaceDetectParam();
    bool askSaveVideoEncode();
    bool askSaveSensor();
    bool askSaveDDNS();
    // Shows a question on `dialog`, its answers connected to these slots only.
    void ask(KtMessageDialog *dialog, const char *titleKey, const char *textKey,
             const char *confirmSlot, const char *cancelSlot);
    void restoreVideoEncodePages();
    // The stream pages the encoding ability counts (1 to 3); 0 when it counts none.
    int countedStreamPages() const;
    // True when the current tab may be saved: it loaded for the channel on screen and that
    // channel is still there; otherwise says why and returns false.
    bool canSaveTab(int position);

    // ---- form ----
    QHBoxLayout *m_pLayout = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pScrollAreaWidgetContents = nullptr;
    QGridLayout *m_pVideoGrid = nullptr;
    QScrollArea *m_pScrollArea2 = nullptr;
    QWidget *m_pScrollAreaWidgetContents2 = nullptr;
    QHBoxLayout *m_pNetworkRow = nullptr;
    QSpacerItem *m_pNetworkSpacer = nullptr;
    VideoCodeInfoWidget *m_pMainStreamWidget = nullptr;
    VideoCodeInfoWidget *m_pSubStreamWidget = nullptr;
    SensorVideoWin *m_pSensorVideoWidget = nullptr;
    SensorParamSetWin *m_pSensorParamWidget = nullptr;
    OSDVideoWin *m_pOsdVideoWidget = nullptr;
    OSDParamWidget *m_pOsdParamWidget = nullptr;
    QWidget *m_pOsdTab = nullptr;
    moveDetectionWin *m_pDetectionVideoPlayWidget = nullptr;
    DetectionParamConfig *m_pDetectionParameterWidget = nullptr;
    ddnsWidget *m_pDdnsWidget = nullptr;
    FaceDetectionVideoWin *m_pFaceDetectionVideoPlayWidget = nullptr;
    FaceDetectionParamWidget *m_pFaceDetectionParamWidget = nullptr;
    networkWidget *m_pNetworkWidget1 = nullptr;
    networkWidget *m_pNetworkWidget2 = nullptr;
    QWidget *m_pFaceAlgorithmWidget = nullptr;
    IntelligentAnalysis *m_pIntelligentAnalysis = nullptr;
    QLabel *m_pNoteLabel = nullptr;
    WaitingState *m_pTabWait = nullptr; ///< over the tab pages (not the tab bar)

    // ---- members ----
    VideoCodeInfoWidget *m_pThirdStreamPage = nullptr;
    int m_nDeviceId = 0; ///< device of the channel on screen, looked up at each use
    std::vector<ParlexVideoEncodeChannel> m_vecEncodeChannel;
    std::vector<ParlexVideoAbilityParam> m_vecVideoAbility;
    std::string m_strChannelUid;
    int m_nChannelId = 0; ///< channel on screen, 0 none
    int m_nNodeDeviceId = 0; ///< device of the chosen tree item (network queries)
    std::set<int> m_setLoadedTabs; ///< tab positions loaded for the channel on screen
    QPointer<QWidget> m_pLoadedPage; ///< the tab page the last load was for
    KtMessageDialog *m_pVideoCodeDialog = nullptr;
    KtMessageDialog *m_pSensorDialog = nullptr;
    KtMessageDialog *m_pSensorModeDialog = nullptr;
    KtMessageDialog *m_pDDNSDialog = nullptr;
    KtMessageDialog *m_pRestoreDialog = nullptr; ///< made on the first restore, then reused
    bool m_bSchemeSwitched = false;
    int m_nSchemeIndex = 0;
    int m_nCurrentTab = 0;
    long m_nReqHandle = 0;
    ParlexGetDeviceBaseParamResponseMessage m_objBaseParam;
    QStringList m_listTabName;
};
