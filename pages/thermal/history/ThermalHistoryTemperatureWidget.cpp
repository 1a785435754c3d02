#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/thermal/ThermalCameraChannels.h"
#include "serverlink/thermal/ZRPClientThermalHistoryManager.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/KtCalendarWidget.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kThermalHistoryTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString thermalHistoryText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QLabel *thermalHistoryLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *thermalHistoryEdit(QWidget *parent, const char *name, int height)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMinimumHeight(height);
    return e;
}

} // namespace

ThermalHistoryTemperatureWidget::ThermalHistoryTemperatureWidget(QWidget *parent)
    : BaseWidget(parent, Qt::WindowFlags())
{
    m_fnAreaNames = [](ParlexGetThermalAreaInfoRequestMessage &request, QMap<int, QString> &names,
                       QString &error) {
        ZRPClientThermalHistoryManager *m = ZRPClientThermalHistoryManager::instance();
        const bool ok = m->getThermalAreaNames(request, names);
        if (!ok)
            error = m->getErrorString();
        return ok;
    };
    m_fnHistoryPage = managerHistoryQuery();
    buildForm();
    setDisplayUnit(AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit);
    initForm();
}

ThermalHistoryTemperatureWidget::HistoryPageQuery
ThermalHistoryTemperatureWidget::managerHistoryQuery()
{
    return [](ParlexGetThermalHistoryAreaTemperatureRequestMessage &request,
              std::vector<ThermalHistoryRecord> &records, ZrpPageInfo &page, QString &error) {
        ZRPClientThermalHistoryManager *m = ZRPClientThermalHistoryManager::instance();
        const bool ok = m->getHistoryAreaTemperature(request, records);
        if (ok)
            page = m->getPageInfo();
        else
            error = m->getErrorString();
        return ok;
    };
}

// The device trees belong to their combos (the popup views).
ThermalHistoryTemperatureWidget::~ThermalHistoryTemperatureWidget() = default;

