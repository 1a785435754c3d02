/*
 * Joins a grid of video windows and a layout bar into one widget and carries signals between them
 * and the embedding page. The constructor builds both children, links them once and then sets up
 * the bar. Page requests enter as signals of this class and go on to the grid, and the grid's own
 * signals leave the same way. Full screen has one toggle slot here for both children; in that
 * state the bar becomes a separate tool window that comes and goes with the mouse position.
 */
#include "media/layoutbar/FormVideoPlayer.h"

#include "media/grid/FormPlayer.h"
#include "media/layoutbar/FormCtrlPlay.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

FormVideoPlayer::FormVideoPlayer(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormVideoPlayer"));
    resize(569, 432);
    setWindowTitle(QString());
    m_ui.verticalLayout = new QVBoxLayout(this);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(6);
    m_ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui.widget_playWindow = new FormPlayer(this);
    m_ui.widget_playWindow->setObjectName(QStringLiteral("widget_playWindow"));
    m_ui.line = new QFrame(this);
    m_ui.line->setObjectName(QStringLiteral("line"));
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFrameShadow(QFrame::Sunken);
    m_ui.line->setMinimumHeight(1);
    m_ui.line->setMaximumHeight(2);
    m_ui.widget_ctrl = new FormCtrlPlay(this);
    m_ui.widget_ctrl->setObjectName(QStringLiteral("widget_ctrl"));
    // Stretch factors of 20 to 1 leave the grid nearly all spare height, while the line between
    // them stays 1 to 2 pixels high.
    m_ui.verticalLayout->addWidget(m_ui.widget_playWindow, 20);
    m_ui.verticalLayout->addWidget(m_ui.line);
    m_ui.verticalLayout->addWidget(m_ui.widget_ctrl, 1);
    BaseHelper::setWidgetStyle(m_ui.line, BaseHelper::StyleFrameCutLine);
    // Links come before the bar's setup, so a signal the bar emits during initForm() already
    // reaches the grid.
    makeConnections();
    m_ui.widget_ctrl->initForm();
}

FormVideoPlayer::~FormVideoPlayer() = default;

// Can be called again after construction: the style is simply applied once more and
// makeConnections() returns early.
void FormVideoPlayer::initForm()
{
    BaseHelper::setWidgetStyle(m_ui.line, BaseHelper::StyleFrameCutLine);
    makeConnections();
    m_ui.widget_ctrl->initForm();
}

