#pragma once

#include "media/configpreview/BaseTransParentRect.h"

#include <QMap>
#include <QPoint>

class QGridLayout;
class QRubberBand;
class VideoCellWidget;

// The motion-detection grid: a frameless top-level tool window over a preview's video,
// divided into 18 rows of 22 cells numbered row by row (0 top left, 395 bottom right). A
// left-button drag adds the touched cells to the selection, or removes them when they all
// are selected. Of the overlay protocol it answers only the cells and the video rectangle.
// Its grid lines are drawn faintly as well, so that they show where the window system
// cannot make the window see-through.
class TransparentRect : public BaseTransParentRect
{
    Q_OBJECT
public:
    static constexpr int Rows = 18;
    static constexpr int Columns = 22;
    static constexpr int CellCount = Rows * Columns;

    explicit TransparentRect(QWidget *parent = nullptr);

    // The selected cell numbers in ascending order.
    void getSelectedCells(std::vector<int> &cells) override;
    // Selects exactly the listed cells, in whatever order and however often they are listed;
    // numbers outside 0 to 395 are left out.
    void setSelectedCells(std::vector<int> cells) override;
    void setVideoRect(QRect rect) override;

    VideoCellWidget *cell(int number) const { return m_mapCells.value(number); }
    QRubberBand *rubberBand() const { return m_pRubberBand; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QGridLayout *m_pLayout = nullptr;
    QMap<int, VideoCellWidget *> m_mapCells;
    QRubberBand *m_pRubberBand = nullptr;
    QPoint m_ptPressOrigin;
};
