// The chart page's charts, built from their data lists.

#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "serverlink/ZrpClient.h"

#include <algorithm>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {

const QColor kAxisColor(63, 65, 71);
// Stands for the second of two things in the charts built here: the recorders' set, the second bar
// set and the second line, along with that line's point labels.
const QColor kSecondColor(0x2C, 0xAC, 0xCE);
const QColor kPointLabelColor(157, 172, 253);

// The colour is asked for again on each call and not kept here, so a chart gets whatever the style
// helper returns at the time it is built.
QColor styleColor(const char *name)
{
    return QssFormatHelper::instance()->getColor(QLatin1String(name));
}

// The X categories and the value axis every bar and line chart shares.
void styleAxes(QChart *chart, const QStringList &categories, int top)
{
    auto *x = new QBarCategoryAxis(chart);
    x->append(categories);
    x->setGridLineVisible(false);
    x->setLinePen(QPen(QBrush(kAxisColor), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    x->setLabelsColor(Qt::gray);
    auto *y = new QValueAxis(chart);
    // The axis starts at 0 and ends exactly at the given top. The callers choose a top above the
    // largest value, except for online rates, where 100 may be reached.
    y->setRange(0, top);
    // Six ticks cut the axis into five equal steps. The tops computed in this file (5, 10, and
    // multiples of 10 or 100) divide by five, so the whole-number label format shows exact values:
    // a top of 40 gives 0, 8, 16, 24, 32 and 40.
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsColor(Qt::gray);
    y->setGridLinePen(QPen(QBrush(kAxisColor), 1, Qt::DashLine));
    y->setGridLineVisible(true);
    y->setLineVisible(false);
    chart->createDefaultAxes();
    // The default axes go before the shared pair is added, otherwise the chart would show both
    // sets.
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Only series already in the chart are attached here, so a builder has to call addSeries
    // before styleAxes. A series added afterwards would not be tied to these axes.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
}

void topLegend(QChart *chart)
{
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setLabelColor(styleColor("$word_color_2"));
    chart->legend()->setVisible(true);
}

QLineSeries *lineSeries(QChart *chart, const BasicChart::PairList &points, const QString &name,
                        const QColor &pen, const QColor &labels)
{
    auto *series = new QLineSeries(chart);
    // The x value is the point's index, because a category axis centres category i on x = i. The
    // third point therefore lies at x = 2, above the third label.
    for (int i = 0; i < points.size(); ++i)
        series->append(i, points.at(i).second);
    series->setName(name);
    series->setPen(QPen(QBrush(pen), 3, Qt::SolidLine));
    // The getter returns a copy of the font, so the changed size has to be set back. This prepares
    // how point labels would look, while setPointsVisible below shows just the dots.
    QFont font = series->pointLabelsFont();
    font.setPixelSize(20);
    series->setPointLabelsFont(font);
    series->setPointLabelsColor(labels);
    series->setPointsVisible(true);
    return series;
}

} // namespace

// Returns 0 for an empty list, which the axis rules turn into a small non-zero top. For a list
// with values it takes m_dataMutex, which is not recursive, so a caller already holding that mutex
// would block forever.
int BasicChart::getMaxValue(const QList<int> &values)
{
    int max = 0;
    if (!values.isEmpty()) {
        QMutexLocker lock(&m_dataMutex);
        QList<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        max = sorted.last();
    }
    qDebug() << "BasicChart::getMaxValue " << max;
    return max;
}

// Keeps the list's order, so name i belongs to value i of getValueList for the same list.
QStringList BasicChart::getNameList(const PairList &list)
{
    QStringList names;
    for (const auto &p : list)
        names << p.first;
    return names;
}

QList<int> BasicChart::getValueList(const PairList &list)
{
    QList<int> values;
    for (const auto &p : list)
        values << p.second;
    return values;
}

// An empty list gives 0, a total that sliceLabel accepts.
int BasicChart::sumValues(const QList<int> &values)
{
    int sum = 0;
    for (int v : values)
        sum += v;
    return sum;
}

// An online rate is a percentage: its axis ends at 100 % even when every device was online.
int BasicChart::valueAxisTop(int max, bool digit) const
{
    // Without this case a rate of 100 would get an axis up to 200 from either rule below. A value
    // above 100 falls through to those rules.
    if ((m_serviceType == OnlineStatisticsOfOrgas || m_serviceType == OnlineStatisticsOfDevices) &&
        max <= 100)
        return 100;
    // The rules differ most for small and for large figures: a maximum of 42 ends at 50 by the
    // leading digit but at 100 by hundreds, and 1234 ends at 2000 or at 1300.
    return digit ? leadingDigitTop(max) : hundredsTop(max);
}

// The top lies strictly above the maximum, so the tallest bar keeps some room: 0 and 99 give 100,
// while 100 gives 200.
int BasicChart::hundredsTop(int max)
{
    return (max / 100 + 1) * 100;
}

int BasicChart::leadingDigitTop(int max)
{
    // With nothing above zero the axis still needs a height; 5 labels its ticks 0 to 5.
    if (max <= 0)
        return 5;
    if (max < 10)
        return 10;
    // The step becomes the power of ten of the leading digit. For 347 the loop runs twice and
    // leaves 100, so the result is 347 + 100 - 47 = 400. An exact 300 also moves up to 400.
    int step = 1;
    for (int m = max; m >= 10; m /= 10)
        step *= 10;
    return max + step - max % step;
}

QString BasicChart::shortHourLabel(const QString &label)
{
    // In a label shaped like "yyyy-MM-dd 08:00" the hour takes positions 11 and 12, giving "08".
    // More than 12 characters guarantees that both exist; a shorter label is returned unchanged.
    return label.size() > 12 ? label.mid(11, 2) : label;
}

// Collects the values of the whole lists, not just of the page shown. createTwoSetBarChart
// therefore takes its values from shownBars instead.
QList<int> BasicChart::chartValues(bool bothBarLists)
{
    QList<int> values = getValueList(m_barDataList);
    if (bothBarLists)
        values += getValueList(m_secondBarDataList);
    return values;
}

QString BasicChart::wrapCategory(const QString &name, const QFontMetrics &metrics, int width)
{
    // Whole words on up to three lines of the room a bar has; a line still too long (one long
    // word, or the words left for the last line) ends in an ellipsis, so the axis never has to
    // cut the label as a whole. Axis labels are rich text: the name is escaped.
    QStringList lines;
    // Runs of spaces count as one, and a name made of spaces alone yields no words, which the
    // empty check after the loop handles.
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        // Once the third line exists, further words join it whatever their width. With room for
        // ten equally wide characters, "North Gate Parking Lot Entrance" becomes "North Gate",
        // "Parking" and "Lot Entrance", and the last one is then cut.
        if (!lines.isEmpty() &&
            (lines.size() == kCategoryLines || metrics.horizontalAdvance(joined) <= width))
            lines.last() = joined;
        else
            lines << word;
    }
    if (lines.isEmpty())
        return name.toHtmlEscaped();
    // Cutting comes before escaping: the width is measured on the text as displayed, and the cut
    // can't fall inside an entity such as "&amp;". The line breaks are added last so that they
    // stay markup.
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width).toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

