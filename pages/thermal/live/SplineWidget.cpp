/*
 * Turns the replies of a temperature poll into the scrolling lines of one area. A sample with the
 * widget's area id is appended to four lists of equal length, the lists are copied into the
 * chart's series, and the vertical axis is then fitted to them. The chart itself is built by the
 * first matching sample; until then the chart, series and axis pointers are null, and the public
 * methods that use them check for that. Large mode has to be chosen before that sample, since it
 * decides what is hidden while the chart is built.
 */
#include "pages/thermal/live/SplineWidget.h"

#include "app/events/NestedEventLoop.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/thermal/live/KtChart.h"
#include "widgets/controls/KtChartView.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

using QtCharts::QLineSeries;
using QtCharts::QValueAxis;

namespace {

QPen splineSolidPen(const QColor &color)
{
    QPen pen(color);
    pen.setWidth(2);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

QString splineText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

SplineWidget::SplineWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SplineWidget"));
    resize(307, 273);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
}

// The text is cut, not rounded: 36.5678 becomes "36.56" and 100.25 becomes "100.2".
QString SplineWidget::shortValue(float value)
{
    return QString::number(double(value), 'g', 6).left(5);
}

// The five texts go in by one arg call, so a "%2" inside an area name is not taken for a
// placeholder. A value equal to the alarm stays gray: at an alarm of 37.3, 37.5 is red and 37.3 is
// not.
QString SplineWidget::smallTitle(const QString &areaName, float max, float min, float alarm)
{
    // No tab stops: a rich title wider than its chart would be replaced by "...".
    return QStringLiteral("%1&nbsp;&nbsp;&nbsp;<font color=\"%2\" >%3</font> /<font "
                          "color=\"%4\">%5</font>")
            .arg(areaName.toHtmlEscaped(),
                 max > alarm ? QStringLiteral("red") : QStringLiteral("gray"), shortValue(max),
                 min > alarm ? QStringLiteral("red") : QStringLiteral("gray"), shortValue(min));
}

// The sample text stands for two values of five characters, the longest that shortValue returns.
// The name is shortened before smallTitle escapes it, so no escape sequence is cut in half.
QString SplineWidget::fittedName(const QString &areaName, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    // Room for the two values and their separators beside the name.
    const int values = metrics.horizontalAdvance(QStringLiteral("00000 /00000")) +
            4 * metrics.horizontalAdvance(QChar(0xA0));
    return metrics.elidedText(areaName, Qt::ElideRight, qMax(0, width - values));
}

// With a width of 600, texts of 40 and 30 pixels and spaces of 5, the gap is 530, which holds 106
// spaces, and 104 are used. Where there is too little room, or the font gives the space no width,
// two spaces still part the texts.
QString SplineWidget::spreadText(const QString &left, const QString &right, const QFont &font,
                                 int width)
{
    const QFontMetricsF metrics(font);
    const qreal space = metrics.horizontalAdvance(QChar(0xA0));
    const qreal gap = width - metrics.horizontalAdvance(left) - metrics.horizontalAdvance(right);
    // A little short of the whole width, so that the text is never cut.
    const int spaces = space > 0 ? qMax(2, int(gap / space) - 2) : 2;
    return left + QString(spaces, QChar(0xA0)) + right;
}

// The newest value lies at x = limit - 1 however many values there are: with a limit of 60, 3
// values get x = 57, 58 and 59. The line grows from the right edge leftwards until the list is
// full.
void SplineWidget::setSeriesData(QLineSeries *series, const QList<float> &values) const
{
    QList<QPointF> points;
    const int n = values.size();
    for (int i = 0; i < n; ++i)
        points << QPointF(m_nListLimit - n + i, double(values.at(i)));
    series->replace(points);
}

// Samples of other areas in the reply are skipped. The alarm value is stored with the sample, so a
// later change of it moves the alarm line from that point on and leaves the earlier part as it
// was.
void SplineWidget::slotTemperatureDataReceived(ParlexThermalAreaTemperatureList AreaTemperatureList,
                                               QDateTime)
{
    for (size_t i = 0; i < AreaTemperatureList.size(); ++i) {
        const ParlexThermalAreaTemperature &t = AreaTemperatureList[i];
        if (t.get_area_info_id() != m_nAreaId)
            continue;
        // The four lists lose and gain an entry together, which keeps index i the same sample in
        // all of them. The empty check protects removeFirst when the limit is 0.
        if (m_listMax.size() >= m_nListLimit && !m_listMax.isEmpty()) {
            m_listMax.removeFirst();
            m_listMin.removeFirst();
            m_listAve.removeFirst();
            m_listAlarm.removeFirst();
        }
        m_listMax << t.get_temperature_max();
        m_listMin << t.get_temperature_min();
        m_listAve << t.get_temperature_ave();
        m_listAlarm << m_fAlarmValue;
        if (m_pChartView) {
            setSeriesData(m_pSeriesMax, m_listMax);
            setSeriesData(m_pSeriesMin, m_listMin);
            setSeriesData(m_pSeriesAve, m_listAve);
            setSeriesData(m_pSeriesAlarm, m_listAlarm);
        } else {
            if ((i + 1) % 5 == 0)
                NestedEventLoop::processEvents();
            createChart();
        }
        updateValueAxis();
        if (m_bLargeMode) {
            m_pAxisX->setTitleVisible(true);
        } else {
            m_pChart->setTitle(smallTitle(fittedName(m_strAreaName, m_pChart->titleFont(), width()),
                                          t.get_temperature_max(), t.get_temperature_min(),
                                          m_fAlarmValue));
        }
    }
}

// Runs for the first matching sample, which the lists already hold, so the series and the vertical
// range start with real values.
void SplineWidget::createChart()
{
    m_pChart = new KtChart();
    m_pSeriesMax = new QLineSeries();
    m_pSeriesMin = new QLineSeries();
    m_pSeriesAve = new QLineSeries();
    m_pSeriesAlarm = new QLineSeries();
    m_pSeriesMax->setPen(splineSolidPen(QColor(167, 100, 24)));
    m_pSeriesMin->setPen(splineSolidPen(QColor(52, 88, 181)));
    m_pSeriesAve->setPen(splineSolidPen(QColor(45, 107, 149)));
    QPen alarmPen(Qt::red);
    alarmPen.setWidth(2);
    alarmPen.setStyle(Qt::DashLine);
    alarmPen.setCapStyle(Qt::RoundCap);
    alarmPen.setJoinStyle(Qt::RoundJoin);
    m_pSeriesAlarm->setPen(alarmPen);
    setSeriesData(m_pSeriesMax, m_listMax);
    setSeriesData(m_pSeriesMin, m_listMin);
    setSeriesData(m_pSeriesAve, m_listAve);
    setSeriesData(m_pSeriesAlarm, m_listAlarm);
    for (QLineSeries *s : {m_pSeriesMax, m_pSeriesMin, m_pSeriesAve, m_pSeriesAlarm})
        m_pChart->addSeries(s);
    retranslateTexts();

    // The default axes are taken out again and deleted here, since removeAxis gives them to the
    // caller. The two axes built below take their place.
    m_pChart->createDefaultAxes();
    for (QtCharts::QAbstractAxis *axis : m_pChart->axes()) {
        m_pChart->removeAxis(axis);
        delete axis;
    }
    m_pAxisX = new QValueAxis();
    m_pAxisX->setRange(0, 60);
    m_pAxisX->setTickCount(m_nListLimit + 1);
    m_pAxisX->setLabelsVisible(false);
    m_pAxisX->setGridLineVisible(false);
    m_pAxisY = new QValueAxis();
    QPen grid(QColor(63, 65, 71));
    grid.setWidth(1);
    grid.setStyle(Qt::DashLine);
    m_pAxisY->setGridLinePen(grid);
    m_pAxisY->setLabelsBrush(QBrush(Qt::lightGray));
    m_pAxisY->setRange(getMinYvalue(), getMaxYValue());
    m_pAxisY->setTickCount(6);
    // Both axes join the chart before the series are attached, as attachAxis fails for an axis the
    // chart does not hold.
    m_pChart->addAxis(m_pAxisX, Qt::AlignBottom);
    m_pChart->addAxis(m_pAxisY, Qt::AlignLeft);
    for (QLineSeries *s : {m_pSeriesMax, m_pSeriesMin, m_pSeriesAve, m_pSeriesAlarm}) {
        s->attachAxis(m_pAxisX);
        s->attachAxis(m_pAxisY);
    }
    if (!m_bLargeMode) {
        m_pAxisX->hide();
        m_pAxisY->hide();
        m_pChart->legend()->hide();
        m_pChart->setTitleBrush(QBrush(Qt::lightGray));
        m_pChart->setTitle(m_strAreaName.toHtmlEscaped());
    }
    m_pChart->layout()->setContentsMargins(0, 0, 0, 0);
    m_pChart->setMargins(QMargins(0, 0, 0, 0));
    m_pChart->setBackgroundVisible(false);
    m_pChart->setBackgroundRoundness(0);
    m_pChart->legend()->setMarkerShape(QtCharts::QLegend::MarkerShapeFromSeries);
    m_pChart->legend()->setAlignment(Qt::AlignTop);
    m_pChart->legend()->setLabelColor(Qt::lightGray);

    // A new plot width needs a new number of spaces between the two ends of the axis title.
    connect(m_pChart, &QtCharts::QChart::plotAreaChanged, this, &SplineWidget::showAxisEnds);

    m_pChartView = new KtChartView(m_pChart, nullptr);
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    auto *inner = new QVBoxLayout();
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_pChartView);
    layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout *>(layout())->addLayout(inner);
}

