#include "pages/face/search/FaceSearchDetailPanel.h"

#include "pages/face/library/FaceLibTr.h"
#include "pages/face/search/PictureBrowser.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

FaceSearchDetailPanel::FaceSearchDetailPanel(QWidget *parent)
    : BaseWidget(parent)
    , m_queue([](const FileTransTask &task) {
        return FileTransThread::instance()->addTransTask(task);
    })
    , m_handleOf([](const QString &uid) {
        return ZRPClientAIManager::instance()->getIAUServerHandle(uid);
    })
{
    setObjectName(QStringLiteral("widget_detail"));
    buildForm();
    m_objDetailPerson.set_id(-99999);
    m_objDetailPerson.set_person_group_id(-99999);
    retranslateTexts();
}

void FaceSearchDetailPanel::buildForm()
{
    setFixedWidth(288);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    detailslabel = new QLabel(this);
    detailslabel->setObjectName(QStringLiteral("detailslabel"));
    QFont bold = detailslabel->font();
    bold.setBold(true);
    detailslabel->setFont(bold);
    column->addWidget(detailslabel);
    auto *picWidget = new QWidget(this);
    picWidget->setObjectName(QStringLiteral("picWidget"));
    picWidget->setFixedHeight(230);
    auto *picBox = new QVBoxLayout(picWidget);
    picBox->setContentsMargins(0, 0, 0, 0);
    BigPiclabel = new QLabel(picWidget);
    BigPiclabel->setObjectName(QStringLiteral("BigPiclabel"));
    BigPiclabel->setStyleSheet(QStringLiteral("border: 1px solid #393E42;border-radius: 0px;"));
    BigPiclabel->setAlignment(Qt::AlignCenter);
    picBox->addWidget(BigPiclabel);
    column->addWidget(picWidget);
    m_picBrowserBtn = new QPushButton(BigPiclabel);
    m_picBrowserBtn->setObjectName(QStringLiteral("m_picBrowserBtn"));
    m_picBrowserBtn->setFixedSize(22, 22);
    m_picBrowserBtn->setStyleSheet(
            QStringLiteral("QPushButton{border:0px;background-color: transparent;"
                           "image:url(:/images/default/common/viewer.png);}"
                           "QPushButton:hover{image:url(:/images/default/common/viewer_hover.png);}"
                           "QPushButton:pressed{"
                           "image:url(:/images/default/common/viewer_pressed.png);}"));
    m_picBrowserBtn->hide();
    connect(m_picBrowserBtn, &QPushButton::clicked, this,
            &FaceSearchDetailPanel::slot_showBigPicBrowser);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setStyleSheet(QStringLiteral("border:0px;"));
    auto *rows = new QWidget(scrollArea);
    auto *grid = new QGridLayout(rows);
    auto row = [&](QLabel *&caption, QLabel *&value, const char *name, int at) {
        caption = new QLabel(rows);
        caption->setObjectName(QLatin1String(name));
        caption->setMinimumHeight(15);
        value = new QLabel(rows);
        value->setObjectName(QLatin1String(name) + QStringLiteral("Value"));
        value->setWordWrap(true);
        // Values are names from the platform: shown as they are.
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(caption, at, 0);
        grid->addWidget(value, at, 1);
    };
    row(labelPicTime, labelPicTimeValue, "labelPicTime", 0);
    row(labelDevInfo, labelDevInfoValue, "labelDevInfo", 1);
    row(labelGroup, labelGroupValue, "labelGroup", 2);
    row(labelName, labelNameValue, "labelName", 3);
    row(labelGender, labelGenderValue, "labelGender", 4);
    row(labelPersonType, labelPersonTypeValue, "labelPersonType", 5);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    scrollArea->setWidget(rows);
    column->addWidget(scrollArea, 1);

    auto *buttons = new QHBoxLayout();
    imageSearchPushButton = new QPushButton(this);
    imageSearchPushButton->setObjectName(QStringLiteral("imageSearchPushButton"));
    addtoLibPushButton = new QPushButton(this);
    addtoLibPushButton->setObjectName(QStringLiteral("addtoLibPushButton"));
    for (QPushButton *b : {imageSearchPushButton, addtoLibPushButton}) {
        b->setFixedHeight(28);
        b->setFocusPolicy(Qt::NoFocus);
        BaseHelper::setWidgetStyle(b, 0);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    auto *videoBoxWidget = new QWidget(this);
    videoBoxWidget->setObjectName(QStringLiteral("videoBoxWidget"));
    videoBoxWidget->setMaximumHeight(240);
    auto *videoBox = new QVBoxLayout(videoBoxWidget);
    videoBox->setContentsMargins(0, 0, 0, 0);
    videoLabel = new QLabel(videoBoxWidget);
    videoLabel->setObjectName(QStringLiteral("videoLabel"));
    videoWidget = new QWidget(videoBoxWidget);
    videoWidget->setObjectName(QStringLiteral("videoWidget"));
    videoWidget->setMinimumHeight(210);
    videoBox->addWidget(videoLabel);
    videoBox->addWidget(videoWidget);
    column->addWidget(videoBoxWidget);
    BaseHelper::setWidgetStyle(detailslabel, 6);
    BaseHelper::setWidgetStyle(videoLabel, 6);

    m_pVideoWidget = new FormAlarmVideoWidget(this);
    m_pVideoWidget->setShowMode(0);
    m_pVideoWidget->setControlLayout(1);
    m_pVideoWidget->setStopped(true);
    m_pVideoWidget->setContentsMargins(0, 0, 0, 0);
    auto *videoLayout = new QHBoxLayout(videoWidget);
    videoLayout->setContentsMargins(0, 0, 0, 0);
    videoLayout->addWidget(m_pVideoWidget);

    connect(imageSearchPushButton, &QPushButton::clicked, this,
            &FaceSearchDetailPanel::on_imageSearchPushButton_clicked);
    connect(addtoLibPushButton, &QPushButton::clicked, this,
            &FaceSearchDetailPanel::on_addtoLibPushButton_clicked);
    setPersonInfoVisible(false);
}

void FaceSearchDetailPanel::retranslateTexts()
{
    detailslabel->setText(faceTr("TK_DetailInfo"));
    labelPicTime->setText(faceTr("TK_SnapTime"));
    labelDevInfo->setText(faceTr("TK_Device"));
    labelGroup->setText(faceTr("TK_FaceLib"));
    labelName->setText(faceTr("TK_Name"));
    labelGender->setText(faceTr("TK_Gender"));
    labelPersonType->setText(faceTr("TK_TypeCode"));
    imageSearchPushButton->setText(faceTr("TK_SearchbyImage"));
    addtoLibPushButton->setText(faceTr(m_bPersonMatched ? "TK_UpdateFacePic" : "TK_AddToLib"));
    videoLabel->setText(faceTr("TK_video"));
}

void FaceSearchDetailPanel::setLibraryRowVisible(bool visible)
{
    labelGroup->setVisible(visible);
    labelGroupValue->setVisible(visible);
}

void FaceSearchDetailPanel::setPersonInfoVisible(bool visible)
{
    for (QLabel *l : {labelName, labelNameValue, labelGender, labelGenderValue, labelPersonType,
                      labelPersonTypeValue})
        l->setVisible(visible);
}

void FaceSearchDetailPanel::clearDetail()
{
    m_bHasDetail = false;
    m_nPendingTask = -1;
    m_strFacePicture.clear();
    m_strRawPicPath.clear();
    m_strRawPicUrl.clear();
    m_strDetailChannelUid.clear();
    m_strDetailServerUid.clear();
    BigPiclabel->clear();
    labelPicTimeValue->clear();
    labelDevInfoValue->clear();
    labelGroupValue->clear();
    // Nor does the person of the record shown before stay.
    labelNameValue->clear();
    labelGenderValue->clear();
    labelPersonTypeValue->clear();
    m_bPersonMatched = false;
    setPersonInfoVisible(false);
    addtoLibPushButton->setText(faceTr("TK_AddToLib"));
    m_objDetailPerson = ParlexPerson();
    m_objDetailPerson.set_id(-99999);
    m_objDetailPerson.set_person_group_id(-99999);
    stopClip();
}

void FaceSearchDetailPanel::stopClip()
{
    // The clip player is kept from stopping its players at a reset, since the clip of the
    // next click takes their window; a clip that goes with its record stops them here.
    m_pVideoWidget->setStopped(false);
    m_pVideoWidget->resetPlayControls();
    m_pVideoWidget->setStopped(true);
}

void FaceSearchDetailPanel::downloadRawPic(const ParlexSearchSnapFaceInfo &record,
                                           const QString &facePicture)
{
    m_strFacePicture = facePicture;
    const QString url = QString::fromStdString(record.get_scene_picture_url());
    const QString uid = QString::fromStdString(record.get_server_uid());
    const long handle = m_handleOf(uid);
    if (handle <= 0) {
        qDebug() << "PlatformFaceSearchWidget::downloadRawPic connectIAUFailed!" << uid;
        emit tip(faceTr("TK_ConnectIAUFaile!"), 2);
        return;
    }
    if (url.startsWith(QLatin1String(":/"))) {
        // The placeholder of a result whose pictures did not come: nothing to fetch.
        m_nPendingTask = -1;
        slotShowPicLab(record);
        return;
    }
    const QString local = PictureCachePath::forServer(uid, url);
    if (local.isEmpty()) {
        // A name the picture cache refuses is not fetched: the detail shows without it.
        m_nPendingTask = -1;
        emit tip(faceTr("TK_DownloadFailed"), 2);
        slotShowPicLab(record);
        return;
    }
    FileTransTask task;
    task.init(int(handle), {qMakePair(local, url)}, 0, this, nullptr, kDetailTag);
    m_pendingRecord = record;
    m_nPendingTask = m_queue(task);
    if (m_nPendingTask == FileTransThread::kRefused) {
        // No picture will come: the detail shows without it.
        m_nPendingTask = -1;
        slotShowPicLab(record);
    }
}

bool FaceSearchDetailPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        const auto *e = dynamic_cast<const FileTransStateEvent *>(event);
        event->accept();
        // Only the download of the latest click fills the panel.
        if (!e || e->m_nTransType != 0 || e->m_nUserIndex != kDetailTag ||
            e->m_nTaskId != m_nPendingTask)
            return true;
        const bool failed = e->hasFailed();
        const bool done = e->m_nProgress >= 100 && e->m_nFileNumber >= e->m_nFileCount;
        if (failed || done) {
            m_nPendingTask = -1;
            slotShowPicLab(m_pendingRecord);
        }
        return true;
    }
    return BaseWidget::event(event);
}

