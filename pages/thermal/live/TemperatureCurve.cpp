/*
 * Shows the live temperatures of one channel's measuring areas in a list of small charts, one
 * large chart and a table. setChannelUid picks the channel, doAfterWidgetShow fetches its areas
 * and builds the charts, and then a timer drives getChartData, whose getData signal reaches the
 * table and the charts. The replies are also kept in a history, from which the large chart is
 * refilled when another area is selected. Events may run while a request waits, so the code after
 * it checks that the dialog still exists and, by a generation number, that the channel is still
 * the same.
 */
#include "pages/thermal/live/TemperatureCurve.h"

#include "app/events/NestedEventLoop.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ZRPClientInfraredManager.h"
#include "widgets/controls/ChartWindowPalette.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString liveCurveText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

TemperatureCurve::TemperatureCurve(QWidget *parent)
    // Its own title row with minimise, maximise and close: no window manager's title bar too.
    : TemperatureCurveBase(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Both requests are held as function members, so the server calls can be exchanged without
    // touching the code that uses the replies. A replacement must return false on failure and put
    // the reason into error.
    m_fnAreaInfo = [](ParlexGetThermalAreaInfoRequestMessage &request,
                      ParlexGetThermalAreaInfoResponseMessage &response, QString &error) {
        ZRPClientInfraredManager *m = ZRPClientInfraredManager::instance();
        const bool ok = m->getThermalAreaInfo(request, response);
        if (!ok)
            error = m->getErrorString();
        return ok;
    };
    m_fnAreaTemperature = [](ParlexGetThermalAreaTemperatureRequestMessage &request,
                             ParlexGetThermalAreaTemperatureResponseMessage &response,
                             QString &error) {
        ZRPClientInfraredManager *m = ZRPClientInfraredManager::instance();
        const bool ok = m->getThermalAreaTemperature(request, response);
        if (!ok)
            error = m->getErrorString();
        return ok;
    };
    buildForm();
    // The dark window of the chart pages, also when the dialog stands on its own.
    setChartWindowPalette(this);
    setAutoFillBackground(true);
    setWindowModality(Qt::NonModal);
    QRect desktop(0, 0, 1280, 720);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        desktop = screen->geometry();
    // Centres a 1280 x 720 window: on a 1920 x 1080 screen its corner is at 320, 180. Without a
    // screen the fallback size puts it at 0, 0.
    setGeometry((desktop.width() - 1280) / 2, (desktop.height() - 720) / 2, 1280, 720);
    initForm();
}

// The frameless dialog is dragged by its own surface. The distance from window corner to pointer
// is kept for the whole drag: a press at 500, 300 on a window at 400, 200 stores 100, 100, and a
// move to 520, 310 puts the window at 420, 210. A maximised window is not dragged.
void TemperatureCurve::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isMaximized())
        return TemperatureCurveBase::mousePressEvent(event);
    m_bDragging = true;
    m_objDragOffset = event->globalPos() - pos();
    event->accept();
}

void TemperatureCurve::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is checked besides the flag, so a release that did not arrive here does not
    // leave the window stuck to the pointer.
    if (m_bDragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_objDragOffset);
        event->accept();
        return;
    }
    TemperatureCurveBase::mouseMoveEvent(event);
}

void TemperatureCurve::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    TemperatureCurveBase::mouseReleaseEvent(event);
}

TemperatureCurve::~TemperatureCurve()
{
    if (m_pTimer)
        m_pTimer->stop();
}