void ThermalHistoryTemperatureWidget::buildForm()
{
    setObjectName(QStringLiteral("ThermalHistoryTemperatureWidget"));
    resize(2056, 504);
    auto *page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout_5"));
    page->setSpacing(10);
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_3"));
    top->setSpacing(20);

    auto *modeColumn = new QVBoxLayout();
    modeColumn->setObjectName(QStringLiteral("verticalLayout_4"));
    modeColumn->setContentsMargins(0, 2, 0, 0);
    auto *modeRow = new QHBoxLayout();
    modeRow->setObjectName(QStringLiteral("horizontalLayout_14"));
    modeRow->setSpacing(0);
    m_pButtonList = new QPushButton(this);
    m_pButtonList->setObjectName(QStringLiteral("pushButtonList"));
    m_pButtonCurve = new QPushButton(this);
    m_pButtonCurve->setObjectName(QStringLiteral("pushButtonCurve"));
    for (QPushButton *b : {m_pButtonList, m_pButtonCurve}) {
        b->setFixedHeight(28);
        b->setCheckable(true);
        modeRow->addWidget(b);
    }
    modeColumn->addLayout(modeRow);
    m_pModeSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    modeColumn->addSpacerItem(m_pModeSpacer);
    top->addLayout(modeColumn);

    // List filters.
    auto *listFilters = new QHBoxLayout();
    listFilters->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *grid1 = new QGridLayout();
    grid1->setObjectName(QStringLiteral("gridLayout"));
    grid1->setHorizontalSpacing(0);
    m_pLabelDevice = thermalHistoryLabel(this, "labelDevice");
    m_pComboDevice = new KtComboBoxWithTree(this);
    m_pComboDevice->setObjectName(QStringLiteral("comboBoxDevice"));
    m_pComboDevice->setMinimumSize(300, 26);
    m_pComboDevice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLabelTime = thermalHistoryLabel(this, "labelTime");
    m_pLabelTime->setMinimumSize(45, 25);
    m_pEditTime = thermalHistoryEdit(this, "lineEditTime", 26);
    m_pEditTime->setMinimumWidth(300);
    grid1->addWidget(m_pLabelDevice, 0, 0);
    grid1->addWidget(m_pComboDevice, 0, 1);
    grid1->addWidget(m_pLabelTime, 1, 0);
    grid1->addWidget(m_pEditTime, 1, 1);
    listFilters->addLayout(grid1);
    auto *grid2 = new QGridLayout();
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->setHorizontalSpacing(10);
    m_pLabelArea = thermalHistoryLabel(this, "labelArea");
    m_pComboArea = new QComboBox(this);
    m_pComboArea->setObjectName(QStringLiteral("comboBoxArea"));
    m_pComboArea->setMinimumSize(120, 26);
    m_pLabelType = thermalHistoryLabel(this, "labelType");
    m_pComboType = new QComboBox(this);
    m_pComboType->setObjectName(QStringLiteral("comboBoxTempType"));
    m_pComboType->setMinimumSize(150, 26);
    m_pLabelRange = thermalHistoryLabel(this, "labelTmpRange");
    m_pLabelRange->setMaximumSize(75, 25);
    m_pEditMin = thermalHistoryEdit(this, "lineEditMinTemp", 26);
    m_pEditMin->setAlignment(Qt::AlignCenter);
    m_pLabelDash = thermalHistoryLabel(this, "label_4");
    m_pLabelDash->setText(QStringLiteral("-"));
    m_pLabelDash->setFixedSize(20, 25);
    m_pEditMax = thermalHistoryEdit(this, "lineEditMaxTemp", 26);
    m_pEditMax->setAlignment(Qt::AlignCenter);
    grid2->addWidget(m_pLabelArea, 0, 0);
    grid2->addWidget(m_pComboArea, 0, 1);
    grid2->addWidget(m_pLabelType, 0, 2);
    grid2->addWidget(m_pComboType, 0, 3);
    auto *range = new QHBoxLayout();
    range->addWidget(m_pLabelRange);
    range->addWidget(m_pEditMin);
    range->addWidget(m_pLabelDash);
    range->addWidget(m_pEditMax);
    grid2->addLayout(range, 1, 0, 1, 4);
    listFilters->addLayout(grid2);
    auto *grid3 = new QGridLayout();
    grid3->setObjectName(QStringLiteral("gridLayout_3"));
    m_pLabelKeyword = thermalHistoryLabel(this, "labelKeyword");
    m_pLabelKeyword->setMaximumSize(50, 25);
    m_pEditKeyword = thermalHistoryEdit(this, "lineEditKeyword", 26);
    m_pLabelInterval = thermalHistoryLabel(this, "labelInterval");
    m_pComboInterval = new QComboBox(this);
    m_pComboInterval->setObjectName(QStringLiteral("comboBoxInterval"));
    m_pComboInterval->setMinimumHeight(26);
    grid3->addWidget(m_pLabelKeyword, 0, 0);
    grid3->addWidget(m_pEditKeyword, 0, 1);
    grid3->addWidget(m_pLabelInterval, 1, 0);
    grid3->addWidget(m_pComboInterval, 1, 1);
    listFilters->addLayout(grid3);
    top->addLayout(listFilters);
    m_listListFilters = {m_pLabelDevice,  m_pComboDevice, m_pLabelTime,     m_pEditTime,
                         m_pLabelArea,    m_pComboArea,   m_pLabelType,     m_pComboType,
                         m_pLabelRange,   m_pEditMin,     m_pLabelDash,     m_pEditMax,
                         m_pLabelKeyword, m_pEditKeyword, m_pLabelInterval, m_pComboInterval};

    // Curve filters.
    auto *curveFilters = new QHBoxLayout();
    curveFilters->setObjectName(QStringLiteral("horizontalLayout_11"));
    m_pLabelDevCurve = thermalHistoryLabel(this, "labelDevCurve");
    m_pComboDevCurve = new KtComboBoxWithTree(this);
    m_pComboDevCurve->setObjectName(QStringLiteral("comboBoxDevCurve"));
    m_pComboDevCurve->setMinimumSize(300, 26);
    m_pLabelTimeCurve = thermalHistoryLabel(this, "labelTimeCurve");
    m_pEditCurve = thermalHistoryEdit(this, "lineEditCurve", 26);
    m_pEditCurve->setFixedSize(200, 26);
    curveFilters->addWidget(m_pLabelDevCurve);
    curveFilters->addWidget(m_pComboDevCurve);
    curveFilters->addWidget(m_pLabelTimeCurve);
    curveFilters->addWidget(m_pEditCurve);
    m_pCurveSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    curveFilters->addSpacerItem(m_pCurveSpacer);
    top->addLayout(curveFilters);
    m_listCurveFilters = {m_pLabelDevCurve, m_pComboDevCurve, m_pLabelTimeCurve, m_pEditCurve};

    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    m_pLabel6 = thermalHistoryLabel(this, "label_6");
    right->addWidget(m_pLabel6);
    auto *searchRow = new QHBoxLayout();
    searchRow->setObjectName(QStringLiteral("horizontalLayout_9"));
    searchRow->setContentsMargins(0, 0, 5, 0);
    searchRow->addStretch(1);
    m_pButtonSearch = new QPushButton(this);
    m_pButtonSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    m_pButtonSearch->setFixedSize(80, 28);
    m_pButtonSearch->setFocusPolicy(Qt::NoFocus);
    searchRow->addWidget(m_pButtonSearch);
    right->addLayout(searchRow);
    top->addLayout(right);
    page->addLayout(top);

    auto *body = new QHBoxLayout();
    body->setObjectName(QStringLiteral("horizontalLayout_16"));
    m_pWidgetList = new QWidget(this);
    m_pWidgetList->setObjectName(QStringLiteral("widgetList"));
    auto *listColumn = new QVBoxLayout(m_pWidgetList);
    listColumn->setContentsMargins(0, 0, 0, 0);
    m_pTable = new KtTableView(m_pWidgetList);
    m_pTable->setObjectName(QStringLiteral("thermalHistoryTable"));
    m_pListWait = new WaitingState(m_pTable);
    listColumn->addWidget(m_pTable, 1);
    m_pPageTool = new KtPageToolView(m_pWidgetList);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    listColumn->addWidget(m_pPageTool);
    body->addWidget(m_pWidgetList);
    m_pCurve = new HistoryTemperatureCurve(this);
    m_pCurveWait = new WaitingState(m_pCurve);
    body->addWidget(m_pCurve);
    page->addLayout(body, 1);
    connect(m_pButtonSearch, &QPushButton::clicked, this,
            &ThermalHistoryTemperatureWidget::on_pushButtonSearch_clicked);
}

