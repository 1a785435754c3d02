#include "pages/face/search/PictureBrowser.h"

#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/library/EnterPerson.h"
#include "pages/face/library/FaceLibTr.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "serverlink/face/DetailImageRect.h"
#include "serverlink/transfer/FileTransTask.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PictureBrowser::PictureBrowser(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

void PictureBrowser::buildForm()
{
    setObjectName(QStringLiteral("PictureBrowser"));
    resize(1357, 715);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(1, 1, 1, 1);
    auto *title = new QHBoxLayout;
    title->setSpacing(3);
    title->setContentsMargins(10, 0, 0, 0);
    labelIcon = new QLabel(this);
    labelIcon->setObjectName(QStringLiteral("labelIcon"));
    labelIcon->setMinimumSize(16, 16);
    labelLookBigPictrue = new QLabel(this);
    labelLookBigPictrue->setObjectName(QStringLiteral("labelLookBigPictrue"));
    pushButtonClose = new QPushButton(this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    pushButtonClose->setFocusPolicy(Qt::NoFocus);
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    title->addWidget(labelIcon);
    title->addWidget(labelLookBigPictrue);
    title->addStretch(1);
    title->addWidget(pushButtonClose);
    root->addLayout(title);

    auto *body = new QHBoxLayout;
    labelPixture = new QLabel(this);
    labelPixture->setObjectName(QStringLiteral("labelPixture"));
    labelPixture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    labelPixture->setScaledContents(false);
    body->addWidget(labelPixture, 1);
    widgetPersonSearch = new QWidget(this);
    widgetPersonSearch->setObjectName(QStringLiteral("widgetPersonSearch"));
    widgetPersonSearch->setFixedWidth(200);
    auto *panel = new QVBoxLayout(widgetPersonSearch);
    labelPesronSearchTitle = new QLabel(widgetPersonSearch);
    labelPesronSearchTitle->setObjectName(QStringLiteral("labelPesronSearchTitle"));
    widgetPersons = new QWidget(widgetPersonSearch);
    widgetPersons->setObjectName(QStringLiteral("widgetPersons"));
    pushButtonSearchByImage = new QPushButton(widgetPersonSearch);
    pushButtonSearchByImage->setObjectName(QStringLiteral("pushButtonSearchByImage"));
    pushButtonAdd = new QPushButton(widgetPersonSearch);
    pushButtonAdd->setObjectName(QStringLiteral("pushButtonAdd"));
    panel->addWidget(labelPesronSearchTitle);
    panel->addWidget(widgetPersons, 1);
    for (QPushButton *b : {pushButtonSearchByImage, pushButtonAdd}) {
        b->setMinimumWidth(80);
        panel->addWidget(b);
    }
    body->addWidget(widgetPersonSearch);
    root->addLayout(body, 1);

    connect(pushButtonClose, &QPushButton::clicked, this,
            &PictureBrowser::on_pushButtonClose_clicked);
    connect(pushButtonSearchByImage, &QPushButton::clicked, this,
            &PictureBrowser::on_pushButtonSearchByImage_clicked);
    connect(pushButtonAdd, &QPushButton::clicked, this, &PictureBrowser::on_pushButtonAdd_clicked);
}

void PictureBrowser::initForm()
{
    labelPixture->installEventFilter(this);
    m_mapThumbnails.clear();
    BaseHelper::setWidgetStyle(pushButtonSearchByImage, 0);
    BaseHelper::setWidgetStyle(pushButtonAdd, 0);
    retranslateTexts();
}

void PictureBrowser::retranslateTexts()
{
    labelLookBigPictrue->setText(faceTr("TK_LookBigPictrue"));
    labelPesronSearchTitle->setText(faceTr("TK_RelateFace"));
    pushButtonSearchByImage->setText(faceTr("TK_SearchbyImage"));
    pushButtonAdd->setText(faceTr("TK_AddToLib"));
}

QRect PictureBrowser::pictureArea(const QSize &picture, const QSize &label)
{
    if (picture.isEmpty() || label.isEmpty())
        return QRect();
    const QSize shown = picture.scaled(label, Qt::KeepAspectRatio);
    return QRect(QPoint((label.width() - shown.width()) / 2, (label.height() - shown.height()) / 2),
                 shown);
}

QRect PictureBrowser::scaledRect(const QRect &face, const QSize &picture, const QSize &label)
{
    const QRect area = pictureArea(picture, label);
    if (area.isEmpty() || face.isEmpty())
        return QRect();
    const double sx = double(area.width()) / picture.width();
    const double sy = double(area.height()) / picture.height();
    return QRect(area.x() + int(face.x() * sx), area.y() + int(face.y() * sy),
                 int(face.width() * sx), int(face.height() * sy));
}

void PictureBrowser::setShowMode(int mode)
{
    if (mode == 1) {
        widgetPersonSearch->hide();
    } else if (mode == 0) {
        if (!m_pThumbnailLayout) {
            m_pThumbnailLayout = new QVBoxLayout(widgetPersons);
            m_pThumbnailLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
            m_pThumbnailLayout->setSpacing(3);
        }
        widgetPersonSearch->show();
    } else {
        // Only the picture: no faces to list, nothing to search by or enrol.
        widgetPersonSearch->hide();
    }
    m_nShowMode = mode;
}

void PictureBrowser::fitScreenOf(const QWidget *owner)
{
    const QScreen *shown =
            owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const int h = shown->geometry().height() - 150;
    resize(h * 16 / 9, h);
}

void PictureBrowser::showPicture(const QString &picturePath, const QString &rawImageUrl, int mode,
                                 int serverHandle)
{
    // The faces of an earlier picture go, with the downloads still owed to them.
    removeThumbnails();
    m_mapPending.clear();
    m_objSelection = ThumbnailInfo();
    m_strBigPicturePath = picturePath;
    setShowMode(mode);
    show();
    if (mode != 0 && mode != 1) {
        labelPixture->update();
        return;
    }
    AttrSearchBackend &backend = AttrSearchBackend::current();
    ParlexGetDetailImageInfoRequestMessage request;
    request.setRawImageURL(rawImageUrl.toStdString());
    ParlexGetDetailImageInfoResponseMessage response;
    if (request.raw_image_url.empty() || !backend.detailImages(request, response, serverHandle)) {
        setTips(backend.errorText(), 2);
        labelPixture->update();
        return;
    }
    m_vecDetailImages = response.detail_image_list;
    const QString serverUid = QString::fromStdString(response.server_uid);
    for (const DetailImageInfo &info : m_vecDetailImages) {
        QRect rect;
        if (!DetailImageRect::parse(QString::fromStdString(info.get_rect()), rect))
            continue;
        if (mode == 0)
            startDownloadPic(info, serverUid);
        else
            m_objSelection = ThumbnailInfo {picturePath, rect};
    }
    labelPixture->update();
}

void PictureBrowser::startDownloadPic(const DetailImageInfo &info, const QString &serverUid)
{
    const QString url = QString::fromStdString(info.get_url());
    if (url.isEmpty()) {
        qDebug() << "PictureBrowser::startDownloadPic() url null";
        return;
    }
    const QString local = PictureCachePath::forServer(serverUid, url);
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const long handle = backend.handleOfServer(serverUid);
    if (handle <= 0) {
        qDebug() << "PictureBrowser::startDownloadPic() getIAUServerHandle Error";
        setTips(faceTr("TK_ConnectIAUFaile!") + serverUid, 2);
        return;
    }
    DetailImageInfo copy = info;
    if (local.isEmpty()) {
        // A name the picture cache refuses is not fetched: the face shows the placeholder.
        copy.set_url(kUnloadedFace);
        QRect rect;
        DetailImageRect::parse(QString::fromStdString(copy.get_rect()), rect);
        addThumbnail(QString::fromLatin1(kUnloadedFace), rect);
        return;
    }
    copy.set_url(local.toStdString());
    const int taskId = backend.downloadOne(handle, local, url, this);
    if (taskId == -99999) {
        copy.set_url(kUnloadedFace);
        QRect rect;
        DetailImageRect::parse(QString::fromStdString(copy.get_rect()), rect);
        addThumbnail(QString::fromLatin1(kUnloadedFace), rect);
        return;
    }
    m_mapPending[taskId] = copy;
}

bool PictureBrowser::event(QEvent *event)
{
    if (!event)
        return true;
    if (const FileTransStateEvent *e = AttrSearchBackend::transferEvent(event)) {
        processTransEvent(e);
        return true;
    }
    if (event->type() == QEvent::Type(kFileTransStateEventType))
        return true;
    if (takeEscape(event))
        return true;
    return QWidget::event(event);
}

void PictureBrowser::processTransEvent(const FileTransStateEvent *e)
{
    const auto it = m_mapPending.find(e->m_nTaskId);
    // Downloads of an earlier picture are no longer owed anything.
    if (it == m_mapPending.end() || e->m_nTransType != 0)
        return;
    const bool failed = e->hasFailed();
    const bool done = e->hasSucceeded();
    if (!failed && !done)
        return;
    DetailImageInfo info = it->second;
    m_mapPending.erase(it);
    if (failed) {
        qDebug() << " PictureBrowser::processTransEvent() download fail" << e->m_nTaskId;
        info.set_url(kUnloadedFace);
    }
    QRect rect;
    if (!DetailImageRect::parse(QString::fromStdString(info.get_rect()), rect))
        return;
    addThumbnail(QString::fromStdString(info.get_url()), rect);
    qDebug() << "PictureBrowser::processTransEvent url=" << m_strBigPicturePath << " rect=" << rect;
}

void PictureBrowser::addThumbnail(const QString &path, const QRect &rect)
{
    auto *button = new QPushButton(widgetPersons);
    button->setFixedSize(150, 187);
    button->setIcon(QIcon(path));
    button->setIconSize(QSize(148, 185));
    if (!m_pThumbnailGroup) {
        m_pThumbnailGroup = new QButtonGroup(this);
        m_pThumbnailGroup->setExclusive(true);
    }
    button->setCheckable(true);
    m_pThumbnailGroup->addButton(button);
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:transparent;border:0px;} "
                                         "QPushButton:checked{border:1px solid rgb(255,0,0)}"));
    if (m_pThumbnailLayout) {
        m_pThumbnailLayout->addWidget(button);
        m_mapThumbnails.insert(button, ThumbnailInfo {path, rect});
        if (m_pThumbnailGroup->buttons().size() == 1) {
            button->setChecked(true);
            m_objSelection = m_mapThumbnails.value(button);
            labelPixture->update();
        }
    }
    connect(button, &QPushButton::clicked, this, &PictureBrowser::slot_picClicked);
}