void SplineWidget::retranslateTexts()
{
    if (!m_pChart)
        return;
    m_pSeriesMax->setName(splineText("TK_MaxTemp"));
    m_pSeriesMin->setName(splineText("TK_MinTemp"));
    m_pSeriesAve->setName(splineText("TK_AverageTemp"));
    m_pSeriesAlarm->setName(splineText("TK_Alarm"));
}

// For a highest value of 37.2 the division gives -7.44, cut to -7, and the result is 5 * 8 = 40.
// An exact 40 gives 45, so the top line keeps clear of the edge. The average is left out, as it
// lies between the lowest and the highest value.
int SplineWidget::getMaxYValue()
{
    if (m_listMax.isEmpty() || m_listMin.isEmpty() || m_listAlarm.isEmpty())
        return 0;
    float l = *std::max_element(m_listMax.cbegin(), m_listMax.cend());
    l = std::max(l, *std::max_element(m_listMin.cbegin(), m_listMin.cend()));
    l = std::max(l, *std::max_element(m_listAlarm.cbegin(), m_listAlarm.cend()));
    return 5 * (1 - int(std::trunc(double(l) / -5.0)));
}

// Works from the lowest of the values and the alarm: 36.4 gives 7.28, cut to 7, and so 35.
int SplineWidget::getMinYvalue()
{
    if (m_listMax.isEmpty() || m_listMin.isEmpty() || m_listAlarm.isEmpty())
        return 0;
    float m = *std::min_element(m_listMax.cbegin(), m_listMax.cend());
    m = std::min(m, *std::min_element(m_listMin.cbegin(), m_listMin.cend()));
    m = std::min(m, *std::min_element(m_listAlarm.cbegin(), m_listAlarm.cend()));
    return 5 * int(std::trunc(double(m) / 5.0));
}

