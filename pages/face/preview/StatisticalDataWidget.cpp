/*
 * Counts snapped persons and cars in a small table and charts them by hour. A one-second timer
 * drives handleRequestMessage, which decides whether the statistics or the hourly samples are due
 * and sends the request without waiting. The answers come back through event, which matches them
 * by request handle and passes them to the labels or to the chart. The samples wait for the
 * statistics answer or for a short delay, tracked by m_bSamplesReady. The sample lists outlive the
 * chart's construction, because the hover callout reads the other bar's value from them.
 */
#include "pages/face/preview/StatisticalDataWidget.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/style/QssFormatHelper.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/ChartWindowPalette.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace {

// The hover callout: the total line, then the car and the person line, each behind its
// colour dot.
QString statisticsCalloutTemplate()
{
    // Filled in two rounds. Here the placeholders of a line take a dot and the literal texts %1,
    // %2 and %3; these survive because arg with two strings replaces both in a single pass.
    // slot_BarSelected later puts the real figures in their place. The total line has no dot, so
    // its first placeholder becomes empty.
    const QString line = QStringLiteral(
            "<p style=\"line-height:0px\">&nbsp;%1<span style=\"line-height:8px\">%2</span></p>");
    const QString dot = QStringLiteral("<img src=\"%1\" width=\"5\" height=\"5\"/>&thinsp;");
    return QStringLiteral("<html><body>") + line.arg(QString(), QStringLiteral("%1")) +
            line.arg(dot.arg(QStringLiteral(":/images/default/ai/color1.png")),
                     QStringLiteral("%2")) +
            line.arg(dot.arg(QStringLiteral(":/images/default/ai/color2.png")),
                     QStringLiteral("%3")) +
            QStringLiteral("</body></html>");
}

QFrame *statisticsLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

StatisticalDataWidget::StatisticalDataWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setupForm();
    // The clock and the sender are held as functions, and now() and send() go through them, so
    // either can be replaced without touching the request logic.
    m_fnNow = [] { return QDateTime::currentDateTime(); };
    // The analysis servers are logged in to on first use only: asking for their list is a
    // request of its own that would otherwise hold the interface every minute.
    m_fnSend = [first = true](ParlexRequestMessage &request, QObject *receiver) mutable -> long {
        ZRPClientAIManager *manager = ZRPClientAIManager::instance();
        // The flag lives in the stored function itself, so the login happens once per widget, just
        // before its first request goes out.
        if (first)
            manager->initIAUServerHandles();
        first = false;
        return manager->sendAsyncMessage(request, receiver, 0);
    };
    retranslateTexts();
    BaseHelper::setWidgetStyle(m_ui.line, 13);
    BaseHelper::setWidgetStyle(m_ui.line_2, 13);
    BaseHelper::setWidgetStyle(m_ui.line_3, 12);
    m_ui.line->hide();
    m_ui.line_2->hide();
    m_pTimer = new QTimer(this);
    // The short interval only sets how exactly due times are met; most ticks compare times and
    // return.
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &StatisticalDataWidget::handleRequestMessage);
    m_pTimer->start();
}

StatisticalDataWidget::~StatisticalDataWidget() = default;

