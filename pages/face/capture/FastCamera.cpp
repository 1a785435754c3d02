#include "pages/face/capture/FastCamera.h"

#include "pages/face/capture/FastCameraDetailInfo.h"
#include "pages/face/capture/FastCameraVideoWidget.h"
#include "pages/face/library/FaceLibTr.h"

#include "app/style/BaseHelper.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/window/PlayCtrlParam.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "serverlink/ZrpClient.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const char *const kVidiconKeys[] = {"TK_VidiconA", "TK_VidiconB", "TK_VidiconC"};
const char *const kSlotNames[] = {"A", "B", "C"};

} // namespace

FastCamera::FastCamera(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

void FastCamera::buildForm()
{
    setObjectName(QStringLiteral("FastCamera"));
    resize(672, 635);
    auto *root = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(root, QStringLiteral(":/images/default/ai/camera_16.png"));
    labelTitle = title.title;
    pushButtonClose = title.close;
    pushButtonClose->setFocusPolicy(Qt::ClickFocus);
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));

    auto *body = new QHBoxLayout;
    body->setSpacing(15);
    auto *left = new QVBoxLayout;
    left->setSpacing(25);
    for (int s = 0; s < kSlots; ++s) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        m_pComboLabels[s] = new QLabel(this);
        m_pComboLabels[s]->setObjectName(QStringLiteral("labelVidicon%1").arg(kSlotNames[s]));
        m_pCombos[s] = new QComboBox(this);
        m_pCombos[s]->setObjectName(QStringLiteral("comboBoxVidicon%1").arg(kSlotNames[s]));
        box->addWidget(m_pComboLabels[s]);
        box->addWidget(m_pCombos[s]);
        left->addLayout(box);
    }
    pushButtonDetailed = new QPushButton(this);
    pushButtonDetailed->setObjectName(QStringLiteral("pushButtonDetailed"));
    left->addWidget(pushButtonDetailed, 0, Qt::AlignLeft);
    left->addStretch(1);
    body->addLayout(left, 4);

    auto *right = new QVBoxLayout;
    auto *selectedRow = new QHBoxLayout;
    labelRVC = new QLabel(this);
    labelRVC->setObjectName(QStringLiteral("labelRVC"));
    comboBoxVidiconSelected = new QComboBox(this);
    comboBoxVidiconSelected->setObjectName(QStringLiteral("comboBoxVidiconSelected"));
    comboBoxVidiconSelected->setFixedWidth(230);
    selectedRow->addStretch(1);
    selectedRow->addWidget(labelRVC);
    selectedRow->addWidget(comboBoxVidiconSelected);
    right->addLayout(selectedRow);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setMinimumSize(402, 302);
    stackedWidget->setLineWidth(0);
    for (int s = 0; s < kSlots; ++s) {
        auto *page = new QWidget(stackedWidget);
        page->setObjectName(QStringLiteral("page%1").arg(kSlotNames[s]));
        auto *pageBox = new QVBoxLayout(page);
        pageBox->setContentsMargins(0, 0, 0, 0);
        pageBox->setSpacing(0);
        m_pPlayAreas[s] = new QWidget(page);
        m_pPlayAreas[s]->setObjectName(QStringLiteral("widgetRealPlay%1").arg(kSlotNames[s]));
        pageBox->addWidget(m_pPlayAreas[s]);
        stackedWidget->addWidget(page);
    }
    stackedWidget->setCurrentIndex(0);
    right->addWidget(stackedWidget, 3);
    pushButtonFastCamera = new QPushButton(this);
    pushButtonFastCamera->setObjectName(QStringLiteral("pushButtonFastCamera"));
    right->addWidget(pushButtonFastCamera, 0, Qt::AlignRight);
    auto *preview = new QVBoxLayout;
    labelPreview = new QLabel(this);
    labelPreview->setObjectName(QStringLiteral("labelPreview"));
    preview->addWidget(labelPreview, 1);
    auto *thumbs = new QHBoxLayout;
    thumbs->setSpacing(20);
    thumbs->setContentsMargins(0, 0, 30, 0);
    for (int s = 0; s < kSlots; ++s) {
        m_pThumbnails[s] = new QLabel(this);
        m_pThumbnails[s]->setObjectName(QStringLiteral("labelSnapPic%1").arg(kSlotNames[s]));
        m_pThumbnails[s]->setMinimumSize(110, 144);
        thumbs->addWidget(m_pThumbnails[s]);
    }
    preview->addLayout(thumbs, 10);
    right->addLayout(preview, 2);
    body->addLayout(right, 5);
    root->addLayout(body, 1);

    line = FastCameraDetailInfo::separatorLine(this);
    root->addWidget(line);
    auto *buttons = new QHBoxLayout;
    savePushButton = new QPushButton(this);
    savePushButton->setObjectName(QStringLiteral("savePushButton"));
    cancelPushButton = new QPushButton(this);
    cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    buttons->addStretch(1);
    for (QPushButton *b : {savePushButton, cancelPushButton}) {
        b->setMinimumSize(80, 28);
        b->setMaximumWidth(100);
        b->setFocusPolicy(Qt::ClickFocus);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(pushButtonClose, &QPushButton::clicked, this, &FastCamera::on_pushButtonClose_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &FastCamera::on_cancelPushButton_clicked);
    connect(savePushButton, &QPushButton::clicked, this, &FastCamera::on_savePushButton_clicked);
    connect(pushButtonDetailed, &QPushButton::clicked, this,
            &FastCamera::on_pushButtonDetailed_clicked);
    connect(pushButtonFastCamera, &QPushButton::clicked, this,
            &FastCamera::on_pushButtonFastCamera_clicked);
    connect(comboBoxVidiconSelected, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FastCamera::on_comboBoxVidiconSelected_currentIndexChanged);
}

