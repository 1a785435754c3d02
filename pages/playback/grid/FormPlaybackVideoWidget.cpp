/*
 * Stacks the grid, the control bar and the timeline in one column and connects their signals once,
 * in the constructor. Signals run between the three children directly, or through this widget when
 * the page sends or receives them. setLayoutMode takes by direct calls the steps that a layout
 * click in the bar starts by signals. In full screen the grid reports the mouse height, and
 * slot_sendMousePos shows or hides the bar as a window of its own; slot_showWnd puts it back into
 * the column.
 */
#include "pages/playback/grid/FormPlaybackVideoWidget.h"

#include "pages/playback/timeline/FormRecordResultList.h"

#include "media/factory/VideoSubWinFactory.h"
#include "media/grid/FormPlayer.h"
#include "media/playback/widgetCtrlPlay.h"
#include "media/window/VideoSubWin.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QVBoxLayout>

FormPlaybackVideoWidget::FormPlaybackVideoWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormPlaybackVideoWidget"));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pPlayer = new FormPlayer(this);
    m_pPlayer->setObjectName(QStringLiteral("widgetPlayer"));
    m_pCtrlPlay = new widgetCtrlPlay(this);
    m_pCtrlPlay->setObjectName(QStringLiteral("playbackCtrlPlay"));
    m_pRecordResultList = new FormRecordResultList(this);
    m_pRecordResultList->setObjectName(QStringLiteral("widgetPlaybackProgress"));
    // Stretch 1 against 0 and 0 gives the spare height to the grid; the bar and the timeline keep
    // the height they ask for.
    m_pLayout->addWidget(m_pPlayer, 1);
    m_pLayout->addWidget(m_pCtrlPlay, 0);
    m_pLayout->addWidget(m_pRecordResultList, 0);
    // Comes last, since the connections need the three children to exist.
    wire();
}

FormPlaybackVideoWidget::~FormPlaybackVideoWidget() = default;

