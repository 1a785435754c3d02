#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QVector>

// The channel tour of a grid: every polling time it hands the grid the next channel of each
// touring window. The live view supplies the thread (MediaGridHooks::setTourThreadCreator);
// without one a grid plays the first channel of every window and its loop button stays off.
// The grid calls these operations on the GUI thread; the tour reaches the grid only through
// its queued sendSelectedLayout signal.
class GridTourThread : public QObject
{
    Q_OBJECT
public:
    explicit GridTourThread(QObject *parent = nullptr);
    ~GridTourThread() override;

    /// Stops the tour and forgets its plan.
    virtual void resetTour() = 0;
    /// Polling time in seconds and, per window id, the channels it cycles through.
    virtual void setPlan(int pollingTime, const QMap<int, QVector<int>> &channels) = 0;
    /// Pause (false) or resume (true).
    virtual void setOn(bool on) = 0;
    virtual bool isOn() const = 0;
    virtual bool isRunning() const = 0;
    virtual void startTour() = 0;
    /// -1 steps back, 0 steps on.
    virtual void step(int direction) = 0;
    /// The dwell of the current step starts again.
    virtual void restartDwell() = 0;

signals:
    void sendSelectedLayout(QVector<QPair<int, int>> layout, const bool &clearScan);
};
