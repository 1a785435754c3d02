#pragma once

#include <functional>

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "widgets/tree/Node.h"

#include <string>

class KtMessageDialog;
class QLabel;
class NewNvrRecordConfigWidget;
class NewNvrStorageConfigWidget;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class WaitingState;
class ddnsWidget;

// The configuration area of a recorder (NVR or DVR) inside the device configuration page:
// a DDNS tab (the shared DDNS page) and a record configuration tab whose list switches between
// the record policy page and the storage page. The DDNS settings load asynchronously (only the
// reply to the last request counts) and save synchronously; the record pages send their own
// requests and are told when to load and apply.
//
// Every request names the recorder chosen in the tree, kept as its id and looked up at each
// use: choosing another item rebinds the pages at once and empties them, so nothing of the
// previous recorder is shown, applied or formatted. Apply sends a page only once it loaded
// for this recorder; a page the recorder does not support is disabled with a note.
class FormNvrAndDvrConfigSetWidget : public BaseWidget
{
    Q_OBJECT
public:
    enum Tab { TabDdns = 0, TabRecordConfig = 1 };
    static constexpr int NoRecorderPagesCapability = 9999;

    explicit FormNvrAndDvrConfigSetWidget(QWidget *parent = nullptr);
    ~FormNvrAndDvrConfigSetWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    Q_INVOKABLE void setDeviceBaseParam(const ParlexGetDeviceBaseParamResponseMessage &param);
    // Binds the pages to a recorder (emptied until they load for it); 0 binds none.
    Q_INVOKABLE void bindDevice(int deviceId);
    // Binds the pages to a recorder and loads the tab on screen (a recorder without channels).
    Q_INVOKABLE void loadDevice(int deviceId);
    // Forgets the recorder: the pages are emptied and send nothing.
    Q_INVOKABLE void releaseChannel();

    // ---- state, for the host and for tests ----
    QTabWidget *tabWidget() const { return m_pTabWidget; }
    // The tab pages waiting for the recorder's settings, as a camera's do.
    WaitingState *tabWait() const { return m_pTabWait; }
    ddnsWidget *ddnsPage() const { return m_pDdnsWidget; }
    QListWidget *pageList() const { return m_pListWidget; }
    NewNvrRecordConfigWidget *recordPage() const { return m_pWidgetConfig; }
    NewNvrStorageConfigWidget *storagePage() const { return m_pWidgetStorage; }
    KtMessageDialog *questionDialog() const { return m_pMessageDialog; }
    // The recorder of the chosen channel, looked up in the device cache; null before a choice.
    ParlexDevice *currentDevice() const;
    int requestHandle() const { return m_nRequestHandle; }
    int deviceId() const { return m_nDeviceId; }
    bool isDdnsLoaded() const { return m_bDdnsLoaded; }
    QLabel *noteLabel() const { return m_pNoteLabel; }

signals:
    void hideOrShowDefaultConfigSignal(bool show);
    // The host's Apply button serves the tab on screen once a recorder is chosen.
    void hideOrShowApplyButton(bool enable);

public slots:
    void treeItemDoubleClickedSlot(ParlexChannel *channel, Node node);
    void applyChangeSlot(bool checked = false);
    int tabChangeSlot(int index);
    void slot_TabChanged(int index);
    void slot_TestDDNS();
    void slot_DDNSParamSave();
    void slot_DDNSCancel();
    void listWidgetClicked(QListWidgetItem *item);
    void deviceInfoChangedSlot(ParlexDevice device, ParlexOperatorType operatorType);

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void fillPageList();
    void reloadCurrentTab();
    void loadDDNSProviders();
    void loadDDNSParam();
    void saveDDNSParam();
    void applyRecordPage();
    void loadRecordPage();
    template<typename Request>
    void fillDDNSRequest(Request &request, const char *command) const;
    void toast(const QString &text, int kind);
    void showNote(const QString &text);

    QTabWidget *m_pTabWidget = nullptr;
    QWidget *m_pDDNSTab = nullptr;
    QWidget *m_pTabRecordConfig = nullptr;
    ddnsWidget *m_pDdnsWidget = nullptr;
    QListWidget *m_pListWidget = nullptr;
    NewNvrRecordConfigWidget *m_pWidgetConfig = nullptr;
    NewNvrStorageConfigWidget *m_pWidgetStorage = nullptr;

    QLabel *m_pNoteLabel = nullptr;
    int m_nDeviceId = 0; ///< the recorder, resolved through the device cache on use
    std::string m_strChannelUid;
    bool m_bDdnsLoaded = false; ///< the DDNS page shows this recorder's settings
    KtMessageDialog *m_pMessageDialog = nullptr;
    int m_nRequestHandle = 0;
    int m_nPreviousTab = TabRecordConfig;
    // A synchronous load of a recording page under the tab pages' wait.
    void loadUnderWait(const std::function<bool()> &load);
    WaitingState *m_pTabWait = nullptr;
    quint64 m_nTabTicket = 0; ///< the wait of the DDNS load under way
};
