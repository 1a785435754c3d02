#pragma once

#include "app/ui/BaseWidget.h"
#include "media/window/PlayerType.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QVector>

class CameraRecordInfoThread;
class GridRecordBar;
class QGraphicsItemGroup;
class QGraphicsScene;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RecordBarListView;
class TimeScale;

// The strip under the twelve cells of the time-grid view: a ruler of two spans centred on the
// current time, tick lines and texts of the zoom level, and the record bar of the grid's
// channel, whose recordings it queries in the background (three spans around the current
// time) and hands to the grid as addRecordData. The operator drags or double-clicks it to
// move the time by whole cell steps and zooms with the two buttons at its left end.
// Times are wall-clock seconds (see PlaybackTime).
class FormGridRecordResultList : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int TickLineCount = 59;
    static constexpr int TickTextCount = 12;

    explicit FormGridRecordResultList(QWidget *parent = nullptr);
    ~FormGridRecordResultList() override;

    void initForm() override;
    void retranslateTexts() override;
    void doBeforeClose() override;

    void queryChannel(const QString &uid);
    void clearAllBars();
    void setGridType(int level);
    void setListTime(ulong t);
    void updateSpan();
    void setTickLinesVisible(bool visible);
    void setAddButtonEnabled(bool enabled);
    void setMinusButtonEnabled(bool enabled);
    bool setTimeAndLocate(ulong t);
    void previewTime(ulong t);
    /// Asks again for the recordings of the shown channels around the current time.
    void requeryNow();

    // The rules of the levels, reachable by tests.
    static int stepOfLevel(int level);
    static int spanOfLevel(int level);
    static int lineCountOfLevel(int level);
    static int snapOffset(int offset, int level);
    static int intervalOfSpan(int span);
    /// The texts of the long tick lines (and of the middle line at levels 1 and 2) for t.
    static QStringList tickTexts(ulong t, int level);
    /// Whether tick line i (1 based) of a level is drawn long.
    static bool isLongLine(int i, int level);
    /// The query window around t for a span: t - 3 / 2 span to t + 3 / 2 span.
    static void queryWindow(ulong t, int span, ulong &begin, ulong &end);

    int getGridType() const { return m_nGridType; }
    int span() const { return m_nSpan; }
    ulong currentTime() const { return m_ulCurrentTime; }
    ulong anchorTime() const { return m_ulAnchorTime; }
    int dragOffset() const { return m_nDragOffset; }
    bool isPressed() const { return m_bPressed; }
    int vLineCount() const { return m_nVLineCount; }
    CameraRecordInfoThread *queryThread() const { return m_pCameraRecordInfoManager; }
    const QList<GridRecordBar *> &shownBars() const { return m_listShownBars; }
    QPushButton *addButton() const { return m_pAddButton; }
    QPushButton *minusButton() const { return m_pMinusButton; }
    TimeScale *timeScale() const { return m_pTimeScale; }
    QGraphicsItemGroup *barGroup() const { return m_pGroup; }
    const QVector<QLabel *> &tickLines() const { return m_vecTickLines; }
    const QVector<QLabel *> &tickTextLabels() const { return m_vecTickTexts; }
    /// Where the middle tick line (the current time) stands, in list coordinates.
    int middleLineX() const;
    int rulerWidth() const;

signals:
    void addRecordData(ulong p_ulCurTime, QVector<RecordList> p_vecRecordList);
    void stopAllChannel(PlayerType type, bool p_bClearState, bool p_bWriteLog);
    void stopAllChannel(PlayerType type, bool p_bClearState);
    void showtime(ulong time);
    void deleteChannel(QVector<int> channels);
    void queryError(QString error, QString channelUid);
    /// The recordings around another time are asked for: what was found before goes.
    void recordsAwaited();
    void updateCurTime(ulong time);
    void updateGridType(int level);
    void enterStep();

public slots:
    void slot_deleteChannel(QVector<int> p_vecChannel);
    void slot_queryRecordInfoSuccess(RecordInfoBySegment p_objRecordInfo);
    void slot_queryFailed(int p_nError, QString p_strChannelUid);
    void slot_setDate(QDate p_Date);
    void slot_clearAllChannel();
    void slot_locateTime(long p_nTime);
    void slot_handleTime(ulong p_ulTime);
    void slot_return();
    void slot_enter();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void createRecordBars();
    void createTickLabels();
    void createQueryThread();
    void setQueryWindow(ulong t);
    bool locateQuery(ulong t);
    // The range of the query just sent: only its answer is shown.
    void awaitQueryWindow();
    void setTickTexts(ulong t);
    void layoutTickLines();
    void placeTickText(int &next, int x, int rulerHeight);
    void moveBarsTo(ulong t);
    void resetBarGroup();
    void rescaleBars();
    void layoutBarRects();
    void addRecordBar(const RecordInfoBySegment &info);
    // False when no shown bar holds the answer's channel.
    bool updateRecordBar(const RecordInfoBySegment &info);
    void removeRecordBar(const QString &uid);
    GridRecordBar *takeFreeBar();
    int offsetOfTime(ulong t, double ratio = 1.0) const;
    bool withinLimits(qint64 t) const;
    void alignView();

    int m_nSpan = 86400;
    ulong m_ulCurrentTime = 0;
    int m_nDragOffset = 0;
    bool m_bPressed = false;
    int m_nPressX = 0;
    qint64 m_nLastMoveMs = 0;
    QList<GridRecordBar *> m_listShownBars;
    QList<GridRecordBar *> m_listBarPool; ///< children of the group
    int m_nMaxRows = 1;
    int m_nShowWidth = 0;
    int m_nVLineCount = 23;
    int m_nGridType = 0;
    ulong m_ulAnchorTime = 0;
    ulong m_ulMinTime = 0;
    ulong m_ulMaxTime = 0;
    bool m_bFirstShow = true;
    QElapsedTimer m_pressTimer;
    QElapsedTimer m_doubleClickTimer;
    QPointF m_anchorPos;
    QVector<QLabel *> m_vecTickLines;
    QVector<QLabel *> m_vecTickTexts;
    QLabel *m_pTimeHLine = nullptr;
    CameraRecordInfoThread *m_pCameraRecordInfoManager = nullptr; ///< child, deleted first
    QGraphicsScene *m_pScene = nullptr; ///< child of the list
    QGraphicsItemGroup *m_pGroup = nullptr; ///< owned by the scene
    RecordBarListView *m_pView = nullptr;
    TimeScale *m_pTimeScale = nullptr;
    QHBoxLayout *m_pHorizontalLayout2 = nullptr;
    QWidget *m_pLeftWidget = nullptr;
    QWidget *m_pWidgetRecordTime = nullptr;
    QVBoxLayout *m_pVerticalLayout3 = nullptr;
    QPushButton *m_pAddButton = nullptr;
    QPushButton *m_pMinusButton = nullptr;
    QString m_strAwaitedBegin; ///< the range of the query whose answer is awaited
    QString m_strAwaitedEnd;
};
