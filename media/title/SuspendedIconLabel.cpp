#include "media/title/SuspendedIconLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVariant>

SuspendedIconLabel::SuspendedIconLabel(QWidget *parent)
    : QLabel(parent)
    , m_pTimer(new QTimer(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_pTimer, &QTimer::timeout, this, &SuspendedIconLabel::slot_startAnimation);
}

SuspendedIconLabel::~SuspendedIconLabel() = default;

void SuspendedIconLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Drawn here rather than by a style-sheet background, which a translucent top-level
    // window does not get without a compositing window manager.
    const bool dark = property("stated").toString() == QLatin1String("dark");
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    painter.setBrush(dark ? QColor(0x60, 0x10, 0x10) : QColor(0xff, 0x20, 0x20));
    const qreal side = qMin(width(), height()) - 3.0;
    painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

void SuspendedIconLabel::slot_startAnimation()
{
    setProperty("stated", m_bPhase ? "dark" : "bright");
    style()->unpolish(this);
    style()->polish(this);
    m_bPhase = !m_bPhase;
    update();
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
