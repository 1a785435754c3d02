#pragma once

#include "app/ui/BaseWidget.h"

#include <QMap>

class QLabel;
namespace QtCharts {
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QValueAxis;
} // namespace QtCharts

// Today's person and vehicle snapshots of the dashboard's organization, one category per hour.
// The chart is built once and refilled with each hourly answer.
class HourPersonCarStatistic : public BaseWidget
{
    Q_OBJECT
public:
    explicit HourPersonCarStatistic(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    /// Maps from "00" .. "23" to counts: person snapshots, vehicle snapshots.
    void setStatisticData(const QMap<QString, double> &persons,
                          const QMap<QString, double> &vehicles);

    QtCharts::QChart *chart() const { return m_chart; }
    QtCharts::QBarSet *personSet() const { return m_personSet; }
    QtCharts::QBarSet *vehicleSet() const { return m_vehicleSet; }
    QtCharts::QBarCategoryAxis *hourAxis() const { return m_hours; }
    QtCharts::QValueAxis *valueAxis() const { return m_values; }
    QLabel *valueTip() const { return m_tip; }
    /// The chart, without the title.
    QWidget *chartArea() const { return m_widgetChart; }

public slots:
    void slotBarSelected(bool status, int index, QtCharts::QBarSet *set);

private:
    void buildChart();
    void updateChart();

    QLabel *m_labelTitle = nullptr;
    QWidget *m_widgetChart = nullptr;
    QList<double> m_personValues;
    QList<double> m_vehicleValues;
    QStringList m_categories;
    QtCharts::QBarSet *m_personSet = nullptr;
    QtCharts::QBarSet *m_vehicleSet = nullptr;
    QtCharts::QBarSeries *m_series = nullptr;
    QtCharts::QChart *m_chart = nullptr;
    QtCharts::QValueAxis *m_values = nullptr;
    QtCharts::QBarCategoryAxis *m_hours = nullptr;
    QtCharts::QChartView *m_view = nullptr;
    bool m_built = false;
    QLabel *m_tip = nullptr;
};
