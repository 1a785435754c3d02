#include "pages/dashboard/panels/DayStatisticChart.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/QssFormatHelper.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DayStatisticDropDownBox.h"
#include "pages/dashboard/panels/LabelDynamicSwitch.h"
#include "pages/dashboard/panels/OptionalLabel.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {

constexpr int kSwitchMs = 10000;

QString tr8(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QColor styleColorDayStatisticChart(const char *name)
{
    return QssFormatHelper::instance()->getColor(QLatin1String(name));
}

int total(const QList<double> &values)
{
    int sum = 0;
    for (double v : values)
        sum = int(sum + v);
    return sum;
}

int largest(const QList<double> &values)
{
    int max = 0;
    for (double v : values)
        if (v > max)
            max = int(v);
    return max;
}

QFrame *hline(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    return line;
}

} // namespace

DayStatisticChart::DayStatisticChart(QWidget *parent, DashboardHost *host)
    : BaseWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("DayStatisticChart"));
    resize(260, 330);
    setFixedWidth(260);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 0);
    auto *title = new QHBoxLayout;
    m_labelTitle = new QLabel(this);
    m_labelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_labelTitle->setIndent(15);
    m_labelSelect = new OptionalLabel(this);
    m_labelSelect->setObjectName(QStringLiteral("labelSelect"));
    m_labelSelect->setFocusPolicy(Qt::ClickFocus);
    title->addWidget(m_labelTitle);
    title->addStretch(1);
    title->addWidget(m_labelSelect);
    layout->addLayout(title);
    layout->addWidget(hline(this, "line"));
    m_widgetChart = new QWidget(this);
    m_widgetChart->setObjectName(QStringLiteral("widgetChart"));
    m_chartLayout = new QVBoxLayout(m_widgetChart);
    m_chartLayout->setSpacing(0);
    m_chartLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widgetChart, 1);
    QFrame *line2 = hline(this, "line_2");
    line2->setFixedHeight(1);
    layout->addWidget(line2);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    m_switch = new LabelDynamicSwitch(this);
    m_switch->setObjectName(QStringLiteral("widgetDynamicSwitch"));
    m_switch->setMinimumWidth(250);
    bottom->addStretch(1);
    bottom->addWidget(m_switch);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    m_switchTimer = new QTimer(this);
    initForm();
}

void DayStatisticChart::initForm()
{
    m_box = new DayStatisticDropDownBox(this);
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->scrollArea()->installEventFilter(this);
    m_box->setItemTexts(QStringLiteral("TK_Alarm"), QStringLiteral("TK_PersonCarFlow"));
    m_box->resize(150, 120);
    m_box->move(width() - 150, m_labelSelect->height());
    m_box->hide();
    retranslateTexts();
    connectSignals();
    m_box->setAutoSwitchChecked(false);
    m_box->setFirstChecked(true);
}

void DayStatisticChart::connectSignals()
{
    m_connections << connect(m_labelSelect, &OptionalLabel::sig_LabelClicked, this,
                             &DayStatisticChart::slotLabelSelectclicked)
                  << connect(m_switchTimer, &QTimer::timeout, this,
                             &DayStatisticChart::slotSwitchChart)
                  << connect(m_box, &DayStatisticDropDownBox::sig_checkBoxAutoSwitchClicked, this,
                             &DayStatisticChart::slotCheckBoxAutoSwitchClicked)
                  << connect(m_box, &DayStatisticDropDownBox::sig_radioButtonAlarmClicked, this,
                             &DayStatisticChart::slotRadioButtonAlarmClicked)
                  << connect(m_box, &DayStatisticDropDownBox::sig_radioButtonPersonCarClicked, this,
                             &DayStatisticChart::slotRadioButtonPersonCarClicked)
                  << connect(m_switch, &LabelDynamicSwitch::sig_buttonClicked, this,
                             &DayStatisticChart::slotDynamicSwitchClicked)
                  << connect(m_switch, &LabelDynamicSwitch::sig_switchDynamic, this,
                             &DayStatisticChart::slotDynamicStateChanged);
    if (m_host)
        m_connections << connect(m_host, &DashboardHost::sigResizeWidget, this,
                                 &DayStatisticChart::slotResizeWidget);
}

void DayStatisticChart::doBeforeClose()
{
    m_switchTimer->stop();
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
}

void DayStatisticChart::retranslateTexts()
{
    showChoice("TK_Alarm");
    m_labelTitle->setText(tr8("TK_7statistical"));
}

void DayStatisticChart::showChoice(const char *key)
{
    m_labelSelect->setChoiceText(tr8(key));
}

