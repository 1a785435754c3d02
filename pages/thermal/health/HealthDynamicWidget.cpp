/*
 * Loads one person's processed over-temperature events and shows each as a card once its picture
 * download has ended. loadDynamics clears the panel, waits for the diagnoses and starts a download
 * per record; the transfer events come back through event() and processTransEvent, which turn them
 * into cards. Pending downloads are kept by task id together with the generation number that every
 * clear raises. An event whose numbers do not match the current generation adds no card.
 */
#include "pages/thermal/health/HealthDynamicWidget.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthDynamicPic.h"
#include "pages/thermal/health/HealthForm.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

HealthDynamicWidget::HealthDynamicWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HealthDynamicWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 374);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(9, 18, 9, 9);
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    m_pTitle = HealthForm::label(this, "labelTitle");
    column->addWidget(m_pTitle);
    m_pLine = HealthForm::rule(this, "line");
    column->addWidget(m_pLine);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("listWidgetDynamic"));
    m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_pList, 1);
    outer->addLayout(column);
    m_pWait = new WaitingState(m_pList);
    initForm();
}

void HealthDynamicWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    m_pList->setStyleSheet(
            QStringLiteral("QListWidget::item:hover{background-color:rgb(34,34,34)} "
                           "QListWidget{background-color:transparent} "
                           "QListWidget::item:selected{background-color:rgb(39, 97, 162)}"));
    // The unique connection keeps a second initForm call from connecting the same slot twice.
    connect(m_pList, &QListWidget::itemClicked, this, &HealthDynamicWidget::itemClicked,
            Qt::UniqueConnection);
    retranslateTexts();
}

void HealthDynamicWidget::retranslateTexts()
{
    m_pTitle->setText(HealthArchiveText::tr("TK_Dynamic"));
}

HealthDynamicInfo HealthDynamicWidget::dynamicInfoOf(const ParlexOvertempDiagnosisInfo &record,
                                                     const QString &picturePath)
{
    HealthDynamicInfo info;
    info.bodyTemperature = float(record.get_body_temperature());
    // Reason 0 is shown as a common cold and any other value as influenza.
    info.illnessReason = HealthArchiveText::tr(record.get_illness_reason() == 0 ? "TK_CommonCold"
                                                                                : "TK_Influenza");
    info.handler = QString::fromStdString(ZRP_TransDecrypt(record.get_handler()));
    // Takes five characters from position 5: a time written yyyy-MM-dd HH:mm:ss gives MM-dd. A
    // text of five characters or fewer gives an empty date.
    info.date = QString::fromStdString(record.get_time()).mid(5, 5);
    info.picturePath = picturePath;
    return info;
}

void HealthDynamicWidget::removeCards()
{
    while (m_pList->count() > 0) {
        // deleteLater puts the card's destruction off until control is back in the event loop, so
        // a card whose own code is still running is not destroyed under it. The item itself
        // belongs to the caller once takeItem has returned it, hence the delete.
        if (QWidget *card = m_pList->itemWidget(m_pList->item(0)))
            card->deleteLater();
        delete m_pList->takeItem(0);
    }
}

void HealthDynamicWidget::clearDynamics()
{
    // Raising the generation makes downloads already queued count as old, and emptying m_downloads
    // makes their events find no entry. With the person id back at -1, a Retry for the person
    // shown before no longer loads.
    ++m_nGeneration;
    m_pWait->cancel();
    m_nPersonId = -1;
    m_records.clear();
    m_downloads.clear();
    removeCards();
}

void HealthDynamicWidget::loadDynamics(int personId)
{
    clearDynamics();
    ParlexGetOvertempDiagnosisRequestMessage request;
    request.page_number = 1;
    request.page_size = kMaxCards;
    request.person_id = personId;
    // Set after clearDynamics, which resets it to -1, and before the wait starts, because the
    // retry function compares its own person with it.
    m_nPersonId = personId;
    ParlexGetOvertempDiagnosisResponseMessage response;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    // The widget may be gone when run returns, so this pointer is tested before any member is used
    // again.
    QPointer<HealthDynamicWidget> self(this);
    const WaitingState::Outcome outcome = m_pWait->run(
            [&] { return manager->resultCode(manager->sendRequest(request, response)); },
            [this, personId] {
                if (personId == m_nPersonId)
                    loadDynamics(personId);
            });
    if (!self || outcome != WaitingState::Answered)
        return;
    m_records = response.diagnosis_list;
    // A copy: a download may log in to the analysis server first, which runs the event loop.
    const auto records = m_records;
    for (const ParlexOvertempDiagnosisInfo &record : records)
        startDownloadPic(record);
}

