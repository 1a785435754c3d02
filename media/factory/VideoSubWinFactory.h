#pragma once

#include "media/configpreview/shapes/OverlayLine.h"
#include "media/configpreview/shapes/OverlayLinePair.h"
#include "media/manager/PlayerCommand.h"
#include "media/window/PlayCtrlParam.h"
#include "media/window/PlayerType.h"

#include "serverlink/playback/RecordList.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class DevConfigVideoSubWin;
struct FisheyeCtrlParam;
struct ShareCtrlParam;
class FisheyeParamStore;
class liveviewOperatorWinWidget;
class VideoSubWin;
class QWidget;

// The video windows of one page and what the page and the windows ask of them, turned into
// player commands: window creation by type, selection and marks, play start and stop, the
// playback and window commands, fisheye and shared mouse control, layouts, window exchange
// and the tour bookkeeping, and the record segments of playback. GUI thread only; the
// windows are children of the parent widget.
class VideoSubWinFactory : public QObject
{
    Q_OBJECT
public:
    static constexpr int ErrNoUsedPair = -10151;
    static constexpr int ErrHeadset = -603;

    explicit VideoSubWinFactory(QWidget *parent);
    ~VideoSubWinFactory() override;

    // ---- windows ----
    int createSubWins(const int &type, int first, int last);
    VideoSubWin *createSubWin(const int &type);
    void addSubWin(const int &winId, VideoSubWin *win);
    void destroyAllSubWins();
    VideoSubWin *getSubWin(int winId) const;
    const QMap<int, QPointer<VideoSubWin>> &subWins() const { return m_mapSubWins; }
    int getChannelIdByWinId(const int &winId) const;
    int getWinIdByChannelId(const int &channelId) const;
    /// The window showing the channel, or null.
    VideoSubWin *getSubWinByChannelId(const int &channelId) const;
    int getSelectedWinId() const;
    bool getSubWinGeometry(int winId, QRect &rect) const;
    bool getSubWinPlayRect(int winId, QRect &rect) const;
    int countFreeSubWins() const;
    int nextFreeSubWin(const int &fromId) const;
    int selectWindow(int winId, bool notify);
    void notifyListeners(VideoSubWin *win);
    void addListener(liveviewOperatorWinWidget *listener);
    void setMarkedWindows(const QVector<int> &winIds, bool mark);
    void clearMarks();
    void hideAllSubWins();
    void setSubWinGeometries(const QMap<int, QRect> &rects);
    void setFullScreen(bool full);
    void switchMaximizedStream(const int &winId, bool mainStream);
    void setFixedWindow(const bool &fixed, const int &winId);
    bool isFixedWindow() const { return m_bFixedWindow; }
    int fixedWindowId() const { return m_nFixedWinId; }

    // ---- the overlay of a configuration preview (window 1, type 16) ----
    // Each is passed to window 1 when it is a configuration preview window and does nothing
    // otherwise (getters then leave the caller's vector as it was).
    void createDrawOverlay(bool shapes);
    void clearRegion(bool all);
    void setDrawMode(int mode);
    void setMaxShapeCount(int count);
    void setMaxPointCount(int count);
    void setLineDirection(int id, int direction);
    void getSelectedCells(std::vector<int> &cells);
    void setSelectedCells(std::vector<int> cells);
    void getDoubleLines(std::vector<OverlayLinePair> &pairs);
    void getLines(std::vector<OverlayLine> &lines);
    void getPolygons(std::vector<QPolygonF> &polygons);
    void setDoubleLines(const std::vector<OverlayLinePair> &pairs);
    void setLines(const std::vector<OverlayLine> &lines);
    void setPolygons(const std::vector<QPolygonF> &polygons);
    void fitOverlay();
    void refreshOverlay() { fitOverlay(); }

    // ---- play start and stop ----
    void start(const PlayCtrlParam &param);
    int stopVideo(const PlayCtrlParam &param);
    int chooseStreamId(const int &winId, const int &channelId, int &mainCount);
    bool isSubWinPlayable(int winId, const QString &url);
    void setWindowPlayState(int winId, const int &state, const int &kind);
    void playChannels(const QVector<int> &channels, const bool &writeLog, const bool &tour,
                      const int &streamId);

    // ---- player commands ----
    void resizePlayers(const QMap<int, QRect> &windows);
    void openSound(const int &winId);
    void closeSound(const int &winId);
    void closeAllSound();
    void closeAllTalk();
    int talkControl(VideoSubWin *win, const bool &close);
    void showSubWinSnapshotPath(int winId, const char *path);
    /// The folder a local recording of the channel goes to ("<record path>/<name>/<stamp>").
    static QString recordFolderOf(const QString &recordPath, const QString &showName,
                                  const QDateTime &now);
    /// The snapshot file of a channel in a picture folder ("<folder>/<uid>_<stamp>.jpg").
    static QString snapshotPathOf(const QString &folder, const QString &channelUid,
                                  const QDateTime &now);

