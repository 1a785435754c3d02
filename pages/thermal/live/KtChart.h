#pragma once

#include <QChart>

// The chart of the live area-temperature curves: a cartesian chart and nothing more.
class KtChart : public QtCharts::QChart
{
    Q_OBJECT
public:
    KtChart();
};