void FaceSearchDetailPanel::slotShowPicLab(const ParlexSearchSnapFaceInfo &record)
{
    m_bHasDetail = true;
    const QString url = QString::fromStdString(record.get_scene_picture_url());
    const QString local = url.startsWith(QLatin1String(":/"))
            ? url
            : PictureCachePath::forServer(QString::fromStdString(record.get_server_uid()), url);
    QPixmap pixmap;
    if (BaseHelper::tryLoadPixmap(pixmap, local))
        BigPiclabel->setPixmap(pixmap.scaled(BigPiclabel->width(), 230, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    else
        BigPiclabel->clear();
    labelPicTimeValue->setText(QString::fromStdString(record.get_snapshot_time_text()));
    labelDevInfoValue->setText(ZrpClient::instance()->getChannelShowName(record.get_channel_uid()));
    const ParlexArchive &archive = record.get_matched_archive();
    QString library =
            ZRPClientAIManager::instance()->getPersonGroupFullName(archive.get_archive_group_id());
    if (archive.get_id() == -99999 || library.isEmpty())
        library = faceTr("TK_unregistered");
    labelGroupValue->setText(library);
    m_bPersonMatched = archive.get_id() != -99999;
    addtoLibPushButton->setText(faceTr(m_bPersonMatched ? "TK_UpdateFacePic" : "TK_AddToLib"));
    setPersonInfoVisible(m_bPersonMatched);
    if (m_bPersonMatched) {
        labelNameValue->setText(QString::fromStdString(archive.get_name()));
        const int gender = archive.get_gender();
        labelGenderValue->setText(faceTr(gender == 1           ? "TK_Male"
                                                 : gender == 2 ? "TK_female"
                                                               : "TK_Unknown"));
        const ParlexPersonType *type =
                ZrpClient::instance()->getPersonTypeById(archive.get_archive_type_code());
        labelPersonTypeValue->setText(type ? AppTranslationHelper::recordText(type->get_type_name())
                                           : QString());
    }
    m_strRawPicPath = local;
    m_strRawPicUrl = url;
    m_strDetailChannelUid = QString::fromStdString(record.get_channel_uid());
    m_strDetailServerUid = QString::fromStdString(record.get_server_uid());
    m_pVideoWidget->resetPlayControls();
    m_pVideoWidget->openAlarmVideo(16, m_strDetailChannelUid,
                                   QString::fromStdString(record.get_snapshot_time_text()),
                                   labelDevInfoValue->text(), true);
    m_objDetailPerson.set_id(archive.get_id());
    m_objDetailPerson.set_person_group_id(archive.get_archive_group_id());
    m_objDetailPerson.set_name(archive.get_name());
}

QString FaceSearchDetailPanel::timeText() const
{
    return labelPicTimeValue->text();
}

QString FaceSearchDetailPanel::libraryText() const
{
    return labelGroupValue->text();
}

QString FaceSearchDetailPanel::addButtonText() const
{
    return addtoLibPushButton->text();
}

void FaceSearchDetailPanel::on_imageSearchPushButton_clicked()
{
    if (!m_bHasDetail || m_strFacePicture.isEmpty()) {
        emit tip(faceTr("TK_SelectFile"), 2);
        return;
    }
    emit searchByPic(m_strFacePicture);
}

void FaceSearchDetailPanel::on_addtoLibPushButton_clicked()
{
    if (!m_bHasDetail || m_strFacePicture.isEmpty()) {
        emit tip(faceTr("TK_NO_Picture"), 2);
        return;
    }
    if (m_bPersonMatched)
        emit updateFace(m_objDetailPerson, m_strFacePicture);
    else
        emit addToLibrary(m_strFacePicture);
}

void FaceSearchDetailPanel::doAfterWidgetShow()
{
    m_picBrowserBtn->show();
    m_picBrowserBtn->move(BigPiclabel->width() - 28, BigPiclabel->height() - 28);
}

void FaceSearchDetailPanel::resizeEvent(QResizeEvent *event)
{
    m_picBrowserBtn->move(BigPiclabel->width() - 28, BigPiclabel->height() - 28);
    BaseWidget::resizeEvent(event);
}

void FaceSearchDetailPanel::slot_showBigPicBrowser()
{
    if (!m_pPictureBrowser) {
        m_pPictureBrowser = new PictureBrowser(this);
        connect(m_pPictureBrowser, &PictureBrowser::searchByImage, this,
                &FaceSearchDetailPanel::searchByImage);
        m_pPictureBrowser->fitScreenOf(this);
    }
    QImage image;
    if (m_strRawPicPath.isEmpty() || !BaseHelper::tryLoadImage(image, m_strRawPicPath))
        return;
    // The analysis server that holds the result's pictures is asked for the faces in it.
    const long handle = m_strDetailServerUid.isEmpty() ? 0 : m_handleOf(m_strDetailServerUid);
    m_pPictureBrowser->showPicture(m_strRawPicPath, m_strRawPicUrl, 0, int(qMax(0L, handle)));
}

void FaceSearchDetailPanel::searchByImage(const QString &url)
{
    if (!m_bHasDetail) {
        emit tip(faceTr("TK_SelectFile"), 2);
        return;
    }
    emit searchByPic(url);
}
