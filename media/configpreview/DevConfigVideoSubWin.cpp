/*
 * Keeps one drawing overlay over a preview's video window and passes shape and cell operations to
 * it. The overlay is created on request, then shown, hidden and fitted along with the window. One
 * event filter serves two ends: events of the window holding the video bring the overlay back to
 * the top, and mouse events of the video's own widgets are handed to an overlay that is cut to its
 * shapes. Both filters are set up at creation and again at each show.
 */
#include "media/configpreview/DevConfigVideoSubWin.h"

#include "media/configpreview/DrawTransParentRect.h"
#include "media/configpreview/TransparentRect.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QShowEvent>

DevConfigVideoSubWin::DevConfigVideoSubWin(QWidget *parent)
    : LiveViewVideoSubWin(parent)
    , m_pOverlayParent(parent)
{
    setObjectName(QStringLiteral("DevConfigVideoSubWin"));
    // Dragging over the preview draws on its overlay; it never zooms into the picture.
    setZoomAllowed(false);
}

DevConfigVideoSubWin::~DevConfigVideoSubWin() = default;

void DevConfigVideoSubWin::initForm()
{
    // Only the video window's own set-up: no live timers, menus or stream switching.
    VideoSubWin::initForm();
    // Repeats the constructor's setting, so that zooming is off whatever the base set-up did.
    setZoomAllowed(false);
}

void DevConfigVideoSubWin::retranslateTexts() { }

void DevConfigVideoSubWin::setStretchChecked(const bool &stretched)
{
    setStretched(stretched);
}

QMenu *DevConfigVideoSubWin::getMenu()
{
    return nullptr;
}

void DevConfigVideoSubWin::createDrawOverlay(bool shapes)
{
    if (m_pOverlay)
        return;
    // Set only together with the overlay itself, so it describes the one that exists; before that
    // it is false.
    m_bShapes = shapes;
    if (shapes) {
        auto *overlay = new DrawTransParentRect(m_pOverlayParent);
        // Only the shape-drawing overlay is connected: its selections leave as this window's own
        // signal.
        connect(overlay, &BaseTransParentRect::selectLine, this, &VideoSubWin::selectLine);
        m_pOverlay = overlay;
    } else {
        // Like the drawing overlay, the grid gets this window's parent as its parent, not this
        // window.
        m_pOverlay = new TransparentRect(m_pOverlayParent);
    }
    // For a hidden window the overlay stays hidden too, until showEvent brings it up.
    if (isVisible())
        m_pOverlay->show();
    fitOverlay();
    watchForOverlay();
}

// May be called repeatedly: the holder's filter moves only when the holder has changed, and
// installing the other filters again adds nothing.
void DevConfigVideoSubWin::watchForOverlay()
{
    if (!m_pOverlay)
        return;
    QWidget *holder = window();
    if (holder != this && holder != m_pWatchedWindow.data()) {
        if (m_pWatchedWindow)
            m_pWatchedWindow->removeEventFilter(this);
        m_pWatchedWindow = holder;
        holder->installEventFilter(this);
    }
    // The cast gives null for the motion grid, which therefore never has mouse events handed to
    // it.
    auto *shapes = qobject_cast<DrawTransParentRect *>(m_pOverlay);
    if (!shapes || !shapes->cutToShapes())
        return;
    // Installing twice keeps one filter.
    installEventFilter(this);
    // A mouse event goes to the innermost widget under the pointer, so a filter on this window
    // alone would miss those of its children. Children added later are picked up at the next show.
    const QList<QWidget *> inside = findChildren<QWidget *>();
    for (QWidget *w : inside)
        w->installEventFilter(this);
}

bool DevConfigVideoSubWin::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pOverlay && watched == m_pWatchedWindow.data()) {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ZOrderChange || type == QEvent::WindowActivate ||
             type == QEvent::Show) &&
            m_pOverlay->isVisible()) {
            // After the window's own handling, which may raise it over the overlay.
            QPointer<BaseTransParentRect> overlay = m_pOverlay;
            // The call runs later from the event loop, when the overlay may be gone or hidden;
            // hence the guarded pointer and the second visibility test.
            QMetaObject::invokeMethod(
                    this,
                    [overlay] {
                        if (overlay && overlay->isVisible())
                            overlay->raise();
                    },
                    Qt::QueuedConnection);
        }
        // The holder must still handle its own events, so they are never stopped here.
        return false;
    }
    // A true answer stops the event, so the video does not react to a mouse action the overlay has
    // already received.
    if (watched != m_pWatchedWindow.data() && handOverMouseEvent(event))
        return true;
    return VideoSubWin::eventFilter(watched, event);
}

