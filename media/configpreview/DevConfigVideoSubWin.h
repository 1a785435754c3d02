#pragma once

#include "media/configpreview/shapes/OverlayLine.h"
#include "media/configpreview/shapes/OverlayLinePair.h"
#include "media/liveview/LiveViewVideoSubWin.h"

#include <QPointer>
#include <QPolygonF>

#include <vector>

class BaseTransParentRect;

// The video window of a configuration preview (window type 16): a live window without the
// live view's timers, menus and digital zoom, over which it keeps one overlay, the motion grid
// or the shape-drawing overlay, fitted to its rectangle on the screen. Every overlay operation
// does nothing until the overlay exists.
//
// The overlay is a window of its own: it is raised again whenever the window holding the
// video is raised or activated (without a window manager nothing else keeps it above), and a
// shape-drawing overlay cut to its shapes gets the mouse events of this window that fall
// inside it, so drawing works wherever the operator presses.
class DevConfigVideoSubWin : public LiveViewVideoSubWin
{
    Q_OBJECT
public:
    static constexpr int WindowType = 16;

    explicit DevConfigVideoSubWin(QWidget *parent = nullptr);
    ~DevConfigVideoSubWin() override;

    void initForm() override;
    void retranslateTexts() override;
    // The preview has no ratio menu: it only remembers that the player stretched the picture.
    void setStretchChecked(const bool &stretched) override;

    // Creates the overlay once: the shape-drawing overlay for true, the motion grid for false.
    // A later call changes nothing, whatever it asks for.
    void createDrawOverlay(bool shapes);
    void clearRegion(bool all);
    void setDrawMode(int mode);
    void setMaxShapeCount(int count);
    void setMaxPointCount(int count);
    void setLineDirection(int id, int direction);
    void getSelectedCells(std::vector<int> &cells);
    void setSelectedCells(std::vector<int> cells);
    void getDoubleLines(std::vector<OverlayLinePair> &pairs);
    void getLines(std::vector<OverlayLine> &lines);
    void getPolygons(std::vector<QPolygonF> &polygons);
    void setDoubleLines(const std::vector<OverlayLinePair> &pairs);
    void setLines(const std::vector<OverlayLine> &lines);
    void setPolygons(const std::vector<QPolygonF> &polygons);
    // Puts the overlay over the window's rectangle on the screen.
    void fitOverlay();

    BaseTransParentRect *overlay() const { return m_pOverlay; }
    bool hasShapeOverlay() const { return m_bShapes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QMenu *getMenu() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Watches the window holding this one (raise, activation) and, for an overlay cut to its
    // shapes, this window's own widgets (mouse events to hand over).
    void watchForOverlay();
    bool handOverMouseEvent(QEvent *event);

    QWidget *m_pOverlayParent = nullptr;
    QPointer<QWidget> m_pWatchedWindow;
    bool m_bHandingOver = false;
    BaseTransParentRect *m_pOverlay = nullptr;
    bool m_bShapes = false;
};
