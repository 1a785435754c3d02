/*
 * Lets other code follow input on a chart without subclassing the view: each protected event
 * override pairs with one signal.
 */
#pragma once

#include <QtCharts/QChartView>

// Chart view that re-emits its mouse and wheel events before handling them.
class KtChartView : public QtCharts::QChartView
{
    Q_OBJECT
public:
    explicit KtChartView(QtCharts::QChart *chart, QWidget *parent = nullptr);

signals:
    void mouseMoved(QPoint pos);
    // The event still belongs to Qt: the pointer is valid only while a directly connected slot
    // runs.
    void mousePress(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);
    void mouseDoubleClick(QMouseEvent *event);
    void mouseWheel(QWheelEvent *event);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
