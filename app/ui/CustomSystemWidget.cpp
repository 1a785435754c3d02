/*
 * Polls a shared load source by timer, reduces the figures to one percentage and paints it as a
 * disc filled from the bottom with the number on top. getSystemInfo() stores a changed value in
 * m_nLoad and asks for a repaint; paintEvent() works from that member alone. The source is
 * initialised in the constructor and released in the destructor.
 */
#include "app/ui/CustomSystemWidget.h"

#include "app/style/QssFormatHelper.h"
#include "app/ui/SystemLoadSource.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

CustomSystemWidget::CustomSystemWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CustomSystemWidget"));
    resize(59, 27);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(QStringLiteral("Form"));
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CustomSystemWidget::getSystemInfo);
    m_pTimer->start();
    m_pSource = SystemLoadSource::instance();
    m_pSource->init();
}

CustomSystemWidget::~CustomSystemWidget()
{
    m_pSource->unInit();
}

// CPU 30 with 6000 of 8000 in use gives a memory load of 75, so 75 is returned. A total of 0 gives
// -1, which also avoids the division by zero.
int CustomSystemWidget::loadFromFigures(unsigned cpuLoad, unsigned memTotal, unsigned memInUse)
{
    if (memTotal == 0)
        return -1;
    // 64-bit arithmetic: large in-use figures times 100 must not wrap.
    const unsigned memLoad = unsigned(quint64(memInUse) * 100u / memTotal);
    return int(qMax(cpuLoad, memLoad));
}

void CustomSystemWidget::getSystemInfo()
{
    unsigned cpu = 0, total = 0, inUse = 0;
    m_pSource->getSystemCpuInfo(cpu);
    m_pSource->getSystemMemoryInfo(total, inUse);
    const int value = loadFromFigures(cpu, total, inUse);
    // With no usable figures the last value stays on show, and an unchanged one causes no repaint.
    if (value < 0 || value == m_nLoad)
        return;
    m_nLoad = value;
    update();
}

QColor CustomSystemWidget::levelColor(int load)
{
    // 60 still has the theme colour, 61 is the first orange value.
    if (load > 60)
        return QColor(255, 122, 67);
    return QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4"));
}

QFont CustomSystemWidget::figureFont(QFont font, const QString &figure, int discWidth, int height)
{
    // Half the widget's height, smaller where the figure ("100") would not fit the disc.
    font.setPixelSize(qMax(1, height / 2));
    // Shrinks one pixel at a time and stops at 6, even if the figure is still too wide.
    for (int size = font.pixelSize();
         size > 6 && QFontMetrics(font).horizontalAdvance(figure) > discWidth - 2; --size)
        font.setPixelSize(size - 1);
    return font;
}

void CustomSystemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int w = width(), h = height();
    // At 59 by 27 the outer disc is 21 wide and the inner 18, leaving a thin theme-coloured ring.
    const int d = int(0.8 * qMin(w, h));
    const int c = int(0.9 * d);
    const QRect outer((w - d) / 2, (h - d) / 2, d, d);
    const QRect inner((w - c) / 2, (h - c) / 2, c, c);
    const QColor theme = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_4"));
    painter.setBrush(theme);
    painter.drawEllipse(outer);
    painter.setBrush(Qt::gray);
    painter.drawEllipse(inner);

    const double level = qBound(0, m_nLoad, 100) / 100.0;
    QPainterPath disc;
    disc.addEllipse(inner);
    QPainterPath below;
    // The fill is the inner disc cut by a rectangle rising from its bottom: at load 75 and c = 18
    // it is 13.5 high and starts 4.5 below the disc's top.
    below.addRect(QRectF(inner.x(), inner.y() + (1 - level) * c, c, c * level));
    painter.setBrush(levelColor(m_nLoad));
    painter.drawPath(disc.intersected(below));

    painter.setFont(figureFont(painter.font(), QString::number(m_nLoad), inner.width(), h));
    painter.setPen(Qt::white);
    painter.drawText(outer, Qt::AlignCenter, QString::number(m_nLoad));
}

void CustomSystemWidget::enterEvent(QEvent *event)
{
    emit signalEnterSystemWidget();
    QWidget::enterEvent(event);
}

void CustomSystemWidget::leaveEvent(QEvent *event)
{
    emit signalLeaveSystemWidget();
    QWidget::leaveEvent(event);
}

#include "moc_CustomSystemWidget.cpp"
