#include "media/livepage/LiveVideoPage.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/ui/FullScreenPart.h"
#include "media/facecards/PreviewSlideStrip.h"
#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormVideoPlayer.h"
#include "media/liveview/DeviceWidget.h"
#include "widgets/helpers/SpeechHelper.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSpacerItem>
#include <QStyle>
#include <QToolBox>

LiveVideoPage::LiveVideoPage(QWidget *parent)
    : BaseWidget(parent)
{
}

QVector<QPair<int, int>> LiveVideoPage::getWindowChannels()
{
    return m_pGrid->getWindowChannels();
}

int LiveVideoPage::getSplitMode()
{
    return m_pGrid->getSplitMode();
}

PictureFlow *LiveVideoPage::pictureFlow() const
{
    return m_pStrip ? m_pStrip->flow() : nullptr;
}

PreviewSlideStrip *LiveVideoPage::makeSlideStrip()
{
    if (!m_pStrip)
        m_pStrip = new PreviewSlideStrip(this);
    return m_pStrip;
}

void LiveVideoPage::addDeviceColumn(QWidget *page, QHBoxLayout *layout, QToolBox *&toolBox,
                                    DeviceWidget *&pageDevice, QWidget *&widgetMain,
                                    const QRect &treeGeometry)
{
    toolBox = new QToolBox(page);
    toolBox->setObjectName(QStringLiteral("toolBox"));
    pageDevice = new DeviceWidget(toolBox);
    pageDevice->setObjectName(QStringLiteral("pageDevice"));
    pageDevice->setGeometry(treeGeometry);
    toolBox->addItem(pageDevice, QIcon(QStringLiteral(":/images/default/liveview/tree_hidden.png")),
                     QString());
    widgetMain = new QWidget(page);
    widgetMain->setObjectName(QStringLiteral("widgetMain"));
    layout->addWidget(toolBox, 1);
    layout->addWidget(widgetMain, 5);
}

bool LiveVideoPage::applySavedLayout(FormVideoPlayer *grid, const LastSaveInfo &saved)
{
    if (saved.LayoutId.isEmpty())
        return false;
    bool ok = false;
    const int mode = saved.LayoutMode.toInt(&ok);
    if (!ok || mode < 0)
        return false;
    grid->setLayoutWithChannels(mode, saved.LayoutInfo);
    return true;
}

LiveVideoPage::Heading LiveVideoPage::addHeading(QWidget *parent, const char *rowName,
                                                 const char *dotName, const QString &dotPicture,
                                                 const char *titleName)
{
    Heading heading {new QHBoxLayout(), new QLabel(parent), nullptr};
    if (rowName)
        heading.row->setObjectName(QLatin1String(rowName));
    heading.row->setContentsMargins(5, 0, 0, 0);
    heading.dot->setObjectName(QLatin1String(dotName));
    heading.dot->setPixmap(QPixmap(dotPicture));
    heading.title = new QLabel(parent);
    heading.title->setObjectName(QLatin1String(titleName));
    heading.title->setMaximumHeight(28);
    heading.row->addWidget(heading.dot);
    heading.row->addWidget(heading.title);
    heading.row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return heading;
}

void LiveVideoPage::showSoundState(QPushButton *button, bool on)
{
    button->setProperty("stated", on ? "open" : "close");
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void LiveVideoPage::toggleSound(QPushButton *button)
{
    m_bSoundOn = !m_bSoundOn;
    showSoundState(button, m_bSoundOn);
    button->setIcon(QIcon());
    if (!m_bSoundOn)
        SpeechHelper::instance()->clearSpeech();
}

void LiveVideoPage::tellServerUnreachable(const QString &serverUid)
{
    setTips(AppLanguageTr::text(QStringLiteral("TK_ConnectIAUFaile!")) + serverUid, 2);
}

void LiveVideoPage::connectTreeAndGrid(DeviceWidget *tree)
{
    FormVideoPlayer *grid = m_pGrid;
    connect(tree, &DeviceWidget::changeStream, this, &LiveVideoPage::slot_changeStream,
            Qt::UniqueConnection);
    connect(tree, &DeviceWidget::startPlay, this, &LiveVideoPage::slot_startPlay,
            Qt::UniqueConnection);
    connect(tree, &DeviceWidget::doubleClickedPlay, this, &LiveVideoPage::slot_doubleClickedPlay,
            Qt::UniqueConnection);
    connect(tree, &DeviceWidget::stopPlay, grid, &FormVideoPlayer::stopPlay, Qt::UniqueConnection);
    connect(this, &LiveVideoPage::changeStream, grid, &FormVideoPlayer::changeStream,
            Qt::UniqueConnection);
    connect(this, &LiveVideoPage::startPlay, grid, &FormVideoPlayer::startPlay,
            Qt::UniqueConnection);
    connect(this, &LiveVideoPage::doubleClickedPlay, grid, &FormVideoPlayer::doubleClickedPlay,
            Qt::UniqueConnection);
    connect(this, &LiveVideoPage::fullScreen, grid, &FormVideoPlayer::slot_fullScreen,
            Qt::UniqueConnection);
    connect(grid, &FormVideoPlayer::winSelected, tree, &DeviceWidget::slot_winSelected,
            Qt::UniqueConnection);
}

void LiveVideoPage::slot_changeStream(const int &p_nStreamId, const int &p_nChannelId)
{
    emit changeStream(p_nStreamId, p_nChannelId, false);
}

void LiveVideoPage::slot_startPlay(const QVector<int> &p_vecChannelId)
{
    emit startPlay(p_vecChannelId, false);
}

void LiveVideoPage::slot_doubleClickedPlay(const int &p_nChannelId)
{
    emit doubleClickedPlay(p_nChannelId, false);
}

void LiveVideoPage::passFullScreenRequest()
{
    if (isVisible() && isActiveWindow())
        emit fullScreen();
}

void LiveVideoPage::followFullScreen(QWidget *main, bool fullScreen)
{
    FullScreenPart::follow(main, fullScreen, [this] {
        if (m_pGrid && m_pGrid->player()->isFullScreen())
            m_pGrid->slot_fullScreen();
    });
}

void LiveVideoPage::slot_showSlice()
{
    if (m_pStrip)
        m_pStrip->showNewest();
}

void LiveVideoPage::slot_clearPictrueFlow()
{
    if (m_pStrip)
        m_pStrip->clear();
}

void LiveVideoPage::takeTransEvent(FileTransStateEvent *) { }

bool LiveVideoPage::event(QEvent *event)
{
    if (event && int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event))
            takeTransEvent(trans);
        else
            qDebug() << metaObject()->className() << "::event download not finished!";
        event->accept();
        return true;
    }
    return m_bOwnKeys ? BaseWidget::event(event) : QWidget::event(event);
}

#include "moc_LiveVideoPage.cpp"