void FormVideoPlayer::makeConnections()
{
    // Without this guard a second call would double the links. One click on the full-screen button
    // would then run slot_fullScreen() twice, entering and leaving full screen at once.
    if (m_bConnected)
        return;
    m_bConnected = true;
    FormPlayer *grid = m_ui.widget_playWindow;
    FormCtrlPlay *bar = m_ui.widget_ctrl;
    connect(bar, &FormCtrlPlay::selectedLayoutMode, grid, &FormPlayer::slot_setLayout);
    connect(bar, &FormCtrlPlay::sendServer, grid, &FormPlayer::slot_receiveServer);
    connect(bar, &FormCtrlPlay::startScan, grid, &FormPlayer::slot_startScan);
    connect(bar, &FormCtrlPlay::upLoop, grid, &FormPlayer::slot_upLoop);
    connect(bar, &FormCtrlPlay::downLoop, grid, &FormPlayer::slot_downLoop);
    connect(bar, &FormCtrlPlay::saveCurrentLayout, grid, &FormPlayer::slot_saveCurrentLayout);
    connect(bar, &FormCtrlPlay::fullScreen, this, &FormVideoPlayer::slot_fullScreen);
    connect(bar, &FormCtrlPlay::layoutNameIsNull, this, &FormVideoPlayer::slot_layoutNameIsNull);
    connect(this, &FormVideoPlayer::wndChanged, grid, &FormPlayer::slot_setCurWndPos);
    connect(grid, &FormPlayer::hideWnd, this, &FormVideoPlayer::slot_hideWnd);
    connect(grid, &FormPlayer::showWnd, this, &FormVideoPlayer::slot_showWnd);
    m_mousePosConnection =
            connect(grid, &FormPlayer::sendMousePos, this, &FormVideoPlayer::slot_sendMousePos);
    connect(grid, &FormPlayer::fullScreen, this, &FormVideoPlayer::slot_fullScreen);
    // The handle is kept so that blockFullScreen() can cut this one link and leave other listeners
    // of fullScreen connected.
    m_fullScreenConnection =
            connect(this, &FormVideoPlayer::fullScreen, grid, &FormPlayer::slot_setFullScreen);
    // One result has two receivers. Qt calls them in the order of connection, so the bar handles
    // the result before the message appears.
    connect(grid, &FormPlayer::saveLayoutResult, bar, &FormCtrlPlay::slot_saveLayoutResult);
    connect(grid, &FormPlayer::saveLayoutResult, this, &FormVideoPlayer::slot_showLayoutError);
    connect(grid, &FormPlayer::refreshScanButtonState, bar, &FormCtrlPlay::slot_showLoopButton);
    // The lambda is needed because the slot takes two parameters and the signal one; a member
    // pointer connection does not apply the slot's default argument.
    connect(grid, &FormPlayer::initSuccess, bar,
            [bar](int count) { bar->slot_setLayoutButtonEnabled(count); });

    // From here on, signals of this widget are passed down to the grid. The embedding page emits
    // them and needs no access to FormPlayer.
    connect(this, &FormVideoPlayer::changeStream, grid, &FormPlayer::changeStream);
    connect(this, &FormVideoPlayer::startPlay, grid, &FormPlayer::startPlay);
    connect(this, &FormVideoPlayer::stopPlay, grid, &FormPlayer::stopPlay);
    connect(this, &FormVideoPlayer::doubleClickedPlay, grid, &FormPlayer::doubleClickedPlay);
    connect(this, &FormVideoPlayer::snapshoot, grid, &FormPlayer::snapshoot);
    connect(this, &FormVideoPlayer::ctrlRecord, grid, &FormPlayer::ctrlRecord);
    connect(this, &FormVideoPlayer::mouseMoveTitle, grid, &FormPlayer::mouseMoveTitle);
    connect(this, &FormVideoPlayer::fisheyeOpen, grid, &FormPlayer::fisheyeOpen);
    connect(this, &FormVideoPlayer::fisheyeClose, grid, &FormPlayer::fisheyeClose);
    connect(this, &FormVideoPlayer::fisheyeExpand, grid, &FormPlayer::fisheyeExpand);
    connect(this, &FormVideoPlayer::fisheyeLayoutChanged, grid, &FormPlayer::fisheyeLayoutChanged);
    connect(this, &FormVideoPlayer::fisheyeMountTypeChanged, grid,
            &FormPlayer::fisheyeMountTypeChanged);
    connect(this, &FormVideoPlayer::closeTemperatureCurve, grid,
            &FormPlayer::closeTemperatureCurve);
    connect(this, &FormVideoPlayer::sendSelectedLayout, grid, &FormPlayer::slot_sendSelectedLayout);
    connect(this, &FormVideoPlayer::stopAllPlayer, grid, &FormPlayer::slot_stopAllPlayer);
    connect(this, &FormVideoPlayer::sendServer, grid, &FormPlayer::slot_receiveServer);
    connect(this, &FormVideoPlayer::signal_3dPtzEnable, grid, &FormPlayer::slot_3dPtzEnable);
    connect(this, &FormVideoPlayer::moveNavigatiomWidget, grid,
            &FormPlayer::slot_moveNavigatiomWidget, Qt::UniqueConnection);

    // The opposite direction: signals of the grid are chained to signals of the same name here, so
    // no forwarding slots are needed.
    connect(grid, &FormPlayer::lockscreen, this, &FormVideoPlayer::lockscreen);
    connect(grid, &FormPlayer::winSelected, this, &FormVideoPlayer::winSelected);
    connect(grid, &FormPlayer::showFisheyeMode, this, &FormVideoPlayer::showFisheyeMode);
    connect(grid, &FormPlayer::fisheyeStatus, this, &FormVideoPlayer::fisheyeStatus);
    connect(grid, &FormPlayer::sendOpenFileMode, this, &FormVideoPlayer::sendOpenFileMode);
    connect(grid, &FormPlayer::openTemperatureCurve, this, &FormVideoPlayer::openTemperatureCurve);
    connect(grid, &FormPlayer::sendUserNotifyEnd, this, &FormVideoPlayer::sendUserNotifyEnd);
    connect(grid, &FormPlayer::closeAll, this, &FormVideoPlayer::closeAll);
}

