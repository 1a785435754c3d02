#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "widgets/tree/Node.h"

#include <functional>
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
class QScrollArea;
class QSpacerItem;
class QTabWidget;
class SensorParamSetWin;
class SensorVideoWin;
class VideoCodeInfoWidget;
class ddnsWidget;
class moveDetectionWin;
class networkWidget;

// The configuration dialog of an IP camera, embedded in the configuration area: one tab
// widget with up to ten pages (video encoding, image, OSD, motion detection, DDNS, face
// detection, thermal, network, intelligent analysis, face algorithm). The device's base
// parameters decide which tabs are shown. The pages never talk to the platform: the dialog
// builds every request, fills the pages from the replies and writes their values back.
//
// Loading is asynchronous: only the reply to the last request counts. Saving is synchronous;
// a page counts as unchanged only after the camera took its values. Questions about unsaved
// changes do not block: their answers arrive later as slot calls.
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

    // ---- state, for the area and for tests ----
    QTabWidget *tabWidget() const { return m_pTabWidget; }
    // Object names of the tab pages in tab order.
    QStringList tabNames() const;
    const QStringList &tabNameList() const { return m_listTabName; }
    QWidget *page(int position) const;
    int currentTabPosition() const;
    int loadedTab() const { return m_nCurrentTab; }
    long requestHandle() const { return m_nReqHandle; }
    ParlexChannel *channel() const { return m_pChannel; }
    ParlexDevice *device() const { return m_pDevice; }
    ParlexDevice *nodeDevice() const { return m_pNodeDevice; }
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
    void loadTabParams(ParlexChannel *channel, bool force);
    int positionOf(const QWidget *page) const;
    void playPreview(ConfigVideoWin *preview, const char *stretchSlot);
    void toast(const QString &text, int kind);

    // ---- loading (FormConfigSetWidgetLoad.cpp) ----
    // Command, CMU id and device id of `m_pDevice`, and the channel's uid (when given).
    template<typename Request>
    void fillRequest(Request &request, const char *cmd, const ParlexChannel *channel) const
    {
        if (cmd)
            request.setCmd(cmd);
        if (m_pDevice) {
            request.setCMUID(std::to_string(m_pDevice->get_cmu_id()));
            request.device_id = m_pDevice->get_id();
        }
        if (channel)
            request.setChannelUID(channel->get_channel_uid());
    }
    long sendAsync(ParlexRequestMessage &request);
    int sendSync(ParlexRequestMessage &request, ParlexResponseMessage *response);
    void dispatchReply(const ParlexMessage &response);
    void requestEncodeAbility(ParlexChannel *channel);
    void requestVideoEncodeParam(ParlexChannel *channel);
    void requestAudioEncodeAbility(ParlexChannel *channel);
    void requestSensorParam(ParlexChannel *channel);
    void requestOSDAbility(ParlexChannel *channel);
    void requestOSDParam(ParlexChannel *channel);
    void requestVideoMotion(ParlexChannel *channel);
    void requestDDNSProvider(ParlexChannel *channel);
    void requestDDNSParam(ParlexChannel *channel);
    void requestFaceDetectParam(ParlexChannel *channel);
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
    void onFaceDetectParamReply(const ParlexGetFaceDetectParamsResponseMessage &reply);
    void prepareFaceDetectionOverlay();
    void loadNetworkParam(ParlexDevice *device);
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
    ParlexChannel *savedChannel() const;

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

    // ---- members ----
    VideoCodeInfoWidget *m_pThirdStreamPage = nullptr;
    ParlexDevice *m_pDevice = nullptr;
    std::vector<ParlexVideoEncodeChannel> m_vecEncodeChannel;
    std::vector<ParlexVideoAbilityParam> m_vecVideoAbility;
    std::string m_strChannelUid;
    ParlexChannel *m_pChannel = nullptr;
    ParlexDevice *m_pNodeDevice = nullptr;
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
