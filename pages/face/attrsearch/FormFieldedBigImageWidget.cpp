#include "pages/face/attrsearch/FormFieldedBigImageWidget.h"

#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/AttrSearchRules.h"
#include "pages/face/search/PictureBrowser.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

const QString FormFieldedBigImageWidget::kUnloadedPicture =
        QStringLiteral(":/images/default/ai/image_unload_face.png");

FormFieldedBigImageWidget::FormFieldedBigImageWidget(QWidget *parent)
    : KtDialog(parent)
{
    resize(1350, 715);
    auto *root = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(root, QString());
    labelLookBigPictrue = title.title;
    labelLookBigPictrue->setObjectName(QStringLiteral("labelLookBigPictrue"));
    pushButtonClose = title.close;
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    pushButtonClose->setFocusPolicy(Qt::NoFocus);
    auto *body = new QHBoxLayout;
    labelPixture = new QLabel(this);
    labelPixture->setObjectName(QStringLiteral("labelPixture"));
    labelPixture->setMinimumSize(320, 180);
    labelPixture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    widgetPersonSearch = new QWidget(this);
    widgetPersonSearch->setObjectName(QStringLiteral("widgetPersonSearch"));
    widgetPersonSearch->setMinimumWidth(200);
    widgetPersonSearch->setMaximumWidth(280);
    auto *side = new QVBoxLayout(widgetPersonSearch);
    labelPesronSearchTitle = new QLabel(widgetPersonSearch);
    labelPesronSearchTitle->setObjectName(QStringLiteral("labelPesronSearchTitle"));
    auto *scroll = new QScrollArea(widgetPersonSearch);
    scroll->setWidgetResizable(true);
    // Room for one related face whole (its thumbnail is 187 pixels high).
    scroll->setMinimumHeight(200);
    scroll->setMaximumHeight(250);
    widgetPersons = new QWidget;
    widgetPersons->setObjectName(QStringLiteral("widgetPersons"));
    scroll->setWidget(widgetPersons);
    side->addWidget(labelPesronSearchTitle);
    side->addWidget(scroll);
    for (const AttrSearchRules::DetailRow &row : AttrSearchRules::detailRows()) {
        auto *line = new QHBoxLayout;
        auto *caption = new QLabel(widgetPersonSearch);
        caption->setObjectName(QLatin1String(row.caption));
        auto *value = new QLabel(widgetPersonSearch);
        value->setObjectName(QLatin1String(row.value));
        // Channel names come from the platform: shown as they are.
        value->setTextFormat(Qt::PlainText);
        line->addWidget(caption);
        line->addWidget(value, 1);
        side->addLayout(line);
        m_valueRows.append(qMakePair(caption, value));
        if (qstrcmp(row.caption, "labelPersonId") == 0) {
            caption->hide();
            value->hide();
        }
    }
    side->addStretch(1);
    body->addWidget(labelPixture, 1);
    body->addWidget(widgetPersonSearch);
    root->addLayout(body, 1);
    labelPixture->installEventFilter(this);
    initForm();
}

void FormFieldedBigImageWidget::initForm()
{
    connect(pushButtonClose, &QPushButton::clicked, this,
            &FormFieldedBigImageWidget::on_pushButtonClose_clicked);
    retranslateTexts();
}

void FormFieldedBigImageWidget::retranslateTexts()
{
    labelLookBigPictrue->setText(AppLanguageTr::text(QStringLiteral("TK_LookBigPictrue")));
    labelPesronSearchTitle->setText(AppLanguageTr::text(QStringLiteral("TK_RelateFace")));
    for (int i = 0; i < m_valueRows.size(); ++i)
        m_valueRows.at(i).first->setText(
                AppLanguageTr::text(QLatin1String(AttrSearchRules::detailRows().at(i).key)));
}

QLabel *FormFieldedBigImageWidget::valueLabel(const QString &objectName) const
{
    for (const auto &row : m_valueRows)
        if (row.second->objectName() == objectName)
            return row.second;
    return nullptr;
}

void FormFieldedBigImageWidget::setShowMode(int mode)
{
    if (mode == 0) {
        if (!m_pThumbLayout) {
            m_pThumbLayout = new QVBoxLayout(widgetPersons);
            m_pThumbLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
            m_pThumbLayout->setSpacing(3);
            // The faces keep their size and the strip scrolls: the list is as high as its
            // faces, which the scroll area learns from the list's size.
            m_pThumbLayout->setSizeConstraint(QLayout::SetMinimumSize);
        }
        widgetPersonSearch->show();
        m_nShowMode = 0;
    } else if (mode == 1) {
        widgetPersonSearch->hide();
        m_nShowMode = 1;
    }
}

void FormFieldedBigImageWidget::clearThumbnails()
{
    for (auto it = m_thumbnails.cbegin(); it != m_thumbnails.cend(); ++it) {
        it.key()->setParent(nullptr);
        it.key()->deleteLater();
    }
    m_thumbnails.clear();
}

void FormFieldedBigImageWidget::showPicture(
        const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &result, int showMode, long handle)
{
    // Crops still on their way belong to the picture shown before.
    ++m_nGeneration;
    m_tasks.clear();
    m_result = result;
    const QString url = QString::fromStdString(result.str_big_pic_url);
    m_strBigPicPath = PictureCachePath::forServer(QString::fromStdString(result.str_iau_uid), url);
    clearThumbnails();
    m_strCurrentPath.clear();
    m_currentRect = QRect();
    setValueTexts();
    setShowMode(showMode);
    showInCenter();
    ParlexGetDetailImageInfoRequestMessage req;
    req.setRawImageURL(url.toStdString());
    ParlexGetDetailImageInfoResponseMessage resp;
    AttrSearchBackend &backend = AttrSearchBackend::current();
    if (!backend.detailImages(req, resp, handle)) {
        setTips(backend.errorText(), 2);
        update();
        return;
    }
    if (resp.detail_image_list.empty()) {
        addThumbnail(m_strBigPicPath, QRect());
        return;
    }
    const QString serverUid = QString::fromStdString(resp.server_uid);
    for (const DetailImageInfo &detail : resp.detail_image_list) {
        QRect r;
        if (AttrSearchRules::parseRect(QString::fromStdString(detail.get_rect()), r))
            startDownloadPic(detail, serverUid);
    }
    labelPixture->update();
}