void FormPlaybackVideoWidget::wire()
{
    FormPlayer *grid = m_pPlayer;
    widgetCtrlPlay *bar = m_pCtrlPlay;
    FormRecordResultList *timeline = m_pRecordResultList;
    // Qt delivers a signal to its receivers in connection order: the order below is part of
    // the behaviour (the grid switches layout before the timeline, the timeline learns of new
    // channels before the grid, ...).
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, grid, &FormPlayer::slot_setLayout); // 1
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, this,
            &FormPlaybackVideoWidget::closeWindowsPastSplit); // after the grid, before the tree
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, this,
            &FormPlaybackVideoWidget::selectedLayoutMode); // 2
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, timeline,
            &FormRecordResultList::slot_blankLayoutSelected); // 3
    connect(grid, &FormPlayer::winSelected, timeline, &FormRecordResultList::slot_winSelected);
    connect(grid, &FormPlayer::winSelected, this, &FormPlaybackVideoWidget::winSelected); // 5
    connect(grid, &FormPlayer::resetSpeed, bar, &widgetCtrlPlay::slot_restoreSpeed);
    connect(bar, &widgetCtrlPlay::speedPlay, grid, &FormPlayer::speedPlay);
    connect(bar, &widgetCtrlPlay::frameForward, grid, &FormPlayer::frameForward);
    connect(bar, &widgetCtrlPlay::continuePlay, grid, &FormPlayer::continuePlay);
    connect(bar, &widgetCtrlPlay::pause, grid, &FormPlayer::pause); // 10
    connect(this, &FormPlaybackVideoWidget::pause, grid, &FormPlayer::pause);
    connect(bar, &widgetCtrlPlay::stop, this, &FormPlaybackVideoWidget::stop);
    connect(bar, &widgetCtrlPlay::restorePlay, grid, &FormPlayer::restorePlay);
    connect(grid, &FormPlayer::refreshCtrlState, bar, &widgetCtrlPlay::slot_refreshCtrlState);
    // The slot is overloaded; qOverload picks the int version, without which the address would be
    // ambiguous and the connect would not compile.
    connect(grid, &FormPlayer::initSuccess, bar,
            qOverload<int>(&widgetCtrlPlay::slot_setLayoutButtonEnabled)); // 15
    connect(bar, &widgetCtrlPlay::fullScreen, this, &FormPlaybackVideoWidget::slot_fullScreen);
    connect(bar, &widgetCtrlPlay::spantime, timeline, &FormRecordResultList::slot_setSpanTime);
    connect(bar, &widgetCtrlPlay::cutRecord, timeline, &FormRecordResultList::slot_cutRecord);
    connect(bar, &widgetCtrlPlay::clearhotvideo, timeline,
            &FormRecordResultList::slot_clearSelectedRecord);
    connect(bar, &widgetCtrlPlay::startDownload, timeline,
            &FormRecordResultList::slot_startDownload); // 20
    connect(bar, &widgetCtrlPlay::download, this, &FormPlaybackVideoWidget::download);
    connect(bar, &widgetCtrlPlay::locateTime, timeline, &FormRecordResultList::slot_locateTime);
    connect(this, &BaseWidget::wndChanged, grid, &FormPlayer::slot_setCurWndPos);
    connect(grid, &FormPlayer::hideWnd, this, &FormPlaybackVideoWidget::slot_hideWnd);
    connect(grid, &FormPlayer::showWnd, this, &FormPlaybackVideoWidget::slot_showWnd); // 25
    connect(grid, &FormPlayer::sendMousePos, this, &FormPlaybackVideoWidget::slot_sendMousePos);
    connect(grid, &FormPlayer::fullScreen, this, &FormPlaybackVideoWidget::slot_fullScreen);
    // The grid's closeAll and the bar's stop leave as the same signal, so the page handles both in
    // one place.
    connect(grid, &FormPlayer::closeAll, this, &FormPlaybackVideoWidget::stop);
    connect(grid, &FormPlayer::close, this, &FormPlaybackVideoWidget::close);
    connect(grid, &FormPlayer::lockscreen, this, &FormPlaybackVideoWidget::lockscreen); // 30
    connect(this, &FormPlaybackVideoWidget::fullScreen, grid, &FormPlayer::slot_setFullScreen);
    connect(this, &FormPlaybackVideoWidget::mouseMoveTitle, grid, &FormPlayer::mouseMoveTitle);
    connect(timeline, &FormRecordResultList::showtime, this, &FormPlaybackVideoWidget::showtime);
    connect(timeline, &FormRecordResultList::queryError, this,
            &FormPlaybackVideoWidget::queryError);
    connect(timeline, &FormRecordResultList::download, this,
            &FormPlaybackVideoWidget::download); // 35
    connect(timeline, &FormRecordResultList::showDownloadError, this,
            &FormPlaybackVideoWidget::slot_showDownloadError);
    connect(this, &FormPlaybackVideoWidget::sendSelectedLayout, grid,
            &FormPlayer::slot_sendSelectedLayout);
    connect(this, &FormPlaybackVideoWidget::addChannel, timeline,
            &FormRecordResultList::slot_addChannel);
    connect(this, &FormPlaybackVideoWidget::addChannel, grid, &FormPlayer::addUsedChannel);
    connect(timeline, &FormRecordResultList::deleteChannel, grid,
            &FormPlayer::deleteChannel); // 40
    // The page's deleteChannel goes to the timeline and not to the grid. The grid learns of a
    // removal through the timeline's own deleteChannel, connected above, so a second connection
    // from here would tell it twice.
    connect(this, &FormPlaybackVideoWidget::deleteChannel, timeline,
            &FormRecordResultList::slot_deleteChannel);
    connect(this, &FormPlaybackVideoWidget::clearAllChannel, timeline,
            &FormRecordResultList::slot_clearAllChannel);
    connect(this, &FormPlaybackVideoWidget::clearAllChannel, bar, &widgetCtrlPlay::slot_resetState);
    connect(this, &FormPlaybackVideoWidget::stopAllPlayerVideo, grid,
            &FormPlayer::stopAllPlayerVideo);
    connect(this, &FormPlaybackVideoWidget::dateChanged, timeline,
            &FormRecordResultList::slot_setDate); // 45
    connect(grid, &FormPlayer::playbackTime, timeline, &FormRecordResultList::slot_playbackTime);
    connect(this, &FormPlaybackVideoWidget::locateTime, timeline,
            &FormRecordResultList::slot_handleTime);
    connect(timeline, &FormRecordResultList::addRecordData, grid, &FormPlayer::addRecordData);
    connect(timeline, &FormRecordResultList::noRecordData, grid, &FormPlayer::noRecordData);
    // The page was connected to queryError earlier, so it hears of a failed query before the grid
    // does.
    connect(timeline, &FormRecordResultList::queryError, grid, &FormPlayer::queryError);
    connect(timeline, &FormRecordResultList::stopAllChannel, grid,
            &FormPlayer::stopAllPlayerVideo); // 50
    connect(timeline, &FormRecordResultList::updateCurTime, grid, &FormPlayer::updateCurTime);
    connect(timeline, &FormRecordResultList::browse, this, &FormPlaybackVideoWidget::browse);
    connect(timeline, &FormRecordResultList::browse, grid, &FormPlayer::slot_browseRecord);
}

