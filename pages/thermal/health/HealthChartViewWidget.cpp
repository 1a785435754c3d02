/*
 * Turns a person's temperature readings into a line chart that switches between a week of daily
 * maxima and one day of hourly maxima. loadPersonTemperature() fetches seven days once and keeps
 * them in m_records; both views are then built from that list without another request. Static
 * builders turn the records into TemperaturePoint lists, createChart() turns a list into a
 * complete QChart, and refreshChart() swaps it in for the old one. m_bWeekMode and m_nUnit are
 * read while a chart is being created, so they must be set before refreshChart() is called.
 */
#include "pages/thermal/health/HealthChartViewWidget.h"

#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthForm.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "serverlink/WaitingState.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "widgets/controls/ChartWindowPalette.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <cmath>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

namespace {

// In Celsius whatever the display unit, because it is compared with the raw record before any
// conversion.
constexpr double kLowestReading = 30.0;

QColor healthChartStyleColour(const char *variable)
{
    return QssFormatHelper::instance()->getColor(QLatin1String(variable));
}

} // namespace

// The title, the line and m_pHost must exist before initForm() runs, since it styles the first two
// and places the chart view inside the third.
HealthChartViewWidget::HealthChartViewWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HealthChartViewWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 350);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(6);
    auto *titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(6);
    m_pTitle = HealthForm::label(this, "labelTitle");
    titleRow->addWidget(m_pTitle);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    m_pLine = HealthForm::rule(this, "line");
    column->addWidget(m_pLine);
    m_pHost = new QWidget(this);
    m_pHost->setObjectName(QStringLiteral("widget"));
    column->addWidget(m_pHost, 1);
    outer->addLayout(column);
    m_bWeekMode = true;
    m_pWait = new WaitingState(m_pHost);
    initForm();
}

void HealthChartViewWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    m_nUnit = HealthArchiveText::displayUnit();
    m_axisFont.setPixelSize(10);
    // Guards the one-time construction, so a repeated initForm() only renews styles, unit and
    // texts. The first chart is an empty week, which means m_pChartView has a chart from the
    // start.
    if (!m_pChartView) {
        m_points = buildWeekPoints({}, QDate::currentDate(), m_nUnit);
        m_pChartView = new KtChartView(createChart(m_points), m_pHost);
        m_pChartView->setObjectName(QStringLiteral("chartView"));
        auto *layout = new QVBoxLayout(m_pHost);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pChartView);
        // A child of this widget and not of the chart view, so its position is given in this
        // widget's coordinates.
        m_pTip = new QLabel(this);
        m_pTip->setObjectName(QStringLiteral("labelTip"));
        m_pTip->hide();
    }
    applyChartStyle();
    retranslateTexts();
}

void HealthChartViewWidget::retranslateTexts()
{
    m_pTitle->setText(HealthArchiveText::tr("TK_TempChartView"));
}

// Part of this styling belongs to the QChart object, so it has to be applied again whenever
// refreshChart() installs a new one.
void HealthChartViewWidget::applyChartStyle()
{
    m_pChartView->setRenderHint(QPainter::Antialiasing, true);
    if (QtCharts::QChart *chart = m_pChartView->chart()) {
        chart->setAnimationOptions(QtCharts::QChart::SeriesAnimations);
        chart->setBackgroundBrush(Qt::transparent);
    }
    setChartWindowPalette(this);
}

// ---- pure parts ----

double HealthChartViewWidget::noDataFloor(int unit)
{
    return unit == 1 ? 95.0 : 35.0;
}

// 41 °C is 105.8 °F, so the Fahrenheit axis ends at the next whole degree, 106.
double HealthChartViewWidget::axisTop(int unit)
{
    return unit == 1 ? 106.0 : 41.0;
}

double HealthChartViewWidget::toUnit(double celsius, int unit)
{
    return unit == 1 ? celsius * 1.8 + 32 : celsius;
}

// Rounds by way of text, so the result is the double nearest to the printed number and compares
// equal to other values rounded here: 36.57 becomes 36.6.
double HealthChartViewWidget::oneDecimal(double value)
{
    return QString::number(value, 'f', 1).toDouble();
}

