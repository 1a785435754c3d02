#pragma once
// The longest stall of the GUI thread while a benchmark runs: a 10 ms timer that should fire
// every 10 ms records by how much it was late at worst, and when that was.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class GuiStallProbe
{
public:
    void start()
    {
        m_tick.start();
        m_since.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 stall = m_tick.restart() - 10;
            if (stall > m_worstStall) {
                m_worstStall = stall;
                m_worstAt = m_since.elapsed();
            }
        });
        m_timer.start(10);
    }
    void stop() { m_timer.stop(); }
    // In milliseconds: the worst lateness, and its time since start().
    qint64 worstStall() const { return m_worstStall; }
    qint64 worstAt() const { return m_worstAt; }

private:
    QTimer m_timer;
    QElapsedTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_worstStall = 0;
    qint64 m_worstAt = 0;
};
