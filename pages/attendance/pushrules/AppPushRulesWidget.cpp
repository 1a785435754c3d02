#include "pages/attendance/pushrules/AppPushRulesWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTableCell.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "pages/attendance/pushrules/NewAddPushRulesWidget.h"
#include "pages/attendance/pushrules/SyncGuardianWidget.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

constexpr int kUnreported = -99999;
const QString kUnreportedText = QStringLiteral("-----");

KtTableData pushRuleCell(const QString &text, const QString &dataId = QString())
{
    // The cell carrying the row's id also carries its check box.
    return attendanceTableCell(text, KtOperatorEdit | KtOperatorDelete, dataId, !dataId.isEmpty());
}

KtTableData syncFailureCell(const QString &text, const QString &dataId = QString())
{
    return attendanceTableCell(text, KtOperatorNone, dataId);
}

QString failReasonText(int reason)
{
    switch (reason) {
    case 1:
        return attendanceTr("TK_ConflictsWithExistingSchemes");
    case 2:
        return attendanceTr("TK_SynchronousAbnormal");
    case 3:
        return attendanceTr("TK_NotAttendanceOfficer");
    default:
        // A reason this client does not know still reads as words, with its number.
        return attendanceTr("TK_SynchronousAbnormal") + QStringLiteral(" (%1)").arg(reason);
    }
}

} // namespace

AppPushRulesWidget::AppPushRulesWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AppPushRulesWidget"));
    resize(873, 573);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    addAttendanceHeading(this, layout, labelTitle, line);
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(30);
    const auto button = [this](const char *name, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), QString(), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    addPushButton = button("addPushButton", ":/images/default/devmanage/add_16.png");
    deletePushButton = button("deletePushButton", ":/images/default/devmanage/delete_16.png");
    syncPushButton = button("syncPushButton", ":/images/default/ai/syn_16.png");
    buttons->addWidget(addPushButton);
    buttons->addWidget(deletePushButton);
    buttons->addWidget(syncPushButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    tableView = new KtTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    layout->addWidget(tableView, 1);
    pageToolView = new KtPageToolView(this);
    pageToolView->setObjectName(QStringLiteral("pageToolView"));
    layout->addWidget(pageToolView);
    m_pListWait = new PagedListWait(tableView, pageToolView);
    connect(addPushButton, &QPushButton::clicked, this,
            &AppPushRulesWidget::on_addPushButton_clicked);
    connect(deletePushButton, &QPushButton::clicked, this,
            &AppPushRulesWidget::on_deletePushButton_clicked);
    m_pDeleteWait = new SubmitWait(this, {deletePushButton, addPushButton});
    initForm();
}

AppPushRulesWidget::~AppPushRulesWidget() = default;

QList<KtTableColumn> AppPushRulesWidget::columns() const
{
    return {KtTableColumn(attendanceTr("TK_Id"), 0.1, 1),
            KtTableColumn(attendanceTr("TK_User"), 0.1, 4),
            KtTableColumn(attendanceTr("TK_AssociationTypes"), 0.25, 4),
            KtTableColumn(attendanceTr("TK_LinkedList"), 0.35, 4),
            KtTableColumn(attendanceTr("TK_PushStatus"), 0.1, 4),
            KtTableColumn(attendanceTr("TK_Operation"), 0.1, 4)};
}

