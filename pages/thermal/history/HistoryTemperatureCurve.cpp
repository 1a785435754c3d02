/*
 * Draws temperature curves, one line per area, over a whole day or a single hour, and lets the
 * pointer move between the two. setData stores the records and runs clearChart, buildLineData and
 * drawChart in that order; a change of temperature kind repeats these steps on the stored records.
 * Pointer gestures do not redraw: they change the view mode or the hour and emit
 * signal_timeCoefficient, and the picture follows with the next setData. m_mapButtons, which ties
 * areas to their buttons, decides which lines are shown and is carried from one load to the next.
 */
#include "pages/thermal/history/HistoryTemperatureCurve.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/thermal/history/ChoiceShowLineWidget.h"
#include "widgets/controls/ChartWindowPalette.h"
#include "widgets/controls/KtChartView.h"

#include <algorithm>
#include <QChart>
#include <QCursor>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>

using QtCharts::QChart;
using QtCharts::QLineSeries;
using QtCharts::QValueAxis;

namespace {

QString historyCurveText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QPushButton *historyCurveButton(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

HistoryTemperatureCurve::HistoryTemperatureCurve(QWidget *parent)
    : QWidget(parent)
{
    setDisplayUnit(AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit);
    buildForm();
    // Wiring.
    auto *lineLayout = new QHBoxLayout(m_pWidgetLine);
    // drawChart adds the chart view to the layout of m_pWidgetLine, so this layout has to exist
    // before the first data arrives.
    lineLayout->setContentsMargins(0, 0, 0, 0);
    // Area buttons start hidden and appear only when buildLineData or slot_refreshCurve gives them
    // an area.
    for (QPushButton *b : qAsConst(m_listAreaButtons)) {
        b->hide();
        connect(b, &QPushButton::clicked, this, &HistoryTemperatureCurve::slot_hideLine);
    }
    m_pMoreAreas->hide();
    for (QPushButton *b : {m_pHigh, m_pMid, m_pLow})
        connect(b, &QPushButton::clicked, this, &HistoryTemperatureCurve::slot_switchTempType);
    connect(m_pMoreAreas, &QPushButton::clicked, this,
            &HistoryTemperatureCurve::slot_switchShowLineNum);
    styleKindButtons();
    applyColumnCount();
    m_pLabelCurve->setText(historyCurveText("TK_Curve"));
    m_pHigh->setText(historyCurveText("TK_HighTemp"));
    m_pMid->setText(historyCurveText("TK_AvgTemp"));
    m_pLow->setText(historyCurveText("TK_LowTemp"));
    m_pMoreAreas->setText(historyCurveText("TK_MoreAreas"));
}

HistoryTemperatureCurve::~HistoryTemperatureCurve() = default;

void HistoryTemperatureCurve::buildForm()
{
    setObjectName(QStringLiteral("HistoryTemperatureCurve"));
    setWindowTitle(QStringLiteral("Form"));
    resize(823, 421);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *curve = new QWidget(this);
    curve->setObjectName(QStringLiteral("widgetCurve"));
    outer->addWidget(curve, 1);
    auto *column = new QVBoxLayout(curve);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 0, 1, 0);

    auto *title = new QWidget(curve);
    title->setObjectName(QStringLiteral("widgetTitle"));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *dot = new QLabel(title);
    dot->setObjectName(QStringLiteral("label"));
    dot->setPixmap(QPixmap(QStringLiteral(":/images/default/charts/nav_dot.png")));
    titleRow->addWidget(dot);
    m_pLabelCurve = new QLabel(title);
    m_pLabelCurve->setObjectName(QStringLiteral("labelCurve"));
    titleRow->addWidget(m_pLabelCurve);
    titleRow->addSpacerItem(new QSpacerItem(686, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *kinds = new QHBoxLayout();
    kinds->setObjectName(QStringLiteral("horizontalLayout"));
    kinds->setSpacing(0);
    m_pHigh = historyCurveButton(title, QStringLiteral("pushButtonHigh"));
    m_pMid = historyCurveButton(title, QStringLiteral("pushButtonMid"));
    m_pLow = historyCurveButton(title, QStringLiteral("pushButtonLow"));
    kinds->addWidget(m_pHigh);
    kinds->addWidget(m_pMid);
    kinds->addWidget(m_pLow);
    titleRow->addLayout(kinds);
    column->addWidget(title);

    m_pWidgetButton = new QWidget(curve);
    m_pWidgetButton->setObjectName(QStringLiteral("widgetButton"));
    auto *buttonRow = new QHBoxLayout(m_pWidgetButton);
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonRow->addSpacerItem(
            new QSpacerItem(422, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Object names and icon files count from 1 while m_listAreaButtons counts from 0, so list
    // entry 0 carries linecolor_1.
    for (int i = 1; i <= MaxAreaButtons; ++i) {
        QPushButton *b =
                historyCurveButton(m_pWidgetButton, QStringLiteral("pushButtonArea%1").arg(i));
        b->setIcon(QIcon(QStringLiteral(":/images/default/charts/linecolor_%1.png").arg(i)));
        buttonRow->addWidget(b);
        m_listAreaButtons << b;
    }
    m_pMoreAreas = historyCurveButton(m_pWidgetButton, QStringLiteral("pushButtonMoreAreas"));
    // Right-to-left direction puts the drop icon to the right of the text.
    m_pMoreAreas->setLayoutDirection(Qt::RightToLeft);
    m_pMoreAreas->setIcon(QIcon(QStringLiteral(":/images/default/charts/drop.png")));
    buttonRow->addWidget(m_pMoreAreas);
    column->addWidget(m_pWidgetButton);

    m_pWidgetLine = new QWidget(curve);
    m_pWidgetLine->setObjectName(QStringLiteral("widgetLine"));
    column->addWidget(m_pWidgetLine, 1);
}

QPushButton *HistoryTemperatureCurve::kindButton(int kind) const
{
    return kind == 0 ? m_pHigh : (kind == 1 ? m_pMid : m_pLow);
}

void HistoryTemperatureCurve::styleKindButtons()
{
    // Has to run again after each change of m_nTempKind, since the highlight lives only in these
    // style sheets.
    QssFormatHelper *qss = QssFormatHelper::instance();
    for (int kind = 0; kind < 3; ++kind) {
        const bool selected = kind == m_nTempKind;
        const QString a = qss->getValue(selected ? QStringLiteral("$word_color_4")
                                                 : QStringLiteral("$word_color_2"));
        const QString b = qss->getValue(selected ? QStringLiteral("$border_color_3")
                                                 : QStringLiteral("$border_color_1"));
        kindButton(kind)->setStyleSheet(QStringLiteral("background-color: transparent ;color:") +
                                        a + QStringLiteral("; border: 1px solid ") + b);
    }
}

void HistoryTemperatureCurve::applyColumnCount()
{
    // pointX and columnAt both divide by m_nColumns, so this must follow a change of m_nViewMode
    // before either is used.
    m_nColumns = m_nViewMode == 1 ? HourColumns : DayColumns;
}

QColor HistoryTemperatureCurve::lineColor(int index)
{
    // The index is the rank of a shown line, not an area id. Raising MaxAreaButtons needs further
    // colours here and further icon files, as entries without an initializer would be invalid
    // colours.
    static const QColor colours[MaxAreaButtons] = {QColor(190, 195, 220), QColor(66, 115, 246),
                                                   QColor(255, 79, 79),   QColor(255, 142, 80),
                                                   QColor(249, 206, 79),  QColor(139, 195, 74),
                                                   QColor(0, 191, 165),   QColor(113, 185, 231)};
    return colours[qBound(0, index, MaxAreaButtons - 1)];
}

QPen HistoryTemperatureCurve::linePen(const QColor &color)
{
    QPen pen(color);
    pen.setWidth(3);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// ---- pure parts ----

int HistoryTemperatureCurve::columnAt(int x, int viewWidth, int columns)
{
    // Maps a pointer position to a column, counting from the right end of the axis margin. With 24
    // columns over 240 pixels, a pointer 35 pixels past the margin falls in 30 to 39 and gives
    // column 3. Positions inside the margin count as column 0, and those past the right edge as
    // the last column.
    if (columns <= 0)
        return -1;
    const int p = qMax(x - AxisMargin, 0);
    const float w = float(viewWidth - AxisMargin) / float(columns);
    // Both bounds are truncated the same way, so neighbouring columns meet without a gap or an
    // overlap when the width does not divide evenly.
    for (int c = 0; c < columns; ++c)
        if (int(float(c) * w) <= p && p < int(float(c + 1) * w))
            return c;
    return columns - 1;
}

int HistoryTemperatureCurve::secondsOf(const QString &recordTime, bool hourView)
{
    // Expects "date time" separated by one space and ignores the date. A missing or unreadable
    // part counts as 0, so a text without a time lands at the start of the axis.
    const QString timeOfDay = recordTime.section(QLatin1Char(' '), 1, 1);
    const QStringList parts = timeOfDay.split(QLatin1Char(':'));
    const int h = qMax(0, parts.value(0).toInt());
    const int m = parts.value(1).toInt();
    const int s = parts.value(2).toInt();
    // For a time of 10:15:30 the day view gives 36930 and the hour view 930. The hour view drops
    // the hour, so records from different hours would be drawn over each other.
    return hourView ? m * 60 + s : h * 3600 + m * 60 + s;
}

int HistoryTemperatureCurve::pointX(const QString &recordTime, bool hourView, int width,
                                    int columns)
{
    // Scales seconds to pixels. In a day view of 24 columns and 720 pixels, 10:15:30 is 36930 /
    // 120, cut to 307; in an hour view of 900 pixels it is 930 / 4, cut to 232.
    const double k =
            hourView ? double(width) / 3600.0 : double(width) / (double(qMax(1, columns)) * 3600.0);
    return int(double(secondsOf(recordTime, hourView)) * k);
}

float HistoryTemperatureCurve::kindValue(const ThermalHistoryRecord &record, int kind, int unit)
{
    const float v = kind == 0
            ? record.maximum_temperature
            : (kind == 1 ? record.average_temperature : record.minimum_temperature);
    // Unit 1 converts Celsius to Fahrenheit, so 36.5 becomes 97.7; other units leave the value as
    // recorded.
    return unit == 1 ? float(double(v) * 1.8 + 32.0) : v;
}

QString HistoryTemperatureCurve::timeAxisTitle(const QString &base, bool hourView, int hour)
{
    if (!hourView)
        return base;
    // Hour 23 reads "(23:00~24:00)", as the end is not wrapped to 0.
    return base + QStringLiteral("(%1:00~%2:00)").arg(hour).arg(hour + 1);
}

QString HistoryTemperatureCurve::calloutText(const QString &lineName, double value)
{
    // The label shows rich text, so the area name is escaped to keep characters such as < from
    // being read as markup. Passing both arguments to one arg() call also keeps a "%2" inside a
    // name from being replaced.
    return QStringLiteral("<p>&nbsp; %1 <br/><br/>                                &nbsp;  <img "
                          "src=\":/images/default/charts/nav_dot.png\" width=\"5\" "
                          "height=\"5\"> %2 &nbsp;</p>")
            .arg(lineName.toHtmlEscaped(), QString::number(value));
}

// ---- data and drawing ----

void HistoryTemperatureCurve::setHourView(int mode)
{
    // Only stores the mode; the column count and the drawing follow in setData, so call this
    // before it.
    m_nViewMode = mode == 1 ? 1 : 0;
}

void HistoryTemperatureCurve::setTimeRange(const QString &start, const QString &end)
{
    m_strStart = start;
    m_strEnd = end;
}

void HistoryTemperatureCurve::setControlsEnabled(bool enabled)
{
    // The flag is kept besides the button states because the wheel, double-click and drag handlers
    // have no button to disable and test it themselves.
    m_bControlsEnabled = enabled;
    for (QPushButton *b : {m_pHigh, m_pMid, m_pLow, m_pMoreAreas})
        b->setEnabled(enabled);
    for (QPushButton *b : qAsConst(m_listAreaButtons))
        b->setEnabled(enabled);
}

void HistoryTemperatureCurve::hideAreaButtons()
{
    for (QPushButton *b : qAsConst(m_listAreaButtons))
        b->hide();
}

void HistoryTemperatureCurve::clearChart()
{
    // removeAllSeries deletes the series, so the map is emptied first to keep no pointers to them.
    m_mapLines.clear();
    if (!m_pChart)
        return;
    m_pChart->removeAllSeries();
    for (QValueAxis **axis : {&m_pAxisX, &m_pAxisY}) {
        if (*axis) {
            m_pChart->removeAxis(*axis);
            // removeAxis hands the axis back to the caller, who must delete it. The member must
            // become null as well, because drawChart creates an axis only when its pointer is
            // null.
            delete *axis;
            *axis = nullptr;
        }
    }
    // What remains are the hidden axes that createDefaultAxes made in drawChart.
    for (QtCharts::QAbstractAxis *axis : m_pChart->axes()) {
        m_pChart->removeAxis(axis);
        delete axis;
    }
}

void HistoryTemperatureCurve::setData(const ThermalHistoryData &data)
{
    m_mapData = data;
    // The mode may have changed through setHourView, and drawChart needs the matching column count
    // to place the points.
    applyColumnCount();
    clearChart();
    buildLineData();
    drawChart();
}

void HistoryTemperatureCurve::buildLineData()
{
    const int unit = m_nUnit;
    // Without data the choice of areas is forgotten too, so the next load assigns buttons afresh.
    if (m_mapData.isEmpty()) {
        m_mapNames.clear();
        m_mapValues.clear();
        m_mapButtons.clear();
        hideAreaButtons();
        m_bNoLines = false;
        m_pMoreAreas->hide();
        m_dMin = 0.0;
        m_dMax = 60.0;
        return;
    }
    // A one-time request to drop the earlier choice. It stays pending while the data is empty,
    // because the branch above returns first.
    if (m_bResetLines) {
        m_bResetLines = false;
        hideAreaButtons();
        m_mapNames.clear();
        m_mapValues.clear();
        m_mapButtons.clear();
    }
    // An empty m_mapButtons can mean a first load or a choice of no areas at all; m_bNoLines tells
    // them apart, so that an empty choice is not replaced by the default one.
    const bool keepChoice = !m_mapButtons.isEmpty() || m_bNoLines;
    m_mapValues.clear();
    QList<float> all;
    int i = 0;
    for (auto it = m_mapData.cbegin(); it != m_mapData.cend(); ++it, ++i) {
        const std::vector<ThermalHistoryRecord> &records = it.value();
        const QString name =
                records.empty() ? QString() : QString::fromStdString(records.front().area_name);
        if (i < MaxAreaButtons) {
            QPushButton *b = m_listAreaButtons.at(i);
            b->show();
            // On a fresh load the first MaxAreaButtons areas get the buttons in map order; further
            // areas can be reached only through the pop-up.
            if (!keepChoice) {
                b->setText(name);
                m_mapButtons.insert(it.key(), b);
            } else if (i >= m_mapButtons.size()) {
                // A kept choice of three areas occupies the first three buttons, so buttons from
                // index 3 on are hidden again. After an empty choice all of them are.
                b->hide();
            }
        }
        m_mapNames.insert(it.key(), name);
        // A kept button stays with its area, and its label follows the area's current name
        // (an area renamed since the choice was made).
        if (keepChoice && m_mapButtons.contains(it.key()))
            m_mapButtons.value(it.key())->setText(name);
        // Creates the entry even for an area without records, so it still gets a series, though
        // one without points.
        QList<float> &values = m_mapValues[it.key()];
        for (const ThermalHistoryRecord &r : records) {
            const float v = kindValue(r, m_nTempKind, unit);
            values << v;
            all << v;
        }
    }
    // The range covers all areas, including those whose lines are hidden, so toggling a line does
    // not rescale the chart. If there are no values at all, the earlier bounds stay.
    if (!all.isEmpty()) {
        std::sort(all.begin(), all.end());
        m_dMin = double(all.first());
        m_dMax = double(all.last());
    }
    m_pMoreAreas->setVisible(!m_mapValues.isEmpty());
}

void HistoryTemperatureCurve::drawChart()
{
    // The chart and its view are made once and reused; later loads replace only series and axes,
    // so these connections are not repeated.
    if (!m_pChart) {
        m_pChart = new QChart();
        m_pChart->layout()->setContentsMargins(0, 0, 0, 0);
        m_pChart->setMargins(QMargins(0, 0, 0, 0));
        m_pChart->setBackgroundRoundness(0);
        m_pChartView = new KtChartView(m_pChart, m_pWidgetLine);
        connect(m_pChartView, &KtChartView::mouseWheel, this,
                &HistoryTemperatureCurve::slot_mouseWheel);
        connect(m_pChartView, &KtChartView::mousePress, this,
                &HistoryTemperatureCurve::slot_mousePress);
        connect(m_pChartView, &KtChartView::mouseRelease, this,
                &HistoryTemperatureCurve::slot_mouseRelease);
        connect(m_pChartView, &KtChartView::mouseDoubleClick, this,
                &HistoryTemperatureCurve::slot_mouseDoubleClick);
        m_pWidgetLine->layout()->addWidget(m_pChartView);
    }
    const bool hourView = m_nViewMode == 1;
    const QString title = timeAxisTitle(historyCurveText("TK_Time"), hourView, m_nHour);
    const int width = m_pWidgetLine->width();
    const bool hasValues = !m_mapValues.isEmpty();
    if (hasValues) {
        int count = 0;
        for (auto it = m_mapValues.cbegin(); it != m_mapValues.cend(); ++it) {
            auto *series = new QLineSeries();
            connect(series, &QLineSeries::hovered, this,
                    &HistoryTemperatureCurve::slot_lineSelected);
            series->hide();
            // count grows only with shown lines, so the n-th shown line takes the n-th colour. A
            // hidden line gets a colour of its own in slot_refreshCurve once it is chosen.
            series->setPen(linePen(lineColor(count)));
            QPushButton *b = m_mapButtons.value(it.key());
            // isHidden is true only for a button that was itself hidden, whereas isVisible would
            // also be false while the page is not on screen, and the lines would then be lost.
            if (b && !b->isHidden()) {
                series->show();
                ++count;
            }
            m_mapLines.insert(it.key(), series);
            series->setName(m_mapNames.value(it.key()));
            const std::vector<ThermalHistoryRecord> &records = m_mapData.value(it.key());
            QList<QPointF> points;
            const QList<float> &values = it.value();
            // x is in pixels of the current width, not in hours or minutes; y is the temperature
            // in the display unit.
            for (int j = 0; j < values.size() && j < int(records.size()); ++j)
                points << QPointF(pointX(QString::fromStdString(records[size_t(j)].record_time),
                                         hourView, width, m_nColumns),
                                  double(values.at(j)));
            series->append(points);
            m_pChart->addSeries(series);
        }
        m_pChart->setAnimationOptions(QChart::SeriesAnimations);
        m_pChart->legend()->hide();
        // The default axes scale the series and are made only after all series are in the chart.
        // The call deletes any axes already there, so clearChart must have reset m_pAxisX and
        // m_pAxisY beforehand or they would dangle.
        m_pChart->createDefaultAxes();
        const QList<QtCharts::QAbstractAxis *> horizontal = m_pChart->axes(Qt::Horizontal);
        // Fixes the horizontal range to the width used for the points, so a line covering part of
        // the day is not stretched across the chart. qMax avoids an empty range at width 0.
        if (!horizontal.isEmpty())
            horizontal.first()->setRange(0, qMax(1, width));
        // Hidden because their labels would be pixel counts; the axes added below show the time
        // and temperature scale instead.
        for (QtCharts::QAbstractAxis *axis : m_pChart->axes())
            axis->hide();
    }
    const QColor lineColour(120, 121, 126);
    const QColor gridColour(35, 40, 46);
    // This axis is not attached to any series. It only acts as a ruler, and matches the lines
    // because its range spans the same width as theirs.
    if (!m_pAxisX) {
        m_pAxisX = new QValueAxis();
        m_pAxisX->setLinePenColor(lineColour);
        m_pAxisX->setGridLineColor(gridColour);
        m_pAxisX->setGridLineVisible(true);
        m_pAxisX->setLabelsVisible(true);
        m_pChart->addAxis(m_pAxisX, Qt::AlignBottom);
    }
    if (hourView) {
        m_pAxisX->setRange(0, 60);
        // 31 ticks make 30 steps of two minutes; the day view's 25 ticks make 24 steps of one
        // hour.
        m_pAxisX->setTickCount(31);
        m_pAxisX->setLabelFormat(QStringLiteral("%d"));
    } else {
        m_pAxisX->setRange(0, 24);
        m_pAxisX->setTickCount(25);
        m_pAxisX->setLabelFormat(QStringLiteral("%d")); // whole hours
    }
    m_pAxisX->setTitleText(title);
    if (!m_pAxisY) {
        m_pAxisY = new QValueAxis();
        m_pAxisY->setLinePenColor(lineColour);
        m_pAxisY->setGridLineColor(gridColour);
        m_pAxisY->setGridLineVisible(true);
        m_pAxisY->setLabelsVisible(true);
        m_pChart->addAxis(m_pAxisY, Qt::AlignLeft);
    }
    // Uses the bounds from buildLineData, which come from the same values as the plotted points.
    if (hasValues)
        m_pAxisY->setRange(m_dMin, m_dMax);
    else
        m_pAxisY->setRange(0, 60);
    m_pAxisY->setTickCount(10);
    m_pAxisY->setTitleText(historyCurveText("TK_Temperature"));
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    m_pChart->setBackgroundVisible(false);
    setChartWindowPalette(this);
}

void HistoryTemperatureCurve::slot_switchTempType()
{
    QObject *s = sender();
    // Any sender other than the middle and low buttons selects the high temperature.
    m_nTempKind = s == m_pMid ? 1 : (s == m_pLow ? 2 : 0);
    styleKindButtons();
    emit signal_Temp();
    // The stored records hold all three kinds, so the lines are rebuilt from them without waiting
    // for new data.
    clearChart();
    buildLineData();
    drawChart();
}

// ---- period by pointer ----

void HistoryTemperatureCurve::switchToDay()
{
    m_nViewMode = 0;
    applyColumnCount();
    // Emitted after the mode is set, so a receiver that reads the state sees the new view. The
    // argument 0 is also sent for the hour starting at 0:00, so it does not identify the day view
    // by itself.
    emit signal_timeCoefficient(0);
}

void HistoryTemperatureCurve::switchToHour(int hour)
{
    m_nViewMode = 1;
    m_nHour = qBound(0, hour, 23);
    applyColumnCount();
    emit signal_timeCoefficient(m_nHour);
}

void HistoryTemperatureCurve::doubleClickAt(int x)
{
    if (!m_bControlsEnabled)
        return;
    // A double click toggles: from the hour view back to the day, from the day into the hour of
    // the column under the pointer.
    if (m_nViewMode == 1) {
        switchToDay();
        return;
    }
    const int viewWidth = m_pChartView ? m_pChartView->width() : m_pWidgetLine->width();
    switchToHour(columnAt(x, viewWidth, m_nColumns));
}

void HistoryTemperatureCurve::wheelAt(int delta, int x)
{
    if (!m_bControlsEnabled)
        return;
    // Scrolling up opens the hour under the pointer and scrolling down returns to the day;
    // scrolling further in the same direction does nothing.
    if ((delta > 0 && m_nViewMode == 0) || (delta <= 0 && m_nViewMode == 1))
        doubleClickAt(x);
}

void HistoryTemperatureCurve::pressAt(int x)
{
    if (m_nViewMode == 1)
        m_nPressX = x;
}

void HistoryTemperatureCurve::releaseAt(int x)
{
    if (!m_bControlsEnabled || m_nViewMode != 1)
        return;
    // Dragging left moves on to the next hour and dragging right to the previous one, one hour per
    // drag whatever its length. At hours 23 and 0 the drag is ignored and no signal is sent, so
    // the view never leaves the day.
    if (m_nPressX - x > DragThreshold && m_nHour < 23) {
        ++m_nHour;
        emit signal_timeCoefficient(m_nHour);
    } else if (x - m_nPressX > DragThreshold && m_nHour > 0) {
        --m_nHour;
        emit signal_timeCoefficient(m_nHour);
    }
}

void HistoryTemperatureCurve::slot_mouseWheel(QWheelEvent *e)
{
    if (e)
        wheelAt(e->angleDelta().y(), int(e->position().x()));
}

void HistoryTemperatureCurve::slot_mousePress(QMouseEvent *event)
{
    if (event)
        pressAt(event->pos().x());
}

void HistoryTemperatureCurve::slot_mouseRelease(QMouseEvent *event)
{
    if (event)
        releaseAt(event->pos().x());
}

void HistoryTemperatureCurve::slot_mouseDoubleClick(QMouseEvent *event)
{
    if (event)
        doubleClickAt(event->pos().x());
}

// ---- lines ----

void HistoryTemperatureCurve::slot_lineSelected(const QPointF &point, bool state)
{
    auto *line = qobject_cast<QLineSeries *>(sender());
    // The pointer has left the line: undo the dimming and hide the callout, which is kept for the
    // next hover.
    if (!state) {
        for (QLineSeries *s : qAsConst(m_mapLines))
            s->setOpacity(1.0);
        if (m_pCallout && m_pCallout->isVisible())
            m_pCallout->hide();
        return;
    }
    for (QLineSeries *s : qAsConst(m_mapLines))
        if (s != line)
            s->setOpacity(0.1);
    // Rounds to two decimals, and the conversion back to a number drops trailing zeros, so 36.5 is
    // shown rather than 36.50.
    const double value = QString::number(point.y(), 'f', 2).toDouble();
    if (!m_pCallout) {
        m_pCallout = new QLabel(this);
        m_pCallout->setObjectName(QStringLiteral("HistoryLabelCallout"));
        m_pCallout->setMinimumSize(200, 70);
        m_pCallout->setTextFormat(Qt::RichText);
    }
    const QPoint pos = mapFromGlobal(QCursor::pos());
    m_pCallout->setText(calloutText(line ? line->name() : QString(), value));
    m_pCallout->adjustSize();
    // Placed to the right of the pointer if it fits, otherwise to the left. In a 800-pixel widget
    // with a 200-pixel callout, a pointer at 580 puts it at 595, and one at 600 puts it at 385.
    if (pos.x() + m_pCallout->width() + 10 < width())
        m_pCallout->move(pos.x() + 15, pos.y() - 15);
    else
        m_pCallout->move(pos.x() - m_pCallout->width() - 15, pos.y() - 15);
    m_pCallout->show();
    // The chart is a sibling in the same widget and could otherwise cover the label.
    m_pCallout->raise();
}

void HistoryTemperatureCurve::slot_hideLine()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    for (auto it = m_mapButtons.cbegin(); it != m_mapButtons.cend(); ++it) {
        if (it.value() != button)
            continue;
        // The line can be missing if the area has no data in the current load. The button stays
        // visible, and since drawChart goes by the buttons, a line switched off here returns with
        // the next redraw.
        if (QLineSeries *line = m_mapLines.value(it.key()))
            line->setVisible(!line->isVisible());
        return;
    }
}

void HistoryTemperatureCurve::slot_switchShowLineNum()
{
    if (!m_pChoice) {
        m_pChoice = new ChoiceShowLineWidget(this);
        connect(m_pChoice, &ChoiceShowLineWidget::signal_refreshCurve, this,
                &HistoryTemperatureCurve::slot_refreshCurve);
        connect(m_pChoice, &ChoiceShowLineWidget::signal_closeWidget, this,
                &HistoryTemperatureCurve::slot_closeChoiceWidget);
    }
    // Passes the areas that own a button, so one whose line was merely toggled off still appears
    // checked.
    m_pChoice->setLineData(m_mapNames, m_mapButtons);
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        button = m_pMoreAreas;
    // The button's geometry is relative to m_pWidgetButton, hence the mapping from there. The
    // pop-up is a window of its own and needs global coordinates; its right edge is lined up with
    // the button's.
    const QPoint inCurve = m_pWidgetButton->mapTo(this, button->geometry().bottomRight());
    const QPoint global = mapToGlobal(inCurve);
    m_pChoice->move(global.x() - m_pChoice->width(), global.y() + 50);
    m_pChoice->show();
}

void HistoryTemperatureCurve::slot_refreshCurve(QList<int> areaIdList)
{
    // The choice replaces the earlier one completely and is applied to the existing lines without
    // a redraw.
    m_mapButtons.clear();
    hideAreaButtons();
    int i = 0;
    for (auto it = m_mapLines.cbegin(); it != m_mapLines.cend(); ++it) {
        QLineSeries *line = it.value();
        if (!areaIdList.contains(it.key())) {
            line->hide();
            continue;
        }
        // Colour and button use the same index: if the areas 2, 5 and 7 are chosen, they take
        // colours 0 to 2 and the first three buttons.
        line->setPen(linePen(lineColor(i)));
        line->show();
        if (i < MaxAreaButtons) {
            QPushButton *b = m_listAreaButtons.at(i);
            b->setText(line->name());
            m_mapButtons.insert(it.key(), b);
            b->show();
            ++i;
        }
    }
    // Remembers an empty choice so that buildLineData does not mistake it for a first load.
    m_bNoLines = m_mapButtons.isEmpty();
}

void HistoryTemperatureCurve::slot_closeChoiceWidget()
{
    // This runs inside a signal of the pop-up itself, so it must not be deleted at once. With the
    // pointer cleared, the next click builds a new one.
    if (m_pChoice)
        m_pChoice->deleteLater();
    m_pChoice = nullptr;
}

#include "moc_HistoryTemperatureCurve.cpp"
