#include "pages/alarms/search/CompareAlarm.h"

#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/table/KtPageToolView.h"

#include <QDebug>
#include <QImage>
#include <QTimer>

CompareAlarm::CompareAlarm(QWidget *parent)
    : AlarmPictureResultPage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CompareAlarm"));
    resize(400, 300);
    initForm();
    m_pEnableTimer = new QTimer(this);
    m_pEnableTimer->setSingleShot(true);
    connect(m_pEnableTimer, &QTimer::timeout, this, &CompareAlarm::slotEnableSearchBtn);
    m_pQueueDlg = new OverTemperatureProcessDialog(this);
    connect(m_pQueueDlg, &OverTemperatureProcessDialog::signalAlarmFinished, this,
            &CompareAlarm::slotAlarmProcessFinised);
}

QList<KtTableColumn> CompareAlarm::organizeHeaders() const
{
    return {{keyText("TK_Id"), 0.0, 1},         {keyText("TK_Snap"), 0.1, 4},
            {keyText("TK_Picture"), 0.1, 4},    {keyText("TK_Information"), 0.15, 4},
            {keyText("TK_SnapTime"), 0.13, 4},  {keyText("TK_Status"), 0.13, 4},
            {keyText("TK_Executant"), 0.13, 4}, {keyText("TK_E-time"), 0.13, 5},
            {keyText("TK_Results"), 0.13, 4},   {keyText("TK_Operation"), 0.0, 4}};
}

void CompareAlarm::search(GroupAlarmSearchCondition condition)
{
    m_condition = std::move(condition);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

bool CompareAlarm::queryPage(int pageNum, int pageSize, std::vector<Alarm> &alarms,
                             ZrpPageInfo &paging, QString &error)
{
    ParlexGetCompareAlarmRequestMessage request;
    fillPageRequest(request, m_condition.nProcessState, m_condition.strTime, pageNum, pageSize);
    request.person_group_id = m_condition.nGroupId;
    request.setlistAlarmType(m_condition.vecAlarmTypes);
    ParlexGetCompareAlarmResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getGetCompareResult(request, response)) {
        error = ai->getErrorString();
        return false;
    }
    alarms.clear();
    for (const ParlexQueryCompareAlarm &entry : response.alarm_list) {
        Alarm a;
        a.set_face_analysis_server_uid(entry.get_face_analysis_server_uid());
        a.set_alarm(entry.get_alarm());
        a.set_person(entry.get_person());
        a.set_snapshot(entry.get_snapshot());
        alarms.push_back(a);
    }
    readPaging(response, paging);
    return true;
}

void CompareAlarm::appendDetailCells(KtTableDataList &row, const Alarm &alarm) const
{
    const ParlexAlarmMessage &a = alarm.get_alarm();
    // The comparison alarm's executant is stored in clear.
    if (!appendStateCells(row, a, QString::fromStdString(a.get_accepter())))
        return;
    const ParlexAlarmRank *rank = ZrpClient::instance()->getAlarmRankById(a.get_rank_code());
    row << textCell(rank ? AppTranslationHelper::recordText(rank->get_rank_name()) : QString());
}

bool CompareAlarm::picturesUsable(const AlarmPictureRecord &record) const
{
    QImage person;
    QImage snap;
    const QString personPath = QString::fromStdString(record.person.get_picture_name());
    const QString snapPath = QString::fromStdString(record.snapshot.get_snapshot_picture_name());
    if ((isPlaceholder(personPath) || person.load(personPath)) &&
        (isPlaceholder(snapPath) || snap.load(snapPath)))
        return true;
    qDebug() << "OverTemperatureAlarm pixmap is null url" << personPath << "\r\n " << snapPath
             << record.alarmId;
    return false;
}

void CompareAlarm::transfersStarted()
{
    m_bEnablePending = true;
    m_pEnableTimer->start(kEnableMs);
}

void CompareAlarm::transfersEnded()
{
    slotEnableSearchBtn();
}

void CompareAlarm::slotEnableSearchBtn()
{
    // Once per page: the first of the timer, the last transfer and a failed connection.
    if (!m_bEnablePending)
        return;
    m_bEnablePending = false;
    m_pEnableTimer->stop();
    setControlsEnabled(true);
}

void CompareAlarm::openEdit(const Alarm &alarm)
{
    const ParlexAlarmMessage &a = alarm.get_alarm();
    qDebug() << "slotOperatorButtonClicked " << a.get_id() << "url"
             << QString::fromStdString(alarm.get_snapshot().get_snapshot_picture_name())
             << "alarmtime" << QString::fromStdString(a.get_alarm_time());
    const ParlexAlarmType *type =
            ZrpClient::instance()->getAlarmTypeByCode(a.get_alarm_type_code());
    if (!type)
        return;
    m_pQueueDlg->setOpenDialogCheckVisible(false);
    m_pQueueDlg->appendAlarm(qMakePair(type->get_type_flag(), QVariant::fromValue(a)), true);
}

void CompareAlarm::processSelectedAlarms()
{
    const QList<int> ids = checkedAlarmIds();
    if (ids.isEmpty())
        return;
    QVector<ParlexAlarmMessage> alarms;
    for (int id : ids)
        alarms << storedAlarm(id).get_alarm();
    m_pProcessDlg->openDialog(alarms);
}

#include "moc_CompareAlarm.cpp"