// Starts the picture download of one record. Without a picture URL the record is skipped, and
// without a server handle a tip is shown; neither adds a card. A refused path or a refused task
// adds a card with the failure picture at once. Otherwise the card waits for the transfer event.
void HealthDynamicWidget::startDownloadPic(const ParlexOvertempDiagnosisInfo &record)
{
    const QString url = QString::fromStdString(record.get_picture_url());
    if (url.isEmpty()) {
        qDebug() << "HealthDynamicWidget::startDownloadPic() url null";
        return;
    }
    const QString uid = QString::fromStdString(record.get_picture_server_uid());
    const long handle = ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    if (handle <= 0) {
        qWarning() << "HealthDynamicWidget::startDownloadPic() getIAUServerHandle Error";
        setTips(HealthArchiveText::tr("TK_ConnectIAUFaile!") + uid, 2);
        return;
    }
    // The server's texts name the local copy only inside the picture cache.
    const QString local = PictureCachePath::forServer(uid, url);
    if (local.isEmpty()) {
        qWarning() << "HealthDynamicWidget::startDownloadPic() refused path" << url;
        addDynamicItem(dynamicInfoOf(record, QLatin1String(HealthArchiveText::kFailedPicture)));
        return;
    }
    FileTransTask task;
    // The current generation travels with the task; processTransEvent compares the event's
    // m_nUserIndex with it.
    task.init(int(handle), {{local, url}}, 0, this, nullptr, m_nGeneration);
    const int id = FileTransThread::instance()->addTransTask(task);
    if (id == FileTransThread::kRefused) {
        addDynamicItem(dynamicInfoOf(record, QLatin1String(HealthArchiveText::kFailedPicture)));
        return;
    }
    // trackDownload reads the local path from the record's picture URL, so the copy gets the local
    // path there. Tracking comes after queueing because the task id is known only then.
    ParlexOvertempDiagnosisInfo copy = record;
    copy.set_picture_url(local.toStdString());
    trackDownload(id, copy);
}

// The record's picture URL must already hold the local file path, not the server's. A second call
// with the same task id replaces the first entry.
void HealthDynamicWidget::trackDownload(int taskId, const ParlexOvertempDiagnosisInfo &record)
{
    m_downloads.insert(taskId,
                       {record, QString::fromStdString(record.get_picture_url()), m_nGeneration});
}

bool HealthDynamicWidget::event(QEvent *event)
{
    if (!event)
        return true;
    // Transfer events end here and are reported as handled, whether or not they lead to a card.
    if (FileTransStateEvent *trans = HealthForm::transEventOf(event)) {
        processTransEvent(trans);
        return true;
    }
    return QWidget::event(event);
}

void HealthDynamicWidget::processTransEvent(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0)
        return;
    auto it = m_downloads.find(event->m_nTaskId);
    if (it == m_downloads.end())
        return; // a download of an earlier load
    // Both the stored number and the one in the event must equal the current generation; otherwise
    // the entry is dropped without a card.
    if (it->generation != m_nGeneration || event->m_nUserIndex != m_nGeneration) {
        m_downloads.erase(it);
        return;
    }
    // A progress of -1 means the download failed. The entry is copied before erase, which
    // invalidates the iterator, and the event still gets its card, with the failure picture.
    if (event->m_nProgress == -1) {
        const PendingDownload done = it.value();
        m_downloads.erase(it);
        qWarning() << " HealthDynamicWidget::processTransEvent() download fail" << event->m_nTaskId;
        addDynamicItem(
                dynamicInfoOf(done.record, QLatin1String(HealthArchiveText::kFailedPicture)));
        return;
    }
    // A progress report that is neither a failure nor a success leaves the entry in place, to wait
    // for a later event of the same task.
    if (!event->m_bSuccess)
        return;
    const PendingDownload done = it.value();
    m_downloads.erase(it);
    addDynamicItem(dynamicInfoOf(done.record, done.localPath));
}

void HealthDynamicWidget::addDynamicItem(const HealthDynamicInfo &info)
{
    // Makes room before inserting: with 50 cards the bottom one, the earliest added, goes, which
    // leaves 49 and then 50 again with the new card on top.
    while (m_pList->count() >= kMaxCards) {
        QListWidgetItem *last = m_pList->item(m_pList->count() - 1);
        if (QWidget *card = m_pList->itemWidget(last))
            card->deleteLater();
        delete m_pList->takeItem(m_pList->count() - 1);
    }
    auto *item = new QListWidgetItem();
    item->setSizeHint(QSize(m_pList->width() - 5, 150));
    // The item has to be in the list before setItemWidget can attach a card to it. The view then
    // owns the card.
    m_pList->insertItem(0, item);
    m_pList->setItemWidget(item, new HealthDynamicPic(info, this));
}

void HealthDynamicWidget::itemClicked(QListWidgetItem *item)
{
    m_pList->setCurrentItem(item);
}

void HealthDynamicWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Size hints are fixed numbers that do not follow the list, so each item gets the new width
    // here; the height stays 150.
    for (int i = 0; i < m_pList->count(); ++i)
        m_pList->item(i)->setSizeHint(QSize(m_pList->width(), 150));
}

#include "moc_HealthDynamicWidget.cpp"