void FormFieldedBigImageWidget::startDownloadPic(const DetailImageInfo &detail,
                                                 const QString &serverUid)
{
    const QString url = QString::fromStdString(detail.get_url());
    if (url.isEmpty()) {
        qDebug() << "FormFieldedBigImageWidget::startDownloadPic() url null";
        return;
    }
    const QString local = PictureCachePath::forServer(serverUid, url);
    if (local.isEmpty())
        return;
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const long handle = backend.handleOfServer(serverUid);
    if (handle <= 0) {
        qDebug() << "FormFieldedBigImageWidget::startDownloadPic() getIAUServerHandle Error";
        setTips(AppLanguageTr::text(QStringLiteral("TK_ConnectIAUFaile!")) + serverUid, 2);
        return;
    }
    const int id = backend.downloadOne(handle, local, url, this);
    if (id == FileTransThread::kRefused)
        return;
    m_tasks.insert(id, {m_nGeneration, local, QString::fromStdString(detail.get_rect())});
}

bool FormFieldedBigImageWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        processTransEvent(AttrSearchBackend::transferEvent(event));
        return true;
    }
    if (takeEscape(event))
        return true;
    return QWidget::event(event);
}

void FormFieldedBigImageWidget::processTransEvent(const FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0)
        return;
    const bool failed = e->m_nProgress == -1;
    if (!failed && !e->m_bSuccess)
        return;
    const auto it = m_tasks.find(e->m_nTaskId);
    if (it == m_tasks.end())
        return;
    const CropTask task = it.value();
    m_tasks.erase(it);
    if (task.generation != m_nGeneration)
        return;
    QString path = task.path;
    if (failed) {
        path = kUnloadedPicture;
        qDebug() << " FormFieldedBigImageWidget::processTransEvent() download fail" << e->m_nTaskId;
    }
    QRect r;
    if (AttrSearchRules::parseRect(task.rect, r)) {
        addThumbnail(path, r);
        qDebug() << "FormFieldedBigImageWidget::processTransEvent url=" << m_strBigPicPath
                 << " rect=" << r;
    }
}

void FormFieldedBigImageWidget::addThumbnail(const QString &path, const QRect &rect)
{
    if (!m_pGroup) {
        m_pGroup = new QButtonGroup(this);
        m_pGroup->setExclusive(true);
    }
    auto *button = new QPushButton(widgetPersons);
    button->setIcon(QIcon(path));
    button->setIconSize(QSize(148, 185));
    button->setCheckable(true);
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:transparent;border:0px;} "
                                         "QPushButton:checked{border:1px solid rgb(255,0,0)}"));
    // Sized once the style sheets are applied: the buttons' common minimum height would
    // otherwise let the strip squeeze the faces.
    button->ensurePolished();
    button->setFixedSize(150, 187);
    m_pGroup->addButton(button);
    if (m_pThumbLayout) {
        m_pThumbLayout->addWidget(button);
        m_thumbnails.insert(button, qMakePair(path, rect));
        if (m_thumbnails.size() == 1) {
            button->setChecked(true);
            m_strCurrentPath = path;
            m_currentRect = rect;
            labelPixture->update();
        }
        connect(button, &QPushButton::clicked, this, &FormFieldedBigImageWidget::slot_picClicked);
    }
    setValueTexts();
}

void FormFieldedBigImageWidget::setValueTexts()
{
    const QMap<QString, QString> texts = AttrSearchRules::detailTexts(
            m_result, ZrpClient::instance()->getChannelShowName(m_result.str_channel_uid));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (QLabel *label = valueLabel(it.key()))
            label->setText(it.value());
}

void FormFieldedBigImageWidget::slot_picClicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || !m_thumbnails.contains(button))
        return;
    m_strCurrentPath = m_thumbnails.value(button).first;
    m_currentRect = m_thumbnails.value(button).second;
    button->setChecked(true);
    labelPixture->update();
}

void FormFieldedBigImageWidget::on_pushButtonClose_clicked()
{
    for (const auto &row : qAsConst(m_valueRows))
        row.second->clear();
    ++m_nGeneration;
    m_tasks.clear();
    clearThumbnails();
    emit closeDialog();
    KtDialog::closeDialog();
}

bool FormFieldedBigImageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == labelPixture && event->type() == QEvent::Paint) {
        QPainter painter(labelPixture);
        QPixmap picture(m_strBigPicPath);
        if (!picture.isNull()) {
            // The picture in a 16:9 frame centred on the label, in its own proportions.
            const QRect frame = PictureBrowser::pictureArea(QSize(16, 9), labelPixture->size());
            const QRect area = PictureBrowser::pictureArea(picture.size(), frame.size())
                                       .translated(frame.topLeft());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(area, picture);
            if (!m_currentRect.isEmpty()) {
                painter.setPen(QPen(QColor(255, 0, 0), 3));
                painter.drawRect(
                        PictureBrowser::scaledRect(m_currentRect, picture.size(), frame.size())
                                .translated(frame.topLeft()));
            }
        }
        return true;
    }
    return KtDialog::eventFilter(watched, event);
}
