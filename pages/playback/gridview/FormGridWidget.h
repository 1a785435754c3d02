#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/playback/RecordList.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVector>

class FormGridRecordResultList;
class FormGridUnit;
class QGridLayout;
class QVBoxLayout;
class VideoSubWinFactory;
class WaitingState;

// The time-grid view of the playback page: for one channel, twelve thumbnails of equal time
// slices (a day in 2-hour cells, two hours in 10-minute cells or twelve minutes in 1-minute
// cells) above the grid record list. Window 1 opens the channel's recorded stream over the
// segment of the first slice still waiting for a picture; then each waiting cell's grid player
// is located, one after another, to the first recorded moment at least 3 s into its slice.
// Times are wall-clock seconds (see PlaybackTime).
class FormGridWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int UnitCount = 12;
    static constexpr int LocateDelay = 3;

    struct Segment
    {
        ulong begin = 0;
        ulong end = 0;
        ulong play = 0; ///< 0: the slice has no recording
    };

    explicit FormGridWidget(QWidget *parent = nullptr);
    ~FormGridWidget() override;

    void initForm() override;

    void startGrid(const ulong &time, const QString &channelUid);
    ulong getUnitBeginTime(const int &winId) const;
    QDateTime getUnitStartTime(const int &winId) const;
    /// The recording of the slice [begin, end) among the given segments (see the .cpp).
    static Segment findRecordSegment(const QVector<RecordList> &records, ulong begin, ulong end);
    Segment findRecordSegment(ulong begin, ulong end) const
    {
        return findRecordSegment(m_vecRecordList, begin, end);
    }

    int getGridType() const { return m_nGridType; }
    ulong streamBegin() const { return m_ulStreamBegin; }
    ulong streamEnd() const { return m_ulStreamEnd; }
    const QList<FormGridUnit *> &units() const { return m_listGridUnit; }
    FormGridRecordResultList *recordList() const { return m_pRecordList; }
    VideoSubWinFactory *subWinFactory() const { return m_pVideoSubWinFactory; }
    const QVector<RecordList> &recordLists() const { return m_vecRecordList; }
    /// The slices waiting for the recordings of the time shown.
    WaitingState *recordsWait() const { return m_pRecordsWait; }

signals:
    void dragTime(int winId, ulong time, ulong begin, ulong end);
    void showtime(ulong time);
    void dateChanged(QDate date);
    void locateTime(ulong time);
    void queryError(QString error, QString channelUid);
    void locate(int winId);

public slots:
    void slot_updateGridType(int p_nType);
    void slot_selectItem(int p_nId);
    void slot_doubleClickItem(int p_nId);
    void slot_enterStep();
    void slot_reloaddingPixmap();
    void slot_play(ulong p_nCurrTime, ulong p_nBeginTime, ulong p_nEndTime, bool p_bWriteLog);
    void slot_stop();
    void slot_updateCurTime(ulong p_nTime);
    void slot_addRecordList(ulong p_ulCurTime, QVector<RecordList> p_vecRecordList);
    void slot_happenError(int p_nError);
    void slot_queryError(QString p_strError, QString p_strChannelUid);
    void slot_recordsAwaited();

private:
    void buildForm();
    void resetGrid();
    void setAllUnitsNeedLoad(bool need);
    void restartLoading();
    void zoomIn(int winId);
    // Labels the twelve cells from t on, step seconds apart; the first cell's time of day
    // is what the label shows.
    void fillUnits(const QDateTime &t, int step);
    void fillTwoHourUnits(const QDateTime &time);
    void fillTenMinuteUnits(const QDateTime &time);
    void alignTenMinuteUnits(const QDateTime &time);
    void fillOneMinuteUnits(const QDateTime &time);

    int m_nGridType = 2;
    ulong m_ulStreamBegin = 0;
    ulong m_ulStreamEnd = 0;
    int m_nLocatingWinId = 0; ///< the cell whose located picture is awaited (0: none)
    bool m_bRecordsAnswered = false; ///< the channel's recordings came (maybe none)
    VideoSubWinFactory *m_pVideoSubWinFactory = nullptr; ///< child of the view
    QList<FormGridUnit *> m_listGridUnit;
    QVector<RecordList> m_vecRecordList;
    QVBoxLayout *m_pVerticalLayout = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QWidget *m_pCells = nullptr; ///< holds the slices
    WaitingState *m_pRecordsWait = nullptr;
    quint64 m_nRecordsTicket = 0;
    FormGridRecordResultList *m_pRecordList = nullptr;
};