void PictureBrowser::removeThumbnails()
{
    const QList<QPushButton *> buttons = m_mapThumbnails.keys();
    m_mapThumbnails.clear();
    for (QPushButton *b : buttons) {
        if (m_pThumbnailGroup)
            m_pThumbnailGroup->removeButton(b);
        b->hide();
        b->setParent(nullptr);
        b->deleteLater();
    }
}

void PictureBrowser::slot_picClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || !m_mapThumbnails.contains(button))
        return;
    m_objSelection = m_mapThumbnails.value(button);
    labelPixture->update();
}

bool PictureBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == labelPixture) {
        switch (event->type()) {
        case QEvent::Paint:
            paintPicture();
            break;
        case QEvent::Resize: {
            // The picture keeps 16:9; the dialog grows by its width but stays on the screen
            // (a lower picture then, with the room below it left free).
            int h = labelPixture->height();
            const int extra = width() - labelPixture->width();
            const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
            if (shown && h * 16 / 9 + extra > shown->availableGeometry().width())
                h = qMax(90, (shown->availableGeometry().width() - extra) * 9 / 16);
            labelPixture->setFixedSize(h * 16 / 9, h);
            setFixedWidth(h * 16 / 9 + extra);
            break;
        }
        case QEvent::Show:
            showInCenter();
            break;
        default:
            break;
        }
    }
    return KtDialog::eventFilter(watched, event);
}

