/*
 * Records a caption with its position and size, and paints it as an outlined path at the next
 * repaint. Until setGradientText supplies a non-empty text, nothing is drawn.
 */
#include "widgets/controls/CustomFontStyles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

CustomFontStyles::CustomFontStyles(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CustomFontStyles"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
}

void CustomFontStyles::setGradientText(int x, int y, int pointSize, const QString &text)
{
    m_nX = x;
    m_nY = y;
    m_nPointSize = pointSize;
    m_strText = text;
    update();
}

void CustomFontStyles::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_strText.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    QFont font;
    // QFont does not accept point sizes of 0 or below, so these become 1.
    font.setPointSize(qMax(1, m_nPointSize));
    font.setWeight(QFont::Bold);
    QPainterPath path;
    // The point is the left end of the baseline, not the top left corner: with y at 0 most of the
    // text would lie above the widget.
    path.addText(QPointF(m_nX, m_nY), font, m_strText);
    QLinearGradient gradient;
    // With a single stop the gradient is white everywhere, whatever its start and end points.
    gradient.setColorAt(0, Qt::white);
    painter.setBrush(gradient);
    painter.drawPath(path);
}

#include "moc_CustomFontStyles.cpp"