void FastCamera::initForm()
{
    setWidgetStyles();
    retranslateTexts();
    loadCameras();
    createVideoWindows();
    comboBoxVidiconSelected->setMinimumWidth(230);
}

void FastCamera::setWidgetStyles()
{
    BaseHelper::setWidgetStyle(labelTitle, 5);
    for (QPushButton *b : {pushButtonClose, pushButtonDetailed, pushButtonFastCamera,
                           savePushButton, cancelPushButton})
        BaseHelper::setWidgetStyle(b, 0);
    BaseHelper::setWidgetStyle(line, 12);
}

void FastCamera::retranslateTexts()
{
    labelTitle->setText(faceTr("TK_FastCamera"));
    for (int s = 0; s < kSlots; ++s)
        m_pComboLabels[s]->setText(faceTr(kVidiconKeys[s]));
    pushButtonDetailed->setText(faceTr("TK_DetailedDescription"));
    labelRVC->setText(faceTr("TK_PlayReal"));
    pushButtonFastCamera->setText(faceTr("TK_FastCamera"));
    labelPreview->setText(faceTr("TK_Preview"));
    savePushButton->setText(faceTr("TK_Save"));
    cancelPushButton->setText(faceTr("TK_Cancel"));
}

void FastCamera::loadCameras()
{
    for (QComboBox *c : m_pCombos)
        c->clear();
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexChannel> channels;
    for (const ParlexDevice &device : client->getDevices()) {
        if (device.get_device_type_id() == 21)
            continue;
        std::vector<ParlexChannel> own;
        client->getChannelsOfDevice(device.get_id(), own);
        channels.insert(channels.end(), own.begin(), own.end());
    }
    if (channels.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(faceTr("TK_NoDevicesToSet"), this,
                                                KtMessageBoxFlowDownWidget::MessageType(2));
        return;
    }
    const QIcon icon(QStringLiteral(":/images/default/liveview/ip_camera.png"));
    for (QComboBox *combo : m_pCombos) {
        combo->addItem(faceTr("TK_NoSelect"), QStringLiteral("-99999"));
        for (const ParlexChannel &c : channels) {
            const int state = c.get_channel_state();
            if (state != 1 && state != 5 && state != 6)
                continue;
            QString name = QString::fromStdString(c.get_channel_name());
            const int type = c.get_channel_type_id();
            if (type == 2 || type == 5)
                if (const ParlexDevice *d = client->getDevicesById(c.get_device_id()))
                    name = QString::fromStdString(d->get_device_name()) + QLatin1Char('[') + name +
                            QLatin1Char(']');
            combo->addItem(icon, name, QVariant::fromValue(c));
        }
        combo->setCurrentIndex(0);
    }
    if (m_bCombosConnected)
        return;
    m_bCombosConnected = true;
    connect(m_pCombos[0], qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FastCamera::slot_comboBoxVidiconA_currentIndexChanged);
    connect(m_pCombos[1], qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FastCamera::slot_comboBoxVidiconB_currentIndexChanged);
    connect(m_pCombos[2], qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FastCamera::slot_comboBoxVidiconC_currentIndexChanged);
}