void ThermalHistoryTemperatureWidget::initForm()
{
    m_pCurve->hide();
    BaseHelper::setWidgetStyle(m_pButtonList, BaseHelper::StyleMutex1);
    BaseHelper::setWidgetStyle(m_pButtonCurve, BaseHelper::StyleMutex1);
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    m_pModeGroup->addButton(m_pButtonList);
    m_pModeGroup->addButton(m_pButtonCurve);
    m_pButtonList->setChecked(true);
    applyMode();

    m_pTable->setTableHeader(buildTableHeaders(), false, KtOperatorNone, true);

    m_pEditTime->setReadOnly(true);
    QAction *calendar =
            m_pEditTime->addAction(QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
                                   QLineEdit::TrailingPosition);
    m_pCalendar = new CalendarWidget(this);
    m_pCalendar->hide();
    const QDateTime current = now();
    QDateTime start = QDateTime::fromString(current.toString(kThermalHistoryTimeFormat).left(11) +
                                                    QStringLiteral("00:00:00"),
                                            kThermalHistoryTimeFormat);
    start = start.addDays(-1);
    slotCalendarChanged(start, current);
    // Until the operator chooses a range, it reaches up to now.
    new SearchSpanClock(m_pEditTime, kThermalHistoryTimeFormat);

    m_pEditCurve->setReadOnly(true);
    QAction *curveCalendar =
            m_pEditCurve->addAction(QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
                                    QLineEdit::TrailingPosition);
    m_pCurveCalendar = new KtCalendarWidget(this);
    m_pCurveCalendar->setShowMode(3);
    m_pCurveCalendar->hide();
    m_pEditCurve->setText(curveDateText(current.date()));
    m_mapCurveData.clear();

    connect(m_pComboDevice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ThermalHistoryTemperatureWidget::devTreeItemClicked);
    connect(m_pComboDevCurve, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ThermalHistoryTemperatureWidget::slot_CurveDevChanged);
    connect(m_pButtonList, &QPushButton::clicked, this,
            &ThermalHistoryTemperatureWidget::slot_modeSwitch);
    connect(m_pButtonCurve, &QPushButton::clicked, this,
            &ThermalHistoryTemperatureWidget::slot_modeSwitch);
    connect(calendar, &QAction::triggered, this,
            &ThermalHistoryTemperatureWidget::showKtCalendarWidget);
    connect(m_pCalendar, &CalendarWidget::signalDataTimeChanged, this,
            &ThermalHistoryTemperatureWidget::slotCalendarChanged);
    connect(m_pCurve, &HistoryTemperatureCurve::signal_timeCoefficient, this,
            &ThermalHistoryTemperatureWidget::slot_timeCoefficientChanged);
    connect(curveCalendar, &QAction::triggered, this,
            &ThermalHistoryTemperatureWidget::slot_showCurveKtCalendarWidget);
    connect(m_pCurveCalendar, &KtCalendarWidget::signalDataTimeChanged, this,
            &ThermalHistoryTemperatureWidget::slot_CurveCalendarChanged);
    setTexts();
}

void ThermalHistoryTemperatureWidget::setTexts()
{
    m_pButtonList->setText(thermalHistoryText("TK_List"));
    m_pButtonCurve->setText(thermalHistoryText("TK_Curve"));
    m_pLabelDevice->setText(thermalHistoryText("TK_Device"));
    m_pLabelTime->setText(thermalHistoryText("TK_Time"));
    m_pLabelArea->setText(thermalHistoryText("TK_Area"));
    m_pLabelType->setText(thermalHistoryText("TK_Type"));
    m_pLabelRange->setText(thermalHistoryText("TK_TmpRange"));
    m_pLabelKeyword->setText(thermalHistoryText("TK_Keyword"));
    m_pEditKeyword->setPlaceholderText(thermalHistoryText("TK_ThermalKeyWordTip"));
    // The field shows its whole hint (its text margins and frame beside it).
    m_pEditKeyword->setMinimumWidth(
            m_pEditKeyword->fontMetrics().horizontalAdvance(m_pEditKeyword->placeholderText()) +
            24);
    m_pLabelInterval->setText(thermalHistoryText("TK_Interval"));
    m_pLabelDevCurve->setText(thermalHistoryText("TK_Device"));
    m_pLabelTimeCurve->setText(thermalHistoryText("TK_Time"));
    m_pButtonSearch->setText(thermalHistoryText("TK_Search"));
}

