/*
 * Passes mouse and wheel input on a chart to outside listeners as signals. Whatever a directly
 * connected slot does with the event, the QChartView handler still runs afterwards, so the chart's
 * own behaviour stays in place.
 */
#include "widgets/controls/KtChartView.h"

#include <QMouseEvent>
#include <QWheelEvent>

KtChartView::KtChartView(QtCharts::QChart *chart, QWidget *parent)
    : QtCharts::QChartView(chart, parent)
{
}

void KtChartView::mouseMoveEvent(QMouseEvent *event)
{
    // Global screen coordinates, so a receiver needs no knowledge of where this view lies.
    emit mouseMoved(event->globalPos());
    QtCharts::QChartView::mouseMoveEvent(event);
}

void KtChartView::mousePressEvent(QMouseEvent *event)
{
    emit mousePress(event);
    QtCharts::QChartView::mousePressEvent(event);
}

void KtChartView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseRelease(event);
    QtCharts::QChartView::mouseReleaseEvent(event);
}

void KtChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit mouseDoubleClick(event);
    QtCharts::QChartView::mouseDoubleClickEvent(event);
}

void KtChartView::wheelEvent(QWheelEvent *event)
{
    emit mouseWheel(event);
    QtCharts::QChartView::wheelEvent(event);
}

#include "moc_KtChartView.cpp"
