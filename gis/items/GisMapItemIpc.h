#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>

class GisMapGraphButton;
class GisMapGraphIpcButton;
class GisMapItemLabel;
class GisMapMonitorArea;
class QGraphicsView;

// One camera on the map: its icon button, its name beside it and, on picture maps, its view
// sector with two handles the operator drags to aim and widen it. Owns its scene items; the
// view removes them with removeFromScene and then deletes the camera item.
class GisMapItemIpc : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBlinkMs = 500;

    /// Without view sector (GIS maps, track replays).
    GisMapItemIpc(QGraphicsView *view, QPointF centre, int channelId, const QString &name);
    /// With view sector (picture maps).
    GisMapItemIpc(QGraphicsView *view, QPointF centre, QPoint point1, QPoint point2, int channelId,
                  const QString &name);
    ~GisMapItemIpc() override;

    /// The camera button's scene position (a moved button becomes the new centre); returns the
    /// channel id.
    int getCenter(QPointF &pos);
    void setCenterPos(QPointF pos);
    void setMovable(bool movable);
    /// 0 shown, 1 shown with sector, 2 hidden, 3 grouped (value: the count); otherwise value
    /// is the online flag.
    void setShowState(int mode, int value);
    void startAlarm(int blinks);
    void stopAlarm();
    void removeFromScene();

    int channelId() const { return m_nChannelId; }
    GisMapGraphIpcButton *ipcButton() const { return m_pIpcButton; }
    GisMapGraphButton *firstHandle() const { return m_pFirstButton; }
    GisMapGraphButton *secondHandle() const { return m_pSecondButton; }
    GisMapMonitorArea *monitorArea() const { return m_pArea; }
    GisMapItemLabel *nameLabel() const { return m_pNameLabel; }
    QPointF firstPoint() const { return m_objFirst; }
    QPointF secondPoint() const { return m_objSecond; }
    bool isBlinking() const { return m_nTimerId != 0; }
    int blinksLeft() const { return m_nBlinksLeft; }

signals:
    void signalIpcDoubleClicked(int channelId);
    void signalIpcInfoChanged(int channelId, QPointF position, QPoint point1, QPoint point2);
    void signalIpcButtonPress(int channelId);

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slotCenterPositionChanged(QPointF position);
    void slotFirstPointPositionChanged(QPointF position);
    void slotSecondPointPositionChanged(QPointF position);
    void slotRightButtonDoubleClicked(int id);
    void slotButtonPress(int channelId);

private:
    void build(const QString &name, bool withSector);
    void emitInfo();

    QGraphicsView *m_pView;
    GisMapGraphIpcButton *m_pIpcButton = nullptr;
    GisMapGraphButton *m_pFirstButton = nullptr;
    GisMapGraphButton *m_pSecondButton = nullptr;
    GisMapMonitorArea *m_pArea = nullptr;
    GisMapItemLabel *m_pNameLabel = nullptr;
    QPointF m_objCenter;
    QPointF m_objFirst;
    QPointF m_objSecond;
    int m_nChannelId;
    int m_nTimerId = 0;
    int m_nBlinksLeft = 0;
};
