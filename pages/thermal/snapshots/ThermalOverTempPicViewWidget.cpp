#include "pages/thermal/snapshots/ThermalOverTempPicViewWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ZRPClientThermalSnapManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <algorithm>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ThermalOverTempPicViewWidget::ThermalOverTempPicViewWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ThermalOverTempPicViewWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPic = new QLabel(this);
    m_pWait = new WaitingState(this);
    m_pPic->setObjectName(QStringLiteral("labelPic"));
    layout->addWidget(m_pPic);
    initForm();
}

void ThermalOverTempPicViewWidget::initForm()
{
    hide();
    m_pPic->setStyleSheet(QStringLiteral("font:bold; font-size:18px; color:red"));
    m_pPic->setAlignment(Qt::AlignCenter);
}

bool ThermalOverTempPicViewWidget::compareSnapTime(const ST_MSGThermalSnapInfo &a,
                                                   const ST_MSGThermalSnapInfo &b)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    return QDateTime::fromString(QString::fromStdString(a.snapshot_time), format) <
            QDateTime::fromString(QString::fromStdString(b.snapshot_time), format);
}

std::string ThermalOverTempPicViewWidget::pictureOf(const ST_MSGThermalSnapInfo &snap)
{
    return snap.area_picture_url.empty() ? snap.picture_url : snap.area_picture_url;
}

void ThermalOverTempPicViewWidget::showText(const QString &text)
{
    m_bPicture = false;
    m_pPic->setPixmap(QPixmap());
    m_pPic->setText(text);
}

void ThermalOverTempPicViewWidget::loadAlarmPictures(ParlexGetThermalSnapRequestMessage request)
{
    m_pPic->clear();
    m_bPicture = false;
    m_nTaskId = -1; // a download of an earlier alarm is not wanted any more
    show();
    if (request.channel_uid_list.empty()) {
        m_pWait->cancel();
        return;
    }
    // The strip shows that it waits; an alarm chosen meanwhile takes over, and the answers of
    // this one are dropped.
    const WaitingState::Ticket ticket = m_pWait->begin();
    QPointer<ThermalOverTempPicViewWidget> self(this);
    const auto overtaken = [&] { return !self || !m_pWait->isCurrent(ticket); };
    ZRPClientThermalSnapManager *m = ZRPClientThermalSnapManager::instance();
    std::vector<ST_MSGThermalStrategyParamsInfo> strategies;
    const int code = m->queryThermalSnapInfo(request.channel_uid_list.front(), strategies);
    if (overtaken())
        return;
    if (code != 0) {
        m_pWait->finish(ticket);
        showText(m->getErrorString());
        return;
    }
    if (strategies.empty() || strategies.front().enable == 0) {
        m_pWait->finish(ticket);
        showText(AppLanguageTr::text(QStringLiteral("TK_NotConfigStrategy")));
        return;
    }
    request.page_number = 1;
    request.page_size = 20;
    ParlexGetThermalSnapResponseMessage response;
    const bool ok = m->queryThermalSnapInfo(request, response);
    if (overtaken())
        return;
    m_pWait->finish(ticket);
    if (!ok) {
        showText(m->getErrorString());
        return;
    }
    if (response.record_list.empty()) {
        showText(AppLanguageTr::text(QStringLiteral("TK_DataError")));
        return;
    }
    std::vector<ST_MSGThermalSnapInfo> records = response.record_list;
    std::stable_sort(records.begin(), records.end(), &compareSnapTime);
    m_snap = records.front();
    downloadPicture();
}

void ThermalOverTempPicViewWidget::downloadPicture()
{
    const QString url = QString::fromStdString(pictureOf(m_snap));
    if (url.isEmpty()) {
        showText(QStringLiteral("null picture"));
        return;
    }
    // The server's text names the local copy only inside the picture cache.
    const QString local = PictureCachePath::forPlatform(url);
    if (local.isEmpty()) {
        showText(QStringLiteral("null picture"));
        return;
    }
    m_snap.area_picture_url = local.toStdString();
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, url}}, 0, this, nullptr);
    m_nTaskId = FileTransThread::instance()->addTransTask(task);
    if (m_nTaskId == FileTransThread::kRefused) {
        // A full transfer queue: no completion will come, the download has failed.
        qWarning() << "ThermalOverTempPicViewWidget::downloadPicture transfer queue full";
        m_nTaskId = -1;
        showDownloaded(false);
    }
}

bool ThermalOverTempPicViewWidget::event(QEvent *event)
{
    if (event && int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            processTransEvent(trans);
            return true;
        }
    }
    return QWidget::event(event);
}

void ThermalOverTempPicViewWidget::processTransEvent(FileTransStateEvent *event)
{
    if (event->m_nTaskId != m_nTaskId || (!event->m_bSuccess && event->m_nProgress != -1))
        return;
    if (event->m_nProgress == -1)
        qDebug() << " ThermalOverTempPicViewWidget::processTransEvent() download fail"
                 << event->m_nTaskId;
    showDownloaded(event->m_nProgress != -1);
}

void ThermalOverTempPicViewWidget::showDownloaded(bool fetched)
{
    if (!fetched)
        m_snap.area_picture_url = ":/images/default/ai/image_unload_face.png";
    // The label's size is that of the laid-out window, also right after it was shown.
    layout()->activate();
    QPixmap pixmap;
    BaseHelper::tryLoadPixmap(pixmap, QString::fromStdString(m_snap.area_picture_url));
    m_pPic->setPixmap(
            pixmap.scaled(m_pPic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_bPicture = fetched;
}

#include "moc_ThermalOverTempPicViewWidget.cpp"