void DayStatisticChart::setData(const QMap<QString, double> &alarms,
                                const QMap<QString, double> &persons,
                                const QMap<QString, double> &vehicles)
{
    m_alarmValuesList = alarms.values();
    m_personValues = persons.values();
    m_vehicleValues = vehicles.values();
    m_dayLabels.clear();
    for (const QString &day : alarms.keys())
        m_dayLabels << day.mid(5);
    if (m_chartsBuilt) {
        updateCharts();
    } else {
        buildCharts();
        m_chartsBuilt = true;
    }
    if (m_autoSwitch)
        m_switchTimer->start(kSwitchMs);
}

void DayStatisticChart::buildCharts()
{
    m_alarmSet = new QBarSet(tr8("TK_Alarm"));
    m_personSet = new QBarSet(tr8("TK_Person"));
    m_vehicleSet = new QBarSet(tr8("TK_Car"));
    m_alarmSet->setColor(styleColorDayStatisticChart("$word_color_4"));
    m_personSet->setColor(styleColorDayStatisticChart("$word_color_4"));
    m_vehicleSet->setColor(styleColorDayStatisticChart("$integrated_monitoring_bar"));
    for (QBarSet *s : {m_alarmSet, m_personSet, m_vehicleSet})
        s->setBorderColor(Qt::transparent);
    if (total(m_alarmValuesList) > 0)
        for (double v : qAsConst(m_alarmValuesList))
            m_alarmSet->append(v);
    if (total(m_personValues) > 0)
        for (double v : qAsConst(m_personValues))
            m_personSet->append(v);
    if (total(m_vehicleValues) > 0)
        for (double v : qAsConst(m_vehicleValues))
            m_vehicleSet->append(v);
    m_alarmSeries = new QHorizontalBarSeries;
    m_alarmSeries->append(m_alarmSet);
    m_personCarSeries = new QHorizontalBarSeries;
    m_personCarSeries->append(m_personSet);
    m_personCarSeries->append(m_vehicleSet);
    connect(m_alarmSeries, &QHorizontalBarSeries::hovered, this,
            &DayStatisticChart::slotBarSelected);
    connect(m_personCarSeries, &QHorizontalBarSeries::hovered, this,
            &DayStatisticChart::slotBarSelected);
    const QStringList categories = dayCategories();
    auto build = [&](QHorizontalBarSeries *series, bool any, QBarCategoryAxis *&days,
                     QValueAxis *&values) {
        auto *chart = new QChart;
        chart->addSeries(series);
        chart->setAnimationOptions(QChart::SeriesAnimations);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setMargins(QMargins(0, 0, 0, 0));
        chart->setBackgroundRoundness(0);
        chart->setBackgroundVisible(false);
        values = new QValueAxis(chart);
        days = new QBarCategoryAxis(chart);
        days->append(categories);
        chart->addAxis(values, Qt::AlignBottom);
        chart->addAxis(days, Qt::AlignLeft);
        series->attachAxis(values);
        series->attachAxis(days);
        if (any)
            values->applyNiceNumbers();
        else
            values->setRange(0, 100);
        values->setGridLineVisible(true);
        values->setGridLinePen(QPen(QBrush(QColor()), 1, Qt::DashLine));
        values->setLineVisible(false);
        values->setLabelFormat(QStringLiteral("%d"));
        values->setLabelsColor(Qt::gray);
        days->setGridLineVisible(false);
        days->setLabelsColor(Qt::gray);
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignTop);
        chart->legend()->setLabelColor(Qt::lightGray);
        return chart;
    };
    m_alarmChart = build(m_alarmSeries, total(m_alarmValuesList) > 0, m_alarmDays, m_alarmValues);
    m_personCarChart =
            build(m_personCarSeries, total(m_personValues) > 0 || total(m_vehicleValues) > 0,
                  m_personCarDays, m_personCarValues);
    m_alarmView = new QChartView(m_alarmChart, m_widgetChart);
    m_personCarView = new QChartView(m_personCarChart, m_widgetChart);
    for (QChartView *v : {m_alarmView, m_personCarView}) {
        v->setRenderHint(QPainter::Antialiasing);
        m_chartLayout->addWidget(v);
    }
    m_alarmView->show();
    m_personCarView->hide();
}

