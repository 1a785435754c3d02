#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "pages/alarms/AlarmProcessing.h"
#include "pages/alarms/AlarmRules.h"

#include "media/alarm/AlarmDialogHooks.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/controls/CircleWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

// The pictures of an over-temperature or comparison alarm: fetched from its analysis server,
// shown with the texts at once and again as the transfer ends.

namespace {
constexpr int kQueueFileTransEvent = 1004;
} // namespace

bool OverTemperatureProcessDialog::startDownloadPic()
{
    qDebug() << "startDownloadPic ";
    const bool temperature = m_nDialogType == 0;
    const int alarmId = temperature ? m_objOverTemperature.get_alarm().get_id()
                                    : m_objCompare.get_alarm().get_id();
    const QString server =
            QString::fromStdString(temperature ? m_objOverTemperature.get_face_analysis_server_uid()
                                               : m_objCompare.get_face_analysis_server_uid());
    ParlexCompareResultSnapFaceInfo snap =
            temperature ? m_objOverTemperature.get_snapshot() : m_objCompare.get_snapshot();
    ParlexCompareResultPersonInfo person =
            temperature ? m_objOverTemperature.get_person() : m_objCompare.get_person();

    // Only pictures the alarm names are fetched: an alarm of an unregistered person has no
    // person picture, and asking for a nameless file would fail the whole transfer.
    QList<FileTransTask::FilePair> files;
    const QString snapRemote = QString::fromStdString(snap.get_snapshot_picture_name());
    const QString snapLocal = PictureCachePath::forServer(server, snapRemote);
    if (!snapLocal.isEmpty())
        files.append({snapLocal, snapRemote});
    snap.set_snapshot_picture_name(snapLocal.toStdString());
    const QString personRemote = QString::fromStdString(person.get_picture_name());
    const QString personLocal = person.get_person_id() > 0
            ? PictureCachePath::forServer(server, personRemote)
            : QString();
    if (!personLocal.isEmpty()) {
        files.append({personLocal, personRemote});
        person.set_picture_name(personLocal.toStdString());
    } else {
        person.set_picture_name(std::string());
        snap.set_similarity(0);
    }
    if (temperature) {
        m_objOverTemperature.set_snapshot(snap);
        m_objOverTemperature.set_person(person);
    } else {
        m_objCompare.set_snapshot(snap);
        m_objCompare.set_person(person);
    }
    // The page shows the texts at once; the pictures follow when they arrive.
    m_nTransferAlarmId = alarmId;
    m_nTransferTaskId = -1;
    setTemperatureCompareInfo();
    if (files.isEmpty())
        return true;

    const long handle = ZRPClientAIManager::instance()->getIAUServerHandle(server);
    if (handle <= 0) {
        setTips(AlarmProcessing::text("TK_ConnectIAUFaile!") + server, 3);
        return false;
    }
    FileTransTask task;
    task.init(int(handle), files, 0, this, nullptr, alarmId);
    const int taskId = FileTransThread::instance()->addTransTask(task);
    if (taskId == FileTransThread::kRefused)
        return false;
    m_nTransferTaskId = taskId;
    return true;
}

bool OverTemperatureProcessDialog::event(QEvent *event)
{
    if (int(event->type()) == kQueueFileTransEvent) {
        processTransEvent(event);
        return true;
    }
    // Keys are not the base's: Space and Return do not confirm here, but Escape closes the
    // dialog as every dialog does.
    if (takeEscape(event))
        return true;
    return QWidget::event(event);
}

void OverTemperatureProcessDialog::processTransEvent(QEvent *event)
{
    auto *trans = dynamic_cast<FileTransStateEvent *>(event);
    if (!trans)
        return;
    // Transfers of an alarm no longer on display are stale.
    if (trans->m_nTaskId != m_nTransferTaskId || trans->m_nUserIndex != m_nTransferAlarmId) {
        qDebug() << "OverTemperatureProcessDialog::processTransEvent stale task" << trans->m_nTaskId
                 << trans->m_nUserIndex;
        return;
    }
    if (trans->m_nProgress == -1) {
        // The pictures that did arrive are shown all the same.
        setTips(AlarmProcessing::text("TK_DownloadFailed"), 3);
        setTemperatureCompareInfo();
        return;
    }
    if (trans->m_nFileNumber < trans->m_nFileCount)
        return;
    m_nTransferTaskId = -1;
    setTemperatureCompareInfo();
}