void ThermalHistoryTemperatureWidget::retranslateTexts()
{
    const int type = m_pComboType->currentIndex();
    const int interval = m_pComboInterval->currentIndex();
    const int area = m_pComboArea->currentIndex();
    setTexts();
    m_pTable->updateHeaderLabels(buildTableHeaders());
    m_pPageTool->updateTexts();
    resetFilters();
    m_pComboType->setCurrentIndex(type);
    m_pComboInterval->setCurrentIndex(interval);
    m_pComboArea->setCurrentIndex(area);
}

void ThermalHistoryTemperatureWidget::doAfterWidgetShow()
{
    resetFilters();
    on_pushButtonSearch_clicked();
}

int ThermalHistoryTemperatureWidget::unit() const
{
    return m_nUnit;
}

void ThermalHistoryTemperatureWidget::setDisplayUnit(int unit)
{
    m_nUnit = unit == 1 ? 1 : 0;
    m_pCurve->setDisplayUnit(m_nUnit);
}

QDateTime ThermalHistoryTemperatureWidget::now() const
{
    return m_fnNow ? m_fnNow() : QDateTime::currentDateTime();
}

// ---- pure parts ----

QList<KtTableColumn> ThermalHistoryTemperatureWidget::buildTableHeaders()
{
    return {KtTableColumn(thermalHistoryText("TK_Id"), 0.05, 1),
            KtTableColumn(thermalHistoryText("TK_Time"), 0.15, 5),
            KtTableColumn(thermalHistoryText("TK_DevName"), 0.15, 4),
            KtTableColumn(thermalHistoryText("TK_Preset"), 0.1, 1),
            KtTableColumn(thermalHistoryText("TK_Area"), 0.15, 4),
            KtTableColumn(thermalHistoryText("TK_MaxTemp"), 0.1, 2),
            KtTableColumn(thermalHistoryText("TK_MinTemp"), 0.1, 2),
            KtTableColumn(thermalHistoryText("TK_AverageTemp"), 0.1, 2),
            KtTableColumn(thermalHistoryText("TK_AlarmTemp"), 0.1, 2)};
}

QString ThermalHistoryTemperatureWidget::temperatureCell(float celsius, int unit)
{
    const double v = unit == 1 ? double(celsius) * 1.8 + 32.0 : double(celsius);
    return QString::number(v, 'f', 2);
}

QList<KtTableDataList> ThermalHistoryTemperatureWidget::buildRows(
        const std::vector<ThermalHistoryRecord> &records, int pageNumber, int pageSize, int unit)
{
    QList<KtTableDataList> rows;
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        d.m_nOperatorType = KtOperatorNone;
        return d;
    };
    int position = 0;
    for (const ThermalHistoryRecord &r : records) {
        KtTableDataList row;
        row << cell(QString::number((pageNumber - 1) * pageSize + position + 1))
            << cell(QString::fromStdString(r.record_time))
            << cell(QString::fromStdString(r.device_name)) << cell(QString::number(r.preset_number))
            << cell(QString::fromStdString(r.area_name));
        KtTableData max = cell(temperatureCell(r.maximum_temperature, unit));
        if (r.maximum_temperature >= r.alarm_temperature) {
            max.m_strLabelText =
                    QStringLiteral("<font color=\"red\" size= \"3\">%1</font>").arg(max.m_strText);
            max.m_strText.clear();
        }
        row << max << cell(temperatureCell(r.minimum_temperature, unit))
            << cell(temperatureCell(r.average_temperature, unit))
            << cell(temperatureCell(r.alarm_temperature, unit));
        rows << row;
        ++position;
    }
    return rows;
}

QWidget *ThermalHistoryTemperatureWidget::toastParent()
{
    // Over the body the mode shows (the list or the curve), not over the filters it would
    // hide (keyword, interval); a hidden body would hide the note with it.
    QWidget *body = m_nMode == 0 ? m_pWidgetList : static_cast<QWidget *>(m_pCurve);
    return body ? body : this;
}

bool ThermalHistoryTemperatureWidget::splitTimeRange(const QString &text, QString &start,
                                                     QString &end)
{
    const QStringList parts = text.split(QLatin1Char('~'));
    if (parts.size() != 2)
        return false;
    start = parts.at(0);
    end = parts.at(1);
    return true;
}

float ThermalHistoryTemperatureWidget::typedToCelsius(const QString &text, int unit)
{
    const float v = text.toFloat();
    return unit == 1 ? float((double(v) - 32.0) / 1.8) : v;
}