void AppPushRulesWidget::initForm()
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    m_bGuardianSync = manager->getCustomizationFunc();
    syncPushButton->setVisible(m_bGuardianSync);
    m_pMessageDialog = new KtMessageDialog(this);
    m_pMessageDialog->hide();
    m_pOutTimer = new QTimer(this);
    m_pOutTimer->setSingleShot(true);
    tableView->setTableHeader(columns(), true, KtOperatorEdit | KtOperatorDelete, true);
    tableView->m_bAlwaysShowOperator = true;
    retranslateTexts();
    // The light tool buttons, on which the accent-coloured icons show.
    for (QPushButton *b : {addPushButton, deletePushButton, syncPushButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    connect(tableView, &KtTableView::signalOperatorButtonClicked, this,
            &AppPushRulesWidget::slot_operatorButtonClicked);
    connect(manager, &ZRPClientAttendanceManager::updateAttendanceGroup, this,
            &AppPushRulesWidget::slot_updateAttendanceGroup);
    connect(m_pOutTimer, &QTimer::timeout, this, &AppPushRulesWidget::slotOutTime);
    connect(syncPushButton, &QPushButton::clicked, this,
            &AppPushRulesWidget::slot_syncPushButtonclicked);
}

void AppPushRulesWidget::retranslateTexts()
{
    labelTitle->setText(attendanceTr("TK_AppTimedPush"));
    setTitle(labelTitle->text());
    addPushButton->setText(attendanceTr("TK_Add"));
    deletePushButton->setText(attendanceTr("TK_Delete"));
    syncPushButton->setText(attendanceTr("TK_SyncGuardian"));
    tableView->updateHeaderLabels(columns());
    loadPushRules(1, kDefaultPageSize);
    pageToolView->updateTexts();
}

void AppPushRulesWidget::showEvent(QShowEvent *event)
{
    if (m_bReloadOnShow) {
        m_bReloadOnShow = false;
        loadPushRules(1, kDefaultPageSize);
    }
    BaseWidget::showEvent(event);
}

void AppPushRulesWidget::loadPushRules(int pageIndex, int pageSize)
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexGetAttendancePushRulesRequestMessage request;
    request.page_number = pageIndex;
    request.page_size = pageSize;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetAttendancePushRulesResponseMessage response;
    // The rows and total shown before are veiled while the rules and the names they show are
    // awaited; a load asked for meanwhile takes over; a failure is said over the rows (which
    // stay, with their pager), with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageIndex, pageSize] { loadPushRules(pageIndex, pageSize); });
    QPointer<AppPushRulesWidget> self(this);
    const bool ok = manager->getAttendancePushRules(request, response);
    if (!self || !m_pListWait->state()->isCurrent(ticket))
        return;
    QList<KtTableDataList> rows;
    if (ok) {
        m_rules = response.rules;
        rows = buildRuleRows();
        if (!self)
            return;
    }
    const QString failure = ok
            ? QString()
            : AppLanguageTr::withReason(attendanceTr("TK_GetAttendancePushRulesInfoFailed :"),
                                        manager->getErrorString());
    const WaitingState::Outcome outcome = m_pListWait->end(ticket, ok, failure);
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        setTips(failure, 2);
        return;
    }
    tableView->clearTable();
    tableView->setTableData(rows);
    pageToolView->disconnect(this);
    pageToolView->setPageInfo(qMax(0, response.page_count), qMax(0, response.page_number),
                              response.page_size < 0 ? pageSize : response.page_size,
                              qMax(0, response.total_count));
    connect(pageToolView, &KtPageToolView::signalGoToPage, this,
            &AppPushRulesWidget::slot_goToPage);
}

QList<KtTableDataList> AppPushRulesWidget::buildRuleRows()
{
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    const std::vector<ParlexAttendanceGroup> groups = manager->getAllAttendanceGroup();
    std::vector<ST_MSGAttendanceArchive> persons;
    QString readError;
    for (const ParlexAttendanceGroup &g : groups)
        if (!manager->getAllAttendanceArchive(g.get_id(), persons) && readError.isNull())
            readError = manager->getErrorString();
    // Persons whose names were not read are listed by id rather than left out.
    if (!readError.isNull())
        setTips(AppLanguageTr::withReason(attendanceTr("TK_AttendanceMembersNotRead"), readError),
                2);
    QList<KtTableDataList> rows;
    int n = 0;
    // A copy: the user requests run the event loop, and a reload meanwhile replaces m_rules.
    const auto rules = m_rules;
    for (const ST_MSGAttendanceAppPushRules &rule : rules) {
        QString user;
        if (rule.user_id > 0) {
            ParlexGetUserResponseMessage users;
            ParlexGetUserChannelResponseMessage channels;
            if (CuZRPClientUserManager::instance()->getUserInfo(rule.user_id, users, channels)) {
                for (const ParlexUser &u : users.users) {
                    if (u.get_id() == rule.user_id) {
                        user = QString::fromStdString(ZRP_TransDecrypt(u.get_user_name()));
                        break;
                    }
                }
            }
        }
        QString type;
        if (rule.association_type == 1)
            type = attendanceTr("TK_AttendanceGroup");
        else if (rule.association_type == 2)
            type = attendanceTr("TK_AttendancePernson");
        QStringList linked;
        for (int id : rule.linked_ids) {
            if (rule.association_type == 1) {
                for (const ParlexAttendanceGroup &g : groups) {
                    if (g.get_id() == id) {
                        linked << ZRPClientAttendanceManager::groupDisplayName(
                                g.get_attendance_group_name());
                        break;
                    }
                }
            } else {
                auto a = std::find_if(
                        persons.begin(), persons.end(),
                        [id](const ST_MSGAttendanceArchive &p) { return p.archive_id == id; });
                if (a != persons.end())
                    linked << QString::fromStdString(a->name);
                else if (!readError.isNull())
                    linked << QStringLiteral("#%1").arg(id);
            }
        }
        KtTableDataList row;
        row << pushRuleCell(QString::number(++n), QString::number(rule.id)) << pushRuleCell(user)
            << pushRuleCell(type) << pushRuleCell(linked.join(QLatin1Char(',')))
            << pushRuleCell(attendanceTr(rule.push_status == 2 ? "TK_Use" : "TK_NoUse"));
        rows.append(row);
    }
    return rows;
}

