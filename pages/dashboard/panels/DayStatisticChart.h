#pragma once

#include "app/ui/BaseWidget.h"

#include <QMap>

class DashboardHost;
class DayStatisticDropDownBox;
class LabelDynamicSwitch;
class OptionalLabel;
class QLabel;
class QTimer;
class QVBoxLayout;
namespace QtCharts {
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QHorizontalBarSeries;
class QValueAxis;
} // namespace QtCharts

// The last seven days of the dashboard's organization, oldest first: alarms per day, or
// persons and vehicles per day side by side. Chosen in the drop-down, with the switch, or in
// turn every 10 s. Hides itself (and tells the range panel) when the page is too low.
class DayStatisticChart : public BaseWidget
{
    Q_OBJECT
public:
    DayStatisticChart(QWidget *parent, DashboardHost *host);

    void initForm() override;
    void retranslateTexts() override;
    void doBeforeClose() override;

    void setData(const QMap<QString, double> &alarms, const QMap<QString, double> &persons,
                 const QMap<QString, double> &vehicles);

    int currentChart() const { return m_currentChart; }
    bool autoSwitch() const { return m_autoSwitch; }
    QTimer *switchTimer() const { return m_switchTimer; }
    DayStatisticDropDownBox *dropDownBox() const { return m_box; }
    LabelDynamicSwitch *dynamicSwitch() const { return m_switch; }
    OptionalLabel *labelSelect() const { return m_labelSelect; }
    QtCharts::QChart *alarmChart() const { return m_alarmChart; }
    QtCharts::QChart *personCarChart() const { return m_personCarChart; }
    QtCharts::QChartView *alarmView() const { return m_alarmView; }
    QtCharts::QChartView *personCarView() const { return m_personCarView; }
    QtCharts::QBarCategoryAxis *alarmDays() const { return m_alarmDays; }
    QtCharts::QBarCategoryAxis *personCarDays() const { return m_personCarDays; }
    /// The rows of both charts: the day labels ("MM-dd"), oldest first, the last (today) as
    /// "Today"; "Today" alone without days.
    QStringList dayCategories() const;
    QLabel *barTip() const { return m_barTip; }
    /// The charts, without the title and the choice of chart.
    QWidget *chartArea() const { return m_widgetChart; }

signals:
    void sig_isWidgetHide(bool hidden);

public slots:
    void slotSwitchChart();
    void slotLabelSelectclicked(bool open);
    void slotCheckBoxAutoSwitchClicked(bool on);
    void slotRadioButtonAlarmClicked();
    void slotRadioButtonPersonCarClicked();
    void slotDynamicSwitchClicked(bool first);
    void slotDynamicStateChanged(bool run);
    void slotResizeWidget();
    void slotBarSelected(bool status, int index, QtCharts::QBarSet *set);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCharts();
    void updateCharts();
    void showCurrentChart();
    void showChoice(const char *key);
    void connectSignals();
    void checkHeight();

    DashboardHost *m_host = nullptr;
    OptionalLabel *m_labelSelect = nullptr;
    QLabel *m_labelTitle = nullptr;
    QWidget *m_widgetChart = nullptr;
    QVBoxLayout *m_chartLayout = nullptr;
    LabelDynamicSwitch *m_switch = nullptr;
    DayStatisticDropDownBox *m_box = nullptr;
    QTimer *m_switchTimer = nullptr;
    QtCharts::QBarSet *m_alarmSet = nullptr;
    QtCharts::QBarSet *m_personSet = nullptr;
    QtCharts::QBarSet *m_vehicleSet = nullptr;
    QtCharts::QHorizontalBarSeries *m_alarmSeries = nullptr;
    QtCharts::QHorizontalBarSeries *m_personCarSeries = nullptr;
    QtCharts::QChart *m_alarmChart = nullptr;
    QtCharts::QChart *m_personCarChart = nullptr;
    QtCharts::QBarCategoryAxis *m_alarmDays = nullptr;
    QtCharts::QBarCategoryAxis *m_personCarDays = nullptr;
    QtCharts::QValueAxis *m_alarmValues = nullptr;
    QtCharts::QValueAxis *m_personCarValues = nullptr;
    QtCharts::QChartView *m_alarmView = nullptr;
    QtCharts::QChartView *m_personCarView = nullptr;
    int m_currentChart = 0;
    bool m_chartsBuilt = false;
    QList<double> m_alarmValuesList;
    QList<double> m_personValues;
    QList<double> m_vehicleValues;
    QStringList m_dayLabels;
    bool m_autoSwitch = true;
    QLabel *m_barTip = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