void StatisticalDataWidget::setupForm()
{
    setObjectName(QStringLiteral("StatisticalDataWidget"));
    resize(269, 564);
    m_ui.verticalLayout_4 = new QVBoxLayout(this);
    m_ui.verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    m_ui.verticalLayout_4->setSpacing(3);
    m_ui.verticalLayout_4->setContentsMargins(0, 5, 0, 8);

    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(17, 0, 17, 0);
    m_ui.gridLayout = new QGridLayout();
    m_ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_ui.gridLayout->setVerticalSpacing(0);
    auto label = [this](const char *name, bool centred) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        if (centred)
            l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // An icon or a text behind a fixed strut, in a row of its own.
    auto strutRow = [this](const char *name, int height, QLabel *content) {
        auto *row = new QHBoxLayout();
        row->setObjectName(QLatin1String(name));
        row->addItem(new QSpacerItem(0, height, QSizePolicy::Fixed, QSizePolicy::Fixed));
        row->addWidget(content);
        return row;
    };
    // The heading row and the rows of cars and persons, a line under each of the first two.
    const struct
    {
        // The entries hold the addresses of the m_ui pointers, so the loop below can create each
        // widget and store it in its member.
        const char *strutName;
        int strutHeight;
        QLabel **first;
        const char *firstName;
        bool firstCentred;
        QLabel **today;
        const char *todayName;
        QLabel **count;
        const char *countName;
        QFrame **line;
        const char *lineName;
    } rows[] = {
            {"horizontalLayout_3", 25, &m_ui.typeText, "typeText", true, &m_ui.todayText,
             "todayText", &m_ui.countText, "countText", &m_ui.line, "line"},
            {"horizontalLayout_4", 30, &m_ui.labelCar, "labelCar", false, &m_ui.carNumLabel,
             "carNumLabel", &m_ui.carCountLabel, "carCountLabel", &m_ui.line_2, "line_2"},
            {"horizontalLayout_5", 50, &m_ui.labelPerson, "labelPerson", false,
             &m_ui.personNumLabel, "personNumLabel", &m_ui.personCountLabel, "personCountLabel",
             nullptr, nullptr},
    };
    int r = 0;
    // The grid row advances once for the texts and once more for a line: headings land in row 0,
    // cars in 2 and persons in 4, with the lines in 1 and 3. The last entry has no line and leaves
    // its pointer null.
    for (const auto &row : rows) {
        *row.first = label(row.firstName, row.firstCentred);
        *row.today = label(row.todayName, true);
        *row.count = label(row.countName, true);
        m_ui.gridLayout->addLayout(strutRow(row.strutName, row.strutHeight, *row.first), r, 0);
        m_ui.gridLayout->addWidget(*row.today, r, 1);
        m_ui.gridLayout->addWidget(*row.count, r, 2);
        ++r;
        if (row.line) {
            *row.line = statisticsLine(this, row.lineName);
            m_ui.gridLayout->addWidget(*row.line, r++, 0, 1, 3);
        }
    }
    verticalLayout->addLayout(m_ui.gridLayout);
    m_ui.verticalLayout_4->addLayout(verticalLayout);

    auto *verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    auto *verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(8, 0, 8, 0);
    m_ui.line_3 = statisticsLine(this, "line_3");
    m_ui.line_3->setFixedHeight(1);
    verticalLayout_2->addWidget(m_ui.line_3);
    verticalLayout_2->addItem(new QSpacerItem(20, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(9, 0, 0, 0);
    m_ui.HourStatisticsResourceText = label("HourStatisticsResourceText", false);
    horizontalLayout_2->addWidget(m_ui.HourStatisticsResourceText);
    horizontalLayout_2->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_2);
    // An empty host at first; updateChart gives it a layout and the chart view when the first
    // samples arrive.
    m_ui.widget = new QWidget(this);
    m_ui.widget->setObjectName(QStringLiteral("widget"));
    m_ui.widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_ui.widget->setMinimumHeight(218);
    m_ui.widget->setMaximumHeight(300);
    verticalLayout_2->addWidget(m_ui.widget);
    verticalLayout_3->addLayout(verticalLayout_2);
    m_ui.verticalLayout_4->addLayout(verticalLayout_3, 10);
    m_ui.verticalLayout_4->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void StatisticalDataWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_ui.line, 13);
    BaseHelper::setWidgetStyle(m_ui.line_2, 13);
    BaseHelper::setWidgetStyle(m_ui.line_3, 12);
}