// Same steps as a layout click in the bar, with one difference in order: here the timeline gets
// the mode before the page does. The grid must come first, because closeWindowsPastSplit reads the
// window rectangles of the new layout.
void FormPlaybackVideoWidget::setLayoutMode(int mode)
{
    m_pPlayer->slot_setLayout(mode);
    closeWindowsPastSplit();
    m_pRecordResultList->slot_blankLayoutSelected(mode);
    emit selectedLayoutMode(mode);
}

void FormPlaybackVideoWidget::closeWindowsPastSplit()
{
    // A channel left in a window the grid no longer shows would play where nobody sees it,
    // and keep its bar and its tick: it leaves playback as when its window is closed (the
    // tree unticks it, its bar goes, its stream stops and the window is free again). Before
    // the tree hears of the new split, so that it keeps the channels the windows still show.
    const QMap<int, QRect> &shown = m_pPlayer->windowRects();
    // With an empty map no window would count as shown, and those with a channel would be closed
    // together; so nothing is closed while the grid has no layout.
    VideoSubWinFactory *factory = m_pPlayer->factory();
    if (!factory || shown.isEmpty())
        return;
    // Windows are collected first and closed afterwards, because a close may change the factory's
    // list while it is being walked. If the map holds keys 1 to 4, window 6 with channel 12 is
    // collected, while window 5 without a channel is left alone.
    QVector<QPointer<VideoSubWin>> hidden;
    for (const QPointer<VideoSubWin> &win : factory->subWins())
        if (win && win->getChannelId() > 0 && !shown.contains(win->getWinId()))
            hidden.append(win);
    // Closing one window may delete another of the list; its QPointer then reads null and is
    // skipped.
    for (const QPointer<VideoSubWin> &win : qAsConst(hidden))
        if (win)
            win->slot_close();
}

void FormPlaybackVideoWidget::setFunctionWidget(int id)
{
    m_pPlayer->setFunctionWidget(id);
}

ulong FormPlaybackVideoWidget::currentTime() const
{
    return m_pRecordResultList->centreTime();
}

QString FormPlaybackVideoWidget::selectedChannelUid() const
{
    return m_pRecordResultList->selectedChannelUid();
}

void FormPlaybackVideoWidget::initForm()
{
    retranslateTexts();
    m_pCtrlPlay->initForm();
}

// The constructor does not call initForm, so the texts and the bar's own initForm wait until the
// widget is shown. They run again with each further call.
void FormPlaybackVideoWidget::doAfterWidgetShow()
{
    initForm();
}

void FormPlaybackVideoWidget::doBeforeClose()
{
    // The two arguments left out take the defaults of the signal: the state is cleared and no log
    // is written. wire() carries the signal on to the grid.
    emit stopAllPlayerVideo(PlayerTypePlayback);
}