// Returns one label per bar, in the order of the list. With 1060 pixels and ten bars each label
// gets (1060 - 60) / 10 - 12 = 88 pixels. The width doesn't go below 40, and an empty list doesn't
// divide by zero.
QStringList BasicChart::barCategories(const PairList &bars) const
{
    QWidget *room = m_barChartView ? static_cast<QWidget *>(m_barChartView) : ui->widgetBarChart;
    // A set m_categoryRoom wins over the widgets' sizes. Otherwise the bar chart's width counts if
    // it exceeds 100 pixels, and the page's own width stands in for a narrower one.
    const int width = m_categoryRoom > 0 ? m_categoryRoom
            : room->width() > 100        ? room->width()
                                         : this->width();
    // The value axis takes its labels' width from the room; each bar keeps a little margin.
    const int perBar = qMax(40, (width - 60) / qMax(1, bars.size()) - 12);
    const QFontMetrics metrics {QFont()};
    QStringList categories;
    for (const auto &bar : bars)
        categories << wrapCategory(bar.first, metrics, perBar);
    return categories;
}

// Sets the title label as a side effect and returns a chart without a parent, so the caller has to
// take ownership.
QChart *BasicChart::createBarChart()
{
    ui->labelBarChartTitle->setText(getChartTitle(ui->labelBarChartTitle));
    auto *chart = new QChart;
    auto *series = new QStackedBarSeries(chart);
    if (m_serviceType == AlarmStatisticsOfDevices || m_serviceType == OnlineStatisticsOfDevices) {
        topLegend(chart);
        auto *ipc = new QBarSet(tk("TK_IPC"), series);
        ipc->setColor(styleColor("$word_tabbar2_select"));
        ipc->setBorderColor(styleColor("$word_tabbar2_select"));
        auto *recorders = new QBarSet(tk("TK_NVRAndDVR"), series);
        recorders->setColor(kSecondColor);
        recorders->setBorderColor(kSecondColor);
        for (const auto &bar : qAsConst(m_barDataList)) {
            // The type is looked up by the bar's name and the first match wins. A bar without an
            // entry keeps type 1.
            int type = 1;
            for (const auto &t : qAsConst(m_devTypeList))
                if (t.first == bar.first) {
                    type = t.second;
                    break;
                }
            const bool recorder = ZrpClient::isRecorderDeviceType(type);
            if (!recorder && type != 1)
                qDebug() << "name" << bar.first << type;
            // Both sets get a value for every bar, with 0 in the one that doesn't apply, so
            // indexes stay aligned with the categories. As the sets are stacked, a recorder with
            // 12 shows as a single bar of 12 in the second colour.
            ipc->append(recorder ? 0 : bar.second);
            recorders->append(recorder ? bar.second : 0);
        }
        series->append(ipc);
        series->append(recorders);
    } else {
        chart->legend()->hide();
        auto *set = new QBarSet(tk("TK_Organization"), series);
        set->setColor(styleColor("$word_tabbar2_select"));
        set->setBorderColor(styleColor("$word_tabbar2_select"));
        for (const auto &bar : qAsConst(m_barDataList))
            set->append(bar.second);
        series->append(set);
    }
    if (series->count() > 0) {
        // The width is a fraction of one category. A lone bar's category spans the whole plot, so
        // its fraction is halved.
        series->setBarWidth(m_barDataList.size() > 1 ? 0.15 : 0.075);
        chart->addSeries(series);
        connect(series, &QStackedBarSeries::hovered, this, &BasicChart::slotBarSelected);
    }
    const int max = getMaxValue(chartValues(true));
    const bool digit = m_serviceType == TemperatureStatisticsOfGroups ||
            m_serviceType == TemperatureStatisticsOfPersons ||
            m_serviceType == TrafficsStatisticsOfDevices;
    // The labels come from the same list, in the same order, as the values appended to the sets.
    styleAxes(chart, barCategories(m_barDataList), valueAxisTop(max, digit));
    qDebug() << "createBarChart";
    return chart;
}

