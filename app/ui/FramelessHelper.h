#pragma once

#include "app/ui/FramelessWidgetState.h"

#include <QHash>
#include <QObject>

#include <memory>

// Moving (by the title strip) and resizing (by borders and corners) of frameless
// top-level windows, as an event filter on the attached windows.
class FramelessHelper : public QObject
{
    Q_OBJECT
public:
    explicit FramelessHelper(QObject *parent = nullptr);
    ~FramelessHelper() override;

    void attachWidget(QWidget *widget);
    void watchWindow(QWidget *widget) { attachWidget(widget); }
    void setMovable(bool movable) { m_objSettings.movable = movable; }
    void setResizable(bool resizable) { m_objSettings.resizable = resizable; }
    void setMoveRubberBand(bool on);
    void setResizeRubberBand(bool on);
    static void setTitleBarHeight(int height) { FramelessWidgetState::setTitleBarHeight(height); }
    static int titleBarHeight() { return FramelessWidgetState::titleBarHeight(); }
    static void setTitleHeight(int height) { setTitleBarHeight(height); }

    FramelessWidgetState *stateOf(QWidget *widget) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateRubberBands();

    FramelessSettings m_objSettings;
    QHash<QObject *, std::shared_ptr<FramelessWidgetState>> m_hashStates;
};
