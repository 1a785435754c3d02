#include "pages/playback/download/FormBackupingWidget.h"

#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/startup/AppExit.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"

#include <algorithm>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSet>

namespace {
constexpr int kBackupingRemarkColumn = 5;
constexpr int kBackupingProgressColumn = 6;

FormBackupingWidget::PlayUrlProvider &backupPlayUrlProvider()
{
    static FormBackupingWidget::PlayUrlProvider provider;
    return provider;
}

QString backupingText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QList<KtTableColumn> backupingColumns()
{
    return {
            KtTableColumn(backupingText("TK_Id"), 0.1, 1),
            KtTableColumn(backupingText("TK_ChannelName"), 0.2, 4),
            KtTableColumn(backupingText("TK_StartTime"), 0.2, 5),
            KtTableColumn(backupingText("TK_EndTime"), 0.2, 5),
            KtTableColumn(backupingText("TK_StreamType"), 0.15, 4),
            KtTableColumn(backupingText("TK_remark"), 0.15, 4),
            KtTableColumn(backupingText("TK_ProgressStatus"), 0.1, 4),
    };
}
} // namespace

void FormBackupingWidget::setPlayUrlProvider(PlayUrlProvider provider)
{
    backupPlayUrlProvider() = std::move(provider);
}

FormBackupingWidget::FormBackupingWidget(QWidget *parent)
    : BackupListWidget(parent)
{
    buildFrame("FormBackupingWidget", "widgetBackupingTable", 20, 5, [this](QHBoxLayout *row) {
        auto makeButton = [this, row](const char *name, const char *icon) {
            auto *button = new QPushButton(this);
            button->setObjectName(QLatin1String(name));
            button->setIcon(QIcon(QLatin1String(icon)));
            row->addWidget(button);
            return button;
        };
        m_pButtonContinue =
                makeButton("pushButtonContinue", ":/images/default/playback/go2_16.png");
        m_pButtonPause = makeButton("pushButtonPause", ":/images/default/playback/pause_16.png");
        m_pButtonDelete =
                makeButton("pushButtonDelete", ":/images/default/devmanage/delete_16.png");
    });
    connect(&m_objManager, &BackupManager::startFailed, this,
            &FormBackupingWidget::slot_startFailed);
    initForm();
}

FormBackupingWidget::~FormBackupingWidget()
{
    unregisterAppQuitTask(this);
}

void FormBackupingWidget::initForm()
{
    for (QPushButton *button : {m_pButtonContinue, m_pButtonPause, m_pButtonDelete})
        BaseHelper::setWidgetStyle(button, BaseHelper::StyleLightButton);
    m_pTable->setTableHeader(backupingColumns(), true, KtOperatorProgress, true);
    retranslateTexts();
    m_pPageTool->hide();
    connect(m_pButtonContinue, &QPushButton::clicked, this,
            &FormBackupingWidget::slot_continueBackupTask);
    connect(m_pButtonPause, &QPushButton::clicked, this,
            &FormBackupingWidget::slot_pauseBackupTask);
    connect(m_pButtonDelete, &QPushButton::clicked, this,
            &FormBackupingWidget::slot_deleteBackupTask);
    registerAppQuitTask(this);
}

void FormBackupingWidget::retranslateTexts()
{
    m_pButtonContinue->setText(backupingText("TK_Continue"));
    m_pButtonPause->setText(backupingText("TK_Pause"));
    m_pButtonDelete->setText(backupingText("TK_Delete"));
    m_pTable->updateHeaderLabels(backupingColumns());
}

void FormBackupingWidget::fillTable()
{
    rebuildRows();
}

void FormBackupingWidget::setBackupXml(ReadWriteBackupXML *xml)
{
    if (!attachXml(xml))
        return;
    QVector<BackupTaskInfo> restored;
    xml->readBackupingData(restored);
    for (BackupTaskInfo &task : restored) {
        task.state = BackupTaskPaused;
        task.remark = backupingText("TK_Paused");
    }
    m_vecTasks = restored;
    if (!m_bFirstShowTable)
        rebuildRows();
}

void FormBackupingWidget::setOwnerWindow(QWidget *owner)
{
    m_pOwnerWindow = owner;
}

int FormBackupingWidget::indexOf(const QString &uuid) const
{
    for (int i = 0; i < m_vecTasks.size(); ++i) {
        if (m_vecTasks.at(i).id == uuid)
            return i;
    }
    return -1;
}

BackupTaskInfo FormBackupingWidget::findTask(const QString &uuid) const
{
    const int i = indexOf(uuid);
    return i >= 0 ? m_vecTasks.at(i) : BackupTaskInfo();
}

int FormBackupingWidget::runningTaskCount() const
{
    return int(std::count_if(m_vecTasks.cbegin(), m_vecTasks.cend(), [](const BackupTaskInfo &t) {
        return t.state == BackupTaskDownloading;
    }));
}

