/*
 * Draws two bar sets, persons and vehicles, over a shared hour axis. setStatisticData stores
 * values and labels in members, creates the chart objects on its first call and refills the bar
 * sets on each call. Until that first call the chart pointers are null and the chart area is
 * empty. Hovering over a bar shows its value in a label beside the cursor.
 */
#include "pages/dashboard/panels/HourPersonCarStatistic.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/panels/DashboardPanelParts.h"

#include <QCursor>
#include <QFrame>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

HourPersonCarStatistic::HourPersonCarStatistic(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HourPersonCarStatistic"));
    resize(919, 220);
    setFixedHeight(220);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    m_labelTitle = addDashboardPanelTitle(this, layout, -1).title;
    addDashboardPanelLine(this, layout);
    m_widgetChart = new QWidget(this);
    m_widgetChart->setObjectName(QStringLiteral("widgetChart"));
    // buildChart adds the view through this layout, so it has to exist before the first data
    // arrives.
    auto *chartLayout = new QVBoxLayout(m_widgetChart);
    chartLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    chartLayout->setSpacing(0);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widgetChart, 1);
    initForm();
}

void HourPersonCarStatistic::initForm()
{
    retranslateTexts();
}

void HourPersonCarStatistic::retranslateTexts()
{
    m_labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_24hPersonCarStatistic")));
}

void HourPersonCarStatistic::setStatisticData(const QMap<QString, double> &persons,
                                              const QMap<QString, double> &vehicles)
{
    // QMap yields keys and values in ascending key order, so "00" to "23" come out in the order of
    // the day. The labels come from the persons map alone and bars are matched by position, so
    // both maps need the same hours.
    m_personValues = persons.values();
    m_vehicleValues = vehicles.values();
    m_categories.clear();
    // Drops one leading zero: "07" becomes "7", "00" becomes "0" and "10" stays.
    for (const QString &hour : persons.keys())
        m_categories << (hour.startsWith(QLatin1Char('0')) ? hour.mid(1) : hour);
    if (!m_built) {
        buildChart();
        updateChart();
        m_built = true;
    } else {
        updateChart();
    }
}

// Creates the objects and their look; the bar sets stay empty until updateChart. The view takes
// ownership of the chart, the chart of the series and axes, and the series of its sets.
void HourPersonCarStatistic::buildChart()
{
    m_personSet = new QBarSet(AppLanguageTr::text(QStringLiteral("TK_Person")));
    m_vehicleSet = new QBarSet(AppLanguageTr::text(QStringLiteral("TK_Car")));
    for (QBarSet *s : {m_personSet, m_vehicleSet})
        s->setBorderColor(Qt::transparent);
    m_series = new QBarSeries;
    m_series->append(m_personSet);
    m_series->append(m_vehicleSet);
    connect(m_series, &QBarSeries::hovered, this, &HourPersonCarStatistic::slotBarSelected);
    m_chart = new QChart;
    m_chart->addSeries(m_series);
    m_chart->setAnimationOptions(QChart::SeriesAnimations);
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setMargins(QMargins(0, 0, 0, 0));
    m_chart->setBackgroundRoundness(0);
    m_chart->setBackgroundVisible(false);
    m_hours = new QBarCategoryAxis(m_chart);
    m_hours->append(m_categories);
    m_values = new QValueAxis(m_chart);
    // Series and axes must both belong to the chart before attachAxis can link them.
    m_chart->addAxis(m_hours, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_hours);
    m_series->attachAxis(m_values);
    m_hours->setGridLineVisible(false);
    m_hours->setLabelsColor(Qt::gray);
    m_values->setGridLineVisible(true);
    m_values->setGridLinePen(QPen(QBrush(Qt::black), 1, Qt::DashLine));
    m_values->setLineVisible(false);
    m_values->setLabelFormat(QStringLiteral("%d"));
    m_values->setLabelsColor(Qt::gray);
    QFont font = m_values->labelsFont();
    font.setPixelSize(12);
    m_values->setLabelsFont(font);
    double persons = 0;
    double vehicles = 0;
    for (double v : qAsConst(m_personValues))
        persons += v;
    for (double v : qAsConst(m_vehicleValues))
        vehicles += v;
    // Gives an all-zero first answer a readable scale, as updateChart leaves the value axis alone
    // when no value is above zero.
    if (persons <= 0 && vehicles <= 0)
        m_values->setRange(0, 100);
    else
        m_values->applyNiceNumbers();
    m_chart->legend()->setVisible(true);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->legend()->setLabelColor(Qt::lightGray);
    m_view = new QChartView(m_chart, m_widgetChart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_widgetChart->layout()->addWidget(m_view);
}

void HourPersonCarStatistic::updateChart()
{
    m_personSet->remove(0, m_personSet->count());
    m_vehicleSet->remove(0, m_vehicleSet->count());
    // The largest value of both sets, so that one axis fits both: persons 3 and 12 with vehicles 7
    // give 12.
    int max = 0;
    int personSum = 0;
    int vehicleSum = 0;
    for (double v : qAsConst(m_personValues)) {
        if (v > max)
            max = int(v);
        personSum = int(personSum + v);
    }
    for (double v : qAsConst(m_vehicleValues)) {
        if (v > max)
            max = int(v);
        vehicleSum = int(vehicleSum + v);
    }
    // A set whose values add up to zero stays empty and draws no bars.
    if (personSum > 0)
        for (double v : qAsConst(m_personValues))
            m_personSet->append(v);
    if (vehicleSum > 0)
        for (double v : qAsConst(m_vehicleValues))
            m_vehicleSet->append(v);
    if (m_hours->categories() != m_categories) {
        m_hours->clear();
        m_hours->append(m_categories);
    }
    if (max > 0) {
        m_values->setRange(0, max);
        m_values->applyNiceNumbers();
        // Comes last, because applyNiceNumbers picks a tick count of its own along with the range.
        m_values->setTickCount(4);
    }
}

void HourPersonCarStatistic::slotBarSelected(bool status, int index, QBarSet *set)
{
    if (!m_tip) {
        const QColor c =
                QssFormatHelper::instance()->getColor(QStringLiteral("$background_charttips"));
        m_tip = new QLabel(this);
        m_tip->setStyleSheet(
                QStringLiteral("background-color:#%1; border: 0px;").arg(c.rgba(), 0, 16));
        m_tip->hide();
    }
    if (!set)
        return;
    if (status) {
        m_tip->setText(QStringLiteral("%1").arg(set->at(index)));
        m_tip->adjustSize();
        // Offset from the cursor in widget coordinates: a cursor at (200, 100) puts the tip's
        // corner at (210, 90), so the tip does not lie under the pointer.
        m_tip->move(mapFromGlobal(QCursor::pos()) + QPoint(10, -10));
        m_tip->show();
    } else {
        m_tip->hide();
    }
}
