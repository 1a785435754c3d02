#include "app/ui/FramelessWidgetState.h"

#include <QHoverEvent>
#include <QMouseEvent>

static int &framelessTitleHeightRef()
{
    static int height = 30;
    return height;
}

int FramelessWidgetState::titleBarHeight()
{
    return framelessTitleHeightRef();
}

void FramelessWidgetState::setTitleBarHeight(int height)
{
    if (height != 0)
        framelessTitleHeightRef() = height;
}

FramelessWidgetState::FramelessWidgetState(const FramelessSettings *owner, QWidget *widget)
    : m_pOwner(owner)
    , m_pWidget(widget)
    , m_savedFlags(widget->windowFlags())
{
    widget->setAttribute(Qt::WA_MouseTracking);
    widget->setAttribute(Qt::WA_Hover);
    updateRubberBandStatus();
}

FramelessWidgetState::~FramelessWidgetState()
{
    if (m_pWidget) {
        m_pWidget->setAttribute(Qt::WA_MouseTracking, false);
        m_pWidget->setAttribute(Qt::WA_Hover, false);
        if (m_pWidget->windowFlags() != m_savedFlags)
            m_pWidget->setWindowFlags(m_savedFlags);
    }
}

void FramelessWidgetState::updateRubberBandStatus()
{
    if (m_pOwner->rubberBandOnMove || m_pOwner->rubberBandOnResize) {
        if (!m_pRubberBand)
            m_pRubberBand = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
    } else {
        m_pRubberBand.reset();
    }
}

void FramelessWidgetState::handleEvent(QEvent *event)
{
    if (!m_pWidget)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handleMousePress(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        handleMouseRelease(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        handleMouseMove(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Leave:
        handleLeave();
        break;
    case QEvent::HoverMove:
        handleHoverMove(m_pWidget->mapToGlobal(static_cast<QHoverEvent *>(event)->pos()));
        break;
    default:
        break;
    }
}

void FramelessWidgetState::handleMousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bLeftPressed = true;
    m_bPressedOnTitle = event->pos().y() < titleBarHeight();
    const QRect frame = m_pWidget->frameGeometry();
    m_objPressHit = EdgeHit::compute(event->globalPos(), frame, borderWidth());
    m_ptDragOffset = event->globalPos() - frame.topLeft();
    if (m_pRubberBand) {
        const bool onEdges = m_objPressHit.onEdges();
        if ((onEdges && m_pOwner->rubberBandOnResize) ||
            (!onEdges && m_pOwner->rubberBandOnMove && m_bPressedOnTitle)) {
            m_pRubberBand->setGeometry(frame);
            m_pRubberBand->show();
        }
    }
}

void FramelessWidgetState::handleMouseRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bLeftPressed = false;
    m_bPressedOnTitle = false;
    m_objPressHit.reset();
    if (m_pRubberBand && m_pRubberBand->isVisible()) {
        m_pRubberBand->hide();
        m_pWidget->setGeometry(m_pRubberBand->geometry());
    }
}

void FramelessWidgetState::handleMouseMove(QMouseEvent *event)
{
    if (m_bLeftPressed) {
        if (m_pOwner->resizable && m_objPressHit.onEdges())
            resizeTo(event->globalPos());
        else if (m_pOwner->movable && m_bPressedOnTitle)
            moveTo(event->globalPos());
    } else if (m_pOwner->resizable) {
        updateCursor(event->globalPos());
    }
}

void FramelessWidgetState::handleLeave()
{
    if (!m_bLeftPressed)
        m_pWidget->unsetCursor();
}

void FramelessWidgetState::handleHoverMove(const QPoint &global)
{
    if (m_pOwner->resizable && !m_bLeftPressed)
        updateCursor(global);
}

bool FramelessWidgetState::resizedRect(const QRect &start, const EdgeHit &hit, const QPoint &global,
                                       const QSize &minimum, QRect &result)
{
    int left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    const int gx = global.x(), gy = global.y();
    if (hit.topLeft()) {
        left = gx;
        top = gy;
    } else if (hit.bottomLeft()) {
        left = gx;
        bottom = gy;
    } else if (hit.topRight()) {
        right = gx;
        top = gy;
    } else if (hit.bottomRight()) {
        right = gx;
        bottom = gy;
    } else if (hit.left) {
        left = gx;
    } else if (hit.right) {
        right = gx;
    } else if (hit.top) {
        top = gy;
    } else if (hit.bottom) {
        bottom = gy;
    }
    QRect rect(QPoint(left, top), QPoint(right, bottom));
    if (!rect.isValid())
        return false;
    if (rect.width() < minimum.width()) {
        if (left == start.left())
            rect.setRight(start.right());
        else
            rect.setLeft(start.left());
    }
    if (rect.height() < minimum.height()) {
        if (top == start.top())
            rect.setBottom(start.bottom());
        else
            rect.setTop(start.top());
    }
    result = rect;
    return true;
}

void FramelessWidgetState::resizeTo(const QPoint &global)
{
    const bool band = m_pOwner->rubberBandOnResize && m_pRubberBand;
    // The rubber band is a frameless tool window: its geometry is its frame.
    const QRect start = band ? m_pRubberBand->geometry() : m_pWidget->frameGeometry();
    QRect rect;
    if (!resizedRect(start, m_objPressHit, global, m_pWidget->minimumSize(), rect))
        return;
    if (band)
        m_pRubberBand->setGeometry(rect);
    else
        m_pWidget->setGeometry(rect);
}

void FramelessWidgetState::moveTo(const QPoint &global)
{
    const QPoint target = global - m_ptDragOffset;
    if (m_pOwner->rubberBandOnMove && m_pRubberBand)
        m_pRubberBand->move(target);
    else
        m_pWidget->move(target);
}

void FramelessWidgetState::updateCursor(const QPoint &global)
{
    if (m_pWidget->isFullScreen() || m_pWidget->isMaximized()) {
        if (m_bCursorChanged) {
            m_pWidget->unsetCursor();
            m_bCursorChanged = false;
        }
        return;
    }
    m_objHoverHit = EdgeHit::compute(global, m_pWidget->frameGeometry(), borderWidth());
    if (m_objHoverHit.topLeft() || m_objHoverHit.bottomRight()) {
        m_pWidget->setCursor(Qt::SizeFDiagCursor);
    } else if (m_objHoverHit.topRight() || m_objHoverHit.bottomLeft()) {
        m_pWidget->setCursor(Qt::SizeBDiagCursor);
    } else if (m_objHoverHit.left || m_objHoverHit.right) {
        m_pWidget->setCursor(Qt::SizeHorCursor);
    } else if (m_objHoverHit.top || m_objHoverHit.bottom) {
        m_pWidget->setCursor(Qt::SizeVerCursor);
    } else {
        if (m_bCursorChanged) {
            m_pWidget->unsetCursor();
            m_bCursorChanged = false;
        }
        return;
    }
    m_bCursorChanged = true;
}