void AppPushRulesWidget::slot_goToPage(int pageIndex, int pageSize)
{
    if (pageIndex < 1) {
        pageIndex = 1;
        pageSize = kDefaultPageSize;
    } else if (pageSize < 10) {
        pageSize = kDefaultPageSize;
    }
    loadPushRules(pageIndex, pageSize);
}

void AppPushRulesWidget::slot_updatePushRulesInfo()
{
    loadPushRules(1, kDefaultPageSize);
}

void AppPushRulesWidget::slot_updateAttendanceGroup()
{
    m_bReloadOnShow = true;
}

void AppPushRulesWidget::ensureRuleDialog()
{
    if (m_pPushRulesWidget)
        return;
    m_pPushRulesWidget = new NewAddPushRulesWidget(this);
    connect(m_pPushRulesWidget, &NewAddPushRulesWidget::updatePushRules, this,
            &AppPushRulesWidget::slot_updatePushRulesInfo);
}

void AppPushRulesWidget::on_addPushButton_clicked()
{
    KtLoaddingWidget loading(this, true);
    loading.startLoadding();
    ensureRuleDialog();
    loading.stopLoadding();
    m_pPushRulesWidget->setModifyMode(false);
}

void AppPushRulesWidget::deleteRules(const std::vector<int> &ids)
{
    if (AttendanceSettingsConfirm::ask(
                m_pMessageDialog, m_confirmation, getTitle(),
                attendanceTr("TK_DelScheduleTimeRuleAttendancePushRulesComfirm")) == 0)
        return;
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexDelAttendancePushRulesRequestMessage request;
    if (ids.size() == 1)
        request.addID(ids.front());
    else
        request.setListID(ids);
    ParlexDelAttendancePushRulesResponseMessage response;
    if (!manager->delAttendancePushRules(request, response)) {
        setTips(AppLanguageTr::withReason(attendanceTr("TK_DelAttendancePushRulesInfoFailed :"),
                                          manager->getErrorString()),
                2);
        return;
    }
    setTips(attendanceTr("TK_DelAttendancePushRulesInfoSuccess"), 1);
    loadPushRules(1, kDefaultPageSize);
}

void AppPushRulesWidget::slot_operatorButtonClicked(KtOperatorType type, QString dataId)
{
    const int id = dataId.toInt();
    if (type == KtOperatorEdit) {
        for (const ST_MSGAttendanceAppPushRules &rule : m_rules) {
            if (rule.id == id) {
                ensureRuleDialog();
                m_pPushRulesWidget->setPushRule(rule);
                m_pPushRulesWidget->setModifyMode(true);
                return;
            }
        }
    } else if (type == KtOperatorDelete) {
        deleteRules({id});
    }
}

void AppPushRulesWidget::on_deletePushButton_clicked()
{
    std::vector<int> ids;
    for (const QString &id : tableView->getCheckedDataIds())
        ids.push_back(id.toInt());
    if (ids.empty()) {
        setTips(attendanceTr("TK_SeletePersonfaceToDelete"), 2);
        return;
    }
    deleteRules(ids);
}