QList<KtTableDataList> FormBackupingWidget::buildTaskRows(const QVector<BackupTaskInfo> &tasks,
                                                          int first) const
{
    QList<KtTableDataList> rows;
    int number = first;
    for (const BackupTaskInfo &task : tasks) {
        const QString stream = backupingText(
                task.streamId == QLatin1String("1") ? "TK_Mainstream" : "TK_Secondarystream");
        QString percent = task.precent;
        percent.remove(QLatin1Char('%'));
        rows.append({idCell(++number, task), cell(task.channelName), cell(task.startTime),
                     cell(task.endTime), cell(stream), cell(task.remark), cell(percent)});
    }
    return rows;
}

void FormBackupingWidget::appendTaskRows(const QVector<BackupTaskInfo> &tasks)
{
    if (m_bFirstShowTable)
        return;
    m_pTable->appendTableData(buildTaskRows(tasks, m_pTable->rowCount()));
}

void FormBackupingWidget::rebuildRows()
{
    if (m_bFirstShowTable)
        return;
    m_pTable->setTableData(buildTaskRows(m_vecTasks, 0));
}

void FormBackupingWidget::setRowRemark(const QString &uuid, const QString &text)
{
    const int row = m_pTable->getRowByDataId(uuid);
    if (row >= 0)
        m_pTable->setCellText(row, kBackupingRemarkColumn, text);
}

void FormBackupingWidget::addTasks(const QVector<BackupTaskInfo> &tasks)
{
    if (!m_pOwnerWindow)
        return;
    QVector<BackupTaskInfo> fresh;
    QSet<QString> seen;
    for (const BackupTaskInfo &task : tasks) {
        const int i = indexOf(task.id);
        if (i >= 0 || seen.contains(task.id)) {
            if (i >= 0) {
                BackupTaskInfo &listed = m_vecTasks[i];
                listed.state = BackupTaskWaiting;
                listed.remark = backupingText("TK_Waiting");
                setRowRemark(listed.id, listed.remark);
            }
            qDebug() << "Discard the repeated task whose channelUUID = " << task.id;
            continue;
        }
        seen.insert(task.id);
        fresh.append(task);
    }
    if (!fresh.isEmpty() && m_pBackupXml) {
        m_pBackupXml->createXML();
        m_pBackupXml->addXMLNode(ReadWriteBackupXML::Backuping, fresh);
    }
    for (BackupTaskInfo &task : fresh) {
        task.state = BackupTaskWaiting;
        task.remark = backupingText("TK_Waiting");
    }
    appendTaskRows(fresh);
    m_vecTasks += fresh;
    startWaitingTasks();
}

void FormBackupingWidget::startWaitingTasks()
{
    QVector<BackupAction> actions;
    // The play address may be asked of the platform, which runs the event loop: the tasks are
    // walked by id, each looked up again, and the request is made from a copy.
    QStringList ids;
    for (const BackupTaskInfo &task : qAsConst(m_vecTasks))
        ids << task.id;
    for (const QString &id : qAsConst(ids)) {
        const int at = indexOf(id);
        if (at < 0)
            continue;
        BackupTaskInfo &task = m_vecTasks[at];
        if (task.channelUid.isEmpty())
            continue;
        const ParlexChannel *channel =
                ZrpClient::instance()->getChannelByUid(task.channelUid.toStdString());
        if (!channel)
            continue;
        if (runningTaskCount() >= MaxRunningTasks)
            break;
        if (task.state != BackupTaskWaiting)
            continue;
        task.state = BackupTaskDownloading;
        task.remark = backupingText("TK_Downloading");
        setRowRemark(task.id, task.remark);
        const BackupTaskInfo sent = task;
        QString url;
        const PlayUrlProvider &provider = backupPlayUrlProvider();
        const int channelId = channel->get_id();
        const int streamId = sent.streamId.toInt();
        if (provider)
            provider(url, channelId, streamId, sent.startTime, sent.endTime, sent.currTime);
        else
            ZrpClient::instance()->getPlayUrl(url, channelId, streamId, sent.startTime,
                                              sent.endTime, sent.currTime, 2);
        BackupAction action;
        action.kind = BackupAction::BackupActionStart;
        action.receiver = m_pOwnerWindow.data();
        action.taskId = sent.id;
        action.url = url;
        action.dir = sent.dir;
        // The file names start with the channel's name as a plain folder-safe name.
        action.fileName = sent.dir.section(QLatin1Char('/'), -2, -2);
        action.sizeLimitMB = SizeLimitMB;
        actions.append(action);
    }
    if (!actions.isEmpty())
        m_objManager.execBackupAction(actions, true, false);
}

