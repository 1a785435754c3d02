/*
 * Paints three concentric arcs around a centred total and caption. setData and clearData store the
 * figures and request a repaint; paintEvent then asks arcs for the geometry at the current size
 * and draws what it returns. arcs only reads the stored figures, so it can be called for a size
 * the widget does not have.
 */
#include "pages/attendance/dashboard/AttendanceStatisticsCircle.h"

#include "app/style/BaseHelper.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

AttendanceStatisticsCircle::AttendanceStatisticsCircle(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceStatisticsCircle"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    // This spacer and its twin below the labels expand equally and keep the text in the middle of
    // the ring.
    layout->addItem(new QSpacerItem(20, 117, QSizePolicy::Minimum, QSizePolicy::Expanding));
    labelTotal = new QLabel(this);
    labelTotal->setObjectName(QStringLiteral("labelTotal"));
    labelTotal->setAlignment(Qt::AlignCenter);
    labelText = new QLabel(this);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setAlignment(Qt::AlignCenter);
    layout->addWidget(labelTotal);
    layout->addWidget(labelText);
    layout->addItem(new QSpacerItem(20, 117, QSizePolicy::Minimum, QSizePolicy::Expanding));
    initForm();
}

void AttendanceStatisticsCircle::initForm()
{
    BaseHelper::setWidgetStyle(labelTotal, BaseHelper::StyleTitleLevel2);
}

void AttendanceStatisticsCircle::retranslateTexts() { }

void AttendanceStatisticsCircle::setData(int total, int first, int second)
{
    m_nTotal = total;
    m_nFirst = first;
    m_nSecond = second;
    labelTotal->setText(QString::number(total));
    update();
}

void AttendanceStatisticsCircle::clearData()
{
    m_nTotal = 0;
    m_nFirst = 0;
    m_nSecond = 0;
    labelTotal->clear();
    update();
}

void AttendanceStatisticsCircle::setText(const QString &text)
{
    labelText->setText(text);
}

QString AttendanceStatisticsCircle::totalText() const
{
    return labelTotal->text();
}

QString AttendanceStatisticsCircle::captionText() const
{
    return labelText->text();
}

QVector<AttendanceStatisticsCircle::Arc> AttendanceStatisticsCircle::arcs(const QSize &size) const
{
    // Leaves before the divisions below, so a total of 0 never becomes a divisor.
    if (m_nTotal == 0)
        return {};
    int side = 0;
    int top = 0;
    if (size.width() > size.height()) {
        side = size.height();
    } else {
        side = size.width();
        // Centres the ring in a tall widget: 200 by 300 gives a side of 200 and a top of 50.
        top = (size.height() - size.width()) / 2;
    }
    // Spans in 32-bit integers, the division last.
    const int outer = m_nFirst * 5760 / m_nTotal;
    // A full circle is 360 * 16 = 5760, so 30 of 120 gives 1440, a quarter turn. Dividing first
    // would cut 30 / 120 down to 0. The product fits a 32-bit integer for figures up to 372827.
    const int inner = m_nSecond * 5760 / m_nTotal;
    // The grey middle ring is a full circle whatever the figures are. The growing insets keep the
    // three squares on nearly the same centre.
    return {{QColor(71, 120, 253), 6, QRect(6, top, side - 18, side - 18), outer},
            {QColor(101, 107, 112), 4, QRect(13, top + 7, side - 31, side - 31), 5760},
            {QColor(255, 142, 80), 6, QRect(21, top + 15, side - 47, side - 47), inner}};
}

void AttendanceStatisticsCircle::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the arcs end up on top.
    BaseWidget::paintEvent(event);
    const QVector<Arc> drawn = arcs(size());
    if (drawn.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Arc &a : drawn) {
        painter.setPen(QPen(a.color, a.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawArc(a.rect, 0, a.span);
    }
}
