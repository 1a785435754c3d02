/*
 * Builds the chart without a parent item, so its creator places it.
 */
#include "pages/thermal/live/KtChart.h"

KtChart::KtChart()
    : QtCharts::QChart(QtCharts::QChart::ChartTypeCartesian, nullptr, Qt::WindowFlags())
{
}

#include "moc_KtChart.cpp"