namespace {

// Highest reading (°C ≥ 30, one decimal, display unit) per key.
QMap<QString, double> healthChartMaxima(const std::vector<PersonTempRecord> &records, int keyLength,
                                        int unit)
{
    QMap<QString, double> maxima;
    for (const PersonTempRecord &r : records) {
        // Written as a negated >= so that a NaN temperature is skipped too; a plain < would let it
        // through.
        if (!(r.get_temperature() >= kLowestReading))
            continue;
        const QString time = QString::fromStdString(r.get_time());
        // A time text too short to hold the whole key is skipped, otherwise a cut-off key would
        // enter the map.
        if (time.size() < 5 + keyLength)
            continue;
        const QString key = time.mid(5, keyLength).replace(QLatin1Char(' '), QLatin1Char('#'));
        // Rounded in Celsius first and converted afterwards: 36.57 becomes 36.6 and then 97.88 °F.
        // The converted value is not rounded again here.
        const double value = HealthChartViewWidget::toUnit(
                HealthChartViewWidget::oneDecimal(r.get_temperature()), unit);
        auto it = maxima.find(key);
        if (it == maxima.end() || value > it.value())
            maxima.insert(key, value);
    }
    return maxima;
}

// Every point starts at the axis floor without data, and only those whose key is in the map become
// readings. Map keys that match no point are ignored.
void healthChartFill(QVector<TemperaturePoint> &points, const QMap<QString, double> &maxima,
                     int unit)
{
    const double floor = HealthChartViewWidget::noDataFloor(unit);
    const double top = HealthChartViewWidget::axisTop(unit);
    for (TemperaturePoint &p : points) {
        p.value = floor;
        p.real = floor;
        auto it = maxima.find(p.key);
        if (it == maxima.end())
            continue;
        p.hasData = true;
        p.real = it.value();
        // Only the drawn value is limited. In Celsius a reading of 42.0 is drawn at 41 while real
        // stays 42.0, and one of 34.0 is drawn at 35 and still counts as data.
        p.value = qBound(floor, it.value(), top);
    }
}

} // namespace

// Always gives seven points, oldest first, so index 0 is six days ago and index 6 is today.
// openDay() relies on this numbering.
QVector<TemperaturePoint> HealthChartViewWidget::buildWeekPoints(
        const std::vector<PersonTempRecord> &records, const QDate &today, int unit)
{
    QVector<TemperaturePoint> points;
    for (int d = -6; d <= 0; ++d) {
        TemperaturePoint p;
        p.key = today.addDays(d).toString(QStringLiteral("yyyy-MM-dd")).right(5);
        points << p;
    }
    healthChartFill(points, healthChartMaxima(records, 5, unit), unit);
    return points;
}

// dayIndex counts as in the week view, so 6 - 6 = 0 days back is today and 0 is six days ago. All
// 24 hours get a point, including hours without a reading.
QVector<TemperaturePoint> HealthChartViewWidget::buildDayPoints(
        const std::vector<PersonTempRecord> &records, int dayIndex, const QDate &today, int unit)
{
    const QString day = today.addDays(dayIndex - 6).toString(QStringLiteral("yyyy-MM-dd")).right(5);
    QVector<TemperaturePoint> points;
    for (int h = 0; h < 24; ++h) {
        TemperaturePoint p;
        // The hour is padded to two digits, so 7 gives "07" and matches the hour cut from the time
        // text.
        p.key = day + QLatin1Char('#') + QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        points << p;
    }
    healthChartFill(points, healthChartMaxima(records, 8, unit), unit);
    return points;
}

QStringList HealthChartViewWidget::buildAxisLabels(const QVector<TemperaturePoint> &points)
{
    QStringList labels;
    // The '#' occurs only in hour keys and so tells the views apart: "03-05#07" becomes "07:00",
    // while "03-05" stays as it is.
    for (const TemperaturePoint &p : points)
        labels << (p.key.contains(QLatin1Char('#')) ? p.key.right(2) + QStringLiteral(":00")
                                                    : p.key);
    return labels;
}

// A run is opened only when a point with data arrives, so no run is ever empty, and createChart()
// depends on that when it takes first and last points. Data at indexes 0, 1 and 3 gives [0, 1] and
// [3].
QVector<QVector<int>> HealthChartViewWidget::buildSegments(const QVector<TemperaturePoint> &points)
{
    QVector<QVector<int>> segments;
    bool inSegment = false;
    for (int i = 0; i < points.size(); ++i) {
        if (!points.at(i).hasData) {
            inSegment = false;
            continue;
        }
        if (!inSegment)
            segments.append(QVector<int>());
        segments.last().append(i);
        inSegment = true;
    }
    return segments;
}

bool HealthChartViewWidget::isWithinNormalTemp(double value, float upperCelsius, int unit)
{
    const double bound = oneDecimal(toUnit(double(upperCelsius), unit));
    return oneDecimal(value) <= bound;
}

