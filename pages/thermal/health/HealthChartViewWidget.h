#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <vector>
#include <QDate>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class KtChartView;
class QFrame;
class QLabel;
class WaitingState;

namespace QtCharts {
class QChart;
}

// One point of the trend: the day (MM-dd) or hour (MM-dd#hh) key, the value drawn (kept
// inside the value axis) and the highest reading itself, both in the display unit. A point
// without a reading is a gap; a low reading drawn at the axis floor is still a reading.
struct TemperaturePoint
{
    QString key;
    double value = 0.0;
    double real = 0.0;
    bool hasData = false;
};

// The body-temperature trend of one person: the daily maxima of the last seven days, the
// hourly maxima of one day after a click or a wheel turn, a value tip on hover, and a PNG
// picture of itself for the printed archive sheet.
class HealthChartViewWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthChartViewWidget(QWidget *parent = nullptr);

    void loadPersonTemperature(int personId);
    // An empty week; the readings of the last load are forgotten and the week view is back.
    void clearChart();
    // Writes the widget as "<user data>/healthTrend.png"; the path, or empty when the picture
    // could not be written.
    QString saveChartPicture();

    void initForm() override;
    void retranslateTexts() override;

    bool isWeekMode() const { return m_bWeekMode; }
    const QVector<TemperaturePoint> &points() const { return m_points; }
    const std::vector<PersonTempRecord> &records() const { return m_records; }
    float normalUpper() const { return m_fNormalUpper; }
    KtChartView *chartView() const { return m_pChartView; }
    QLabel *tipLabel() const { return m_pTip; }
    WaitingState *trendWait() const { return m_pWait; }

    // ---- pure parts ----
    static double noDataFloor(int unit);
    static double axisTop(int unit);
    static double toUnit(double celsius, int unit);
    static double oneDecimal(double value);
    static QVector<TemperaturePoint> buildWeekPoints(const std::vector<PersonTempRecord> &records,
                                                     const QDate &today, int unit);
    static QVector<TemperaturePoint> buildDayPoints(const std::vector<PersonTempRecord> &records,
                                                    int dayIndex, const QDate &today, int unit);
    static QStringList buildAxisLabels(const QVector<TemperaturePoint> &points);
    // Runs of neighbouring points with a reading, as point indexes.
    static QVector<QVector<int>> buildSegments(const QVector<TemperaturePoint> &points);
    static bool isWithinNormalTemp(double value, float upperCelsius, int unit);
    // The day (0 … 6) under x of a chart view `width` pixels wide; -1 when the view is too
    // narrow to tell the days apart.
    static int wheelDayIndex(int x, int width);

    static constexpr float kDefaultNormalLower = 36.0f;
    static constexpr float kDefaultNormalUpper = 37.3f;

public slots:
    void slotPointHoverd(const QPointF &point, bool state);
    void slotPointClicked(const QPointF &point);
    void openDay(int dayIndex);
    void openWeek();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readTemperatureParam();
    QtCharts::QChart *createChart(const QVector<TemperaturePoint> &points);
    void refreshChart(const QVector<TemperaturePoint> &points);
    void applyChartStyle();

    QLabel *m_pTitle = nullptr;
    QFrame *m_pLine = nullptr;
    QWidget *m_pHost = nullptr;
    KtChartView *m_pChartView = nullptr;
    QLabel *m_pTip = nullptr;
    WaitingState *m_pWait = nullptr; ///< the readings awaited
    int m_nPersonId = -1;
    std::vector<PersonTempRecord> m_records;
    QVector<TemperaturePoint> m_points;
    bool m_bWeekMode = true;
    float m_fNormalLower = kDefaultNormalLower;
    float m_fNormalUpper = kDefaultNormalUpper;
    int m_nUnit = 0;
    QFont m_axisFont;
};