ParlexQueryHistAreaTemp ThermalHistoryTemperatureWidget::packListQuery(
        const ChannelChoice &channel, const QString &cmuId, const QVariant &areaId,
        const QString &start, const QString &end, float minCelsius, float maxCelsius,
        int recordType, int interval, const QString &keyword)
{
    ParlexQueryHistAreaTemp q;
    if (channel.single) {
        ST_MsgChannelUidInfo info;
        info.cmu_id = cmuId.toStdString();
        info.channel_uid = channel.uid.toStdString();
        info.device_id = channel.channelId;
        q.set_channel_list({info});
    }
    if (areaId.isValid())
        q.set_area_id_list({areaId.toInt()});
    q.set_start_time(start.toStdString());
    q.set_end_time(end.toStdString());
    q.set_minimum_temperature(minCelsius);
    q.set_maximum_temperature(maxCelsius);
    q.set_record_type(recordType);
    q.set_interval(interval);
    if (!keyword.isEmpty())
        q.set_keyword(keyword.toStdString());
    return q;
}

ParlexQueryHistAreaTemp ThermalHistoryTemperatureWidget::packCurveQuery(
        const ChannelChoice &channel, const QString &cmuId, const QString &start,
        const QString &end, bool hourView)
{
    ParlexQueryHistAreaTemp q = packListQuery(channel, cmuId, QVariant(), start, end, -50.0f,
                                              1000.0f, 1, hourView ? 5 : 60, QString());
    q.set_keyword(std::string());
    return q;
}

QString ThermalHistoryTemperatureWidget::clampEnd(const QString &end, const QDateTime &now)
{
    const QDateTime parsed = QDateTime::fromString(end, kThermalHistoryTimeFormat);
    if (parsed.isValid() && now < parsed)
        return now.toString(kThermalHistoryTimeFormat);
    return end;
}

QString ThermalHistoryTemperatureWidget::curveDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void ThermalHistoryTemperatureWidget::curveSpan(const QString &date, bool hourView, int hour,
                                                QString &start, QString &end)
{
    if (hourView) {
        const QString h = QStringLiteral("%1").arg(qBound(0, hour, 23), 2, 10, QLatin1Char('0'));
        start = date + QLatin1Char(' ') + h + QStringLiteral(":00:00");
        end = date + QLatin1Char(' ') + h + QStringLiteral(":59:59");
    } else {
        start = date + QStringLiteral(" 00:00:00");
        end = date + QStringLiteral(" 23:59:59");
    }
}

ThermalHistoryData ThermalHistoryTemperatureWidget::fetchAreas(const QList<int> &areaIds,
                                                               const ParlexQueryHistAreaTemp &query,
                                                               const HistoryPageQuery &pageQuery,
                                                               int *requests, QString *error)
{
    ThermalHistoryData data;
    int sent = 0;
    for (int areaId : areaIds) {
        ParlexGetThermalHistoryAreaTemperatureRequestMessage request;
        ParlexQueryHistAreaTemp q = query;
        q.set_area_id_list({areaId});
        request.setQueryInfo(q);
        request.page_number = 1;
        request.page_size = CurvePageSize;
        std::vector<ThermalHistoryRecord> records;
        ZrpPageInfo page;
        QString failure;
        ++sent;
        if (!pageQuery || !pageQuery(request, records, page, failure)) {
            if (error && error->isEmpty())
                *error = failure;
            continue;
        }
        if (page.totalCount == 0)
            continue;
        for (int p = qMax(1, page.pageNumber) + 1; p <= page.pageCount; ++p) {
            request.page_number = p;
            std::vector<ThermalHistoryRecord> more;
            ZrpPageInfo morePage;
            ++sent;
            if (pageQuery(request, more, morePage, failure))
                records.insert(records.end(), more.begin(), more.end());
        }
        if (!records.empty())
            data.insert(areaId, std::move(records));
    }
    if (requests)
        *requests = sent;
    return data;
}

// ---- device trees ----

KtTreeView *ThermalHistoryTemperatureWidget::rebuildTree(KtTreeView *old, KtComboBoxWithTree *combo,
                                                         bool withAllNode, bool deleteAtOnce)
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 4);
    const auto channels = thermalCameraFirstChannels(devices, client->getChannelList());
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, 1, nodes);
    if (nodes.isEmpty())
        return old;
    if (old) {
        if (deleteAtOnce)
            delete old;
        else
            old->deleteLater();
    }
    auto *tree = new KtTreeView(withAllNode ? nullptr : this);
    const QSignalBlocker block(combo);
    combo->setModel(tree->model());
    combo->setView(tree);
    tree->clear();
    tree->setDragEnabled(false);
    tree->setMultiSelection(false);
    QVector<Node> all;
    if (withAllNode) {
        Node node;
        node.name = thermalHistoryText("TK_AllDevice");
        node.uid = QStringLiteral("001");
        node.iconPath = QStringLiteral(":/images/default/liveview/dvr.png");
        node.id = 1;
        node.type = 1000;
        all << node;
    }
    all << nodes;
    tree->appendItemData(all, true);
    tree->expandAllNodes();
    tree->setRootAsCurrentItem();
    return tree;
}

void ThermalHistoryTemperatureWidget::initListDeviceTree()
{
    m_pListTree = rebuildTree(m_pListTree, m_pComboDevice, true, false);
}

