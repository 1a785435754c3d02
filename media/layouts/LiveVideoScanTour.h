#pragma once

#include "media/grid/GridTourThread.h"

class LiveVideoScanThread;

// The grid's tour (GridTourThread) run by a LiveVideoScanThread it owns: the grid's calls go
// to the thread and the thread's switches come back, queued onto the GUI thread, as this
// object's sendSelectedLayout. Installed as the grids' tour by MediaGridHooks.
class LiveVideoScanTour : public GridTourThread
{
    Q_OBJECT
public:
    explicit LiveVideoScanTour(QObject *parent = nullptr);
    ~LiveVideoScanTour() override;

    void resetTour() override;
    void setPlan(int pollingTime, const QMap<int, QVector<int>> &channels) override;
    void setOn(bool on) override;
    bool isOn() const override;
    bool isRunning() const override;
    void startTour() override;
    void step(int direction) override;
    void restartDwell() override;

    LiveVideoScanThread *thread() const { return m_pThread; }

private:
    LiveVideoScanThread *m_pThread = nullptr;
};