int HealthChartViewWidget::wheelDayIndex(int x, int width)
{
    const int dayWidth = width / 7;
    if (dayWidth <= 0)
        return -1;
    // At a width of 700 each day takes 100 pixels, so x = 250 is day 2. The upper limit also
    // catches the pixels left over by the integer division and any x beyond the right edge.
    return qBound(0, x / dayWidth, 6);
}

// ---- loading ----

void HealthChartViewWidget::readTemperatureParam()
{
    ParlexGetTemperatureParamResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // On failure the limits keep their previous values, at first the defaults, and the caller goes
    // on to load the readings.
    if (!ai->getTemperatureParam(response)) {
        KtMessageBoxFlowDownWidget::showMessage(ai->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        qWarning() << "getTemperatureParam failed!";
        return;
    }
    m_fNormalLower = response.normal_minimum;
    m_fNormalUpper = response.normal_maximum;
}

// Asks for the span from midnight six days ago until now, which covers the seven days of the week
// view. The unit is read again before the chart is cleared, so the empty week already has the
// right axis.
void HealthChartViewWidget::loadPersonTemperature(int personId)
{
    readTemperatureParam();
    m_nUnit = HealthArchiveText::displayUnit();
    const QDateTime now = QDateTime::currentDateTime();
    ParlexGetPersonTempRequestMessage request;
    request.setStartTime(
            now.date().addDays(-6).toString(QStringLiteral("yyyy-MM-dd")).toStdString() +
            " 00:00:00");
    request.setEndTime(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    request.person_id = personId;
    request.second_integer = 1;
    ParlexGetPersonTempResponseMessage response;
    // The previous person's trend does not stay beside another person's archive while this
    // one's readings are on their way; a failure says so over the chart, with Retry.
    clearChart();
    // Has to follow clearChart(), which resets the id to -1; the retry callback compares against
    // this value.
    m_nPersonId = personId;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    QPointer<HealthChartViewWidget> self(this);
    const WaitingState::Outcome outcome = m_pWait->run(
            [&] { return manager->resultCode(manager->sendRequest(request, response)); },
            [this, personId] {
                // A retry for a person who is no longer the one shown does nothing.
                if (personId == m_nPersonId)
                    loadPersonTemperature(personId);
            });
    // The widget may be destroyed while run() is in progress, so the QPointer is tested before any
    // member is touched.
    if (!self || outcome != WaitingState::Answered)
        return;
    m_records = response.readings_list;
    m_bWeekMode = true;
    m_pTip->hide();
    refreshChart(buildWeekPoints(m_records, QDate::currentDate(), m_nUnit));
}

// Cancels a pending wait before the state is reset. With the id at -1, a later retry for the
// earlier person no longer matches.
void HealthChartViewWidget::clearChart()
{
    m_pWait->cancel();
    m_nPersonId = -1;
    m_records.clear();
    m_bWeekMode = true;
    m_pTip->hide();
    refreshChart(buildWeekPoints({}, QDate::currentDate(), m_nUnit));
}

// The picture is a grab of the widget as it stands, so it shows whichever view, week or day, is
// open at that moment.
QString HealthChartViewWidget::saveChartPicture()
{
    const QString path =
            AppConfigHelper::instance()->getAppDataPath() + QStringLiteral("/healthTrend.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The old picture goes first, so that a failed save does not leave an earlier person's trend
    // under the same name.
    QFile::remove(path);
    if (!grab().save(path, "PNG")) {
        qWarning() << "HealthChartViewWidget::saveChartPicture cannot write" << path;
        return QString();
    }
    return path;
}

// ---- the chart ----

QtCharts::QChart *HealthChartViewWidget::createChart(const QVector<TemperaturePoint> &points)
{
    using namespace QtCharts;
    auto *chart = new QChart();
    const QColor lineColour = healthChartStyleColour("$word_color_4");
    const QColor dotColour = healthChartStyleColour("$word_color_2");
    const QVector<QVector<int>> segments = buildSegments(points);
    QList<QLineSeries *> lines;
    QList<QScatterSeries *> whites;
    QList<QScatterSeries *> dots;
    QList<QScatterSeries *> reds;
    auto scatter = [this](const QColor &colour, const QColor &border, qreal size) {
        auto *s = new QScatterSeries();
        s->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        s->setColor(colour);
        s->setBorderColor(border);
        s->setMarkerSize(size);
        connect(s, &QScatterSeries::hovered, this, &HealthChartViewWidget::slotPointHoverd);
        connect(s, &QScatterSeries::clicked, this, &HealthChartViewWidget::slotPointClicked);
        return s;
    };
    for (const QVector<int> &segment : segments) {
        auto *line = new QLineSeries();
        line->setPen(QPen(lineColour, 2, Qt::SolidLine));
        // Three scatter series share the same points: a white disc of size 12, a dot of size 8
        // that leaves a white rim, and a red dot that covers it when the reading is too high.
        auto *white = scatter(Qt::white, Qt::white, 12);
        auto *dot = scatter(dotColour, dotColour, 8);
        auto *red = scatter(Qt::red, Qt::red, 8);
        for (int i : segment) {
            const QPointF p(i, points.at(i).value);
            line->append(p);
            white->append(p);
            dot->append(p);
            // Judged by the real reading and not by the drawn value, which is cut off at the axis
            // limits.
            if (!isWithinNormalTemp(points.at(i).real, m_fNormalUpper, m_nUnit))
                red->append(p);
        }
        lines << line;
        whites << white;
        dots << dot;
        reds << red;
    }
    QList<QAbstractSeries *> all;
    if (lines.isEmpty()) {
        auto *empty = new QLineSeries();
        empty->setPen(QPen(Qt::red, 3));
        empty->setPointLabelsColor(QColor(157, 172, 253));
        all << empty;
    } else if (m_bWeekMode) {
        // Each run keeps its solid line, and a dashed one bridges the gap to the next run. For
        // runs [0, 1] and [3] it goes from x = 1 to x = 3.
        for (int i = 0; i < lines.size(); ++i) {
            all << lines.at(i);
            if (i + 1 < lines.size()) {
                auto *connector = new QLineSeries();
                connector->setPen(QPen(lineColour, 2, Qt::DashLine));
                connector->append(lines.at(i)->points().last());
                connector->append(lines.at(i + 1)->points().first());
                all << connector;
            }
        }
    } else {
        // The day view joins all runs into the first line, so hours without a reading are crossed
        // by a solid line. The emptied-out series are never added to the chart and must be deleted
        // here.
        for (int i = 1; i < lines.size(); ++i) {
            lines.first()->append(lines.at(i)->points());
            delete lines.at(i);
        }
        all << lines.first();
    }
    // Without any reading the lists are empty, and a series without points stands in for each
    // kind.
    auto addKind = [&all, &scatter](const QList<QScatterSeries *> &kind, const QColor &colour) {
        if (kind.isEmpty())
            all << scatter(colour, colour, 8);
        for (QScatterSeries *s : kind)
            all << s;
    };
    addKind(whites, Qt::white);
    addKind(dots, dotColour);
    addKind(reds, Qt::red);
    for (QAbstractSeries *s : all)
        chart->addSeries(s);

    auto *xAxis = new QCategoryAxis();
    const QStringList labels = buildAxisLabels(points);
    // append() takes the upper end of a category, so label i spans i - 0.5 to i + 0.5 and is
    // centred under the point at x = i. A week runs from -0.5 to 6.5.
    for (int i = 0; i < labels.size(); ++i)
        xAxis->append(labels.at(i), i + 0.5);
    xAxis->setStartValue(-0.5);
    xAxis->setRange(-0.5, qMax(0, labels.size() - 1) + 0.5);
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    xAxis->setGridLineVisible(false);
    xAxis->setLinePen(QPen(QColor(63, 65, 71), 1.5, Qt::SolidLine));
    xAxis->setLabelsColor(Qt::gray);
    auto *yAxis = new QValueAxis();
    yAxis->setRange(noDataFloor(m_nUnit), axisTop(m_nUnit));
    yAxis->setTickCount(7);
    yAxis->setLabelFormat(QStringLiteral("%d"));
    yAxis->setLabelsColor(Qt::gray);
    yAxis->setGridLinePen(QPen(QColor(63, 65, 71), 1, Qt::DashLine));
    yAxis->setGridLineVisible(true);
    yAxis->setLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QAbstractSeries *s : all) {
        s->attachAxis(xAxis);
        s->attachAxis(yAxis);
    }
    // The day view has 24 labels to fit instead of seven, hence the smaller size.
    const int size = m_bWeekMode ? 12 : 9;
    const QScreen *screen = QGuiApplication::primaryScreen();
    QFont font = m_axisFont;
    if (screen && (screen->size().width() < 1360 || screen->size().height() < 768)) {
        font.setPixelSize(size);
        yAxis->setLabelsFont(font);
        xAxis->setLabelsFont(font);
    }
    if (width() < 1070) {
        font.setPixelSize(size);
        xAxis->setLabelsFont(font);
    }
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setLabelColor(Qt::lightGray);
    chart->legend()->hide();
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    return chart;
}

// m_points must always match the chart shown, because the hover slot looks up readings in it by
// index.
void HealthChartViewWidget::refreshChart(const QVector<TemperaturePoint> &points)
{
    m_points = points;
    QtCharts::QChart *old = m_pChartView->chart();
    m_pChartView->setChart(createChart(points));
    // Deletion is deferred because this can run inside a clicked signal sent by a series of the
    // old chart; deleting it at once would destroy the sender during its own signal.
    if (old)
        old->deleteLater();
    applyChartStyle();
}

// ---- switching views ----

void HealthChartViewWidget::openDay(int dayIndex)
{
    if (dayIndex < 0 || dayIndex > 6)
        return;
    m_bWeekMode = false;
    m_pTip->hide();
    refreshChart(buildDayPoints(m_records, dayIndex, QDate::currentDate(), m_nUnit));
    // Angle and title are set after refreshChart(), since the axis belongs to the chart just
    // created. openWeek() needs no reset for the same reason.
    const auto axes = m_pChartView->chart()->axes(Qt::Horizontal);
    if (!axes.isEmpty()) {
        axes.first()->setLabelsAngle(60);
        axes.first()->setTitleText(
                QDate::currentDate().addDays(dayIndex - 6).toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void HealthChartViewWidget::openWeek()
{
    m_bWeekMode = true;
    m_pTip->hide();
    refreshChart(buildWeekPoints(m_records, QDate::currentDate(), m_nUnit));
}

// In the week view x is a whole day index, so the cast loses nothing. In the day view a click on
// any point leads back to the week.
void HealthChartViewWidget::slotPointClicked(const QPointF &point)
{
    if (m_bWeekMode)
        openDay(int(point.x()));
    else
        openWeek();
}

void HealthChartViewWidget::slotPointHoverd(const QPointF &point, bool state)
{
    if (!state) {
        m_pTip->hide();
        return;
    }
    const int index = qRound(point.x());
    // Shows the reading itself and not the drawn height, so 42.3 °C drawn at 41 still reads 42.3.
    // The height is used only if the index falls outside the list.
    const double real = index >= 0 && index < m_points.size() ? m_points.at(index).real : point.y();
    const bool normal = isWithinNormalTemp(real, m_fNormalUpper, m_nUnit);
    m_pTip->setStyleSheet(
            normal ? QStringLiteral("border-radius: 8px; border:2px solid rgb(255, 255, 255); "
                                    "font-size:16px; background-color:rgba(66, 115, 246, 120);")
                   : QStringLiteral("border-radius: 8px; border:2px solid rgb(255, 255, 255); "
                                    "font-size:16px; background-color:rgba(255, 0, 0, 100);"));
    m_pTip->setText(QString::number(real, 'f', 1) +
                    (m_nUnit == 1 ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C")));
    m_pTip->setFixedSize(60, 25);
    m_pTip->setAlignment(Qt::AlignCenter);
    const QPoint pos = mapFromGlobal(QCursor::pos());
    // Uses the fixed size set above: with 60 by 25 the tip starts 15 pixels left of the cursor and
    // about 37 above it, clear of the point.
    m_pTip->move(pos.x() - m_pTip->width() / 4, int(pos.y() - m_pTip->height() * 1.5));
    m_pTip->show();
    m_pTip->raise();
}

void HealthChartViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_bWeekMode)
        openWeek();
    BaseWidget::mousePressEvent(event);
}

// One wheel notch is 120 units, and the division drops anything smaller. Turning up opens the day
// under the cursor and turning down returns to the week; the position is mapped to the chart view
// because wheelDayIndex() works with its width.
void HealthChartViewWidget::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    const QPoint pos = m_pChartView->mapFromGlobal(event->globalPosition().toPoint());
    if (steps > 0 && m_bWeekMode) {
        const int day = wheelDayIndex(pos.x(), m_pChartView->width());
        if (day >= 0)
            openDay(day);
    } else if (steps < 0 && !m_bWeekMode) {
        openWeek();
    }
    event->accept();
}

void HealthChartViewWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The condition groups as (wide or week) ? 12 : 9, so only a day view narrower than 1070
    // pixels gets the small font. The chart view is tested below because it is null until
    // initForm() has built it.
    m_axisFont.setPixelSize(width() >= 1070 || m_bWeekMode ? 12 : 9);
    const auto axes = m_pChartView ? m_pChartView->chart()->axes(Qt::Horizontal)
                                   : QList<QtCharts::QAbstractAxis *>();
    if (!axes.isEmpty()) {
        axes.first()->setLabelsFont(m_axisFont);
        axes.first()->setTitleFont(m_axisFont);
    }
}

#include "moc_HealthChartViewWidget.cpp"