void ThermalHistoryTemperatureWidget::initCurveDeviceTree()
{
    m_pCurveTree = rebuildTree(m_pCurveTree, m_pComboDevCurve, false, true);
}

ThermalHistoryTemperatureWidget::ChannelChoice ThermalHistoryTemperatureWidget::selectionOf(
        KtTreeView *tree)
{
    ChannelChoice choice;
    Node node;
    if (!tree || !tree->getCurrentItemData(node))
        return choice;
    if (node.type == 1000) {
        choice.all = true;
        return choice;
    }
    if (node.type == 5 || (node.type == 13 && node.count > 1) || !node.record)
        return choice;
    const auto *channel = static_cast<const ParlexChannel *>(node.record);
    choice.single = true;
    choice.uid = QString::fromStdString(channel->get_channel_uid());
    choice.channelId = channel->get_id();
    return choice;
}

ThermalHistoryTemperatureWidget::ChannelChoice ThermalHistoryTemperatureWidget::getListSelection()
        const
{
    return selectionOf(m_pListTree);
}

ThermalHistoryTemperatureWidget::ChannelChoice ThermalHistoryTemperatureWidget::getCurveSelection()
        const
{
    return selectionOf(m_pCurveTree);
}

void ThermalHistoryTemperatureWidget::resetFilters()
{
    m_pEditKeyword->setPlaceholderText(thermalHistoryText("TK_ThermalKeyWordTip"));
    m_pComboType->clear();
    m_pComboType->addItem(thermalHistoryText("TK_AllTemperature"), 1);
    m_pComboType->addItem(thermalHistoryText("TK_AlarmTemp"), 2);
    m_pComboInterval->clear();
    m_pComboInterval->addItem(thermalHistoryText("TK_No"), 0);
    for (int seconds : {5, 10, 30, 60, 300, 600})
        m_pComboInterval->addItem(QStringLiteral("%1s").arg(seconds), seconds);
    if (unit() == 1) {
        m_pEditMin->setText(QStringLiteral("96.4"));
        m_pEditMax->setText(QStringLiteral("132.4"));
    } else {
        m_pEditMin->setText(QStringLiteral("35.8"));
        m_pEditMax->setText(QStringLiteral("55.8"));
    }
    m_pComboArea->clear();
    m_pComboArea->addItem(thermalHistoryText("TK_AllArea"));
    {
        const QSignalBlocker a(m_pComboDevice);
        const QSignalBlocker b(m_pComboDevCurve);
        m_pComboDevice->clear();
        m_pComboDevCurve->clear();
    }
    initListDeviceTree();
    initCurveDeviceTree();
}

// ---- list mode ----

void ThermalHistoryTemperatureWidget::devTreeItemClicked(int)
{
    m_pComboArea->clear();
    m_pComboArea->addItem(thermalHistoryText("TK_AllArea"));
    const ChannelChoice choice = getListSelection();
    if (!choice.single)
        return;
    qDebug() << "ThermalHistoryTemperatureWidget::devTreeItemClicked getThermalAreaInfo()";
    QMap<int, QString> names;
    bool gone = false;
    if (!queryAreaNames(choice.uid, names, gone))
        return;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        m_pComboArea->addItem(it.value(), it.key());
}

bool ThermalHistoryTemperatureWidget::queryAreaNames(const QString &uid, QMap<int, QString> &names,
                                                     bool &gone)
{
    ParlexGetThermalAreaInfoRequestMessage request;
    request.setChannelUid(uid.toStdString());
    request.setAreaIdList({});
    request.first_selection_integer = 3;
    request.second_selection_integer = 2;
    QString error;
    QPointer<ThermalHistoryTemperatureWidget> self(this);
    const bool ok = m_fnAreaNames(request, names, error);
    gone = !self;
    if (gone)
        return false;
    if (!ok)
        KtMessageBoxFlowDownWidget::showMessage(error, toastParent(),
                                                KtMessageBoxFlowDownWidget::MessageError);
    return ok;
}

bool ThermalHistoryTemperatureWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (m_nMode == 1)
        return true;
    const bool isTemperature = edit == m_pEditMin || edit == m_pEditMax;
    if (edit->text().isEmpty()) {
        if (isTemperature) {
            error = thermalHistoryText("TK_TempCannotEmpty");
            return false;
        }
        return true;
    }
    if (isTemperature) {
        QString formatError;
        if (!checkTemperature(edit->text(), formatError)) {
            error += formatError;
            return false;
        }
        if (!m_pEditMin->text().isEmpty() && !m_pEditMax->text().isEmpty() &&
            m_pEditMin->text().toFloat() > m_pEditMax->text().toFloat()) {
            error = thermalHistoryText("TK_InvalidRange");
            return false;
        }
        return true;
    }
    if (edit == m_pEditKeyword)
        return checkStringLength(edit->text(), error, 0, 20);
    return true;
}