void FormBackupingWidget::slot_startFailed(const QString &taskId, int result)
{
    const int i = indexOf(taskId);
    if (i < 0) {
        qDebug() << "A download that is not listed failed to start" << taskId << result;
        return;
    }
    // The engine has reset its operator: the task leaves its slot as failed with the reason.
    setTaskRemark(taskId, backupingText("TK_DownloadStartFailed"));
    markTaskFailed(taskId);
}

void FormBackupingWidget::setTaskRemark(const QString &uuid, const QString &text)
{
    const int i = indexOf(uuid);
    if (i < 0)
        return;
    BackupTaskInfo &task = m_vecTasks[i];
    task.remark = text;
    if (m_pBackupXml && text != backupingText("TK_Waiting") &&
        text != backupingText("TK_Downloading"))
        m_pBackupXml->updateXML(task);
    setRowRemark(uuid, text);
}

void FormBackupingWidget::updateTaskProgress(const QString &uuid, const QString &currTime,
                                             int percent)
{
    const int i = indexOf(uuid);
    if (i < 0)
        return;
    BackupTaskInfo &task = m_vecTasks[i];
    task.currTime = currTime;
    task.precent = QString::number(percent);
    if (m_pBackupXml)
        m_pBackupXml->updateXML(task);
    const int row = m_pTable->getRowByDataId(uuid);
    if (row >= 0)
        m_pTable->setCellText(row, kBackupingProgressColumn, task.precent);
}

void FormBackupingWidget::stopTask(const QString &uuid, bool stopWorker)
{
    if (indexOf(uuid) < 0)
        return;
    BackupAction action;
    action.kind = BackupAction::BackupActionStop;
    action.taskId = uuid;
    m_objManager.execBackupAction({action}, stopWorker, false);
}

void FormBackupingWidget::removeTasks(const QStringList &uuids)
{
    // Only the unfinished entries go: a finished download of the same stretch keeps its
    // entry in the finished list.
    if (m_pBackupXml)
        m_pBackupXml->deleteXML(uuids, ReadWriteBackupXML::Backuping);
    for (const QString &uuid : uuids) {
        const int i = indexOf(uuid);
        if (i >= 0)
            m_vecTasks.remove(i);
    }
    rebuildRows();
    startWaitingTasks();
}

void FormBackupingWidget::markTaskFailed(const QString &uuid)
{
    const int i = indexOf(uuid);
    if (i >= 0)
        m_vecTasks[i].state = BackupTaskFailed;
    startWaitingTasks();
}

void FormBackupingWidget::setButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {m_pButtonContinue, m_pButtonPause, m_pButtonDelete})
        button->setEnabled(enabled);
}

void FormBackupingWidget::slot_continueBackupTask()
{
    if (!m_pOwnerWindow)
        return;
    const QStringList ids = checkedIdsOrWarn();
    if (ids.isEmpty())
        return;
    setButtonsEnabled(false);
    for (BackupTaskInfo &task : m_vecTasks) {
        if (task.id.isEmpty() || !ids.contains(task.id) || task.state == BackupTaskDownloading)
            continue;
        task.state = BackupTaskWaiting;
        task.remark = backupingText("TK_Waiting");
        setRowRemark(task.id, task.remark);
    }
    startWaitingTasks();
    setButtonsEnabled(true);
}

void FormBackupingWidget::slot_pauseBackupTask()
{
    const QStringList ids = checkedIdsOrWarn();
    if (ids.isEmpty())
        return;
    setButtonsEnabled(false);
    QVector<BackupAction> actions;
    for (int i = 0; i < m_vecTasks.size(); ++i) {
        const QString id = m_vecTasks.at(i).id;
        if (!ids.contains(id))
            continue;
        m_vecTasks[i].state = BackupTaskPaused;
        setTaskRemark(id, backupingText("TK_Paused"));
        BackupAction action;
        action.kind = BackupAction::BackupActionPause;
        action.taskId = id;
        actions.append(action);
    }
    m_objManager.execBackupAction(actions, true, false);
    startWaitingTasks();
    setButtonsEnabled(true);
}

void FormBackupingWidget::slot_deleteBackupTask()
{
    if (checkedIdsOrWarn().isEmpty())
        return;
    askToDelete("TK_Downloading", this, &FormBackupingWidget::slot_confirmToDelete);
}

void FormBackupingWidget::slot_confirmToDelete()
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    setEnabled(false);
    for (const QString &id : ids)
        stopTask(id, true);
    setEnabled(true);
    removeTasks(ids);
}

void FormBackupingWidget::onAppQuit(const bool &quit)
{
    QVector<BackupAction> actions;
    for (const BackupTaskInfo &task : m_vecTasks) {
        BackupAction action;
        action.kind = BackupAction::BackupActionStop;
        action.taskId = task.id;
        actions.append(action);
    }
    m_objManager.execBackupAction(actions, true, quit);
}

#include "moc_FormBackupingWidget.cpp"