void FastCamera::createVideoWindows()
{
    FastCameraVideoWidget **players[kSlots] = {&m_videoPlayerA, &m_videoPlayerB, &m_videoPlayerC};
    for (int s = 0; s < kSlots; ++s) {
        if (!m_pFactory[s]) {
            m_pFactory[s] = new VideoSubWinFactory(m_pPlayAreas[s]);
            m_pFactory[s]->createSubWins(FastCameraVideoWidget::WindowType, 1, 1);
            m_pFactory[s]->slot_selectWindow(1);
        }
        // The window fills its play area, which reports its size changes here.
        m_pPlayAreas[s]->installEventFilter(this);
        placeWindow(s);
        *players[s] = qobject_cast<FastCameraVideoWidget *>(m_pFactory[s]->getSubWin(1));
        if (*players[s])
            connect(*players[s], &FastCameraVideoWidget::oneKeyscreenShotsSuccess, this,
                    &FastCamera::slot_oneKeyscreenShotsSuccess, Qt::UniqueConnection);
    }
    drawRedRect();
}

void FastCamera::placeWindow(int slot)
{
    if (!m_pFactory[slot])
        return;
    const QMap<int, QRect> rects {{1, QRect(QPoint(0, 0), m_pPlayAreas[slot]->size())}};
    m_pFactory[slot]->setSubWinGeometries(rects);
    m_pFactory[slot]->resizePlayers(rects);
}

bool FastCamera::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        for (int s = 0; s < kSlots; ++s)
            if (watched == m_pPlayAreas[s])
                placeWindow(s);
    return KtDialog::eventFilter(watched, event);
}

void FastCamera::drawRedRect()
{
    const QRect lines[] = {QRect(340, 83, 225, 1), QRect(340, 381, 225, 1), QRect(340, 83, 1, 298),
                           QRect(565, 83, 1, 298)};
    for (int i = 0; i < 4; ++i) {
        auto *frame = new QFrame(this);
        frame->setFrameShape(i < 2 ? QFrame::HLine : QFrame::VLine);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setStyleSheet(QStringLiteral("border: 1px solid #ff0000; background: transparent;"));
        frame->setGeometry(lines[i]);
        frame->raise();
    }
}

FastCameraVideoWidget *FastCamera::videoWindow(int slot) const
{
    return slot == 0 ? m_videoPlayerA : slot == 1 ? m_videoPlayerB : m_videoPlayerC;
}

void FastCamera::playSlot(int slot)
{
    if (!m_mapCameras.contains(slot) || !m_pFactory[slot])
        return;
    // The slot's one window plays the chosen camera's live sub-stream.
    m_pFactory[slot]->slot_playWndVideo(1, m_mapCameras.value(slot).get_id(), 32, QString(),
                                        QString(), QString(), 2);
}

void FastCamera::stopSlot(int slot)
{
    if (!m_mapCameras.contains(slot) || !m_pFactory[slot])
        return;
    m_pFactory[slot]->slot_stopChannelId({m_mapCameras.value(slot).get_id()});
}

void FastCamera::clearSnapshots()
{
    for (int s = 0; s < kSlots; ++s) {
        m_pThumbnails[s]->clear();
        m_strPicPath[s].clear();
        // Snapshots of an earlier opening are not handed on.
        if (FastCameraVideoWidget *w = videoWindow(s))
            w->clearSnapshotPath();
    }
}

void FastCamera::startCameras()
{
    clearSnapshots();
    for (int s = 0; s < kSlots; ++s)
        playSlot(s);
    showInCenter();
}

void FastCamera::doAfterWidgetShow()
{
    clearSnapshots();
}

void FastCamera::slot_comboBoxVidiconA_currentIndexChanged(int index)
{
    cameraChanged(0, index);
}

void FastCamera::slot_comboBoxVidiconB_currentIndexChanged(int index)
{
    cameraChanged(1, index);
}

void FastCamera::slot_comboBoxVidiconC_currentIndexChanged(int index)
{
    cameraChanged(2, index);
}

void FastCamera::cameraChanged(int slot, int index)
{
    m_pThumbnails[slot]->clear();
    m_strPicPath[slot].clear();
    if (FastCameraVideoWidget *w = videoWindow(slot))
        w->clearSnapshotPath();
    if (m_mapCameras.contains(slot)) {
        stopSlot(slot);
        m_mapCameras.remove(slot);
    }
    auto setRowEnabled = [this](int row, bool enabled) {
        for (QComboBox *c : m_pCombos)
            if (auto *model = qobject_cast<QStandardItemModel *>(c->model()))
                if (QStandardItem *item = model->item(row))
                    item->setEnabled(enabled);
    };
    if (m_mapRows.contains(slot)) {
        setRowEnabled(m_mapRows.value(slot), true);
        m_mapRows.remove(slot);
    }
    if (index > 0) {
        m_mapCameras.insert(slot, m_pCombos[slot]->itemData(index).value<ParlexChannel>());
        m_mapRows.insert(slot, index);
        setRowEnabled(index, false);
        playSlot(slot);
    }
    refreshSelectedCameras();
}

