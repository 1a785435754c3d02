#pragma once

#include "pages/thermal/history/ChoiceShowLineWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <vector>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPen>
#include <QPointer>
#include <QWidget>

class KtChartView;
class QLabel;
class QMouseEvent;
class QPushButton;
class QWheelEvent;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

using ThermalHistoryRecord = ST_ThermalHistoryAreaTemperatureHistoryRecord;
using ThermalHistoryData = QMap<int, std::vector<ThermalHistoryRecord>>;

// Curve view of the temperature history page: one line per measuring area of a thermal camera
// over a whole day or one hour of it, for the highest, average or lowest temperature of each
// record. Eight area buttons show or hide the first eight lines; a chooser picks other areas.
// The wheel, a double click and a sideways drag ask the page for another period.
class HistoryTemperatureCurve : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxAreaButtons = 8;
    static constexpr int DayColumns = 24;
    static constexpr int HourColumns = 30;
    static constexpr int AxisMargin = 50;
    static constexpr int DragThreshold = 5;

    explicit HistoryTemperatureCurve(QWidget *parent = nullptr);
    ~HistoryTemperatureCurve() override;

    void setData(const ThermalHistoryData &data);
    void setHourView(int mode);
    int isHourView() const { return m_nViewMode; }
    void setTimeRange(const QString &start, const QString &end);
    void setControlsEnabled(bool enabled);
    void setResetLines(bool reset) { m_bResetLines = reset; }
    // The display unit (1 Fahrenheit), the configured one from construction on.
    void setDisplayUnit(int unit) { m_nUnit = unit == 1 ? 1 : 0; }

    // ---- pure parts ----
    // Column under a pointer x of a chart view `viewWidth` wide with `columns` columns; the
    // first AxisMargin pixels belong to column 0, -1 without columns.
    static int columnAt(int x, int viewWidth, int columns);
    // Seconds into the hour (hour view) or the day (day view) of "date hh:mm:ss".
    static int secondsOf(const QString &recordTime, bool hourView);
    // Horizontal pixel of a record on a line `width` pixels wide.
    static int pointX(const QString &recordTime, bool hourView, int width, int columns);
    // The value of kind 0 highest, 1 average, 2 lowest, in Fahrenheit when unit is 1.
    static float kindValue(const ThermalHistoryRecord &record, int kind, int unit);
    // The time-axis title: `base`, and in the hour view "(h:00~h+1:00)".
    static QString timeAxisTitle(const QString &base, bool hourView, int hour);
    // The callout's rich text for a line name and a value (the name is shown as plain text).
    static QString calloutText(const QString &lineName, double value);
    static QColor lineColor(int index);

    // ---- period changes by pointer (what the mouse slots do) ----
    void doubleClickAt(int x);
    void wheelAt(int delta, int x);
    void pressAt(int x);
    void releaseAt(int x);

    // ---- state, for the page and tests ----
    int temperatureKind() const { return m_nTempKind; }
    int hour() const { return m_nHour; }
    int columnCount() const { return m_nColumns; }
    double valueMinimum() const { return m_dMin; }
    double valueMaximum() const { return m_dMax; }
    bool noLinesMark() const { return m_bNoLines; }
    QString startText() const { return m_strStart; }
    QString endText() const { return m_strEnd; }
    QList<QPushButton *> areaButtons() const { return m_listAreaButtons; }
    QPushButton *moreAreasButton() const { return m_pMoreAreas; }
    QPushButton *kindButton(int kind) const;
    QMap<int, QPushButton *> buttonMap() const { return m_mapButtons; }
    QMap<int, QString> nameMap() const { return m_mapNames; }
    QMap<int, QList<float>> valueMap() const { return m_mapValues; }
    QMap<int, QtCharts::QLineSeries *> lineMap() const { return m_mapLines; }
    QtCharts::QChart *chart() const { return m_pChart; }
    KtChartView *chartView() const { return m_pChartView; }
    QtCharts::QValueAxis *timeAxis() const { return m_pAxisX; }
    QtCharts::QValueAxis *temperatureAxis() const { return m_pAxisY; }
    QLabel *callout() const { return m_pCallout; }
    ChoiceShowLineWidget *choiceWidget() const { return m_pChoice; }
    QWidget *lineHost() const { return m_pWidgetLine; }

signals:
    void signal_timeCoefficient(int coefficient);
    void signal_Temp();

public slots:
    void slot_refreshCurve(QList<int> areaIdList);
    void slot_lineSelected(const QPointF &point, bool state);

private slots:
    void slot_switchTempType();
    void slot_switchShowLineNum();
    void slot_hideLine();
    void slot_mouseWheel(QWheelEvent *e);
    void slot_mousePress(QMouseEvent *event);
    void slot_mouseRelease(QMouseEvent *event);
    void slot_mouseDoubleClick(QMouseEvent *event);
    void slot_closeChoiceWidget();

private:
    void buildForm();
    void styleKindButtons();
    void applyColumnCount();
    void clearChart();
    void buildLineData();
    void drawChart();
    void hideAreaButtons();
    static QPen linePen(const QColor &color);
    void switchToDay();
    void switchToHour(int hour);

    QWidget *m_pWidgetLine = nullptr;
    QWidget *m_pWidgetButton = nullptr;
    QLabel *m_pLabelCurve = nullptr;
    QPushButton *m_pHigh = nullptr;
    QPushButton *m_pMid = nullptr;
    QPushButton *m_pLow = nullptr;
    QPushButton *m_pMoreAreas = nullptr;
    QList<QPushButton *> m_listAreaButtons;
    QtCharts::QChart *m_pChart = nullptr;
    KtChartView *m_pChartView = nullptr;
    QtCharts::QValueAxis *m_pAxisX = nullptr;
    QtCharts::QValueAxis *m_pAxisY = nullptr;
    QLabel *m_pCallout = nullptr;
    QPointer<ChoiceShowLineWidget> m_pChoice;

    ThermalHistoryData m_mapData;
    QMap<int, QList<float>> m_mapValues;
    QMap<int, QString> m_mapNames;
    QMap<int, QtCharts::QLineSeries *> m_mapLines;
    QMap<int, QPushButton *> m_mapButtons;
    int m_nUnit = 0;
    int m_nTempKind = 0;
    int m_nViewMode = 0;
    int m_nHour = 0;
    int m_nColumns = DayColumns;
    double m_dMax = 60.0;
    double m_dMin = 0.0;
    bool m_bControlsEnabled = true;
    bool m_bResetLines = false;
    bool m_bNoLines = false;
    QString m_strStart;
    QString m_strEnd;
    int m_nPressX = 0;
};
