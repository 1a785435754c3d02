/*
 * Paints a fixed-size square in one of two colours behind a centred label. Clicks and setSelected
 * change only the flag and request a repaint; the fill colour is worked out in paintEvent, so
 * color() still gives the old one until that paint has run.
 */
#include "widgets/controls/CellWidget.h"

#include "app/style/QssFormatHelper.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

CellWidget::CellWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CellWidget"));
    resize(20, 20);
    setMinimumSize(20, 20);
    setMaximumSize(20, 20);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelTitle->setGeometry(0, 0, 20, 20);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(6);
    m_pLabelTitle->setFont(font);
    m_pLabelTitle->setAlignment(Qt::AlignCenter);
    setWindowTitle(QCoreApplication::translate("CellWidget", "Form"));
}

QColor CellWidget::colorFor(bool selected)
{
    // The selected colour is looked up on every call, so a cell takes up a changed style colour at
    // its next paint.
    return selected ? QssFormatHelper::instance()->getColor(QStringLiteral("$background_cell"))
                    : QColor(89, 92, 102);
}

void CellWidget::setSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CellWidget::setText(const QString &text)
{
    m_pLabelTitle->setText(text);
}

QString CellWidget::text() const
{
    return m_pLabelTitle->text();
}

void CellWidget::mousePressEvent(QMouseEvent *event)
{
    // The button is not checked, so any mouse button toggles the cell.
    m_bSelected = !m_bSelected;
    update();
    event->accept();
}

void CellWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    m_color = colorFor(m_bSelected);
    QPainter painter(this);
    painter.setBrush(QBrush(m_color));
    painter.setPen(QPen(m_color));
    // In a 20 pixel cell the outline runs from 1 to 20, and 20 is clipped: the fill reaches the
    // right and bottom edges, while row 0 and column 0 stay unpainted.
    painter.drawRect(1, 1, width() - 1, height() - 1);
}

#include "moc_CellWidget.cpp"