void OverTemperatureProcessDialog::setTemperatureCompareInfo()
{
    qDebug() << "setTemperatureCompareInfo";
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ZrpClient *client = ZrpClient::instance();
    auto personLabels = [ai](const ParlexCompareResultPersonInfo &person, QString &second,
                             QString &third) {
        if (person.get_name().empty()) {
            second = AlarmProcessing::text("TK_unregistered");
            third.clear();
            return;
        }
        const ParlexPersonGroup group = ai->getPersonGroupById(person.get_person_group_id());
        const ParlexPersonGroup parent = ai->getPersonGroupById(group.get_parent_id());
        const QString g = AppTranslationHelper::recordText(group.get_group_name());
        const QString p = AppTranslationHelper::recordText(parent.get_group_name());
        second = (g == p || p.isEmpty()) ? g : p + QLatin1Char('/') + g;
        const int gender = person.get_gender();
        third = QString::fromStdString(person.get_name()) + QLatin1Char('/') +
                AlarmProcessing::text(gender == 1           ? "TK_Male"
                                              : gender == 2 ? "TK_female"
                                                            : "TK_Unknown");
    };
    const auto ringData = [](int value, const std::string &time) {
        CircleData data;
        data.value = value;
        data.text = QString::fromStdString(time).right(8);
        data.textColor = Qt::white;
        data.discColor = QColor(32, 33, 39);
        data.innerColor = QColor(32, 33, 39);
        data.spareColor = Qt::transparent;
        data.valueColor = Qt::cyan;
        return data;
    };
    QString second;
    QString third;
    if (m_nDialogType == 0) {
        const ParlexQueryOverTemperatureAlarm &r = m_objOverTemperature;
        const bool processed = r.get_alarm().get_alarm_status() == 2;
        if (processed) {
            m_pEditTemperature->setText(
                    ZRPClientAIManager::temperatureToText(float(r.get_real_temperature()), false));
            selectByData(m_pComboConfirm, r.get_confirmation());
            const int reason = m_pComboReason->findData(r.get_reason_id());
            if (reason >= 0)
                m_pComboReason->setCurrentIndex(reason);
            else
                on_comboBoxConfirm_activated(m_pComboConfirm->currentIndex());
            m_pTextNote->setPlainText(
                    AppTranslationHelper::recordText(r.get_alarm().get_alarm_note()));
            m_pButtonCancel->setText(AlarmProcessing::text("TK_Close"));
        } else {
            m_pEditTemperature->setText(ZRPClientAIManager::temperatureToText(
                    float(r.get_snapshot().get_temperature()), false));
            m_pComboConfirm->setCurrentIndex(1);
            m_pComboReason->setCurrentIndex(0);
            m_pButtonCancel->setText(AlarmProcessing::text("TK_Cancel"));
        }
        setProcessedMode(processed);
        const std::string uid = m_objSnapSource.get_channel_uid();
        AlarmDialogHooks::fillPictureTile(
                m_pSrc, QString::fromStdString(r.get_snapshot().get_snapshot_picture_name()),
                ai->getChannelGroupName(uid), client->getChannelShowName(uid));
        personLabels(r.get_person(), second, third);
        AlarmDialogHooks::fillPictureTile(
                m_pDst, QString::fromStdString(r.get_person().get_picture_name()), second, third);
        m_pLabelTemperature->setText(
                QStringLiteral("<html><head><style>font{color:%1;}</style></head><body><font>%2"
                               "</font></body></html>")
                        .arg(QStringLiteral("red"),
                             ZRPClientAIManager::temperatureToText(
                                     float(r.get_snapshot().get_temperature()), true)
                                     .toHtmlEscaped()));
        m_pCircle->setMode(CircleWidget::ModeComparison);
        m_pCircle->setData(ringData(AlarmRules::ringValue(r.get_snapshot().get_similarity(), true),
                                    r.get_alarm().get_alarm_time()));
    } else if (m_nDialogType == 1) {
        const ParlexQueryCompareAlarm &c = m_objCompare;
        const std::string uid = c.get_alarm().get_uid();
        AlarmDialogHooks::fillPictureTile(
                m_pSrc2, QString::fromStdString(c.get_snapshot().get_snapshot_picture_name()),
                ai->getChannelGroupName(uid), client->getChannelShowName(uid));
        personLabels(c.get_person(), second, third);
        AlarmDialogHooks::fillPictureTile(
                m_pDst2, QString::fromStdString(c.get_person().get_picture_name()), second, third);
        selectByData(m_pComboCompare, c.get_alarm().get_rank_code());
        m_pCircle2->setMode(CircleWidget::ModeComparison);
        m_pCircle2->setData(
                ringData(AlarmRules::ringValue(c.get_snapshot().get_similarity(), false),
                         c.get_alarm().get_alarm_time()));
    }
}
