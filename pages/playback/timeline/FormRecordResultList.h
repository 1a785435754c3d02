#pragma once

#include "media/window/PlayerType.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QVector>
#include <QWidget>

class CameraRecordInfoThread;
class QFrame;
class QGraphicsItemGroup;
class QGraphicsScene;
class QLabel;
class QTimer;
class QVBoxLayout;
class RecordBar;
class RecordBarListView;
class TimeScale;
class ToolBarRect;

// The timeline panel under the playback control bar: one record bar per channel in playback,
// the time strip with its 25 ticks (the middle one is the play-position cursor), and, while
// the operator marks ranges for download, a check column at the left. The operator drags the
// rows or the strip to preview and then move the play time, double-clicks to jump, and through
// the control bar changes the span, jumps by 30 s, cuts ranges and starts their download.
// It owns the background record queries and follows the play times the windows report.
// Times are wall-clock seconds (see PlaybackTime).
class FormRecordResultList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PoolSize = 16;
    static constexpr int TickCount = 25;

    explicit FormRecordResultList(QWidget *parent = nullptr);
    ~FormRecordResultList() override;

    ulong centreTime() const { return m_ulCentreTime; }
    QString selectedChannelUid() const { return m_strSelectedUid; }
    ulong span() const { return m_ulSpan; }
    int maxRows() const { return m_nMaxRows; }
    bool isPreviewActive() const { return m_bPreviewActive; }
    ulong previewTime() const { return m_ulPreviewTime; }
    ulong relocationStamp() const { return m_ulRelocationStamp; }
    /// How long after a jump only reports near the new place move the cursor.
    static constexpr int RelocationGraceMs = 5000;

    // For the page around it and for tests.
    CameraRecordInfoThread *queryThread() const { return m_pQueryThread; }
    const QList<RecordBar *> &shownBars() const { return m_listShownBars; }
    RecordBar *barOfUid(const QString &uid) const;
    ToolBarRect *checkColumn() const { return m_pToolBarRect; }
    QGraphicsScene *scene() const { return m_pScene; }
    RecordBarListView *listView() const { return m_pView; }
    TimeScale *timeScale() const { return m_pTimeScale; }
    QGraphicsItemGroup *group() const { return m_pGroup; }
    /// The interval sent with queries of a span: span / 300 + 7, at least 3, at most 3600.
    static int intervalOfSpan(ulong span);

signals:
    void browse(ulong time);
    void selectrecordtimesegment(QString uid, ulong cutStart, ulong time);
    void stopAllChannel(PlayerType type, bool clearState, bool p_bWriteLog = false);
    void showtime(ulong time);
    void deleteChannel(QVector<int> channels);
    void queryError(QString text, QString uid);
    void download(QVector<RecordInfoBySegment> records);
    void addRecordData(ulong centreTime, QVector<RecordList> segments);
    // A channel's answer held no recording for the time asked about.
    void noRecordData(QString channelUid);
    void updateCurTime(bool byOperator, int time);
    void showDownloadError(QString text);

public slots:
    void slot_clearSelectedRecord();
    void slot_startDownload(int p_nStreamId);
    void slot_cutRecord();
    void slot_selectRecordUid(QString p_strChannelUid, bool p_bSelected);
    void slot_winSelected(QString p_strChannelUid);
    void slot_addChannel(QVector<int> p_vecChannel);
    void slot_deleteChannel(QVector<int> p_vecChannel);
    void slot_queryRecordInfoSuccess(RecordInfoBySegment p_objRecordInfo);
    void slot_queryFailed(int p_nError, QString p_strChannelUid);
    void slot_blankLayoutSelected(int p_nLayoutMode);
    void slot_setDate(QDate p_Date);
    void slot_setSpanTime(ulong p_ulTime);
    void slot_playbackTime(ulong p_nTime, ulong p_nSystem);
    void slot_clearAllChannel();
    void slot_locateTime(long p_nTime);
    void slot_handleTime(ulong p_ulTime);

private slots:
    void slot_dragPreview();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    double secondsPerPixel() const;
    bool withinLimits(quint32 t) const;
    void layoutTicks();
    void reAnchor();
    void reAnchorAndRepaint();
    int offsetFromAnchor(quint32 t) const;
    void moveRowsTo(quint32 t);
    void setCentreTime(quint32 t);
    bool requeryCheck(quint32 t);
    void relocate(quint32 t);
    void addBar(const QString &uid, const RecordInfoBySegment &record);
    void placeBarInRow(RecordBar *bar, int row);
    void resetSharedCutStartIfIdle();
    void startCutOn(const QString &uid);
    void endCutOn(const QString &uid);
    void alignView();

    ulong m_ulSpan = 86400;
    ulong m_ulCentreTime = 0;
    ulong m_ulPreviewTime = 0;
    bool m_bPreviewActive = false;
    int m_nDragOffset = 0;
    bool m_bPressed = false;
    int m_nPressX = 0;
    qint64 m_nLastMove = 0;
    ulong m_ulRelocationStamp = 0;
    // The last jump of the cursor and since when: for a few seconds only reports near it are
    // followed, whatever their stamps (a window still playing the old place reports it until
    // its stop or locate has reached its player).
    quint32 m_ulRelocationTarget = 0;
    QElapsedTimer m_relocationClock;
    QList<RecordBar *> m_listShownBars;
    QList<RecordBar *> m_listBarPool; ///< children of the group
    int m_nMaxRows = PoolSize;
    int m_nWidthAtShow = 0;
    ulong m_ulAnchorTime = 0;
    ulong m_ulLowerLimit = 0;
    ulong m_ulUpperLimit = 0;
    ulong m_ulSharedCutStart = 0;
    bool m_bFirstShow = true;
    bool m_bCutMode = false;
    QElapsedTimer m_pressTimer;
    QElapsedTimer m_doubleClickTimer;
    QTimer *m_pPreviewTimer = nullptr;
    QGraphicsItemGroup *m_pGroup = nullptr; ///< owned by the scene
    QPointF m_basePos;
    QVector<QWidget *> m_ticks;
    QLabel *m_pLine = nullptr;
    CameraRecordInfoThread *m_pQueryThread = nullptr; ///< child of the panel
    ToolBarRect *m_pToolBarRect = nullptr; ///< owned by the scene
    QString m_strSelectedUid;
    QGraphicsScene *m_pScene = nullptr; ///< child of the panel
    RecordBarListView *m_pView = nullptr;
    TimeScale *m_pTimeScale = nullptr;
    QWidget *m_pRecordResultFrame = nullptr;
    QFrame *m_pTimeFrame = nullptr;
};
