#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/attendance/settings/AttendanceSettingsConfirm.h"
#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <vector>
#include <QPointer>

class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class NewAddPushRulesWidget;
class PagedListWait;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class SyncGuardianWidget;

// The app push rules of the attendance settings, one page of the platform's list at a time,
// with add, modify and delete; and, when the platform offers it, the guardian
// synchronisation: the platform reports every person through notifications, the page shows
// the progress and then the persons that failed.
//
class SubmitWait;

// A synchronisation run listens to the notifications once: the connection is made when the
// run starts and dropped when it finishes, fails or times out, so that a later run counts
// every state once. The progress and the time-out start with the run, before the request is
// answered (results may come first); every result starts the time-out again. The run ends
// with the last result, with every person counted, or with the time-out, and always closes
// its progress and says what became of the persons.
class AppPushRulesWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultPageSize = 50;
    static constexpr int kSyncTimeoutMs = 30000;

    explicit AppPushRulesWidget(QWidget *parent = nullptr);
    ~AppPushRulesWidget() override;

    void setConfirmation(AttendanceSettingsConfirm::Confirmation c)
    {
        m_confirmation = std::move(c);
    }
    void loadPushRules(int pageIndex, int pageSize);
    QList<KtTableDataList> buildRuleRows();
    QList<KtTableDataList> buildSyncFailureRows();

    KtTableView *table() const { return tableView; }
    KtPageToolView *pager() const { return pageToolView; }
    PagedListWait *listWait() const { return m_pListWait; }
    QPushButton *syncButton() const { return syncPushButton; }
    QTimer *syncTimer() const { return m_pOutTimer; }
    DevProgressDialog *progressDialog() const { return m_pProgress; }
    SyncGuardianWidget *resultDialog() const { return m_pSyncGuardianWidget; }
    NewAddPushRulesWidget *ruleDialog() const { return m_pPushRulesWidget; }
    const std::vector<ST_MSGAttendanceAppPushRules> &rules() const { return m_rules; }
    int syncTotal() const { return m_nTotal; }
    int syncSucceeded() const { return m_nSucceeded; }
    int syncFailed() const { return m_nFailed; }
    int syncUnreported() const { return m_nUnreported; }
    bool listeningToSync() const { return m_bListening; }
    // The time a run waits for the next result (kSyncTimeoutMs; shorter in tests).
    void setSyncTimeoutMs(int ms) { m_nSyncTimeoutMs = ms; }

public slots:
    void on_addPushButton_clicked();
    void on_deletePushButton_clicked();
    void slot_operatorButtonClicked(KtOperatorType type, QString dataId);
    void slot_updatePushRulesInfo();
    void slot_updateAttendanceGroup();
    void slot_goToPage(int pageIndex, int pageSize);
    void slot_syncPushButtonclicked();
    void slotsyncGuardianConfirm();
    void slotOutTime();
    void slot_SyncGuardianStateNotify(ST_MSGGuardianSyncStateList states, bool last);

protected:
    void initForm() override;
    void retranslateTexts() override;
    void showEvent(QShowEvent *event) override;

private:
    void ensureRuleDialog();
    void deleteRules(const std::vector<int> &ids);
    void stopListening();
    // Ends the run: the persons without a result counted, the progress closed, the outcome
    // told in words and the persons not synchronised listed with their reasons.
    void finishSync();
    void closeSyncProgress();
    QList<KtTableColumn> columns() const;

    QLabel *labelTitle = nullptr;
    QFrame *line = nullptr;
    QPushButton *addPushButton = nullptr;
    QPushButton *deletePushButton = nullptr;
    QPushButton *syncPushButton = nullptr;
    KtTableView *tableView = nullptr;
    KtPageToolView *pageToolView = nullptr;
    PagedListWait *m_pListWait = nullptr; ///< the rules waiting for their page

    KtMessageDialog *m_pMessageDialog = nullptr;
    NewAddPushRulesWidget *m_pPushRulesWidget = nullptr;
    std::vector<ST_MSGAttendanceAppPushRules> m_rules;
    bool m_bReloadOnShow = false;
    SyncGuardianWidget *m_pSyncGuardianWidget = nullptr;
    bool m_bGuardianSync = false;
    QTimer *m_pOutTimer = nullptr;
    QPointer<DevProgressDialog> m_pProgress;
    int m_nTotal = 0;
    int m_nSucceeded = 0;
    int m_nFailed = 0;
    int m_nUnreported = 0;
    int m_nSyncTimeoutMs = kSyncTimeoutMs;
    bool m_bLastSeen = false;
    bool m_bSyncTimedOut = false;
    std::vector<ST_MSGGuardianSyncState> m_failedStates;
    bool m_bListening = false;
    AttendanceSettingsConfirm::Confirmation m_confirmation;
    SubmitWait *m_pDeleteWait =
            nullptr; // A delete on its way: a spinner after a moment, no second one meanwhile.
};