void TemperatureCurve::buildForm()
{
    setObjectName(QStringLiteral("TemperatureCurve"));
    resize(957, 631);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout_2"));
    title->setSpacing(15);
    title->setContentsMargins(5, 0, 0, 15);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("label_2"));
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/common/temperature_nav.png")));
    title->addWidget(m_pLabelIcon);
    m_pLabelMonitoring = new QLabel(this);
    m_pLabelMonitoring->setObjectName(QStringLiteral("labelTemperatureMonitoring"));
    title->addWidget(m_pLabelMonitoring);
    m_pLabelDeviceName = new QLabel(this);
    m_pLabelDeviceName->setObjectName(QStringLiteral("labelDeviceName"));
    // The label will carry a device's own name, so markup in it must not be interpreted.
    m_pLabelDeviceName->setTextFormat(Qt::PlainText);
    title->addWidget(m_pLabelDeviceName);
    title->addStretch(1);
    auto button = [this, title](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(40, 30);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
        title->addWidget(b);
        return b;
    };
    m_pButtonMin = button("pushButtonMin");
    m_pButtonMax = button("pushButtonMaximization");
    m_pButtonClose = button("pushButtonClose");
    m_pButtonMin->setIcon(QIcon(QStringLiteral(":/images/default/title/min.svg")));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/main/window_close.png")));
    column->addLayout(title);

    auto *body = new QHBoxLayout();
    body->setObjectName(QStringLiteral("horizontalLayout_3"));
    body->setSpacing(10);
    body->setContentsMargins(0, 0, 10, 0);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    m_pListWidget->setFixedWidth(280);
    m_pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setSpacing(10);
    body->addWidget(m_pListWidget, 1);
    m_pAreasWait = new WaitingState(m_pListWidget);
    m_pAreasWait->setVeilsContent(true);
    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    auto *areaRow = new QHBoxLayout();
    areaRow->setObjectName(QStringLiteral("horizontalLayout"));
    areaRow->setContentsMargins(20, 0, 0, 0);
    m_pLabelAreaName = new QLabel(this);
    m_pLabelAreaName->setObjectName(QStringLiteral("labelAreaName"));
    m_pLabelAreaName->setTextFormat(Qt::PlainText);
    QFont font = m_pLabelAreaName->font();
    font.setPointSize(14);
    m_pLabelAreaName->setFont(font);
    areaRow->addWidget(m_pLabelAreaName);
    areaRow->addStretch(1);
    m_pComboBox = new QComboBox(this);
    m_pComboBox->setObjectName(QStringLiteral("comboBox"));
    areaRow->addWidget(m_pComboBox);
    right->addLayout(areaRow, 1);
    m_pWidgetBigChart = new QWidget(this);
    m_pWidgetBigChart->setObjectName(QStringLiteral("widgetBigChart"));
    right->addWidget(m_pWidgetBigChart, 10);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    right->addWidget(m_pTable, 4);
    body->addLayout(right, 4);
    column->addLayout(body);
    outer->addLayout(column);
    // These two slots have names that connectSlotsByName would match, so calling it as well would
    // run them twice for a click.
    connect(m_pButtonMin, &QPushButton::clicked, this, &TemperatureCurve::on_pushButtonMin_clicked);
    connect(m_pButtonClose, &QPushButton::clicked, this,
            &TemperatureCurve::on_pushButtonClose_clicked);
}

void TemperatureCurve::initForm()
{
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &TemperatureCurve::getChartData);
    m_pComboBox->addItems({QStringLiteral("30s"), QStringLiteral("20s"), QStringLiteral("10s"),
                           QStringLiteral("5s"), QStringLiteral("1s")});
    m_pComboBox->setFixedSize(150, 30);
    // Index 3 is "5s". It is set before the connect below, because the slot would start the timer
    // and with it polls for a channel not yet chosen.
    m_pComboBox->setCurrentIndex(3);
    connect(m_pComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TemperatureCurve::slotIntervalsChaged);
    QList<KtTableColumn> headers;
    organizeHeaders(headers);
    m_pTable->setTableHeader(headers, false, KtOperatorNone, true);
    // Slots run in the order of their connection, so the table is filled before the charts, which
    // connect later.
    connect(this, &TemperatureCurve::getData, this, &TemperatureCurve::slotTemperatureDataReceived);
    m_pBigLayout = new QStackedLayout(m_pWidgetBigChart);
    m_pButtonClose->setToolTip(liveCurveText("TK_Close"));
    m_pButtonMin->setToolTip(liveCurveText("TK_Min"));
    m_pButtonMax->setToolTip(liveCurveText("TK_Maximize"));
    m_pButtonMax->setIcon(QIcon(QStringLiteral(":images/default/main/window_max1.png")));
    connect(m_pButtonMax, &QPushButton::clicked, this,
            &TemperatureCurve::slot_pushButtonMaximizationClicked);
    retranslateLabels(true);
}

// The device label starts with a general text and later carries the device's name in brackets. A
// language change passes false so as not to overwrite that name.
void TemperatureCurve::retranslateLabels(bool deviceName)
{
    m_pLabelMonitoring->setText(liveCurveText("TK_TemperatureMonitoring"));
    if (deviceName)
        m_pLabelDeviceName->setText(liveCurveText("TK_DeviceName"));
}

