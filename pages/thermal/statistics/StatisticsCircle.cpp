/*
 * Paints a grey ring, a red arc over it and two centred texts from the values last handed in.
 * setData stores the numbers and requests a repaint; paintEvent does all the drawing and gets the
 * arc's length from arcSpan.
 */
#include "pages/thermal/statistics/StatisticsCircle.h"

#include "app/style/QssFormatHelper.h"

#include <QPainter>
#include <QVBoxLayout>

StatisticsCircle::StatisticsCircle(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsCircle"));
    setWindowTitle(QStringLiteral("StatisticsCircle"));
    resize(400, 300);
    setStyleSheet(QString());
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setSpacing(6);
    m_pLayout->setContentsMargins(11, 11, 11, 11);
}

void StatisticsCircle::setData(int total, int part)
{
    m_nTotal = total;
    m_nPart = part;
    update();
}

void StatisticsCircle::setCaption(const QString &caption)
{
    m_strCaption = caption;
}

int StatisticsCircle::arcSpan(int total, int part)
{
    // QPainter measures arcs in sixteenths of a degree, so 5760 is the full circle: 50 of 200
    // gives 1440, a quarter. The test also keeps a zero total from dividing.
    return total > 0 ? part * 5760 / total : 0;
}

void StatisticsCircle::paintEvent(QPaintEvent *)
{
    const int s = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring is inset from the square so that the 5 pixel pen is not cut off: with s = 100 it
    // spans 6 to 91, and half the pen adds 2.5 on either side.
    const QRect ring(6, 6, s - 15, s - 15);
    QPen pen(QColor(53, 53, 53), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    // The grey circle goes first because the red arc is painted over it; without a positive total
    // it is the whole ring.
    painter.drawArc(ring, 0, 5760);
    if (m_nTotal > 0) {
        pen.setColor(QColor(229, 46, 46));
        painter.setPen(pen);
        painter.drawArc(ring, 0, arcSpan(m_nTotal, m_nPart));
    }
    QFont font = painter.font();
    font.setPixelSize(23);
    painter.setFont(font);
    painter.setPen(QPen(QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2")), 5));
    painter.drawText(QRect(0, s / 2 - 20, s, s), Qt::AlignHCenter, QString::number(m_nTotal));
    font.setPixelSize(12);
    painter.setFont(font);
    // The number's colour at half opacity (a style variable with an opacity is only known when
    // a style rule uses it, and an unknown one would draw the caption black on the dark page).
    QColor caption = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2"));
    if (!caption.isValid())
        caption = palette().color(QPalette::WindowText);
    caption.setAlphaF(0.5);
    painter.setPen(caption);
    painter.drawText(QRect(0, s / 2 + 10, s, s), Qt::AlignHCenter, m_strCaption);
}

#include "moc_StatisticsCircle.cpp"
