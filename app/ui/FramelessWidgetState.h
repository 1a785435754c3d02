#pragma once

#include "app/ui/EdgeHit.h"

#include <QPointer>
#include <QRubberBand>
#include <QWidget>

#include <memory>

class QEvent;
class QMouseEvent;

// Switches of a FramelessHelper, read by each window's state.
struct FramelessSettings
{
    bool movable = true;
    bool resizable = true;
    bool rubberBandOnResize = false;
    bool rubberBandOnMove = false;
};

// Moving and resizing state of one window attached to a FramelessHelper.
class FramelessWidgetState
{
public:
    FramelessWidgetState(const FramelessSettings *owner, QWidget *widget);
    ~FramelessWidgetState();

    void handleEvent(QEvent *event);
    void updateRubberBandStatus();
    QWidget *widget() const { return m_pWidget; }
    QRubberBand *rubberBand() const { return m_pRubberBand.get(); }

    // Side replacement of a resize from `start` by the press hit to the global point,
    // kept at the minimum size; false when the result is not a valid rectangle.
    static bool resizedRect(const QRect &start, const EdgeHit &hit, const QPoint &global,
                            const QSize &minimum, QRect &result);

    static int borderWidth() { return 5; }
    static int titleBarHeight();
    static void setTitleBarHeight(int height);

private:
    void handleMousePress(QMouseEvent *event);
    void handleMouseRelease(QMouseEvent *event);
    void handleMouseMove(QMouseEvent *event);
    void handleLeave();
    void handleHoverMove(const QPoint &global);
    void resizeTo(const QPoint &global);
    void moveTo(const QPoint &global);
    void updateCursor(const QPoint &global);

    const FramelessSettings *m_pOwner;
    std::unique_ptr<QRubberBand> m_pRubberBand;
    QPointer<QWidget> m_pWidget;
    QPoint m_ptDragOffset;
    EdgeHit m_objPressHit;
    EdgeHit m_objHoverHit;
    bool m_bLeftPressed = false;
    bool m_bCursorChanged = false;
    bool m_bPressedOnTitle = false;
    Qt::WindowFlags m_savedFlags;
};
