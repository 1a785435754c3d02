#pragma once

#include "app/core/AppTypes.h"
#include "app/settings/LastSaveInfo.h"
#include "app/ui/BaseWidget.h"

#include <QVector>

class FormVideoPlayer;
class KtToolBox;
class QHBoxLayout;
class TemperatureCurveBase;

// The live video page (function id 1): the side-panel tool box beside the video grid. It
// wires the tool box's pages to the grid, restores a page state handed over by the
// navigation window, plays a temporary user-notify preview and returns afterwards to what it
// showed before, owns the temperature-curve dialog and passes the navigation window's
// full-screen, snapshot and record shortcuts to the grid while it is the visible page of the
// active window.
class LiveViewWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 1;

    explicit LiveViewWidget(QWidget *parent = nullptr);
    ~LiveViewWidget() override;

    void processSpecialParam(const ParamMap &params) override;
    void initForm() override;
    void doAfterWidgetShow() override;
    void restoreSaveInfo(const LastSaveInfo &info) override;
    int getLayoutId() override;
    QVector<QPair<int, int>> getWindowChannels() override;
    int getSplitMode() override;
    void doBeforeClose() override;

    void applySaveInfo();
    void playPendingChannels();

    KtToolBox *toolBox() const { return m_ui.widget; }
    FormVideoPlayer *videoPlayer() const { return m_ui.VideoPlayWidget; }
    const LastSaveInfo &currentSaveInfo() const { return m_objSaveInfo; }
    const LastSaveInfo &stashedSaveInfo() const { return m_objStashInfo; }
    QVector<int> pendingChannels() const { return m_vecPendingChannels; }
    bool isFirstShowPending() const { return m_bFirstShowPending; }
    TemperatureCurveBase *temperatureCurve() const { return m_pTemperatureCurve; }

signals:
    void moveNavigatiomWidget();
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void lockscreen();
    void startPlay(const QVector<int> &channels, const bool &writeLog);
    void doubleClickedPlay(const int &channelId, const bool &writeLog);
    void changeStream(const int &streamId, const int &channelId, const bool &writeLog);
    void closeTemperatureCurve(int channelId);

public slots:
    void slot_fullScreen();
    void slot_snapshoot();
    void slot_ctrlRecord();
    void slot_startPlay(const QVector<int> &channels);
    void slot_doubleClickedPlay(const int &channelId);
    void slot_changeStream(const int &streamId, const int &channelId);
    void openTemperatureCurve(int channelId);
    void slot_sendUserNotifyEnd();

private:
    bool isShortcutTarget() const;
    void setLayoutIdAndMode(const LastSaveInfo &info);
    void makeConnections();

    struct Ui
    {
        QHBoxLayout *horizontalLayout_2 = nullptr;
        KtToolBox *widget = nullptr;
        FormVideoPlayer *VideoPlayWidget = nullptr;
    };
    Ui m_ui;
    LastSaveInfo m_objSaveInfo;
    LastSaveInfo m_objStashInfo;
    TemperatureCurveBase *m_pTemperatureCurve = nullptr;
    QVector<int> m_vecPendingChannels;
    bool m_bFirstShowPending = true;
    // The layout id of the page when no layout list is installed.
    int m_nLayoutId = -1;
};