void StatisticalDataWidget::retranslateTexts()
{
    // Rebuilt with the other texts; it holds only layout and placeholders, as the words are
    // translated at the moment of hovering.
    m_strCallout = statisticsCalloutTemplate();
    m_ui.typeText->setText(AppLanguageTr::text(QStringLiteral("TK_Type")));
    m_ui.todayText->setText(AppLanguageTr::text(QStringLiteral("TK_Today")));
    m_ui.countText->setText(AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")));
    m_ui.HourStatisticsResourceText->setText(
            AppLanguageTr::text(QStringLiteral("TK_HourStatisticsResource")));
}

void StatisticalDataWidget::doBeforeClose()
{
    // No request is sent after this, though an answer already on its way can still reach event.
    m_pTimer->stop();
}

QDateTime StatisticalDataWidget::now() const
{
    // An empty clock function falls back to the system time.
    return m_fnNow ? m_fnNow() : QDateTime::currentDateTime();
}

QString StatisticalDataWidget::personToday() const
{
    return m_ui.personNumLabel->text();
}

QString StatisticalDataWidget::personTotal() const
{
    return m_ui.personCountLabel->text();
}

QString StatisticalDataWidget::carToday() const
{
    return m_ui.carNumLabel->text();
}

QString StatisticalDataWidget::carTotal() const
{
    return m_ui.carCountLabel->text();
}

// Runs on every tick. Say the first one comes at 10:20:00: the statistics go out, and the samples
// may follow on the next tick after the answer, or at 10:20:09 if none has come. The statistics
// are due again at 10:21:00, the samples at 11:03:00.
void StatisticalDataWidget::handleRequestMessage()
{
    const QDateTime current = now();
    const qint64 t = current.toSecsSinceEpoch();
    // Both requests count as due on the first tick, so the widget does not stay empty for a full
    // period.
    if (m_bFirstTick) {
        m_objNextStatistics = current;
        m_objNextSamples = current;
        m_bFirstTick = false;
    }
    if (t >= m_objNextStatistics.toSecsSinceEpoch()) {
        requestSnapStatistics();
        // The latest point up to which the samples wait for the statistics answer. Without it, a
        // lost answer would hold the chart back for good.
        m_objSamplesNotBefore = current.addSecs(8);
        m_objNextStatistics = current.addSecs(60);
        if (!m_bSamplesReady)
            return;
    } else if (!m_bSamplesReady) {
        // The comparison is strict, so the samples are released from the ninth second on. Before
        // any statistics request the time is invalid and nothing is released.
        m_bSamplesReady =
                m_objSamplesNotBefore.isValid() && t > m_objSamplesNotBefore.toSecsSinceEpoch();
        if (!m_bSamplesReady)
            return;
    }
    // Being ready is not enough: the flag may be set every minute, while the samples are due once
    // an hour.
    if (t < m_objNextSamples.toSecsSinceEpoch())
        return;
    requestSnapSamples();
    QDateTime next = current.addSecs(3600);
    // Three minutes past the next hour, whatever the minute is now: 10:20 and 10:59 both lead to
    // 11:03. The hour is added before the time is set, so 23:30 correctly leads to 00:03 of the
    // following day.
    next.setTime(QTime(next.time().hour(), 3, 0, 0));
    m_objNextSamples = next;
    // The next samples have to wait again for a new statistics answer or for the delay.
    m_bSamplesReady = false;
}

// Returns the handle by which event recognises the answer, or 0 when there is no sender. The
// member keeps only the latest handle of either kind, which event writes to its log on a mismatch.
long StatisticalDataWidget::send(ParlexRequestMessage &request)
{
    m_nPendingHandle = m_fnSend ? m_fnSend(request, this) : 0;
    return m_nPendingHandle;
}

void StatisticalDataWidget::requestSnapStatistics()
{
    const QDateTime current = now();
    ParlexGetSnapStatisticsRequestMessage request;
    request.setCmd("get_snap_statistics");
    // The span runs from midnight of the current day to this moment, so it starts afresh with each
    // new day.
    request.setStartTime(
            (current.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))
                    .toStdString());
    request.setEndTime(current.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    request.setVecImageType({kPersonType, kCarType});
    // Overwrites the previous handle, so a late answer to an older request no longer matches and
    // is dropped.
    m_nStatisticsHandle = send(request);
}

// Covers six whole hours and leaves out the one still running. At 14:20 the end is one hour back,
// 13:59:59, and the start five hours before that, 8:00:00; the hour is written without a leading
// zero. Each text takes the date of its own time, so at 02:10 the start is 20:00:00 of the
// previous day.
void StatisticalDataWidget::samplesSpan(const QDateTime &now, QString &start, QString &end)
{
    const auto text = [](const QDateTime &t, const char *rest) {
        return t.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                QString::number(t.time().hour()) + QLatin1String(rest);
    };
    QDateTime t = now.addSecs(-3600);
    end = text(t, ":59:59");
    t = t.addSecs(-18000);
    start = text(t, ":00:00");
}

void StatisticalDataWidget::requestSnapSamples()
{
    ParlexGetSnapSamplesRequestMessage request;
    request.setCmd("get_snap_samples");
    request.time_grain = 3;
    QString start;
    QString end;
    samplesSpan(now(), start, end);
    request.setEndTime(end.toStdString());
    request.setStartTime(start.toStdString());
    m_nSamplesHandle = send(request);
}

bool StatisticalDataWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "StatisticalDataWidget::event, event is NULL!";
        return false;
    }
    // Events of other types go to the base class; 1003 is the type under which the asynchronous
    // answers arrive.
    if (int(event->type()) != 1003)
        return BaseWidget::event(event);
    auto *reply = dynamic_cast<ZRPAsyncMessageRecvEvent *>(event);
    // The number alone does not prove the class, so an event that is not an answer is passed on as
    // well.
    if (!reply)
        return BaseWidget::event(event);
    event->accept();
    const long handle = reply->getRequestHandle();
    if (handle != m_nStatisticsHandle && handle != m_nSamplesHandle) {
        qWarning() << "StatisticalDataWidget::event reqHandle mis match!" << m_nPendingHandle
                   << handle;
        // The event counts as handled even though its answer is not used; it was addressed to this
        // widget and nobody else needs it.
        return true;
    }
    // A null response is reported as a timeout. The ready flag stays untouched here, so the
    // samples then go out by the delay set in handleRequestMessage.
    ParlexMessage *response = reply->getResponse();
    if (!response) {
        qWarning() << "StatisticalDataWidget::event respMsg is NULL";
        KtMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::text(QStringLiteral("TK_SDKTimeout")), this,
                KtMessageBoxFlowDownWidget::MessageWarning);
        return true;
    }
    // Each answer only for the request of its own kind.
    const std::string name = response->getClassName();
    if (name == ParlexGetSnapStatisticsResponseMessage::kClassName &&
        handle == m_nStatisticsHandle) {
        // The name chooses the branch and the cast supplies the typed object; if the two disagree,
        // the answer is ignored.
        if (auto *figures = dynamic_cast<ParlexGetSnapStatisticsResponseMessage *>(response))
            handleSnapStatistics(*figures);
    } else if (name == ParlexGetSnapSamplesResponseMessage::kClassName &&
               handle == m_nSamplesHandle) {
        if (auto *samples = dynamic_cast<ParlexGetSnapSamplesResponseMessage *>(response))
            handleSnapSamples(*samples);
    }
    return true;
}