void FastCamera::refreshSelectedCameras()
{
    const QSignalBlocker block(comboBoxVidiconSelected);
    comboBoxVidiconSelected->clear();
    const QIcon icon(QStringLiteral(":/images/default/liveview/ip_camera.png"));
    for (auto it = m_mapCameras.constBegin(); it != m_mapCameras.constEnd(); ++it)
        comboBoxVidiconSelected->addItem(
                icon, QString::fromStdString(it.value().get_channel_name()), it.key());
    if (comboBoxVidiconSelected->count() > 0) {
        comboBoxVidiconSelected->setCurrentIndex(comboBoxVidiconSelected->count() - 1);
        stackedWidget->setCurrentIndex(comboBoxVidiconSelected->currentData().toInt());
    }
}

void FastCamera::on_comboBoxVidiconSelected_currentIndexChanged(int index)
{
    if (index >= 0)
        stackedWidget->setCurrentIndex(comboBoxVidiconSelected->itemData(index).toInt());
}

void FastCamera::on_pushButtonFastCamera_clicked()
{
    ZrpClient *client = ZrpClient::instance();
    for (int s = 0; s < kSlots; ++s) {
        FastCameraVideoWidget *w = videoWindow(s);
        if (!w)
            continue;
        // This round's snapshot replaces whatever the window took before.
        w->clearSnapshotPath();
        if (const ParlexChannel *c = client->getChannelById(w->getChannelId()))
            qDebug() << QStringLiteral(
                                "FastCamera::on_pushButtonFastCamera_clicked->m_videoPlayer%1 "
                                "#channel_uid :")
                                .arg(kSlotNames[s])
                     << QString::fromStdString(c->get_channel_uid())
                     << "# channel_name:" << QString::fromStdString(c->get_channel_name());
        emit w->snapshoot();
    }
}

QRect FastCamera::portraitRect(const QSize &size)
{
    const int h = size.height();
    const int w = (h / 4) * 3;
    return QRect(size.width() / 2 - w / 2, 0, w, h);
}

bool FastCamera::cropInPlace(const QString &path, QImage *cut)
{
    QImage image;
    QImageReader reader(path);
    if (!reader.read(&image)) {
        if (cut)
            *cut = QImage();
        return false;
    }
    const QImage portrait = image.copy(portraitRect(image.size()));
    if (cut)
        *cut = portrait;
    if (portrait.size() == image.size() && portraitRect(image.size()).topLeft() == QPoint(0, 0))
        return true; // already cut
    QSaveFile out(path);
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    if (!out.open(QIODevice::WriteOnly) ||
        !portrait.save(&out, format.isEmpty() ? nullptr : format.constData()) || !out.commit())
        return false;
    return true;
}

void FastCamera::slot_oneKeyscreenShotsSuccess()
{
    for (QString &p : m_strPicPath)
        p.clear();
    for (int s = 0; s < kSlots; ++s) {
        FastCameraVideoWidget *w = videoWindow(s);
        if (!m_mapCameras.contains(s) || !w)
            continue;
        m_strPicPath[s] = w->getSnapshotPath();
        if (m_strPicPath[s].isEmpty())
            continue;
        QImage cut;
        if (!cropInPlace(m_strPicPath[s], &cut))
            qWarning() << "FastCamera: the cut snapshot was not written" << m_strPicPath[s];
        if (!cut.isNull())
            m_pThumbnails[s]->setPixmap(
                    QPixmap::fromImage(cut.scaledToWidth(kThumbnailWidth, Qt::FastTransformation)));
    }
}

void FastCamera::on_savePushButton_clicked()
{
    emit sigScreenShotFinish(m_strPicPath[0], m_strPicPath[1], m_strPicPath[2]);
    on_cancelPushButton_clicked();
}

void FastCamera::on_cancelPushButton_clicked()
{
    for (int s = 0; s < kSlots; ++s)
        stopSlot(s);
    closeDialog();
}

void FastCamera::on_pushButtonClose_clicked()
{
    on_cancelPushButton_clicked();
}

void FastCamera::on_pushButtonDetailed_clicked()
{
    auto *info = new FastCameraDetailInfo(this);
    info->show();
    info->move(pos());
}
