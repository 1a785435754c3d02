#pragma once

#include "app/ui/BaseWidget.h"

class BasicChart;
class ChartStatisticsSource;
class QTabWidget;
class QVBoxLayout;

// The data-statistics page: a tab per chart page. Function id 12 keeps the alarm and online
// tabs (group 0), 35 the temperature tabs (group 1), 34 the traffic tabs (group 2).
class DataStaticsWidget : public BaseWidget
{
    Q_OBJECT
public:
    /// Function ids of the three groups.
    static constexpr int kAlarmAndOnlineId = 12;
    static constexpr int kTrafficId = 34;
    static constexpr int kTemperatureId = 35;

    explicit DataStaticsWidget(QWidget *parent = nullptr, ChartStatisticsSource *source = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void setStatisticsGroup(int group);

    QTabWidget *tabWidget() const { return m_tabWidget; }
    /// The chart pages in their first order (tabs removed by a group stay here).
    const QList<BasicChart *> &chartPages() const { return m_pages; }

private:
    QVBoxLayout *m_layout = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QList<BasicChart *> m_pages;
};