QVector<QPair<int, int>> FormVideoPlayer::getWindowChannels()
{
    return m_ui.widget_playWindow->getWindowChannels();
}

int FormVideoPlayer::getSplitMode()
{
    return m_ui.widget_playWindow->getSplitMode();
}

void FormVideoPlayer::doBeforeClose()
{
    m_ui.widget_playWindow->doBeforeClose();
}

void FormVideoPlayer::setFunctionWidget(int functionId)
{
    m_ui.widget_playWindow->setFunctionWidget(functionId);
}

void FormVideoPlayer::setLayoutWithChannels(int mode, const QVector<QPair<int, int>> &pairs)
{
    m_ui.widget_playWindow->setLayoutWithChannels(mode, pairs);
}

void FormVideoPlayer::setLayoutWithChannelsChecked(int mode, const QVector<QPair<int, int>> &pairs,
                                                   bool start, int pollingTime)
{
    m_ui.widget_playWindow->setLayoutWithChannelsChecked(mode, pairs, start, pollingTime);
    // The text depends on start alone, and the message appears once the grid's call has returned.
    KtMessageBoxFlowDownWidget::showMessage(
            AppLanguageTr::text(start ? QStringLiteral("TK_UserNotifyPreViewStartPlay")
                                      : QStringLiteral("TK_UserNotifyPreViewStopPlay")),
            this, KtMessageBoxFlowDownWidget::MessageSuccess);
}

void FormVideoPlayer::setSplitModeValue(int mode)
{
    m_ui.widget_playWindow->setSplitModeValue(mode);
}

void FormVideoPlayer::setFullScreenBlocked(bool blocked)
{
    m_ui.widget_playWindow->setFullScreenBlocked(blocked);
}

void FormVideoPlayer::setInPlaceFullScreen(bool inPlace)
{
    m_ui.widget_playWindow->setInPlaceFullScreen(inPlace);
}

PictureFlow *FormVideoPlayer::getPictureFlow()
{
    return m_ui.widget_playWindow->getPictureFlow();
}

void FormVideoPlayer::blockFullScreen(bool block)
{
    // Disconnecting first also covers repeated unblocking: two calls with false leave one link,
    // not two. While blocked, slot_fullScreen() still switches the grid directly and still emits
    // fullScreen; just the grid's slot_setFullScreen() no longer hears it.
    disconnect(m_fullScreenConnection);
    if (!block)
        m_fullScreenConnection = connect(this, &FormVideoPlayer::fullScreen, m_ui.widget_playWindow,
                                         &FormPlayer::slot_setFullScreen);
}

void FormVideoPlayer::blockMousePos(bool block)
{
    // Drops every receiver of the grid's sendMousePos, not just this widget. Unblocking restores
    // the link to slot_sendMousePos() alone, so other listeners have to connect again themselves.
    disconnect(m_ui.widget_playWindow, &FormPlayer::sendMousePos, nullptr, nullptr);
    if (!block)
        m_mousePosConnection = connect(m_ui.widget_playWindow, &FormPlayer::sendMousePos, this,
                                       &FormVideoPlayer::slot_sendMousePos);
}