void FormPlaybackVideoWidget::slot_fullScreen()
{
    // The state is read from the grid and not kept here, so the bar's button and the grid's own
    // request toggle the same flag.
    const bool on = !m_pPlayer->isFullScreen();
    m_pPlayer->setFullScreen(on);
    m_pCtrlPlay->setFullScreenState(on);
    emit fullScreen(on);
}

// For a screen that starts at x 1920, a grid of 1920 x 1080 and a bar 60 high, the result is x
// 1920, y 1020, width 1920, height 60.
QRect FormPlaybackVideoWidget::floatingBarGeometry(const QRect &screen, int gridWidth,
                                                   int gridHeight, int barHeight)
{
    // On every screen the bar starts at that screen's left edge and is as wide as the grid.
    return QRect(screen.x(), gridHeight - barHeight, gridWidth, barHeight);
}

void FormPlaybackVideoWidget::slot_sendMousePos(int p_nY)
{
    if (!m_pPlayer->isFullScreen())
        return;
    const int barHeight = m_pCtrlPlay->height();
    // The bar's own height is the zone that calls it up. With a grid 1080 high and a bar of 60,
    // heights up to 1020 hide the bar and the timeline, and 1021 and below on the screen shows the
    // bar.
    if (p_nY <= m_pPlayer->height() - barHeight) {
        if (m_pCtrlPlay->isVisible())
            m_pCtrlPlay->hide();
        if (m_pRecordResultList->isVisible())
            m_pRecordResultList->hide();
        return;
    }
    // A bar that is already up is left as it is; setting its window flags again at every mouse
    // move could hide it and make it flicker.
    if (m_pCtrlPlay->isVisible())
        return;
    const int screenNumber = QApplication::desktop()->screenNumber(this);
    const QList<QScreen *> screens = QGuiApplication::screens();
    // screenNumber is -1 when the widget is on no screen, and the number may not fit the list; the
    // fallback is a rectangle at the origin with the grid's size.
    const QRect screen = screenNumber >= 0 && screenNumber < screens.size()
            ? screens.at(screenNumber)->geometry()
            : QRect(0, 0, m_pPlayer->width(), m_pPlayer->height());
    // Qt::Tool turns the bar into a top-level window, so the flags must be set before the
    // geometry, which then counts in screen coordinates. The change also hides the widget, hence
    // the show() at the end.
    m_pCtrlPlay->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    m_pCtrlPlay->setGeometry(
            floatingBarGeometry(screen, m_pPlayer->width(), m_pPlayer->height(), barHeight));
    // The layout buttons are off while the bar floats; slot_showWnd turns them on again.
    m_pCtrlPlay->setLayoutButtonsVisible(false);
    m_pCtrlPlay->show();
}

// Undoes the floating state. Qt::SubWindow lacks the window bit, so bar and grid become embedded
// children again; as a change of flags can hide a widget, each needs its own show() afterwards.
void FormPlaybackVideoWidget::slot_showWnd()
{
    m_pCtrlPlay->setWindowFlags(Qt::SubWindow);
    m_pPlayer->setWindowFlags(Qt::SubWindow);
    m_pCtrlPlay->setLayoutButtonsVisible(true);
    m_pCtrlPlay->show();
    m_pPlayer->show();
    m_pRecordResultList->show();
}

// The grid stays alone on view. In full screen the bar comes back through slot_sendMousePos, the
// timeline through slot_showWnd.
void FormPlaybackVideoWidget::slot_hideWnd()
{
    m_pCtrlPlay->hide();
    m_pRecordResultList->hide();
    m_pPlayer->show();
}

// Despite its name the argument is shown as the message text, without any lookup here.
void FormPlaybackVideoWidget::slot_showDownloadError(QString p_nErrorCode)
{
    KtMessageBoxFlowDownWidget::showMessage(p_nErrorCode, this,
                                            KtMessageBoxFlowDownWidget::MessageError);
}

#include "moc_FormPlaybackVideoWidget.cpp"