void SplineWidget::updateValueAxis()
{
    if (!m_pAxisY || m_listMax.isEmpty() || m_listMin.isEmpty() || m_listAlarm.isEmpty())
        return;
    const int top = getMaxYValue();
    const int bottom = getMinYvalue();
    if (top != int(m_pAxisY->max()))
        m_pAxisY->setMax(top);
    if (bottom != int(m_pAxisY->min()))
        m_pAxisY->setMin(bottom);
    if (m_bLargeMode) {
        m_pAxisY->show();
        m_pAxisY->setLabelsVisible(true);
        m_pChart->legend()->show();
    }
}

void SplineWidget::setAxisTitle(const QString &title)
{
    if (!m_pAxisX)
        return;
    m_pAxisX->setTitleText(title);
    m_pAxisX->setTitleBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
}

void SplineWidget::setAxisEnds(const QString &left, const QString &right)
{
    m_strAxisLeft = left;
    m_strAxisRight = right;
    showAxisEnds();
}

// Until the chart exists the two texts wait in the members; plotAreaChanged brings the call again
// when the plot gets its size.
void SplineWidget::showAxisEnds()
{
    if (!m_pChart || (m_strAxisLeft.isEmpty() && m_strAxisRight.isEmpty()))
        return;
    // The ages of the first and the last point under the two ends of the plot, whatever its
    // width.
    setAxisTitle(spreadText(m_strAxisLeft, m_strAxisRight, m_pAxisX->titleFont(),
                            int(m_pChart->plotArea().width())));
}

// One tick for each sample position needs limit + 1 ticks: 60 steps have 61 ends.
void SplineWidget::setListLimit(int limit)
{
    m_nListLimit = limit;
    if (m_pAxisX) {
        m_pAxisX->setRange(0, limit);
        m_pAxisX->setTickCount(limit + 1);
    }
}

// Empties the lists alone; the drawn points change with the next matching sample, when
// setSeriesData replaces them.
void SplineWidget::clearData()
{
    m_listMax.clear();
    m_listMin.clear();
    m_listAve.clear();
    m_listAlarm.clear();
}

#include "moc_SplineWidget.cpp"