QChart *BasicChart::createTwoSetBarChart()
{
    ui->labelBarChartTitle->setText(getChartTitle(ui->labelBarChartTitle));
    auto *chart = new QChart;
    auto *series = new QBarSeries(chart);
    topLegend(chart);
    const bool handling = m_serviceType == TemperatureStatisticsOfDevGroups;
    // The page shown, where the bars are paged here.
    const PairList first = shownBars(m_barDataList);
    // Both lists are cut to the page by the same function, so index i should mean the same bar in
    // each; the names are taken from the first list alone.
    const QList<PairList> lists {first, shownBars(m_secondBarDataList)};
    const QStringList names {tk(handling ? "TK_AlarmAccepted" : "TK_Vehicle"),
                             tk(handling ? "TK_AlarmUnAccepted" : "TK_Pedestrian")};
    const QList<QColor> colours {styleColor("$word_tabbar2_select"), kSecondColor};
    for (int s = 0; s < 2; ++s) {
        auto *set = new QBarSet(names.at(s), series);
        set->setColor(colours.at(s));
        set->setBorderColor(colours.at(s));
        const PairList &values = lists.at(s);
        for (int i = 0; i < values.size(); ++i) {
            set->append(values.at(i).second);
            UserData data;
            data.index = i;
            data.name = first.value(i).first;
            // The hover signal carries just an index and the set, so each set holds the bar's name
            // under a property per index. The index counts within the page shown, starting at 0 on
            // each page.
            set->setProperty(userDataProperty(i), QVariant::fromValue(data));
        }
        series->append(set);
    }
    if (series->count() > 0) {
        // For grouped bars this is the width of the whole group. Two sets give 0.15, so each bar
        // is 0.075 wide, the same as a lone bar in createBarChart.
        if (series->count() <= 4)
            series->setBarWidth(series->count() * 0.075);
        chart->addSeries(series);
        connect(series, &QBarSeries::hovered, this, &BasicChart::slotBarSelected);
    }
    // The axis top follows the bars of the page shown, so it may change from page to page.
    styleAxes(chart, barCategories(first),
              leadingDigitTop(getMaxValue(getValueList(lists.at(0)) + getValueList(lists.at(1)))));
    qDebug() << "createBarChart";
    return chart;
}