void TemperatureCurve::retranslateTexts()
{
    QList<KtTableColumn> headers;
    organizeHeaders(headers);
    m_pTable->updateHeaderLabels(headers);
    retranslateLabels(false);
}

void TemperatureCurve::clearSamples()
{
    m_listHistory.clear();
    m_listTimes.clear();
}

// A channel other than the present one raises the generation, which makes replies still on their
// way count as outdated, and has the next loadChart rebuild the area list. Setting the same
// channel again keeps charts and samples and just reads its identifiers and device name once more.
void TemperatureCurve::setChannelUid(int channelId)
{
    qDebug() << "TemperatureCurve::setChannelUid" << channelId;
    if (channelId != m_nChannelId) {
        m_nChannelId = channelId;
        ++m_nGeneration;
        m_bRebuild = true;
        for (SplineWidget *chart : qAsConst(m_listCharts))
            chart->clearData();
        // The samples of the previous channel must not reach the new channel's charts.
        clearSamples();
        if (m_pBigChart)
            m_pBigChart->clearData();
    }
    if (channelId <= 0)
        return;
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelById(channelId);
    if (!channel) {
        qDebug() << "setChannelUid  fail channel is nullptr" << channelId;
        return;
    }
    m_strChannelUid = QString::fromStdString(channel->get_channel_uid());
    m_nDeviceId = channel->get_device_id();
    const ParlexDevice *device = client->getDevicesById(m_nDeviceId);
    if (!device) {
        qDebug() << "TemperatureCurve::setChannelUid  get cmuid fail" << m_nDeviceId;
        return;
    }
    m_strServerId = QString::number(device->get_cmu_id());
    m_pLabelDeviceName->setText(QLatin1Char('(') +
                                QString::fromStdString(device->get_device_name()) +
                                QLatin1Char(')'));
}

void TemperatureCurve::doAfterWidgetShow()
{
    qDebug() << "TemperatureCurve::doAfterWidgetShow";
    QPointer<TemperatureCurve> self(this);
    // The area list shows that it waits, and nothing of the channel shown before, until the
    // channel's areas came; a channel opened meanwhile takes over; a failure is said over the
    // list, with Retry.
    const WaitingState::Ticket ticket = m_pAreasWait->begin([this] { doAfterWidgetShow(); });
    QString error;
    const bool ok = searchAvailableArea(&error);
    // The dialog may have been deleted, hidden or shown anew during the request. A ticket that is
    // no longer current belongs to an earlier wait, whose outcome must not touch the list.
    if (!self || !m_pAreasWait->isCurrent(ticket))
        return;
    if (!ok) {
        m_pAreasWait->fail(ticket, error);
        return;
    }
    m_pAreasWait->finish(ticket);
    loadChart();
}

void TemperatureCurve::doAfterWidgetHide()
{
    // A closed dialog waits for nothing: areas still on their way fill nothing.
    m_pAreasWait->cancel();
    if (m_pTimer)
        m_pTimer->stop();
    m_bFirstShow = true;
}

// Fills the list of areas and the alarm values by area id. Both are emptied first, so after a
// failure there are no areas. A reply for a channel left meanwhile returns true but adds nothing.
bool TemperatureCurve::searchAvailableArea(QString *failure)
{
    qDebug() << "TemperatureCurve::searchAvailableArea";
    QElapsedTimer timer;
    timer.start();
    m_hashAlarm.clear();
    m_vecAreas.clear();
    ParlexGetThermalAreaInfoRequestMessage request;
    request.setChannelUid(m_strChannelUid.toStdString());
    request.setCMUID(m_strServerId.toStdString());
    request.device_id = m_nDeviceId;
    request.first_selection_integer = 3;
    request.second_selection_integer = 1;
    ParlexGetThermalAreaInfoResponseMessage response;
    QString error;
    const int generation = m_nGeneration;
    QPointer<TemperatureCurve> self(this);
    const bool ok = m_fnAreaInfo(request, response, error);
    if (!self)
        return false;
    if (!ok) {
        qDebug() << "getThermalAreaInfo fail" << error;
        if (failure)
            *failure = error;
    } else if (generation == m_nGeneration) {
        for (const ParlexThermalTemperatureParam &group : response.getRuleGroups())
            for (const ThermalAreaRule &rule : group.get_rules()) {
                // Rules that are not enabled are skipped: three rules with 1, 0 and 1 give two
                // areas, at index 0 and 1. The list rows are numbered the same way, and
                // slotItemChanged relies on that match.
                if (rule.get_enable() <= 0)
                    continue;
                m_vecAreas.push_back(rule);
                m_hashAlarm.insert(rule.get_id(), rule.get_alarm_value());
            }
    }
    qDebug() << "TemperatureCurve::searchAvailableArea complete time" << timer.elapsed();
    return ok;
}

