#include "media/title/SuspendedIconLabel.h"

#include <QStyle>
#include <QTimer>

SuspendedIconLabel::SuspendedIconLabel(QWidget *parent)
    : QLabel(parent)
    , m_pTimer(new QTimer(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_pTimer, &QTimer::timeout, this, &SuspendedIconLabel::slot_startAnimation);
}

SuspendedIconLabel::~SuspendedIconLabel() = default;

void SuspendedIconLabel::slot_startAnimation()
{
    setProperty("stated", m_bPhase ? "dark" : "bright");
    style()->unpolish(this);
    style()->polish(this);
    m_bPhase = !m_bPhase;
}

void SuspendedIconLabel::startBlink(const int &interval)
{
    if (!m_pTimer->isActive())
        m_pTimer->start(interval);
}

void SuspendedIconLabel::stopBlink()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
}

bool SuspendedIconLabel::isBlinking() const
{
    return m_pTimer->isActive();
}

#include "moc_SuspendedIconLabel.cpp"
