#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/parlex/generated/ParlexThermalMeta.h"

#include <QDateTime>
#include <QFont>
#include <QList>

class KtChart;
class KtChartView;

namespace QtCharts {
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The recent temperatures of one measuring area as four lines (highest, lowest, average and
// the area's alarm value), scrolling: a new sample enters at the right and, past the list
// limit, the oldest leaves at the left. Small mode shows only the area's name and latest
// values as title; large mode adds the axes and the legend.
class SplineWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit SplineWidget(QWidget *parent = nullptr);

    void setAreaName(const QString &name) { m_strAreaName = name; }
    void setAreaId(int id) { m_nAreaId = id; }
    void setAlarmValue(float value) { m_fAlarmValue = value; }
    void setLargeMode(bool large) { m_bLargeMode = large; }
    void retranslateTexts() override;

    // ---- pure parts ----
    // A number as the small title shows it: general format, 6 digits, first 5 characters.
    static QString shortValue(float value);
    // The small chart's title for an area and its latest sample (the name shown as text).
    static QString smallTitle(const QString &areaName, float max, float min, float alarm);
    // The area's name, shortened with "..." so that the title with its values fits `width`.
    static QString fittedName(const QString &areaName, const QFont &font, int width);
    // `left` and `right` with no-break spaces between them filling about `width` pixels.
    static QString spreadText(const QString &left, const QString &right, const QFont &font,
                              int width);
    // The horizontal axis's title: `left` under the start of the plot, `right` under its end,
    // kept there when the chart is resized.
    void setAxisEnds(const QString &left, const QString &right);

    // ---- state, for the dialog and tests ----
    QList<float> maxValues() const { return m_listMax; }
    QList<float> minValues() const { return m_listMin; }
    QList<float> aveValues() const { return m_listAve; }
    QList<float> alarmValues() const { return m_listAlarm; }
    int listLimit() const { return m_nListLimit; }
    int areaId() const { return m_nAreaId; }
    QString areaName() const { return m_strAreaName; }
    KtChart *chart() const { return m_pChart; }
    KtChartView *chartView() const { return m_pChartView; }
    QtCharts::QLineSeries *maxSeries() const { return m_pSeriesMax; }
    QtCharts::QValueAxis *horizontalAxis() const { return m_pAxisX; }
    QtCharts::QValueAxis *verticalAxis() const { return m_pAxisY; }

public slots:
    void slotTemperatureDataReceived(ParlexThermalAreaTemperatureList AreaTemperatureList,
                                     QDateTime receivedDatetime);
    void updateValueAxis();
    void setAxisTitle(const QString &title);
    void setListLimit(int limit);
    void clearData();
    int getMaxYValue();
    int getMinYvalue();

private:
    void showAxisEnds();
    void setSeriesData(QtCharts::QLineSeries *series, const QList<float> &values) const;
    void createChart();

    QList<float> m_listMax;
    QList<float> m_listMin;
    QList<float> m_listAve;
    QList<float> m_listAlarm;
    QString m_strAreaName;
    QString m_strAxisLeft;
    QString m_strAxisRight;
    KtChartView *m_pChartView = nullptr;
    int m_nAreaId = -1;
    int m_nListLimit = 60;
    QtCharts::QLineSeries *m_pSeriesMax = nullptr;
    QtCharts::QLineSeries *m_pSeriesMin = nullptr;
    QtCharts::QLineSeries *m_pSeriesAve = nullptr;
    QtCharts::QLineSeries *m_pSeriesAlarm = nullptr;
    KtChart *m_pChart = nullptr;
    QtCharts::QValueAxis *m_pAxisX = nullptr;
    QtCharts::QValueAxis *m_pAxisY = nullptr;
    bool m_bLargeMode = false;
    float m_fAlarmValue = 0.0f;
};