void FormVideoPlayer::hideLoopAndSaveButtons()
{
    m_ui.widget_ctrl->hideLoopAndSaveButtons();
}

void FormVideoPlayer::slot_moveNavigatiomWidget()
{
    // Reaches the grid through the link made in makeConnections(), as well as any outside
    // listener.
    emit moveNavigatiomWidget();
}

void FormVideoPlayer::slot_showLayoutError(int p_nError)
{
    // 0 is success; any other value goes through the error translator for its text.
    if (p_nError == 0)
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_SaveLayoutSuccess")), this,
                KtMessageBoxFlowDownWidget::MessageSuccess);
    else
        KtMessageBoxFlowDownWidget::showMessage(
                ZRPErrorCodeTranslator::instance()->translate(p_nError), this,
                KtMessageBoxFlowDownWidget::MessageError);
}

void FormVideoPlayer::slot_layoutNameIsNull()
{
    KtMessageBoxFlowDownWidget::showMessage(
            AppLanguageTr::text(QStringLiteral("TK_LayoutNameIsNull")), this,
            KtMessageBoxFlowDownWidget::MessageWarning);
}

void FormVideoPlayer::slot_fullScreen()
{
    // The new state is derived from the grid itself, not from a flag kept here, so the bar's
    // button and the grid's own fullScreen signal can share this toggle. The grid has switched and
    // the tip is updated before listeners hear of the change.
    const bool full = !m_ui.widget_playWindow->isFullScreen();
    m_ui.widget_playWindow->setFullScreen(full);
    m_ui.widget_ctrl->setFullScreenTip(full);
    emit fullScreen(full);
}

void FormVideoPlayer::slot_hideWnd()
{
    m_ui.line->hide();
    m_ui.widget_ctrl->hide();
    // The grid stays on screen alone; hideWnd then lets the page hide what surrounds it.
    m_ui.widget_playWindow->show();
    emit hideWnd();
}

void FormVideoPlayer::slot_showWnd()
{
    // The bar may be a top-level tool window after slot_sendMousePos(). This turns it back into a
    // child window. Changing window flags hides a widget, so the show() calls below are needed and
    // must come afterwards.
    m_ui.widget_ctrl->setWindowFlags(Qt::SubWindow);
    m_ui.widget_playWindow->setWindowFlags(Qt::SubWindow);
    m_ui.widget_ctrl->show();
    m_ui.widget_playWindow->show();
    m_ui.line->show();
    emit showWnd();
}

// Reveals the bar in full screen when the mouse reaches the bottom strip, whose height is that of
// the bar. With a grid 1080 high and a bar 50 high, p_nY up to 1030 hides the bar, and from 1031
// on it is shown at y 1030. Outside full screen the layout places the bar and nothing happens
// here.
void FormVideoPlayer::slot_sendMousePos(int p_nY)
{
    FormPlayer *grid = m_ui.widget_playWindow;
    FormCtrlPlay *bar = m_ui.widget_ctrl;
    if (!grid->isFullScreen())
        return;
    if (p_nY <= grid->height() - bar->height()) {
        if (bar->isVisible())
            bar->hide();
        return;
    }
    // Each mouse move in the strip arrives here. Leaving early avoids setting the window flags
    // again, which would hide the bar and make it flicker.
    if (bar->isVisible())
        return;
    // As a frameless tool window the bar can float above the full-screen grid. It is now placed in
    // screen coordinates instead of by the layout.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Null when the grid's centre lies on no screen; the bar then keeps x 0 and the grid's width.
    QScreen *screen = QGuiApplication::screenAt(grid->mapToGlobal(grid->rect().center()));
    int x = 0;
    int width = grid->width();
    if (screen && !screens.isEmpty() && screen != screens.first()) {
        x = screen->geometry().width();
        width = screen->geometry().width();
    }
    bar->setGeometry(x, grid->height() - bar->height(), width, bar->height());
    bar->show();
}

#include "moc_FormVideoPlayer.cpp"