// Rebuilds the charts if the channel changed, then polls at once so that the first points do not
// wait for a timer tick, and starts the timer last.
void TemperatureCurve::loadChart()
{
    qDebug() << "TemperatureCurve::loadChart   size" << m_vecAreas.size();
    QElapsedTimer timer;
    timer.start();
    QPointer<TemperatureCurve> self(this);
    if (m_bRebuild) {
        // Clearing and refilling the list may move its current row, which would reach
        // slotItemChanged halfway through. The slot is connected again after the loop.
        disconnect(m_pListWidget, &QListWidget::currentRowChanged, this,
                   &TemperatureCurve::slotItemChanged);
        m_pListWidget->clear();
        m_listCharts.clear();
        const int w = width() / 5;
        // The loop works on a copy, since processEvents may run code that refills m_vecAreas.
        const std::vector<ThermalAreaRule> areas = m_vecAreas;
        for (size_t i = 0; i < areas.size(); ++i) {
            const ThermalAreaRule &rule = areas[i];
            auto *item = new QListWidgetItem();
            item->setSizeHint(QSize(w, 180));
            m_pListWidget->insertItem(int(i), item);
            auto *chart = new SplineWidget(m_pListWidget);
            chart->setAreaName(QString::fromStdString(rule.get_name()));
            chart->setAreaId(rule.get_id());
            chart->setAlarmValue(rule.get_alarm_value());
            chart->setListLimit(m_nListLimit);
            chart->resize(w - 5, 160);
            connect(this, &TemperatureCurve::getData, chart,
                    &SplineWidget::slotTemperatureDataReceived);
            m_pListWidget->setItemWidget(item, chart);
            m_listCharts << chart;
            // Lets the window stay alive between the rows of a long list; the dialog may be gone
            // afterwards, hence the check.
            NestedEventLoop::processEvents();
            if (!self)
                return;
            // The large chart takes the first area directly, as the row signal is not connected
            // yet.
            if (i == 0)
                slotItemChanged(0);
        }
        connect(m_pListWidget, &QListWidget::currentRowChanged, this,
                &TemperatureCurve::slotItemChanged);
        m_bRebuild = false;
    }
    getChartData();
    if (!self)
        return;
    slotIntervalsChaged(m_pComboBox->currentIndex());
    qDebug() << "TemperatureCurve::loadChart  complete2" << timer.elapsed();
}

// The first entry's unit counts for the whole list. By the two formulas 1 is Fahrenheit and 0
// Celsius: 98.6 becomes 37, or 37 becomes 98.6. Equal or other units leave the values alone. The
// unit field is not rewritten, so a second pass over the same list would convert it twice.
void TemperatureCurve::alignUnits(ParlexThermalAreaTemperatureList &list, int displayUnit)
{
    if (list.empty())
        return;
    const int unit = list.front().get_temperature_unit();
    auto convert = [&list](double (*f)(double)) {
        for (ParlexThermalAreaTemperature &t : list) {
            t.set_temperature_max(float(f(double(t.get_temperature_max()))));
            t.set_temperature_min(float(f(double(t.get_temperature_min()))));
            t.set_temperature_ave(float(f(double(t.get_temperature_ave()))));
        }
    };
    if (unit == 1 && displayUnit == 0)
        convert([](double v) { return (v - 32.0) / 1.8; });
    else if (unit == 0 && displayUnit == 1)
        convert([](double v) { return v * 1.8 + 32.0; });
}

