#pragma once

#include "gis/track/TrackPoint.h"
#include "widgets/dialog/KtDialog.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QStringList>

class GisMapGraphWidget;
class MapUtil;
class QPushButton;
class QTimer;

// Replays a track over the maps: each segment (consecutive stops on one map) is shown on its
// map, and a bubble with the snapshot moves from camera to camera along straight legs, one
// step per 150 ms. Missing image maps are fetched first, one after the other. Play, pause,
// step back and forth (across segments too) and start again; closing stops everything and the
// dialog is reused for the next track. It runs as a state machine on the event loop: nothing
// waits.
class GisMapTrackReplayDialog : public KtDialog
{
    Q_OBJECT
public:
    enum MoveDirection { MoveForward = 0, MoveBackward = 1 };
    enum ReplayState { ReplayPlaying = 0, ReplayPaused = 1 };
    static constexpr int kStepMs = 150;

    explicit GisMapTrackReplayDialog(QWidget *parent = nullptr);
    ~GisMapTrackReplayDialog() override;

    void setTrackData(const QMap<int, QString> &channelMaps,
                      const QList<QList<TrackPoint>> &segments, const QList<QStringList> &pictures,
                      int steps, int bubbleKind);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doCancel() override;

    // For tests.
    GisMapGraphWidget *canvas() const { return widgetMap; }
    int currentSegment() const { return m_nCurrentSegment; }
    int currentPoint() const { return m_nCurrentPoint; }
    const QList<QPointF> &replayPoints() const { return m_listReplayPoints; }
    bool isPlaying() const;
    QString shownPicture() const { return m_strShownPicture; }
    bool isReplaying() const { return m_bReplaying; }
    void setStepMs(int ms) { m_nStepMs = ms; }

public slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonPlay_clicked();
    void on_pushButtonPause_clicked();
    void on_pushButtonPrevious_clicked();
    void on_pushButtonNext_clicked();
    void on_pushButtonRefresh_clicked();
    void slotMove();
    void move(int direction);
    void moveTo(int trackId);
    void switchState(int state);
    void slotDownloadMapFinished(int state);

signals:
    void segmentShown(int segment);

private:
    void buildForm();
    void startReplay();
    void showSegment(int segment, bool play);
    void setPlayingLook(bool playing);
    QString mapOfSegment(int segment) const;

    GisMapGraphWidget *widgetMap = nullptr;
    QPushButton *pushButtonRefresh = nullptr;
    QPushButton *pushButtonPlay = nullptr;
    QPushButton *pushButtonPause = nullptr;
    QPushButton *pushButtonPrevious = nullptr;
    QPushButton *pushButtonNext = nullptr;
    QTimer *m_pStepTimer = nullptr;
    MapUtil *m_pMapUtil = nullptr;

    QMap<int, QString> m_mapChannelMaps;
    QList<QList<TrackPoint>> m_listSegments;
    QList<QStringList> m_listPictures;
    int m_nSteps = 10;
    int m_nBubbleKind = 0;
    QList<QPointF> m_listReplayPoints;
    int m_nCurrentPoint = 0;
    int m_nCurrentSegment = 0;
    bool m_bAutoPlay = true;
    bool m_bStopped = false;
    bool m_bReplaying = false;
    QStringList m_listDownloads;
    QString m_strShownPicture;
    int m_nStepMs = kStepMs;
};