// ---- guardian synchronisation ----

void AppPushRulesWidget::slot_syncPushButtonclicked()
{
    m_pMessageDialog->disconnect();
    connect(m_pMessageDialog, QOverload<int>::of(&KtMessageDialog::signalConfirmed), this,
            &AppPushRulesWidget::slotsyncGuardianConfirm);
    if (m_confirmation) {
        if (m_confirmation(getTitle(), attendanceTr("TK_syncGuardianConfirm")) != 0)
            slotsyncGuardianConfirm();
        return;
    }
    m_pMessageDialog->showMessage(getTitle(), attendanceTr("TK_syncGuardianConfirm"),
                                  KtMessageDialog::Question);
}

void AppPushRulesWidget::stopListening()
{
    disconnect(ZrpClient::instance(), &ZrpClient::signalParlexSyncGuardianStateNotifyMessage, this,
               &AppPushRulesWidget::slot_SyncGuardianStateNotify);
    m_bListening = false;
}

void AppPushRulesWidget::slotsyncGuardianConfirm()
{
    m_failedStates.clear();
    m_nTotal = -1; // not known until the request is answered
    m_nSucceeded = 0;
    m_nFailed = 0;
    m_nUnreported = 0;
    m_bLastSeen = false;
    m_bSyncTimedOut = false;
    // One connection per run, whatever happened to the run before.
    connect(ZrpClient::instance(), &ZrpClient::signalParlexSyncGuardianStateNotifyMessage, this,
            &AppPushRulesWidget::slot_SyncGuardianStateNotify, Qt::UniqueConnection);
    m_bListening = true;
    // The progress and the time-out start with the run: the platform's first results may
    // come in while the request still waits for its answer.
    if (!m_pProgress)
        m_pProgress = new DevProgressDialog(this, true);
    m_pProgress->setTipText(attendanceTr("TK_SyncGuardian"));
    m_pProgress->showProgress(0, 0);
    m_pOutTimer->start(m_nSyncTimeoutMs);
    ZRPClientAttendanceManager *manager = ZRPClientAttendanceManager::instance();
    ParlexSyncGuardianRequestMessage request;
    ParlexSyncGuardianResponseMessage response;
    QPointer<AppPushRulesWidget> self(this);
    const bool sent = manager->SyncGuardian(request, response);
    if (!self || !m_bListening)
        return; // gone, or the run ended (timed out) while the request waited
    if (!sent) {
        stopListening();
        m_pOutTimer->stop();
        closeSyncProgress();
        setTips(attendanceTr("TK_SyncGuardianFailed") + QStringLiteral(":") +
                        manager->getErrorString(),
                2);
        return;
    }
    m_nTotal = qMax(0, response.count_of_persons);
    m_pProgress->showProgress(0, m_nTotal);
    m_pProgress->setProgress(m_nTotal, m_nFailed, m_nSucceeded);
    if (m_bLastSeen || m_nSucceeded + m_nFailed >= m_nTotal)
        finishSync();
}

void AppPushRulesWidget::closeSyncProgress()
{
    if (!m_pProgress)
        return;
    m_pProgress->hide();
    m_pProgress->deleteLater();
    m_pProgress = nullptr;
}

void AppPushRulesWidget::slotOutTime()
{
    m_pOutTimer->stop();
    if (!m_bListening)
        return;
    // No news for the whole time-out: the run ends with what came, the persons without a
    // result listed as such.
    m_bSyncTimedOut = true;
    finishSync();
}

void AppPushRulesWidget::slot_SyncGuardianStateNotify(ST_MSGGuardianSyncStateList states, bool last)
{
    if (!m_bListening)
        return;
    for (const ST_MSGGuardianSyncState &s : states.states) {
        if (s.fail_reason != 0) {
            m_failedStates.push_back(s);
            ++m_nFailed;
        } else {
            ++m_nSucceeded;
        }
    }
    if (m_pProgress)
        m_pProgress->setProgress(qMax(0, m_nTotal), m_nFailed, m_nSucceeded);
    m_bLastSeen = m_bLastSeen || last;
    // Until the request is answered the total is unknown: the run goes on.
    if (m_nTotal < 0 || (!m_bLastSeen && m_nSucceeded + m_nFailed < m_nTotal)) {
        m_pOutTimer->start(m_nSyncTimeoutMs);
        return;
    }
    finishSync();
}

