#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <functional>
#include <string>
#include <QPointer>

class QListWidget;
class QPushButton;
class QStackedWidget;
class ThermalAreaConfigureWiget;
class ThermalParameterWidget;
class ThermalVideoWin;
class WaitingState;

// The thermal camera tab of the IP-camera configuration dialog: a list of two entries, the
// thermometry parameters and the measuring rules (beside a live preview with a PTZ button).
// The tab owns no thermal data: it sends the requests that load and save its pages, hands
// the replies to them and shows the outcome as toasts over its message parent.
//
// Loading is asynchronous and chained (PTZ capability, thermal ability, base parameters; or
// the area information); only the reply to the last request counts. Saving is synchronous,
// and is refused until the current channel's values have arrived, so that nothing shown for
// another channel is ever written to this one. The tab keeps the channel's and device's ids
// and looks them up in the client's cache for every request.
class InfraredThermalConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    // How the tab reaches the platform; the defaults go through the device-parameter manager.
    struct Requests
    {
        // Sends asynchronously, the reply to `receiver`; returns the request handle.
        std::function<long(ParlexRequestMessage &request, QObject *receiver)> sendAsync;
        // Sends a set synchronously; returns the result code (0 success) and fills `error`
        // with the failure text.
        std::function<int(ParlexRequestMessage &request, QString &error)> sendSync;
    };
    static void setRequests(const Requests &requests);
    static void resetRequests();

    enum Entry { EntryParameters = 0, EntryAreas = 1 };
    static constexpr int StretchDelayMs = 500;

    explicit InfraredThermalConfigWidget(QWidget *parent = nullptr);
    ~InfraredThermalConfigWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    void setMessageParent(QWidget *parent);
    void setChannel(ParlexChannel *channel);
    void stopPreviews();
    void refreshVideoOverlays();
    void applyChange();

    // ---- state, for the dialog and for tests ----
    ThermalParameterWidget *parameterPage() const { return m_pParameterWidget; }
    ThermalAreaConfigureWiget *areaPage() const { return m_pAreaWidget; }
    ThermalVideoWin *preview() const { return m_pVideoWin; }
    QListWidget *listWidget() const { return m_pListWidget; }
    long requestHandle() const { return m_nReqHandle; }
    int channelId() const { return m_nChannelId; }
    bool baseParamLoaded() const { return m_bBaseParamLoaded; }
    bool areaInfoLoaded() const { return m_bAreaInfoLoaded; }
    WaitingState *parameterWait() const { return m_pParamWait; }
    WaitingState *areaWait() const { return m_pAreaWait; }

public slots:
    void slotItemsChange(int p_nCurrentRow);
    void slot_OpenPTZ(bool p_bFlag = false);
    void setThrmalVideoStretchingSlot();

protected:
    bool event(QEvent *event) override;

private:
    // The channel's device looked up now; null when it left the cache (or none is chosen).
    const ParlexDevice *currentDevice() const;
    template<typename Request>
    bool fillRequest(Request &request, const char *cmd) const
    {
        const ParlexDevice *device = currentDevice();
        if (!device)
            return false;
        request.setCmd(cmd);
        request.setCMUID(std::to_string(device->get_cmu_id()));
        request.device_id = device->get_id();
        request.setChannelUID(m_strChannelUid);
        return true;
    }
    void sendAsync(ParlexRequestMessage &request);
    int sendSync(ParlexRequestMessage &request, QString &error);
    void requestPTZAbility();
    void requestThermalAbility();
    void requestBaseParam();
    void requestAreaInfo();
    void dispatchReply(const ParlexMessage &response);
    void handleAreaInfo(const ParlexGetThermalAreaInfoResponseMessage &response);
    void applyBaseParam();
    void applyAreaRules();
    void toast(const QString &text, int kind);

    QListWidget *m_pListWidget = nullptr;
    QStackedWidget *m_pStacked = nullptr;
    ThermalParameterWidget *m_pParameterWidget = nullptr;
    ThermalVideoWin *m_pVideoWin = nullptr;
    QPushButton *m_pPTZButton = nullptr;
    ThermalAreaConfigureWiget *m_pAreaWidget = nullptr;
    WaitingState *m_pParamWait = nullptr;
    WaitingState *m_pAreaWait = nullptr;

    int m_nChannelId = 0;
    int m_nDeviceId = 0;
    long m_nReqHandle = 0;
    std::string m_strChannelUid;
    QPointer<QWidget> m_pMessageParent;
    bool m_bBaseParamLoaded = false;
    bool m_bAreaInfoLoaded = false;
};