// One poll asks, converts, stores and announces. A failed or outdated one adds no sample, so the
// lines stay as they are until the next tick.
void TemperatureCurve::getChartData()
{
    qDebug() << " TemperatureCurve::getChartData";
    if (m_bPolling)
        return; // a tick while the previous poll still waits
    QElapsedTimer timer;
    timer.start();
    ParlexGetThermalAreaTemperatureRequestMessage request;
    request.setChannelUid(m_strChannelUid.toStdString());
    request.setCMUID(m_strServerId.toStdString());
    request.device_id = m_nDeviceId;
    request.selection_integer = 3;
    ParlexGetThermalAreaTemperatureResponseMessage response;
    QString error;
    const int generation = m_nGeneration;
    QPointer<TemperatureCurve> self(this);
    m_bPolling = true;
    const bool ok = m_fnAreaTemperature(request, response, error);
    if (!self)
        return;
    m_bPolling = false;
    if (!ok) {
        qDebug() << "getThermalAreaTemperature fail" << error;
        return;
    }
    if (generation != m_nGeneration) {
        qDebug() << "TemperatureCurve::getChartData reply of a previous channel dropped";
        return;
    }
    // Replies and times drop their oldest entry together, because entry i of one belongs to entry
    // i of the other. With a limit of 60 the 61st reply pushes out the first.
    if (m_listHistory.size() >= m_nListLimit) {
        m_listHistory.removeFirst();
        m_listTimes.removeFirst();
    }
    const QDateTime received = QDateTime::currentDateTime();
    ParlexThermalAreaTemperatureList list = response.getAreaTemperatureList();
    // Values are converted before they are stored, so refilling the large chart from the history
    // needs no conversion.
    alignUnits(list,
               AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1 ? 1
                                                                                            : 0);
    m_listHistory << list;
    m_listTimes << received;
    emit getData(list, received);
    qDebug() << " TemperatureCurve::getChartData  complete2" << timer.elapsed();
}

// The table is written anew with each reply. The scroll position is read before the rows go and
// set after they are back, so that a poll does not move the reader's place.
void TemperatureCurve::slotTemperatureDataReceived(
        ParlexThermalAreaTemperatureList areaTemperatureList, QDateTime)
{
    qDebug() << "TemperatureCurve::slotTemperatureDataReceived";
    QElapsedTimer timer;
    timer.start();
    QList<KtTableDataList> rows;
    for (const ParlexThermalAreaTemperature &t : areaTemperatureList) {
        KtTableDataList row;
        orgaAreaTemperature(t, row);
        rows << row;
    }
    const int scroll = m_pTable->getScrollValue();
    m_pTable->clearTable();
    m_pTable->appendTableData(rows);
    m_pTable->setScrollValue(scroll);
    qDebug() << "TemperatureCurve::slotTemperatureDataReceived  complete" << timer.elapsed();
}

// The columns have the order of the cells in orgaAreaTemperature; change both together.
void TemperatureCurve::organizeHeaders(QList<KtTableColumn> &headers)
{
    headers.clear();
    for (const char *key :
         {"TK_Area", "TK_MaxTemp", "TK_MinTemp", "TK_AverageTemp", "TK_AlarmTemp"})
        headers << KtTableColumn(liveCurveText(key), 0.2);
}

// The number is cut to five characters and turns red from the alarm value on, an equal one
// included: 37.3 at an alarm of 37.3 is red. With an unknown alarm it stays plain.
QString TemperatureCurve::compareTempText(float temp, float alarm, bool alarmKnown)
{
    const QString s = QString::number(double(temp), 'g', 6).left(5);
    if (alarmKnown && temp >= alarm)
        return QStringLiteral("<font color=\"red\" > %1 </font>").arg(s);
    return s;
}

QString TemperatureCurve::compareTemp(float temp, float alarm)
{
    return compareTempText(temp, alarm, true);
}

void TemperatureCurve::orgaAreaTemperature(const ParlexThermalAreaTemperature &AreaTemperature,
                                           KtTableDataList &rowData)
{
    const int id = AreaTemperature.get_area_info_id();
    // An area without a rule gets the default alarm 0, against which any reading above zero would
    // turn red; known prevents that and leaves the alarm cell empty. The three temperatures go
    // into the label text because they can carry a font tag.
    const bool known = m_hashAlarm.contains(id);
    const float alarm = m_hashAlarm.value(id, 0.0f);
    auto cell = [](const QString &text, bool label) {
        KtTableData d;
        (label ? d.m_strLabelText : d.m_strText) = text;
        d.m_nOperatorType = KtOperatorNone;
        return d;
    };
    rowData.clear();
    rowData << cell(QString::number(id), false)
            << cell(compareTempText(AreaTemperature.get_temperature_max(), alarm, known), true)
            << cell(compareTempText(AreaTemperature.get_temperature_min(), alarm, known), true)
            << cell(compareTempText(AreaTemperature.get_temperature_ave(), alarm, known), true)
            << cell(known ? QString::number(double(alarm), 'g', 6) : QString(), false);
}

