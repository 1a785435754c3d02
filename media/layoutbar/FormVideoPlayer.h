/*
 * Declares the widget that pages embed in place of a bare video grid. Its signals work in two
 * directions: some are requests that a page emits and the grid receives, others report what the
 * grid did. Most plain methods hand their call to the grid, while the slots keep the grid, the
 * line and the bar in step when full screen or visibility changes.
 */
#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QPair>
#include <QVector>

class FormCtrlPlay;
class FormPlayer;
class liveviewOperatorWinWidget;
class PictureFlow;
class QFrame;
class QVBoxLayout;

// The video area the live view and the preview pages embed: a grid of video windows above
// a separating line and the layout bar.
class FormVideoPlayer : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormVideoPlayer(QWidget *parent = nullptr);
    ~FormVideoPlayer() override;

    void initForm() override;
    QVector<QPair<int, int>> getWindowChannels() override;
    int getSplitMode() override;
    void doBeforeClose() override;

    // The grid, the line and the bar are children of this widget and are deleted with it, so
    // callers must not delete them.
    FormPlayer *player() const { return m_ui.widget_playWindow; }
    FormCtrlPlay *ctrlBar() const { return m_ui.widget_ctrl; }
    QFrame *line() const { return m_ui.line; }

    void setFunctionWidget(int functionId);
    void setLayoutWithChannels(int mode, const QVector<QPair<int, int>> &pairs);
    void setLayoutWithChannelsChecked(int mode, const QVector<QPair<int, int>> &pairs, bool start,
                                      int pollingTime);
    void setSplitModeValue(int mode);
    void setFullScreenBlocked(bool blocked);
    void setInPlaceFullScreen(bool inPlace);
    PictureFlow *getPictureFlow();
    // Cuts or restores the link from the fullScreen signal to the grid; calling it twice with the
    // same value does no harm.
    void blockFullScreen(bool block);
    void blockMousePos(bool block);
    void hideLoopAndSaveButtons();

signals:
    void hideWnd();
    void showWnd();
    // Carries the new state and is emitted after the grid has switched.
    void fullScreen(bool full);
    void mouseMoveTitle();
    void snapshoot();
    void ctrlRecord();
    void playState();
    void frameForward();
    void sendOpenFileMode(int mode);
    void changeStream(int streamId, int channelId, bool writeLog);
    void startPlay(QVector<int> channels, bool writeLog);
    void stopPlay(QVector<int> channels);
    void doubleClickedPlay(int channelId, bool writeLog);
    void sendSelectedLayout(QVector<LayoutinfoStruct> windows, int mode, int pollingTime);
    void stopAllPlayer();
    void sendServer(liveviewOperatorWinWidget *panel);
    void winSelected(QString channelUid);
    void fishEye(bool on);
    void fisheyeOpen(int winId);
    void fisheyeClose(int winId);
    void fisheyeLayoutChanged(int a, int b);
    void fisheyeMountTypeChanged(int a, int b);
    void showFisheyeMode(bool show, int mode);
    void fisheyeExpand(int winId);
    void fisheyeStatus(bool on);
    void moveNavigatiomWidget();
    void signal_3dPtzEnable(int channelId, bool on);
    void lockscreen();
    void openTemperatureCurve(int channelID);
    void closeTemperatureCurve(int channelID);
    void closeAll();
    void sendUserNotifyEnd();
    // Emitted by the page; the grid answers in slot_setCurWndPos().
    void wndChanged();

public slots:
    void slot_moveNavigatiomWidget();
    void slot_showLayoutError(int p_nError);
    void slot_layoutNameIsNull();
    void slot_fullScreen();
    void slot_hideWnd();
    void slot_showWnd();
    // p_nY is compared with the grid's height, so it has to be measured from the top of the grid.
    void slot_sendMousePos(int p_nY);

private:
    void makeConnections();

    // Filled in the constructor before anything uses it; the methods rely on these pointers
    // without null checks.
    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        FormPlayer *widget_playWindow = nullptr;
        QFrame *line = nullptr;
        FormCtrlPlay *widget_ctrl = nullptr;
    };
    Ui m_ui;
    // Replaced each time blockFullScreen(false) connects anew; while blocked it refers to a link
    // that is already cut.
    QMetaObject::Connection m_fullScreenConnection;
    QMetaObject::Connection m_mousePosConnection;
    // Set on the first makeConnections() call and never cleared, since the children live as long
    // as this widget.
    bool m_bConnected = false;
};
