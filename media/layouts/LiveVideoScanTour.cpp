#include "media/layouts/LiveVideoScanTour.h"

#include "media/layouts/LiveVideoScanThread.h"

LiveVideoScanTour::LiveVideoScanTour(QObject *parent)
    : GridTourThread(parent)
    , m_pThread(new LiveVideoScanThread(this))
{
    connect(
            m_pThread, &LiveVideoScanThread::sendSelectedLayout, this,
            [this](QVector<QPair<int, int>> layout, bool clearScan) {
                emit sendSelectedLayout(layout, clearScan);
            },
            Qt::QueuedConnection);
}

LiveVideoScanTour::~LiveVideoScanTour()
{
    m_pThread->stop();
}

void LiveVideoScanTour::resetTour()
{
    m_pThread->reset();
}

void LiveVideoScanTour::setPlan(int pollingTime, const QMap<int, QVector<int>> &channels)
{
    m_pThread->setScanInfo(pollingTime, channels);
}

void LiveVideoScanTour::setOn(bool on)
{
    m_pThread->setScanning(on);
}

bool LiveVideoScanTour::isOn() const
{
    return m_pThread->isScanning();
}

bool LiveVideoScanTour::isRunning() const
{
    return m_pThread->isRunning();
}

void LiveVideoScanTour::startTour()
{
    if (!m_pThread->isRunning())
        m_pThread->start(QThread::InheritPriority);
}

void LiveVideoScanTour::step(int direction)
{
    m_pThread->moveIndex(direction);
}

void LiveVideoScanTour::restartDwell()
{
    m_pThread->restartClock();
}

#include "moc_LiveVideoScanTour.cpp"