void ThermalHistoryTemperatureWidget::on_pushButtonSearch_clicked()
{
    SearchSpanClock::followClock(m_pEditTime);
    if (m_nMode == 1) {
        m_pCurve->setHourView(0);
        slot_timeCoefficientChanged(0);
        return;
    }
    bool ok = checkLineEdit(m_pEditMax);
    ok = checkLineEdit(m_pEditMin) && ok;
    ok = checkLineEdit(m_pEditKeyword) && ok;
    if (!ok)
        return;
    if (m_pComboDevice->count() == 0) {
        KtMessageBoxFlowDownWidget::showMessage(thermalHistoryText("TK_NoDevice"), toastParent(),
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    slotGoToPage(1, m_pPageTool->getPageSize());
}

void ThermalHistoryTemperatureWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = qMax(1, pageNum);
    pageSize = qMax(20, pageSize);
    const ChannelChoice channel = getListSelection();
    const QVariant area =
            m_pComboArea->currentIndex() != 0 ? m_pComboArea->currentData() : QVariant();
    const int u = unit();
    const float minC = typedToCelsius(m_pEditMin->text(), u);
    const float maxC = typedToCelsius(m_pEditMax->text(), u);
    QString start;
    QString end;
    if (!splitTimeRange(m_pEditTime->text(), start, end)) {
        KtMessageBoxFlowDownWidget::showMessage(thermalHistoryText("TK_TimeRangeInvalidate"),
                                                toastParent(),
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    QString cmuId;
    ZrpClient::instance()->getCMUID(cmuId);
    ParlexGetThermalHistoryAreaTemperatureRequestMessage request;
    request.setQueryInfo(packListQuery(
            channel, cmuId, area, start, end, minC, maxC, m_pComboType->currentData().toInt(),
            m_pComboInterval->currentData().toInt(), m_pEditKeyword->text()));
    request.page_number = pageNum;
    request.page_size = pageSize;
    m_lastListRequest = request;
    // The list shows that it waits (a failed search keeps the rows it had); an answer that
    // comes after a later search began belongs to nothing on screen.
    const WaitingState::Ticket ticket = m_pListWait->begin();
    std::vector<ThermalHistoryRecord> records;
    ZrpPageInfo page;
    QString error;
    QPointer<ThermalHistoryTemperatureWidget> self(this);
    const bool ok = m_fnHistoryPage(request, records, page, error);
    if (!self || !m_pListWait->finish(ticket))
        return;
    if (!ok) {
        KtMessageBoxFlowDownWidget::showMessage(error, toastParent(),
                                                KtMessageBoxFlowDownWidget::MessageError);
        return;
    }
    m_pTable->setTableData(buildRows(records, pageNum, pageSize, u));
    KtMessageBoxFlowDownWidget::showMessage(thermalHistoryText("TK_SearchFinished"), toastParent(),
                                            KtMessageBoxFlowDownWidget::MessageSuccess);
    qDebug() << "ThermalHistoryTemperatureWidget::slotGoToPage" << page.pageNumber << page.pageSize
             << page.pageCount;
    disconnect(m_pPageTool, nullptr, nullptr, nullptr);
    m_pPageTool->setPageInfo(page.pageCount, page.pageNumber, page.pageSize, page.totalCount);
    connect(m_pPageTool, &KtPageToolView::signalGoToPage, this,
            &ThermalHistoryTemperatureWidget::slotGoToPage);
}

void ThermalHistoryTemperatureWidget::showKtCalendarWidget(bool)
{
    QString start;
    QString end;
    if (!splitTimeRange(m_pEditTime->text(), start, end))
        return;
    m_pCalendar->move(
            mapToGlobal(QPoint(m_pEditTime->x(), m_pEditTime->y() + m_pEditTime->height() + 15)));
    m_pCalendar->setDateTime(QDateTime::fromString(start, kThermalHistoryTimeFormat),
                             QDateTime::fromString(end, kThermalHistoryTimeFormat));
}

void ThermalHistoryTemperatureWidget::slotCalendarChanged(const QDateTime &start,
                                                          const QDateTime &end)
{
    m_pEditTime->setText(start.toString(kThermalHistoryTimeFormat) + QLatin1Char('~') +
                         end.toString(kThermalHistoryTimeFormat));
}

// ---- modes ----

void ThermalHistoryTemperatureWidget::slot_modeSwitch()
{
    QObject *s = sender();
    if (s == m_pButtonList && m_nMode == 1) {
        m_nMode = 0;
        m_pWidgetList->show();
        m_pCurve->hide();
        applyMode();
    } else if (s == m_pButtonCurve && m_nMode == 0) {
        m_nMode = 1;
        m_pWidgetList->hide();
        m_pCurve->show();
        applyMode();
        loadCurveAreas();
    }
}

void ThermalHistoryTemperatureWidget::applyMode()
{
    const bool list = m_nMode == 0;
    for (QWidget *w : qAsConst(m_listListFilters))
        w->setVisible(list);
    for (QWidget *w : qAsConst(m_listCurveFilters))
        w->setVisible(!list);
    m_pLabel6->setVisible(list);
    if (list) {
        m_pModeSpacer->changeSize(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
        m_pCurveSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        m_pModeSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pCurveSpacer->changeSize(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    }
    if (layout())
        layout()->invalidate();
}

// ---- curve mode ----

void ThermalHistoryTemperatureWidget::loadCurveAreas()
{
    const ChannelChoice choice = getCurveSelection();
    if (!choice.single)
        return;
    m_listAreaIds.clear();
    QMap<int, QString> names;
    bool gone = false;
    const bool ok = queryAreaNames(choice.uid, names, gone);
    if (gone)
        return;
    if (ok)
        m_listAreaIds = names.keys();
    QString start;
    QString end;
    curveSpan(m_pEditCurve->text(), false, 0, start, end);
    fetchCurveData(start, end, 0);
}

void ThermalHistoryTemperatureWidget::slot_CurveDevChanged(int)
{
    m_pCurve->setResetLines(true);
    loadCurveAreas();
}

void ThermalHistoryTemperatureWidget::slot_timeCoefficientChanged(int hour)
{
    const bool hourView = m_pCurve->isHourView() != 0;
    QString start;
    QString end;
    curveSpan(m_pEditCurve->text(), hourView, hour, start, end);
    fetchCurveData(start, end, hourView ? 1 : 0);
}

void ThermalHistoryTemperatureWidget::fetchCurveData(const QString &start, const QString &end,
                                                     int view)
{
    m_pCurve->setControlsEnabled(false);
    for (QWidget *w :
         {static_cast<QWidget *>(m_pButtonSearch), static_cast<QWidget *>(m_pComboDevCurve),
          static_cast<QWidget *>(m_pEditCurve)})
        w->setEnabled(false);
    const ChannelChoice channel = getCurveSelection();
    const QString clampedEnd = clampEnd(end, now());
    QString cmuId;
    ZrpClient::instance()->getCMUID(cmuId);
    const ParlexQueryHistAreaTemp query =
            packCurveQuery(channel, cmuId, start, clampedEnd, view == 1);
    // The curve of what was asked before goes at once; the curve shows that it waits, and a
    // period or camera asked for meanwhile takes over (its answer alone is drawn).
    m_mapCurveData.clear();
    m_pCurve->setData(m_mapCurveData);
    const WaitingState::Ticket ticket =
            m_pCurveWait->begin([this, start, end, view] { fetchCurveData(start, end, view); });
    QElapsedTimer timer;
    timer.start();
    QPointer<ThermalHistoryTemperatureWidget> self(this);
    QString error;
    const ThermalHistoryData data =
            fetchAreas(m_listAreaIds, query, m_fnHistoryPage, nullptr, &error);
    if (!self || !m_pCurveWait->isCurrent(ticket))
        return;
    if (data.isEmpty() && !error.isEmpty())
        m_pCurveWait->fail(ticket, error);
    else
        m_pCurveWait->finish(ticket);
    m_mapCurveData = data;
    qDebug() << "ThermalHistoryTemperatureWidget get history data time=" << timer.elapsed();
    m_pCurve->setHourView(view);
    m_pCurve->setTimeRange(start, clampedEnd);
    m_pCurve->setData(m_mapCurveData);
    m_pCurve->setControlsEnabled(true);
    for (QWidget *w :
         {static_cast<QWidget *>(m_pButtonSearch), static_cast<QWidget *>(m_pComboDevCurve),
          static_cast<QWidget *>(m_pEditCurve)})
        w->setEnabled(true);
    qDebug() << "ThermalHistoryTemperatureWidget setData time=" << timer.elapsed();
}

void ThermalHistoryTemperatureWidget::slot_showCurveKtCalendarWidget(bool)
{
    const QString d = m_pEditCurve->text();
    const QPoint at(m_pEditCurve->x() + m_pEditCurve->width() - m_pCurveCalendar->width() + 200,
                    m_pEditCurve->y() + m_pEditCurve->height() + 15);
    m_pCurveCalendar->move(mapToGlobal(at));
    m_pCurveCalendar->setDateTime(
            QDateTime::fromString(d + QStringLiteral(" 00:00:00"), kThermalHistoryTimeFormat),
            QDateTime::fromString(d + QStringLiteral(" 23:59:59"), kThermalHistoryTimeFormat));
}

void ThermalHistoryTemperatureWidget::slot_CurveCalendarChanged(const QDateTime &begin,
                                                                const QDateTime &endIn)
{
    QDateTime end = endIn;
    const QDateTime dayEnd(begin.date(), QTime(23, 59, 59));
    if (end.date().day() != now().date().day())
        end = dayEnd;
    if (begin.daysTo(end) > 0) {
        end = dayEnd;
        setTips(thermalHistoryText("TK_TimeInterval(1 day)"), 2);
    }
    m_pEditCurve->setText(curveDateText(begin.date()));
    m_pCurveCalendar->hide();
    m_pCurve->setHourView(0);
    slot_timeCoefficientChanged(0);
}

#include "moc_ThermalHistoryTemperatureWidget.cpp"