void PictureBrowser::paintPicture()
{
    QPainter painter(labelPixture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage image;
    if (!BaseHelper::tryLoadImage(image, m_strBigPicturePath))
        return;
    // A portrait picture is shown upright and whole, not stretched to the frame.
    painter.drawImage(pictureArea(image.size(), labelPixture->size()), image);
    const QRect r = scaledRect(m_objSelection.rect, image.size(), labelPixture->size());
    if (r.isEmpty())
        return;
    painter.setPen(QPen(QColor(255, 0, 0), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

void PictureBrowser::on_pushButtonClose_clicked()
{
    if (m_pThumbnailLayout)
        removeThumbnails();
    m_mapPending.clear();
    emit closeDialog();
    KtDialog::closeDialog();
}

void PictureBrowser::doCancel()
{
    on_pushButtonClose_clicked();
}

void PictureBrowser::on_pushButtonSearchByImage_clicked()
{
    if (m_objSelection.path.isEmpty()) {
        setTips(faceTr("TK_NoSelectItem"), 2);
        return;
    }
    emit searchByImage(m_objSelection.path);
    on_pushButtonClose_clicked();
}

void PictureBrowser::on_pushButtonAdd_clicked()
{
    if (m_objSelection.path.isEmpty()) {
        setTips(faceTr("TK_NoSelectItem"), 2);
        return;
    }
    if (!m_pEnterPerson)
        m_pEnterPerson = new EnterPerson(this);
    m_pEnterPerson->disconnect(this);
    connect(m_pEnterPerson, &EnterPerson::signalAddPerson, this,
            &PictureBrowser::enterPersonSuccess);
    m_pEnterPerson->setPersonPicture(m_objSelection.path);
    m_pEnterPerson->setPersonId(-1, QString());
}

void PictureBrowser::enterPersonSuccess()
{
    setTips(faceTr("TK_AddSuccess"), 1);
}