    // ---- fisheye ----
    void applyFisheyeParam(const int &winId, const int &channelId);
    void saveFisheyeParam(VideoSubWin *win);
    FisheyeParamStore *fisheyeStore() const { return m_pFishEyeStore.get(); }

    // ---- layouts, exchange, tours ----
    QMap<int, QRect> &calcLayoutRects(const int &mode, const QRect &area, QMap<int, QRect> &rects);
    void playLayout(const QVector<QPair<int, int>> &layout, const bool &tour);
    int splitMode() const { return m_nSplitMode; }
    const QMap<int, QRect> &layoutRects() const { return m_mapLayoutRects; }
    const QVector<QPair<int, int>> &usedPairs() const { return m_vecUsedPairs; }
    /// (channel id, window id) of every window that shows a channel, in window order.
    QVector<QPair<int, int>> getWindowChannels() const;

    // ---- record segments ----
    static void insertRecordSegment(const QPair<uint, uint> &segment,
                                    QVector<QPair<uint, uint>> &list);
    void mergeRecordSegments(const QVector<QPair<uint, uint>> &segments);
    void rebuildRecordSegments(); ///< merged anew from the segments of every channel
    void setChannelRecordSegments(const int &channelId, const QVector<QPair<uint, uint>> &segments);
    void removeChannelRecords(const int &channelId);
    void clearPlaybackData(const bool &clearState);
    static void recordSegmentsFromList(const QVector<RecordList> &records,
                                       QVector<QPair<uint, uint>> &segments);
    const QVector<QPair<uint, uint>> &mergedRecordSegments() const { return m_vecRecordSegments; }
    QVector<QPair<uint, uint>> channelRecordSegments(int channelId) const
    {
        return m_mapChannelRecordSegments.value(channelId);
    }
    ulong currentPlayTime() const { return m_ulCurrTime; }

public slots:
    void slot_selectWindow(int winId);
    void slot_handleDoubleclicked(int winId);
    void slot_sendPlayStatus(int winId);
    void slot_alarmNotify(int channelId);
    void slot_moveNavigatiomWidget();
    void slot_countInitSuccess();
    void slot_start3D(int winId, QVector<int> vt);

    void slot_startPlay(QVector<int> channels, bool writeLog);
    void slot_changeStreamPlay(int streamId, int channelId, bool writeLog);
    void slot_playAllFileVideo(int wndId, QVector<int> channels, bool selected = true);
    void slot_devPlay(int streamId, QVector<int> channels);
    void slot_doubleClickedPlay(int streamId, int channelId);
    void slot_doubleClickedPlay(int channelId, bool writeLog);
    void slot_changeStream(PlayCtrlParam param);
    void slot_playChannelId(PlayCtrlParam param);
    void slot_playWndVideo(int winId, int channelId, int type, QString currTime = QString(),
                           QString beginTime = QString(), QString endTime = QString(),
                           int streamId = 1);
    void slot_stopVideo(PlayCtrlParam param);
    void slot_stopAllPlayerVideo(PlayerType kind = PlayerTypeLive, bool clearState = true,
                                 bool writeLog = false);
    void slot_stopChannelId(QVector<int> channels);
    void slot_stopPlay(QVector<int> channels);
    void slot_reconnect(int winId, int channelId, int streamId);

    void slot_continuePlay(bool alarm = false);
    void slot_pauseVideo(bool alarm = false);
    void slot_playNextFrame(bool flag);
    void slot_speedPlay(int speed, bool alarm = false);
    void slot_restorePlay();
    void slot_wndPauseVideo(int winId);
    void slot_wndSpeedPlay(int winId, int speed);
    void slot_locateTime(int winId, ulong time, ulong beginSegment, ulong endSegment);
    void slot_dragTime(ulong time);
    void slot_dragTime(int winId, ulong time, ulong begin = 0, ulong end = 0);
    void slot_zoomInVideo(int x, int y, int w, int h);
    void slot_restoreVideo();
    void slot_playerRefresh(bool grid, int winId);
    void slot_videoStretch(int winId, bool stretch);
    void slot_setDrawVideoFlag(int winId, bool flag);
    void slot_volume(int volume);
    int slot_setPlayAudio(int winId, bool audio);
    void slot_ctrlTalk(int winId, bool talk);
    void slot_ctrlRecord(int winId, bool record);
    void slot_ctrlRecord();
    void slot_snapShot();
    void slot_continuitySnapshoot();
    void slot_clearContinuitySnapshootState();
    void slot_mouseWheelCtrlSize(int winId, double angle, QPoint delta, QPoint pos);

    void slot_changeFishEyeMountMode(int mount);
    void slot_changeFishEyeDisplayMode(int mount, int show);
    void slot_changeFourEyeDisplayMode(int mode);
    void slot_setAutoCurise(bool on);
    void slot_setWindowViewPort(QRect rect);
    void slot_mouseButtonOperation(int button, int action, QPoint pos);
    void slot_mouseDragOperation(QPoint pos);
    void slot_mouseScrollOperation(int delta, QPoint pos);