void StatisticalDataWidget::handleSnapStatistics(
        const ParlexGetSnapStatisticsResponseMessage &response)
{
    // An answer without entries leaves the last figures on the labels instead of showing zeros.
    if (!response.entry_list.empty()) {
        qint64 personToday = 0, personTotal = 0, carToday = 0, carTotal = 0;
        for (const ST_SnapStatisticsEntry &entry : response.entry_list)
            for (const ST_SnapStatisticsEntryItem &item : entry.items) {
                // The image type selects which pair of sums the item adds to; types other than
                // person and car are left out.
                qint64 *today = nullptr;
                qint64 *total = nullptr;
                if (item.image_type == kPersonType) {
                    today = &personToday;
                    total = &personTotal;
                } else if (item.image_type == kCarType) {
                    today = &carToday;
                    total = &carTotal;
                } else {
                    continue;
                }
                // The two counts are judged separately: an item with -1 for today and 20 in total
                // adds nothing to today and 20 to the total.
                if (item.today_count >= 0)
                    *today += item.today_count;
                if (item.total_count >= 0)
                    *total += item.total_count;
            }
        m_ui.personNumLabel->setText(QString::number(personToday));
        m_ui.personCountLabel->setText(QString::number(personTotal));
        m_ui.carNumLabel->setText(QString::number(carToday));
        m_ui.carCountLabel->setText(QString::number(carTotal));
    }
    // Set for an empty answer too, since what the samples wait for is the answer and not its
    // content.
    m_bSamplesReady = true;
}

