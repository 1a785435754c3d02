#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// What the dashboard's panels know of the page they sit on: the area that holds the map and
// the overlay (its height decides which panels have room; the alarm video windows sit on it),
// and the page's full-screen, resize and tool-window signals. The page owns one and emits
// through it; tests make their own.
class DashboardHost : public QObject
{
    Q_OBJECT
public:
    explicit DashboardHost(QObject *parent = nullptr);

    void setContainer(QWidget *container) { m_container = container; }
    QWidget *container() const { return m_container; }
    /// Height of the container; a fixed figure once one is set (tests).
    int containerHeight() const;
    void setContainerHeight(int height) { m_height = height; }

signals:
    void sigFullScreen(bool full);
    void sigResizeWidget();
    void toolWidgetDisplay(bool shown);

private:
    QPointer<QWidget> m_container;
    int m_height = -1;
};
