#pragma once

#include "app/ui/BaseWidget.h"
#include "media/window/PlayerType.h"
#include "serverlink/playback/RecordInfoBySegment.h"
#include "widgets/layout/KtLayoutInfo.h"

#include <QDate>
#include <QRect>
#include <QVector>

class FormPlayer;
class FormRecordResultList;
class QVBoxLayout;
class widgetCtrlPlay;

// The centre of the playback page: the grid of playback windows, the control bar and the
// timeline panel stacked, wired to one another, with the page's requests relayed both ways.
// In full screen the control bar floats at the bottom of the grid's screen while the mouse
// is near it. It adds no playback logic of its own.
class FormPlaybackVideoWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormPlaybackVideoWidget(QWidget *parent = nullptr);
    ~FormPlaybackVideoWidget() override;

    void setLayoutMode(int mode);
    void setFunctionWidget(int id);
    ulong currentTime() const;
    QString selectedChannelUid() const;

    void initForm() override;
    void doAfterWidgetShow() override;
    void doBeforeClose() override;

    FormPlayer *player() const { return m_pPlayer; }
    widgetCtrlPlay *ctrlPlay() const { return m_pCtrlPlay; }
    FormRecordResultList *recordResultList() const { return m_pRecordResultList; }

    /// Geometry of the floating control bar on a screen (x, width) for a grid of that width
    /// and height: the screen's left edge and the grid's width.
    static QRect floatingBarGeometry(const QRect &screen, int gridWidth, int gridHeight,
                                     int barHeight);

signals:
    void stopAllPlayerVideo(PlayerType type, bool p_bClearState = true, bool p_bWriteLog = false);
    void fullScreen(bool on);
    void mouseMoveTitle();
    void sendSelectedLayout(QVector<LayoutinfoStruct> layout, int mode, int pollingTime);
    void selectedLayoutMode(int mode);
    void dateChanged(QDate date);
    void queryError(QString text, QString uid);
    void locateTime(ulong time);
    void showtime(ulong time);
    void browse(ulong time);
    void addChannel(QVector<int> channels);
    void deleteChannel(QVector<int> channels);
    void clearAllChannel();
    void stop();
    void close(int channelId);
    void lockscreen();
    void download(QVector<RecordInfoBySegment> records);
    void winSelected(QString uid);
    void pause(bool alarm);

public slots:
    void slot_showDownloadError(QString p_nErrorCode);
    void slot_hideWnd();
    void slot_showWnd();
    void slot_fullScreen();
    void slot_sendMousePos(int p_nY);

private:
    void wire();
    // Channels in windows past the split the grid now shows leave playback.
    void closeWindowsPastSplit();

    QVBoxLayout *m_pLayout = nullptr;
    FormPlayer *m_pPlayer = nullptr;
    widgetCtrlPlay *m_pCtrlPlay = nullptr;
    FormRecordResultList *m_pRecordResultList = nullptr;
};