QChart *BasicChart::createLineChart()
{
    ui->labelLineChartTitle->setText(getChartTitle(ui->labelLineChartTitle));
    auto *chart = new QChart;
    QLineSeries *series = lineSeries(chart, m_lineDataList, m_selectedBarName,
                                     styleColor("$word_color_4"), kPointLabelColor);
    chart->addSeries(series);
    connect(series, &QLineSeries::hovered, this, &BasicChart::slotLineSelected);
    QStringList categories = getNameList(m_lineDataList);
    if (m_timeGrain == 3)
        for (QString &c : categories)
            c = shortHourLabel(c);
    const int max = getMaxValue(getValueList(m_lineDataList));
    const bool digit = m_serviceType == TemperatureStatisticsOfGroups ||
            m_serviceType == TemperatureStatisticsOfPersons;
    styleAxes(chart, categories, valueAxisTop(max, digit));
    topLegend(chart);
    // Legend markers exist only for series already added, so this comes after addSeries. The shape
    // makes each marker resemble its line.
    for (QLegendMarker *marker : chart->legend()->markers())
        marker->setShape(QLegend::MarkerShapeFromSeries);
    qDebug() << "createLineChart";
    return chart;
}

QChart *BasicChart::createTwoLineChart()
{
    ui->labelLineChartTitle->setText(getChartTitle(ui->labelLineChartTitle));
    auto *chart = new QChart;
    // The first line takes the first bar set's colour so the two lines tell apart.
    QLineSeries *first = lineSeries(chart, m_lineDataList, m_lineNames.value(0),
                                    styleColor("$word_tabbar2_select"), kPointLabelColor);
    // Both lines report hovering to the same slot, and the object names let a receiver tell them
    // apart.
    first->setObjectName(QStringLiteral("Line1"));
    QLineSeries *second = lineSeries(chart, m_secondLineDataList, m_lineNames.value(1),
                                     kSecondColor, kSecondColor);
    second->setObjectName(QStringLiteral("Line2"));
    for (QLineSeries *s : {first, second}) {
        chart->addSeries(s);
        connect(s, &QLineSeries::hovered, this, &BasicChart::slotLineSelected);
    }
    // The labels come from the first list alone, while both lines are placed by index. The two
    // lists must therefore hold the same times in the same order.
    QStringList categories = getNameList(m_lineDataList);
    if (m_timeGrain == 3)
        for (QString &c : categories)
            c = shortHourLabel(c);
    const QList<int> values = getValueList(m_lineDataList) + getValueList(m_secondLineDataList);
    styleAxes(chart, categories, leadingDigitTop(getMaxValue(values)));
    topLegend(chart);
    for (QLegendMarker *marker : chart->legend()->markers())
        marker->setShape(QLegend::MarkerShapeFromSeries);
    qDebug() << "createLineChart";
    return chart;
}

BasicChart::PairList BasicChart::foldPieEntries(PairList entries, const QString &otherName)
{
    // A stable sort keeps entries of equal value in their incoming order, so the slices don't swap
    // places between rebuilds of the same data.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
                         return a.second > b.second;
                     });
    PairList other;
    PairList named;
    for (const auto &e : qAsConst(entries))
        (e.first == otherName ? other : named).append(e);
    PairList out = named + other;
    // Eight entries stay as they are. From nine on, the first eight are kept and the rest summed:
    // with nine named entries plus the collecting one, the ninth and tenth merge into a single
    // last entry. The total is unchanged, and folding the result again gives the same list.
    if (out.size() >= 9) {
        int rest = 0;
        for (int i = 8; i < out.size(); ++i)
            rest += out.at(i).second;
        out = out.mid(0, 8);
        out.append({otherName, rest});
    }
    return out;
}

