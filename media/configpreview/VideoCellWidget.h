#pragma once

#include "app/ui/BaseWidget.h"

// One cell of the motion-detection grid. It draws only its style sheet (red while selected,
// nearly invisible otherwise) and leaves the mouse to the grid.
class VideoCellWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit VideoCellWidget(QWidget *parent = nullptr);

    void select();
    void unselect();
    bool isSelected() const { return m_bSelected; }

    static QString selectedStyle();
    static QString unselectedStyle();

private:
    bool m_bSelected = false;
};