    void slot_exchangeStartId(int winId);
    void slot_exchangeEndPos(QPoint pos);
    void slot_sendSelectedLayout(QVector<QPair<int, int>> layout, bool clearScan = true);
    void slot_saveCurrentLayout(int layoutMode, QString layoutName);
    void slot_addUsedChannel(QVector<int> channels);

    void slot_addRecordList(ulong currTime, QVector<RecordList> records);
    // The channel recorded nothing in the time asked about: its window stops and says so.
    void slot_noRecordList(QString channelUid);
    void slot_isSkipTime(int recordBegin, int recordEnd);
    void slot_updateActionByCurTime(bool locate, int time);
    void slot_queryError(QString error, QString channelUid);

signals:
    void doubleclicked(int winId);
    void layoutMode(int mode);
    void clearLayoutData();
    void stopScanThread(int window, int channel);
    void isConnectServerFailed(bool failed);
    void refreshCtrlState(int state);
    void saveLayoutResult(int error);
    void closeAll();
    void winSelected(QString channelUid);
    void resetSpeed();
    void sendWarning(QString text);
    // A snapshot asked for on one window: where it went, or that it failed.
    void snapshotTaken(bool ok, QString path);
    void initSuccess(int count);
    void ctrlTalkOpenSuccess(bool bTalk);
    void closeFourEye(int winId);
    void closeFishEye(int winId);
    void mouseMoveTitle();
    void closeTemperatureCurve(int channelId);
    void zoom();
    void refreshTimeFrame(int a, int b, int c, int d);
    void snapshoot();
    void showFisheyeMode(bool show, int mode);
    void fisheyeStatus(bool on);
    void sendOpenFileMode(int mode);
    void cpuTooHighPrompt();
    // relayed from the windows
    void close(int winId);
    void fullScreen();
    void stopScanThreadCount(int count, bool allWindows, QVector<int> channels);
    void playbackTime(ulong begin, ulong end);
    void happenError(int code);
    void readFileFinish();
    void handleWndMax(int winId, bool max);
    void openTemperatureCurve(int channelId);
    void startFourEye();
    void startFishEye();
    void selectLine(int line);

private:
    DevConfigVideoSubWin *configSubWin() const;
    void wireSubWin(VideoSubWin *win);
    PlayerCommand commandFor(VideoSubWin *win, int type) const;
    int sendCommands(const QVector<PlayerCommand> &commands, bool grid);
    // The selected window; without one, null and (given a caller) a debug line naming it.
    VideoSubWin *selectedSubWin(const char *caller = nullptr) const;
    // One share or fisheye command for a window; false (logged) when the player refused it.
    static bool shareControl(const ShareCtrlParam &param, const char *command);
    static bool fisheyeControl(const FisheyeCtrlParam &param, const char *command);
    // A control of type `commandType` for a window (none when null): `fill` completes its
    // parameters; the window's correction is saved when `save` and the player took it.
    template<typename Param, typename Fill>
    void controlWindow(VideoSubWin *win, int commandType, const char *command, bool save,
                       Fill &&fill);
    int fisheyeOpenMode(VideoSubWin *win, int channelId, int kind);
    void controlAll(int type, int state, bool alarm, int value, const char *what);
    // A play command for one playing window, which then takes `state`.
    void controlOneWindow(int winId, int type, int state, int speed, const char *what);
    void writeUserLog(int option, int channelId);
    // A playback window whose channel left playback: free for the next channel, with nothing
    // left to log a stop for.
    void releasePlaybackWindow(int winId);
    // Binds the channels in order to the free windows after winId (at most `free` of them),
    // warning when they do not all fit; winId ends at the last window bound (0 or less when
    // the free windows ran out first). False, with nothing bound, when no window is free.
    bool bindFreeWindows(const QVector<int> &channels, int free, PlayCtrlParam &param, int &winId);

    int m_nSplitMode = 0;
    int m_nStartedWins = 0;
    int m_nFixedWinId = 0;
    int m_nExchangeStartId = 0;
    int m_nExchangeTargetId = 0;
    bool m_bFixedWindow = false;
    ulong m_ulCurrTime = 0;
    QWidget *m_pParentWidget = nullptr;
    QMap<int, QRect> m_mapLayoutRects;
    QVector<QPair<int, int>> m_vecUsedPairs;
    QVector<QPair<uint, uint>> m_vecRecordSegments;
    QMap<int, QVector<QPair<uint, uint>>> m_mapChannelRecordSegments;
    QMap<int, QPointer<VideoSubWin>> m_mapSubWins;
    // Playback windows sent a start since their channel was bound and whose stop was not
    // logged yet: a stop logs "Stop playback" once, and only for a channel that was started.
    QSet<int> m_setPlaybackStarted;
    QList<QPointer<liveviewOperatorWinWidget>> m_listListeners;
    std::unique_ptr<FisheyeParamStore> m_pFishEyeStore;
};