QString BasicChart::sliceLabel(const QString &name, int value, int total)
{
    // A donut of zeros shows 0.0 % rather than a division by zero.
    const double percent = total > 0 ? value * 100.0 / total : 0.0;
    // The name is joined outside the arg calls, so a "%1" within a name is not taken for a
    // placeholder. The share is padded to five characters: 3 of 24 for "Gate" reads "Gate |  12.5%
    // 3", with two spaces before the number.
    return name + QStringLiteral(" | %1% %2").arg(percent, 5, 'f', 1).arg(value);
}

QChart *BasicChart::createPieChart()
{
    ui->labelPieChartTitle->setText(getChartTitle(ui->labelPieChartTitle));
    auto *chart = new QChart;
    auto *series = new QPieSeries(chart);
    series->setPieSize(0.86);
    // Both sizes are relative to the same rectangle, so the hole must stay smaller than the pie.
    // The ring is (0.86 - 0.618) / 2 = 0.121 of it thick.
    series->setHoleSize(0.618);
    const int total = sumValues(getValueList(m_pieDataList));
    // The folded list replaces the member, so slice i matches entry i of m_pieDataList afterwards.
    // Building the chart again from it changes nothing.
    m_pieDataList = foldPieEntries(m_pieDataList, tk("TK_Other"));
    static const char *const temperatureKeys[][2] = {
            {"TK_NormalTemperature", "$word_normaltemp"},
            {"TK_OvertemperatureOfHighTemperature", "$word_overtemp"},
            {"TK_LowTemp", "$word_lowtemp"},
            {"TK_AbnormalTemperature", "$word_anormaltemp"}};
    const QList<QColor> palette {styleColor("$background_chart_color_1"),
                                 QColor(0xE1, 0x4F, 0x71),
                                 QColor(0x43, 0xB2, 0xF9),
                                 QColor(0xF9, 0xCE, 0x4F),
                                 QColor(0x9F, 0x50, 0xFF),
                                 QColor(0xB6, 0xB6, 0xB6)};
    // The extra parentheses keep this a variable; without them the line would declare a function.
    const QFontMetrics metrics((QFont()));
    for (int i = 0; i < m_pieDataList.size(); ++i) {
        const auto &entry = m_pieDataList.at(i);
        // At most 200 pixels; a long name gives way, its share and count always show.
        const QString tail = sliceLabel(QString(), entry.second, total);
        // The share and count are measured first and the name gets what is left: a tail of 80
        // pixels leaves 120. If the tail alone fills the 200, the name's room is 0, not negative.
        const QString label = metrics.elidedText(entry.first, Qt::ElideRight,
                                                 qMax(0, 200 - metrics.horizontalAdvance(tail))) +
                tail;
        QPieSlice *slice = series->append(label, entry.second);
        slice->setBorderColor(Qt::transparent);
        if (m_serviceType == TemperatureStatisticsOfDevGroups) {
            // The colour follows the meaning of the slice, not its rank by size. An entry whose
            // name matches none of the four texts gets no colour here.
            for (const auto &t : temperatureKeys)
                if (entry.first == tk(t[0]))
                    slice->setColor(styleColor(t[1]));
        } else if (i < palette.size()) {
            slice->setColor(palette.at(i));
        }
    }
    // A donut of one slice is one ring: its edges meet at the top, where their smoothing would
    // leave a seam of the background; drawn in the slice's own colour, they close it.
    const QList<QPieSlice *> slices = series->slices();
    // Slices of value 0 don't count: values of 12, 0 and 0 still draw one closed ring.
    const auto shown = std::count_if(slices.cbegin(), slices.cend(),
                                     [](const QPieSlice *slice) { return slice->value() > 0; });
    if (shown == 1)
        for (QPieSlice *slice : slices)
            if (slice->value() > 0)
                slice->setBorderColor(slice->color());
    chart->addSeries(series);
    connect(series, &QPieSeries::hovered, this, &BasicChart::slotPieSelected);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setLabelColor(styleColor("$word_color_2"));
    chart->legend()->setBackgroundVisible(false);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    qDebug() << "createPieChart";
    return chart;
}