void TemperatureCurve::slotItemChanged(int index)
{
    qDebug() << "TemperatureCurve::slotItemChanged " << index;
    // Row -1 arrives when the list has no current row.
    if (index < 0 || size_t(index) >= m_vecAreas.size())
        return;
    const ThermalAreaRule &rule = m_vecAreas[size_t(index)];
    m_pLabelAreaName->setText(QString::fromStdString(rule.get_name()));
    // The large chart is made once and then reused. Large mode is set before it gets a sample,
    // because the first matching sample builds axes and legend by that flag.
    if (!m_pBigChart) {
        m_pBigChart = new SplineWidget(this);
        connect(this, &TemperatureCurve::getData, m_pBigChart,
                &SplineWidget::slotTemperatureDataReceived);
        m_pBigLayout->addWidget(m_pBigChart);
        m_pBigChart->setListLimit(m_nListLimit);
        m_pBigChart->setLargeMode(true);
    }
    // Area id and alarm value have to be set before the replay below, as the chart filters the
    // replies by id and records the alarm with the sample. The stored replies are whole, other
    // areas included, so changing the area needs no request.
    m_pBigChart->clearData();
    m_pBigChart->setAreaName(QString::fromStdString(rule.get_name()));
    m_pBigChart->setAreaId(rule.get_id());
    m_pBigChart->setAlarmValue(rule.get_alarm_value());
    qDebug() << "TemperatureCurve::slotItemChanged   ChartWidget DataReceived"
             << m_listHistory.size();
    for (int i = 0; i < m_listHistory.size(); ++i)
        m_pBigChart->slotTemperatureDataReceived(m_listHistory.at(i), m_listTimes.at(i));
    setAxisTitle();
}

// "30s" gives 30. A text without a leading number gives 0, with which no timer is started.
int TemperatureCurve::intervalSeconds(const QString &text)
{
    return text.section(QLatin1Char('s'), 0, 0).toInt();
}

// Using the seconds as minutes holds for 60 samples: at 5 s they span 300 s, written as "5 min".
// Another sample limit would need other texts.
QPair<QString, QString> TemperatureCurve::axisEndsFor(int seconds)
{
    // The left end is the age of the oldest point: 60 polls of n seconds are n minutes.
    if (seconds == 1)
        return {QStringLiteral("60 s"), QStringLiteral("0 s")};
    return {QStringLiteral("%1 min").arg(seconds), QStringLiteral("0 min")};
}

// The index is ignored and the text read instead. Starting a running timer restarts it with the
// new interval; 0 is kept out, since such a timer would fire without pause. loadChart calls this
// too, to begin the regular polls.
void TemperatureCurve::slotIntervalsChaged(int)
{
    const int n = intervalSeconds(m_pComboBox->currentText());
    if (n > 0)
        m_pTimer->start(n * 1000);
    setAxisTitle();
    qDebug() << "TemperatureCurve::slotIntervalsChaged " << n;
}

void TemperatureCurve::setAxisTitle()
{
    if (!m_pBigChart)
        return;
    const QPair<QString, QString> ends = axisEndsFor(intervalSeconds(m_pComboBox->currentText()));
    m_pBigChart->setAxisEnds(ends.first, ends.second);
}

void TemperatureCurve::on_pushButtonMin_clicked()
{
    showMinimized();
}

// The button shows what the next click will do, so icon and tooltip change with the flag.
void TemperatureCurve::slot_pushButtonMaximizationClicked()
{
    m_bMaximized = !m_bMaximized;
    if (m_bMaximized) {
        showMaximized();
        m_pButtonMax->setToolTip(liveCurveText("TK_Restore"));
        m_pButtonMax->setIcon(QIcon(QStringLiteral(":images/default/main/window_max2.png")));
    } else {
        showNormal();
        m_pButtonMax->setToolTip(liveCurveText("TK_Maximize"));
        m_pButtonMax->setIcon(QIcon(QStringLiteral(":images/default/main/window_max1.png")));
    }
}

// The dialog is hidden, not deleted here, and so keeps its charts and samples for the next showing
// of the same channel. The signal goes out before hiding, and without a channel there is none to
// report.
void TemperatureCurve::on_pushButtonClose_clicked()
{
    m_pTimer->stop();
    if (m_nChannelId > 0)
        emit closeWiget(m_nChannelId);
    hide();
}

void TemperatureCurve::doCancel()
{
    on_pushButtonClose_clicked();
}

#include "moc_TemperatureCurve.cpp"