bool DevConfigVideoSubWin::handOverMouseEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
        return false;
    auto *shapes = qobject_cast<DrawTransParentRect *>(m_pOverlay);
    if (!shapes || !shapes->cutToShapes() || !shapes->isVisible())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Local to the overlay: with the overlay at 300, 200 on the screen, a pointer at 350, 260
    // becomes 50, 60.
    const QPointF local = shapes->mapFromGlobal(mouse->globalPos());
    // A press begun on the video stays with the overlay until its release, wherever it goes.
    if (!m_bHandingOver && !shapes->rect().contains(local.toPoint()))
        return false;
    // Qt sends a double click in place of the second press, so it begins a hand-over as well. The
    // hand-over ends only when no button is left down: releasing the right button while the left
    // one is held keeps it going.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        m_bHandingOver = true;
    else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        m_bHandingOver = false;
    // A new event is needed because the original carries a position local to the video widget.
    // sendEvent delivers it at once and does not take ownership, so it can live on the stack.
    QMouseEvent copy(type, local, mouse->screenPos(), mouse->button(), mouse->buttons(),
                     mouse->modifiers());
    QCoreApplication::sendEvent(shapes, &copy);
    return true;
}

void DevConfigVideoSubWin::fitOverlay()
{
    if (!m_pOverlay)
        return;
    const QRect g = geometry();
    const QPoint global = mapToGlobal(QPoint(g.x(), g.y()));
    m_pOverlay->setVideoRect(QRect(global.x(), global.y(), g.x() + g.width(), g.y() + g.height()));
}

void DevConfigVideoSubWin::clearRegion(bool all)
{
    if (m_pOverlay)
        m_pOverlay->clearShapes(all);
}

void DevConfigVideoSubWin::setDrawMode(int mode)
{
    if (m_pOverlay)
        m_pOverlay->setDrawMode(mode);
}

void DevConfigVideoSubWin::setMaxShapeCount(int count)
{
    if (m_pOverlay)
        m_pOverlay->setMaxShapeCount(count);
}

void DevConfigVideoSubWin::setMaxPointCount(int count)
{
    if (m_pOverlay)
        m_pOverlay->setMaxPointCount(count);
}

void DevConfigVideoSubWin::setLineDirection(int id, int direction)
{
    if (m_pOverlay)
        m_pOverlay->setLineDirection(id, direction);
}

void DevConfigVideoSubWin::getSelectedCells(std::vector<int> &cells)
{
    if (m_pOverlay)
        m_pOverlay->getSelectedCells(cells);
}

void DevConfigVideoSubWin::setSelectedCells(std::vector<int> cells)
{
    // Moved because this copy is not needed again.
    if (m_pOverlay)
        m_pOverlay->setSelectedCells(std::move(cells));
}

void DevConfigVideoSubWin::getDoubleLines(std::vector<OverlayLinePair> &pairs)
{
    if (m_pOverlay)
        m_pOverlay->getDoubleLines(pairs);
}

void DevConfigVideoSubWin::getLines(std::vector<OverlayLine> &lines)
{
    if (m_pOverlay)
        m_pOverlay->getLines(lines);
}

void DevConfigVideoSubWin::getPolygons(std::vector<QPolygonF> &polygons)
{
    if (m_pOverlay)
        m_pOverlay->getPolygons(polygons);
}

void DevConfigVideoSubWin::setDoubleLines(const std::vector<OverlayLinePair> &pairs)
{
    if (m_pOverlay)
        m_pOverlay->setDoubleLines(pairs);
}

void DevConfigVideoSubWin::setLines(const std::vector<OverlayLine> &lines)
{
    if (m_pOverlay)
        m_pOverlay->setLines(lines);
}

void DevConfigVideoSubWin::setPolygons(const std::vector<QPolygonF> &polygons)
{
    if (m_pOverlay)
        m_pOverlay->setPolygons(polygons);
}

void DevConfigVideoSubWin::resizeEvent(QResizeEvent *event)
{
    // Qt has set the new geometry before this event arrives, so the overlay can be fitted ahead of
    // the base handling.
    fitOverlay();
    VideoSubWin::resizeEvent(event);
}

void DevConfigVideoSubWin::showEvent(QShowEvent *event)
{
    if (m_pOverlay) {
        // The overlay is a window of its own and does not appear together with this widget.
        m_pOverlay->show();
        fitOverlay();
        watchForOverlay();
    }
    VideoSubWin::showEvent(event);
}

void DevConfigVideoSubWin::hideEvent(QHideEvent *event)
{
    // Hiding this widget does not hide the overlay; without this call its shapes would stay on the
    // screen after the video is gone.
    if (m_pOverlay)
        m_pOverlay->hide();
    VideoSubWin::hideEvent(event);
}