void AppPushRulesWidget::finishSync()
{
    if (!m_bListening)
        return;
    m_pOutTimer->stop();
    stopListening();
    if (m_nTotal < 0)
        m_nTotal = m_nSucceeded + m_nFailed;
    qDebug().noquote() << QStringLiteral("AppPushRulesWidget::SyncGuardianStateNotify "
                                         "m_allTotal = %1 m_totalFail = %2  m_totalSuccess = %3")
                                  .arg(m_nTotal)
                                  .arg(m_nFailed)
                                  .arg(m_nSucceeded);
    m_nUnreported = qMax(0, m_nTotal - m_nSucceeded - m_nFailed);
    for (int i = 0; i < m_nUnreported; ++i) {
        ST_MSGGuardianSyncState s;
        s.archive_id = kUnreported;
        s.person_group_id = kUnreported;
        s.fail_reason = kUnreported;
        m_failedStates.push_back(s);
    }
    closeSyncProgress();
    // What became of every person: the count in words, and each one that was not
    // synchronised with its reason.
    const QString summary =
            attendanceTr("TK_SyncGuardianResult").arg(m_nSucceeded).arg(m_nFailed + m_nUnreported);
    if (m_bSyncTimedOut)
        setTips(attendanceTr("TK_SyncGuardianFailed") + QStringLiteral(": ") +
                        attendanceTr("TK_TimeOut") + QStringLiteral("; ") + summary,
                2);
    else
        setTips(summary, m_failedStates.empty() ? 1 : 2);
    if (!m_failedStates.empty()) {
        if (!m_pSyncGuardianWidget) {
            m_pSyncGuardianWidget = new SyncGuardianWidget(this);
            connect(m_pSyncGuardianWidget, &SyncGuardianWidget::sig_retrySync, this,
                    &AppPushRulesWidget::slot_syncPushButtonclicked);
        }
        const QList<KtTableDataList> rows = buildSyncFailureRows();
        m_pSyncGuardianWidget->clearTable();
        m_pSyncGuardianWidget->setTableData(rows);
        m_pSyncGuardianWidget->showInCenter();
    }
    loadPushRules(1, kDefaultPageSize);
}

QList<KtTableDataList> AppPushRulesWidget::buildSyncFailureRows()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    std::vector<int> ids;
    for (const ST_MSGGuardianSyncState &s : m_failedStates)
        ids.push_back(s.archive_id);
    ParlexGetBatchArchivesRequestMessage request;
    request.setArchiveIDList(ids);
    ParlexGetBatchArchivesResponseMessage response;
    std::vector<ParlexArchive> archives;
    if (ai->getArchiveListByIdList(request, response))
        archives = response.archives;
    QList<KtTableDataList> rows;
    int k = 0;
    for (const ST_MSGGuardianSyncState &s : m_failedStates) {
        KtTableDataList row;
        ++k;
        if (s.fail_reason == kUnreported) {
            row << syncFailureCell(QString::number(k)) << syncFailureCell(kUnreportedText)
                << syncFailureCell(kUnreportedText) << syncFailureCell(kUnreportedText)
                << syncFailureCell(attendanceTr("TK_GetListFailed"));
            rows.append(row);
            continue;
        }
        QString name;
        for (const ParlexArchive &a : archives)
            if (a.get_id() == s.archive_id)
                name = QString::fromStdString(a.get_name());
        // A library named by a translation key ("TK_StaffLibrary") shows its text.
        const QString library = AppTranslationHelper::translate(
                ai->getPersonGroupById(s.person_group_id).get_group_name().c_str());
        row << syncFailureCell(QString::number(k), QString::number(s.archive_id))
            << syncFailureCell(name) << syncFailureCell(library)
            << syncFailureCell(QString::fromStdString(ZRP_TransDecrypt(s.associated_users)))
            << syncFailureCell(failReasonText(s.fail_reason));
        rows.append(row);
    }
    return rows;
}
