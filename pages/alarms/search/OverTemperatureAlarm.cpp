#include "pages/alarms/search/OverTemperatureAlarm.h"

#include "pages/alarms/AlarmSearchProcessDlg.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/table/KtPageToolView.h"

#include "platform/zrp/ZrpSdk.h"

#include <QDebug>

OverTemperatureAlarm::OverTemperatureAlarm(QWidget *parent)
    : AlarmPictureResultPage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OverTemperatureAlarm"));
    resize(1115, 565);
    setFunctionId(kFunctionId);
    initForm();
}

QList<KtTableColumn> OverTemperatureAlarm::organizeHeaders() const
{
    return {{keyText("TK_Id"), 0.0, 1},           {keyText("TK_Snap"), 0.1, 4},
            {keyText("TK_Picture"), 0.1, 4},      {keyText("TK_Information"), 0.12, 4},
            {keyText("TK_Temperature"), 0.12, 2}, {keyText("TK_SnapTime"), 0.13, 4},
            {keyText("TK_Status"), 0.13, 4},      {keyText("TK_Executant"), 0.1, 4},
            {keyText("TK_E-time"), 0.1, 5},       {keyText("TK_Results"), 0.1, 4},
            {keyText("TK_Operation"), 0.0, 4}};
}

void OverTemperatureAlarm::search(OverTemperatureSearchCondition condition)
{
    m_condition = std::move(condition);
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void OverTemperatureAlarm::doConfirm()
{
    // The confirm key waits while a page's pictures are being queued.
    if (!m_bLoading)
        on_pushButtonSearch_clicked();
}

void OverTemperatureAlarm::doAfterWidgetShow()
{
    if (!hasQueried())
        on_pushButtonSearch_clicked();
}

void OverTemperatureAlarm::on_pushButtonSearch_clicked()
{
    slotGoToPage(1, m_pPageTool->getPageSize());
}

bool OverTemperatureAlarm::queryPage(int pageNum, int pageSize, std::vector<Alarm> &alarms,
                                     ZrpPageInfo &paging, QString &error)
{
    ParlexGetOverTemperatureAlarmRequestMessage request;
    fillPageRequest(request, m_condition.nProcessState, m_condition.strTime, pageNum, pageSize);
    request.person_group_id = m_condition.nPersonGroupId;
    request.in_group_flag = m_condition.nInGroup;
    ParlexGetOverTemperatureAlarmResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->getOverTemperatureAlarmMessage(request, response)) {
        error = ai->getErrorString();
        return false;
    }
    alarms = response.alarm_list;
    readPaging(response, paging);
    return true;
}

void OverTemperatureAlarm::appendDetailCells(KtTableDataList &row, const Alarm &alarm) const
{
    KtTableData temperature;
    temperature.m_strLabelText =
            QStringLiteral("<font color=\"red\" size= \"5\"> %1</font>")
                    .arg(ZRPClientAIManager::temperatureToText(
                                 float(alarm.get_snapshot().get_temperature()), true)
                                 .toHtmlEscaped());
    row << temperature;
    const ParlexAlarmMessage &a = alarm.get_alarm();
    // The over-temperature processor is stored as the client holds user names.
    if (!appendStateCells(row, a, QString::fromStdString(ZRP_TransDecrypt(a.get_accepter()))))
        return;
    QString result = keyText("TK_RealTemperature") + QStringLiteral(": ") +
            ZRPClientAIManager::temperatureToText(float(alarm.get_real_temperature()), true) +
            QStringLiteral("\n\r") + keyText("TK_AlarmConfim") + QStringLiteral(": ");
    if (alarm.get_confirmation() == 1) {
        result += keyText("TK_MisInformation");
    } else {
        result += keyText("TK_OverTemperature") + QStringLiteral("\n\r") +
                keyText("TK_AlarmReason") + QStringLiteral(": ");
        if (const ParlexOverTemperatureReason *reason =
                    ZrpClient::instance()->getOverTempReasonById(alarm.get_reason_id())) {
            result += AppTranslationHelper::recordText(reason->get_reason_type_name());
        } else if (alarm.get_reason_id() >= 0) {
            qDebug() << "alarmReason is invalite" << alarm.get_reason_id();
            result += QString::number(alarm.get_reason_id());
        }
    }
    row << textCell(result);
}

void OverTemperatureAlarm::openEdit(const Alarm &alarm)
{
    if (!m_pQueueDlg) {
        m_pQueueDlg = new OverTemperatureProcessDialog(this);
        connect(m_pQueueDlg, &OverTemperatureProcessDialog::signalProcessFinished, this,
                &OverTemperatureAlarm::slotProcessFinished);
    }
    const ParlexCompareResultSnapFaceInfo &snap = alarm.get_snapshot();
    ParlexSnapTargetSource source;
    source.set_analysis_server_uid(alarm.get_face_analysis_server_uid());
    source.set_snap_detail_image_url(snap.get_snapshot_picture_name());
    source.set_second_picture_name(snap.get_second_picture_name());
    source.set_channel_uid(alarm.get_alarm().get_uid());
    source.set_capture_time(alarm.get_alarm().get_alarm_time());
    source.set_alarm_id(alarm.get_alarm().get_id());
    source.set_int_after_the_similarity(snap.get_int_after_the_similarity());
    source.set_temperature(snap.get_temperature());
    source.set_int_after_the_temperature(snap.get_int_after_the_temperature());
    source.set_one_byte_flag(snap.get_one_byte_flag());
    source.set_trailing_text(snap.get_trailing_text());
    qDebug() << "slotOperatorButtonClicked " << alarm.get_alarm().get_id() << "url"
             << QString::fromStdString(snap.get_snapshot_picture_name()) << "alarmtime"
             << QString::fromStdString(alarm.get_alarm().get_alarm_time());
    m_pQueueDlg->openDialog(source, false);
}

void OverTemperatureAlarm::processSelectedAlarms()
{
    const QList<int> ids = checkedAlarmIds();
    if (ids.isEmpty())
        return;
    QMap<int, ParlexQueryOverTemperatureAlarm> alarms;
    for (int id : ids)
        alarms.insert(id, storedAlarm(id));
    m_pProcessDlg->openDialog(alarms);
}

void OverTemperatureAlarm::slotProcessFinished()
{
    qDebug() << "slotProcessFinished ";
    // The page read again ends in the one message that the alarms were processed.
    reloadAfterProcessing(0, 50);
}

#include "moc_OverTemperatureAlarm.cpp"
