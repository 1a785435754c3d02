/*
 * Shows one text over the preview and lets the mouse drag it. Setting the text or font size refits
 * the inner label first and then the widget around it, so the frame follows the content. A drag
 * turns the cursor position into parent coordinates, limits it to a box and moves the widget
 * there.
 */
#include "pages/devconfig/osd/OsdMoveWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

OsdMoveWidget::OsdMoveWidget(QWidget *parent)
    : QWidget(parent)
    , m_objFrameColour(242, 8, 8, 255)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OsdMoveWidget"));
    resize(16, 16);
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Over the player's native window a plain child would be drawn beneath the video.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    // Set after the attribute above, since going native would otherwise make the ancestors native
    // too.
    setAttribute(Qt::WA_NativeWindow);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_pLabel = new QLabel(this);
    m_pLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pLabel->setFocusPolicy(Qt::NoFocus);
    m_pLabel->setStyleSheet(QStringLiteral("color: rgb(242, 242, 242);"));
    layout->addWidget(m_pLabel);
}

void OsdMoveWidget::setText(const QString &text)
{
    m_pLabel->setText(text);
    m_pLabel->adjustSize();
    adjustSize();
}

QString OsdMoveWidget::text() const
{
    return m_pLabel->text();
}

void OsdMoveWidget::setFontSize(int code)
{
    switch (code) {
    case 16:
        m_pLabel->setStyleSheet(QStringLiteral("font: 14px"));
        break;
    case 32:
        m_pLabel->setStyleSheet(QStringLiteral("font: 17px"));
        break;
    case 64:
        m_pLabel->setStyleSheet(QStringLiteral("font: 20px"));
        break;
    default:
        break;
    }
    m_pLabel->adjustSize();
    adjustSize();
}

// With left 10, right 649 and a label 100 wide, a drag to x = 600 gives 549, because 600 + 100
// passes 649.
QPoint OsdMoveWidget::dragTarget(const QPoint &p, const QRect &bound, const QSize &size)
{
    int x = p.x();
    int y = p.y();
    if (p.x() <= bound.left())
        x = bound.left();
    else if (p.x() + size.width() >= bound.right())
        x = bound.right() - size.width();
    if (p.y() <= bound.top())
        y = bound.top();
    else if (p.y() + size.height() >= bound.bottom())
        y = bound.bottom() - size.height();
    return QPoint(x, y);
}

void OsdMoveWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Without a preview, or once it is destroyed and the QPointer clears, drags do nothing, even
    // with a box source set.
    if (!m_pVideoWidget)
        return;
    const QPoint p = mapToParent(event->pos());
    move(dragTarget(p, m_fnBox ? m_fnBox() : m_pVideoWidget->geometry(), size()));
}

void OsdMoveWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(QPen(QBrush(m_objFrameColour), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the given size, hence the minus one.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