void DayStatisticChart::updateCharts()
{
    for (QBarSet *s : {m_alarmSet, m_personSet, m_vehicleSet})
        s->remove(0, s->count());
    const int alarmMax = largest(m_alarmValuesList);
    const int personCarMax = qMax(largest(m_personValues), largest(m_vehicleValues));
    if (total(m_alarmValuesList) > 0)
        for (double v : qAsConst(m_alarmValuesList))
            m_alarmSet->append(v);
    if (total(m_personValues) > 0)
        for (double v : qAsConst(m_personValues))
            m_personSet->append(v);
    if (total(m_vehicleValues) > 0)
        for (double v : qAsConst(m_vehicleValues))
            m_vehicleSet->append(v);
    if (alarmMax > 0) {
        m_alarmValues->setRange(0, alarmMax);
        m_alarmValues->applyNiceNumbers();
    }
    if (personCarMax > 0) {
        m_personCarValues->setRange(0, personCarMax);
        m_personCarValues->applyNiceNumbers();
    }
    // One row per day of the values shown, whatever the charts showed before (another day,
    // or no days at all when the first answer failed).
    const QStringList categories = dayCategories();
    for (QBarCategoryAxis *days : {m_alarmDays, m_personCarDays}) {
        if (days->categories() == categories)
            continue;
        days->clear();
        days->append(categories);
    }
}

QStringList DayStatisticChart::dayCategories() const
{
    QStringList categories = m_dayLabels;
    if (categories.isEmpty())
        categories << tr8("TK_Today");
    else
        categories.last() = tr8("TK_Today");
    return categories;
}

void DayStatisticChart::showCurrentChart()
{
    const bool second = m_currentChart == 1;
    showChoice(second ? "TK_PersonCarFlow" : "TK_Alarm");
    m_switch->setSwitchState(second);
    if (m_alarmView && m_personCarView) {
        m_personCarView->setVisible(second);
        m_alarmView->setVisible(!second);
        (second ? m_personCarView : m_alarmView)->update();
    }
    m_box->setFirstChecked(!second);
    m_box->setSecondChecked(second);
    if (m_autoSwitch)
        m_switchTimer->start(kSwitchMs);
}

void DayStatisticChart::slotSwitchChart()
{
    m_currentChart = 1 - m_currentChart;
    showCurrentChart();
}

void DayStatisticChart::slotRadioButtonAlarmClicked()
{
    showChoice("TK_Alarm");
    m_currentChart = 0;
    showCurrentChart();
    m_box->hide();
}

void DayStatisticChart::slotRadioButtonPersonCarClicked()
{
    showChoice("TK_PersonCarFlow");
    m_currentChart = 1;
    showCurrentChart();
    m_box->hide();
}

void DayStatisticChart::slotDynamicSwitchClicked(bool first)
{
    if (first)
        slotRadioButtonAlarmClicked();
    else
        slotRadioButtonPersonCarClicked();
}

void DayStatisticChart::slotDynamicStateChanged(bool run)
{
    if (!m_autoSwitch)
        return;
    if (run)
        m_switchTimer->start(kSwitchMs);
    else
        m_switchTimer->stop();
}

void DayStatisticChart::slotCheckBoxAutoSwitchClicked(bool on)
{
    m_autoSwitch = on;
    if (on)
        m_switchTimer->start(kSwitchMs);
    else
        m_switchTimer->stop();
    m_box->hide();
}

void DayStatisticChart::slotLabelSelectclicked(bool open)
{
    m_box->followLabel(m_labelSelect, open);
}

bool DayStatisticChart::eventFilter(QObject *watched, QEvent *event)
{
    if (m_box->hideOnFocusOut(watched, event))
        return true;
    return BaseWidget::eventFilter(watched, event);
}

void DayStatisticChart::slotBarSelected(bool status, int index, QBarSet *set)
{
    if (!m_barTip) {
        m_barTip = new QLabel(this);
        m_barTip->setStyleSheet(
                QStringLiteral("background-color:#%1; border: 0px;")
                        .arg(styleColorDayStatisticChart("$background_charttips").rgba(), 0, 16));
        m_barTip->hide();
    }
    if (!set)
        return;
    if (status && set->count() > 0) {
        m_barTip->setText(QString::number(set->at(index), 'g'));
        m_barTip->adjustSize();
        m_barTip->move(mapFromGlobal(QCursor::pos()) + QPoint(10, -10));
        m_barTip->show();
    } else {
        m_barTip->hide();
    }
}

void DayStatisticChart::checkHeight()
{
    const int h = m_host ? m_host->containerHeight() : 0;
    if (h >= 920) {
        show();
        emit sig_isWidgetHide(false);
    } else {
        hide();
        emit sig_isWidgetHide(true);
    }
}

void DayStatisticChart::slotResizeWidget()
{
    checkHeight();
}

void DayStatisticChart::resizeEvent(QResizeEvent *event)
{
    if (m_host)
        checkHeight();
    BaseWidget::resizeEvent(event);
}