void StatisticalDataWidget::handleSnapSamples(const ParlexGetSnapSamplesResponseMessage &response)
{
    // The three lists run in parallel: position i holds the cars, the others and the label of the
    // same hour, and the hover slot relies on this. They are cleared first, so an empty answer
    // gives a chart without bars.
    m_listCar.clear();
    m_listOther.clear();
    m_listHours.clear();
    for (const ST_SnapSamplesSamples &sample : response.samples) {
        int car = 0;
        int other = 0;
        // One bar sums all channels of its hour. A negative count is skipped, so it cannot lower
        // the sum: 4, -1 and 3 give 7.
        for (const ST_SnapSamplesSamplesChannels &entry : sample.channels)
            for (const ST_SnapSamplesSamplesChannelsItems &item : entry.items) {
                if (item.count < 0)
                    continue;
                if (item.image_type == kCarType)
                    car += item.count;
                else if (item.image_type == kPersonType)
                    other += item.count;
            }
        m_listCar.append(car);
        m_listOther.append(other);
        // The last two characters are taken as the hour, so a label ending in 08 is shown as
        // 08:00.
        m_listHours.append(QString::fromStdString(sample.time_label).right(2) +
                           QStringLiteral(":00"));
    }
    updateChart();
}

// Sorts a copy and takes its last element, so the caller's order is kept. An empty list gives 0,
// which createChart replaces.
int StatisticalDataWidget::getMaxValue(const QList<int> &values)
{
    QList<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const int max = sorted.isEmpty() ? 0 : sorted.last();
    qDebug() << "StatisticalDataWidget::getMaxValue " << max;
    return max;
}

// Builds a new chart for each answer and puts it into the one view, which is made with its layout
// on the first call only.
void StatisticalDataWidget::updateChart()
{
    QtCharts::QChart *chart = createChart();
    if (!m_pChartView) {
        m_pChartView = new KtChartView(chart, m_ui.widget);
        auto *layout = new QVBoxLayout(m_ui.widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_pChartView);
    } else {
        // The view owns the chart it shows but gives the old one back when a new one is set, so it
        // has to be deleted here or it would leak. Deleting is left to the event loop, after any
        // signal of the old chart has finished.
        QtCharts::QChart *old = m_pChartView->chart();
        m_pChartView->setChart(chart);
        if (old)
            old->deleteLater();
    }
    setChartWindowPalette(this);
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    // These settings belong to the chart and not to the view, so every new chart needs them again.
    chart->setAnimationOptions(QtCharts::QChart::SeriesAnimations);
    chart->setBackgroundVisible(false);
    m_pChartView->setStyleSheet(QStringLiteral("background: transparent"));
}

QtCharts::QChart *StatisticalDataWidget::createChart()
{
    using namespace QtCharts;
    auto *chart = new QChart();
    // The sets are told apart by their names; their labels are what the legend shows.
    auto *car = new QBarSet(AppLanguageTr::text(QStringLiteral("TK_Car")));
    car->setObjectName(QStringLiteral("car"));
    QColor carColour = QssFormatHelper::instance()->getColor(QStringLiteral("$statistical_data_1"));
    if (!carColour.isValid()) // a style without the variable: the default style's colour
        carColour = QColor(0x1F, 0x97, 0xBF);
    car->setColor(carColour);
    car->setBorderColor(carColour);
    auto *other = new QBarSet(AppLanguageTr::text(QStringLiteral("TK_PersonAndNonCar")));
    other->setObjectName(QStringLiteral("other"));
    other->setBrush(QBrush(QColor(39, 97, 162)));
    other->setBorderColor(QColor(39, 97, 162));
    // Appended in list order, so a bar's index is also its position in the lists.
    for (int v : qAsConst(m_listCar))
        car->append(qreal(v));
    for (int v : qAsConst(m_listOther))
        other->append(qreal(v));
    auto *series = new QHorizontalBarSeries(chart);
    series->setBarWidth(0.5);
    series->append(other);
    series->append(car);
    connect(series, &QHorizontalBarSeries::hovered, this, &StatisticalDataWidget::slot_BarSelected);
    chart->addSeries(series);

    auto *hours = new QBarCategoryAxis();
    hours->setGridLineVisible(false);
    hours->setLineVisible(false);
    hours->setLabelsVisible(true);
    hours->append(QStringList(m_listHours));
    chart->addAxis(hours, Qt::AlignRight);

    auto *values = new QValueAxis();
    // Both lists are joined to find one maximum, as the two sets share this axis and the longest
    // bar of either has to fit.
    int max = getMaxValue(m_listCar + m_listOther);
    // With no samples or only zeros the axis would have no length, so it gets a fixed one.
    if (max <= 0)
        max = 100;
    values->setMax(max);
    // Rounds the range to even steps, so the maximum must have been set before.
    values->applyNiceNumbers();
    values->setGridLineVisible(false);
    values->setLineVisible(false);
    values->setLabelsVisible(false);
    chart->addAxis(values, Qt::AlignBottom);
    // The bars are measured on this axis only once it is attached, and it can be attached only
    // after both the series and the axis are in the chart.
    series->attachAxis(values);

    // Which colour is which: a legend under the bars.
    QLegend *legend = chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setMarkerShape(QLegend::MarkerShapeRectangle);
    legend->setBackgroundVisible(false);
    // Small enough for both names in the narrow column.
    QFont legendFont = legend->font();
    legendFont.setPointSizeF(8);
    legend->setFont(legendFont);
    QColor word = QssFormatHelper::instance()->getColor(QStringLiteral("$word_color_2"));
    legend->setLabelColor(word.isValid() ? word : QColor(Qt::lightGray));
    legend->show();
    chart->layout()->setContentsMargins(0, 0, 0, 10);
    chart->setMargins(QMargins(0, 0, 0, 0));
    return chart;
}

void StatisticalDataWidget::slot_BarSelected(bool status, int index, QtCharts::QBarSet *barset)
{
    // The signal also comes when the pointer leaves a bar, and that is what hides the callout.
    if (!status || !barset) {
        if (m_pCallout && m_pCallout->isVisible())
            m_pCallout->hide();
        return;
    }
    int car = 0;
    int other = 0;
    // The bar under the pointer gives its own value and the list gives its partner's. Hovering a
    // car bar of 4 in an hour with 7 others shows 11, 4 and 7. An index beyond the partner's list
    // counts as 0.
    if (barset->objectName() == QLatin1String("car")) {
        car = int(barset->at(index));
        other = index < m_listOther.size() ? m_listOther.at(index) : 0;
    } else {
        other = int(barset->at(index));
        car = index < m_listCar.size() ? m_listCar.at(index) : 0;
    }
    // One call with three strings fills all placeholders in a single pass, so a percent sign in a
    // translated word is not taken for a placeholder.
    const QString text = m_strCallout.arg(
            AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")) + QLatin1Char(':') +
                    QString::number(car + other),
            AppLanguageTr::text(QStringLiteral("TK_Car")) + QLatin1Char(':') + QString::number(car),
            AppLanguageTr::text(QStringLiteral("TK_PersonAndNonCar")) + QLatin1Char(':') +
                    QString::number(other));
    showCallout(text, QCursor::pos());
}

void StatisticalDataWidget::showCallout(const QString &text, const QPoint &position)
{
    // Created on the first hover and reused; as a child of the widget it is deleted with it.
    if (!m_pCallout) {
        m_pCallout = new QLabel(this);
        // As a window of its own it can reach beyond the narrow column, and move takes screen
        // coordinates, which is what the cursor position gives.
        m_pCallout->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_pCallout->setWindowOpacity(0.85);
        m_pCallout->setObjectName(QStringLiteral("LabelCallout"));
        m_pCallout->setMinimumSize(170, 50);
    }
    m_pCallout->setText(text);
    // The size must follow the new text before the width is used to choose a side.
    m_pCallout->adjustSize();
    // Only the fit is tested in the widget's own coordinates. With a width of 269 and a callout of
    // 170, a pointer at x 80 needs 260 and the callout opens to the right; at x 100 it would need
    // 280, so it opens to the left, ending 15 pixels before the pointer.
    if (mapFromGlobal(position).x() + m_pCallout->width() + 10 < width())
        m_pCallout->move(position.x() + 15, position.y() - 15);
    else
        m_pCallout->move(position.x() - m_pCallout->width() - 15, position.y() - 15);
    m_pCallout->show();
}

#include "moc_StatisticalDataWidget.cpp"
