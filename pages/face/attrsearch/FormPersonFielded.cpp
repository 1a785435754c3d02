#include "pages/face/attrsearch/FormPersonFielded.h"

#include "app/events/NestedEventLoop.h"
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/attrsearch/AttrSearchRules.h"
#include "pages/face/attrsearch/FormExportSet.h"
#include "pages/face/attrsearch/FormFieldedBigImageWidget.h"
#include "pages/face/search/FaceSearchRules.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/calendar/SearchSpanEdits.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/slider/QxtSpanSlider.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

const QString FormPersonFielded::kUnloadedPicture =
        QStringLiteral(":/images/default/ai/image_unload_face.png");

namespace {

QString fieldedTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

const char *const kRangeBoxNames[] = {
        "checkBoxSimilarity", "checkBoxTemperature", "checkBoxMassFraction", "checkBoxConfidence",
        "checkBoxPixWidth",   "checkBoxPixHeight",   "checkBoxIPD",          "checkBoxDriftAngle",
        "checkBoxElevation",  "checkBoxRollAngle"};
const char *const kSliderNames[] = {"horizontalSliderSimilarity",   "horizontalSliderTemperature",
                                    "horizontalSliderMassFraction", "horizontalSliderConfidence",
                                    "horizontalSliderPixWidth",     "horizontalSliderPixHeight",
                                    "horizontalSliderIPD",          "horizontalSliderDriftAngle",
                                    "horizontalSliderElevation",    "horizontalSliderRollAngle"};
QFrame *fieldedLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    BaseHelper::setWidgetStyle(line, 12);
    return line;
}

} // namespace

FormPersonFielded::FormPersonFielded(QWidget *parent)
    : BaseWidget(parent)
{
    m_searchTimer.setSingleShot(true);
    m_grouper = [](const QVector<Node> &nodes, IAUChannelMap &out) {
        return FaceSearchRules::groupChannelsByServer(nodes, out);
    };
    buildForm();
    initForm();
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &FormPersonFielded::slotDeviceInfoChanged);
    connect(&m_searchTimer, &QTimer::timeout, this, &FormPersonFielded::slotSearchOutTime);
    m_pLoading = new KtLoaddingWidget(this, false);
}

FormPersonFielded::~FormPersonFielded()
{
    // The tiles go before the page that filters their events.
    m_bAccepting = false;
    const QList<Piclab *> tiles = m_tiles.keys();
    m_tiles.clear();
    qDeleteAll(tiles);
}

void FormPersonFielded::buildForm()
{
    resize(1419, 780);
    auto *root = new QHBoxLayout(this);

    // Conditions.
    auto *widget_3 = new QWidget(this);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setFixedWidth(280);
    auto *left = new QVBoxLayout(widget_3);
    labelTime = new QLabel(widget_3);
    dateTimeEditBegin = new QDateTimeEdit(widget_3);
    dateTimeEditBegin->setObjectName(QStringLiteral("dateTimeEditBegin"));
    dateTimeEditEnd = new QDateTimeEdit(widget_3);
    dateTimeEditEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    labelDeviceTree = new QLabel(widget_3);
    treeViewDevice = new KtTreeView(widget_3);
    treeViewDevice->setObjectName(QStringLiteral("treeViewDevice"));
    treeViewDevice->setMinimumHeight(210);
    checkBoxStranger = new QCheckBox(widget_3);
    checkBoxStranger->setObjectName(QStringLiteral("checkBoxStranger"));
    checkBoxRegistrar = new QCheckBox(widget_3);
    checkBoxRegistrar->setObjectName(QStringLiteral("checkBoxRegistrar"));
    checkBoxFilteredPerson = new QCheckBox(widget_3);
    checkBoxFilteredPerson->setObjectName(QStringLiteral("checkBoxFilteredPerson"));
    for (QCheckBox *b : {checkBoxStranger, checkBoxRegistrar, checkBoxFilteredPerson})
        b->setChecked(true);
    auto *moreRow = new QHBoxLayout;
    labelMoreCondition = new QLabel(widget_3);
    pushButtonMoreCondition = new QPushButton(widget_3);
    pushButtonMoreCondition->setObjectName(QStringLiteral("pushButtonMoreCondition"));
    pushButtonMoreCondition->setCheckable(true);
    moreRow->addWidget(labelMoreCondition);
    moreRow->addStretch(1);
    moreRow->addWidget(pushButtonMoreCondition);
    scrollArea = new QScrollArea(widget_3);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *ranges = new QVBoxLayout(scrollAreaWidgetContents);
    for (int row = 0; row < AttrSearchRules::RowCount; ++row) {
        auto *box = new QCheckBox(scrollAreaWidgetContents);
        box->setObjectName(QLatin1String(kRangeBoxNames[row]));
        auto *slider = new QxtSpanSlider(Qt::Horizontal, scrollAreaWidgetContents);
        slider->setObjectName(QLatin1String(kSliderNames[row]));
        slider->setFixedHeight(22);
        ranges->addWidget(box);
        ranges->addWidget(slider);
        ranges->addSpacing(26);
        if (row + 1 < AttrSearchRules::RowCount)
            ranges->addWidget(fieldedLine(scrollAreaWidgetContents));
        m_rangeBoxes << box;
        m_sliders << slider;
        m_sliderMoved << false;
        connect(box, &QCheckBox::stateChanged, slider,
                [slider](int state) { slider->setEnabled(state != 0); });
    }
    scrollArea->setWidget(scrollAreaWidgetContents);
    auto *buttons = new QHBoxLayout;
    pushButtonReset = new QPushButton(widget_3);
    pushButtonReset->setObjectName(QStringLiteral("pushButtonReset"));
    pushButtonQuery = new QPushButton(widget_3);
    pushButtonQuery->setObjectName(QStringLiteral("pushButtonQuery"));
    for (QPushButton *b : {pushButtonReset, pushButtonQuery}) {
        b->setMinimumSize(80, 30);
        BaseHelper::setWidgetStyle(b, 0);
    }
    buttons->addWidget(pushButtonReset);
    buttons->addWidget(pushButtonQuery);
    left->addWidget(labelTime);
    left->addWidget(dateTimeEditBegin);
    left->addWidget(dateTimeEditEnd);
    left->addWidget(labelDeviceTree);
    left->addWidget(treeViewDevice, 2);
    left->addWidget(checkBoxStranger);
    left->addWidget(checkBoxRegistrar);
    left->addWidget(checkBoxFilteredPerson);
    left->addLayout(moreRow);
    left->addWidget(scrollArea, 3);
    left->addLayout(buttons);

    // Results.
    auto *centre = new QVBoxLayout;
    auto *header = new QHBoxLayout;
    labelResult = new QLabel(this);
    labelResult->setObjectName(QStringLiteral("labelResult"));
    labelSearchResult = new QLabel(this);
    labelSearchResult->setObjectName(QStringLiteral("labelSearchResult"));
    pushButtonExport = new QPushButton(this);
    pushButtonExport->setObjectName(QStringLiteral("pushButtonExport"));
    QIcon exportIcon;
    exportIcon.addFile(QStringLiteral(":/images/default/ai/export_16.png"), QSize(), QIcon::Normal);
    exportIcon.addFile(QStringLiteral(":/images/default/ai/export_16_disabled.png"), QSize(),
                       QIcon::Disabled);
    pushButtonExport->setIcon(exportIcon);
    header->addWidget(labelResult);
    header->addWidget(labelSearchResult);
    header->addStretch(1);
    header->addWidget(pushButtonExport);
    stackedWidgetTable = new QStackedWidget(this);
    stackedWidgetTable->setObjectName(QStringLiteral("stackedWidgetTable"));
    stackedLayoutWidget = new KtFlowView(stackedWidgetTable, QMargins(60, 30, 60, 10), 20, 20, 20);
    stackedLayoutWidget->setObjectName(QStringLiteral("stackedLayoutWidget"));
    tipWidget = new PromptWidget(stackedWidgetTable);
    tipWidget->setObjectName(QStringLiteral("tipWidget"));
    stackedWidgetTable->addWidget(stackedLayoutWidget);
    stackedWidgetTable->addWidget(tipWidget);
    m_pSearchWait = new WaitingState(stackedWidgetTable);
    m_pSearchWait->setVeilsContent(true);
    widgetPageTool = new KtPageToolView(this);
    widgetPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    widgetPageTool->setMinimumHeight(15);
    centre->addLayout(header);
    centre->addWidget(fieldedLine(this));
    centre->addWidget(stackedWidgetTable, 1);
    centre->addWidget(widgetPageTool);

    // Detail.
    auto *widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setFixedWidth(280);
    auto *right = new QVBoxLayout(widget_2);
    labelDetailInfo = new QLabel(widget_2);
    labelDetailInfo->setObjectName(QStringLiteral("labelDetailInfo"));
    labelBigPixmap = new QLabel(widget_2);
    labelBigPixmap->setObjectName(QStringLiteral("labelBigPixmap"));
    labelBigPixmap->setMinimumHeight(180);
    labelBigPixmap->setFixedHeight(230);
    labelBigPixmap->setAlignment(Qt::AlignCenter);
    right->addWidget(labelDetailInfo);
    right->addWidget(fieldedLine(widget_2));
    right->addWidget(labelBigPixmap);
    for (const AttrSearchRules::DetailRow &row : AttrSearchRules::detailRows()) {
        auto *line = new QHBoxLayout;
        auto *caption = new QLabel(widget_2);
        caption->setObjectName(QLatin1String(row.caption));
        auto *value = new QLabel(widget_2);
        value->setObjectName(QLatin1String(row.value));
        // Channel names come from the platform: shown as they are.
        value->setTextFormat(Qt::PlainText);
        line->addWidget(caption);
        line->addWidget(value, 1);
        right->addLayout(line);
        m_detailRows.append(qMakePair(caption, value));
    }
    right->addStretch(1);

    root->addWidget(widget_3);
    root->addLayout(centre, 1);
    root->addWidget(widget_2);

    connect(pushButtonQuery, &QPushButton::clicked, this,
            &FormPersonFielded::on_pushButtonQuery_clicked);
    connect(pushButtonReset, &QPushButton::clicked, this,
            &FormPersonFielded::on_pushButtonReset_clicked);
    connect(pushButtonExport, &QPushButton::clicked, this,
            &FormPersonFielded::on_pushButtonExport_clicked);
    connect(pushButtonMoreCondition, &QPushButton::clicked, this,
            &FormPersonFielded::on_pushButtonMoreCondition_clicked);
}

int FormPersonFielded::temperatureUnit() const
{
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
}

void FormPersonFielded::initSliders()
{
    const int unit = temperatureUnit();
    for (int row = 0; row < m_sliders.size(); ++row) {
        QxtSpanSlider *s = m_sliders.at(row);
        const AttrSearchRules::SliderSpec spec = AttrSearchRules::sliderSpec(row, unit);
        const QSignalBlocker block(s);
        s->setRange(spec.minimum, spec.maximum);
        s->setSpan(spec.lower, spec.upper);
        s->setScale(spec.scale, spec.decimals);
        s->setValueTipEnabled(true);
        // The range's ends under the bar, clear of it.
        s->showRangeLabels(true, 0, 245, s->height() + 4);
        m_sliderMoved[row] = false;
    }
}

void FormPersonFielded::initForm()
{
    initSliders();
    for (const auto &row : m_detailRows)
        if (row.first->objectName() == QLatin1String("labelPersonId")) {
            row.first->hide();
            row.second->hide();
        }
    m_picBrowserBtn = new QPushButton(labelBigPixmap);
    m_picBrowserBtn->setObjectName(QStringLiteral("m_picBrowserBtn"));
    m_picBrowserBtn->setStyleSheet(
            QStringLiteral("QPushButton{border:0px;background-color: transparent;}"));
    m_picBrowserBtn->setFixedSize(22, 22);
    connect(m_picBrowserBtn, &QPushButton::clicked, this,
            &FormPersonFielded::slot_showBigPicBrowser);
    m_pPagerNote = new QLabel(widgetPageTool);
    retranslateTexts();
    stackedWidgetTable->setCurrentWidget(tipWidget);
    tipWidget->setText(fieldedTr("TK_FaceSearch"));
    pushButtonExport->setEnabled(false);
    BaseHelper::setWidgetStyle(labelResult, 5);
    BaseHelper::setWidgetStyle(labelSearchResult, 5);
    BaseHelper::setWidgetStyle(labelDetailInfo, 6);
    labelBigPixmap->setStyleSheet(QStringLiteral("border: 1px solid #393E42;border-radius: 0px;"));
    SearchSpanEdits::prepare(dateTimeEditBegin, dateTimeEditEnd,
                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    connect(dateTimeEditBegin, &QDateTimeEdit::dateTimeChanged, this,
            &FormPersonFielded::slotAdjustDatetime);
    connect(dateTimeEditEnd, &QDateTimeEdit::dateTimeChanged, this,
            &FormPersonFielded::slotAdjustDatetime);
    for (QxtSpanSlider *s : qAsConst(m_sliders))
        s->setEnabled(false);
    scrollAreaWidgetContents->hide();
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pushButtonMoreCondition->setStyleSheet(
            QStringLiteral("border:0px;background-color: transparent;"));
    QIcon down;
    down.addFile(QStringLiteral(":/images/default/liveview/ptz_down_pressed.png"), QSize(),
                 QIcon::Normal);
    down.addFile(QStringLiteral(":/images/default/liveview/ptz_down_disabled.png"), QSize(),
                 QIcon::Disabled);
    pushButtonMoreCondition->setIcon(down);
    connect(ZrpClient::instance(), &ZrpClient::signalQueryCategoricalPropertyFaceNotifyMessage,
            this, &FormPersonFielded::slot_processQueryCategoricalPropertyFaceNotify);
    for (QxtSpanSlider *s : qAsConst(m_sliders)) {
        connect(s, &QxtSpanSlider::lowerValueChanged, this,
                &FormPersonFielded::slotSliderValueChanged);
        connect(s, &QxtSpanSlider::upperValueChanged, this,
                &FormPersonFielded::slotSliderValueChanged);
    }
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
            &FormPersonFielded::slotGoToPage);
}

void FormPersonFielded::setTexts()
{
    labelTime->setText(fieldedTr("TK_Time"));
    labelDeviceTree->setText(fieldedTr("TK_Device"));
    checkBoxStranger->setText(fieldedTr("TK_Stranger"));
    checkBoxRegistrar->setText(fieldedTr("TK_Registrar"));
    checkBoxFilteredPerson->setText(fieldedTr("TK_FilteredPerson"));
    labelMoreCondition->setText(fieldedTr("TK_MoreCondition"));
    pushButtonReset->setText(fieldedTr("TK_Reset"));
    pushButtonQuery->setText(fieldedTr(m_bSearching ? "TK_StopQuery" : "TK_Search"));
    labelSearchResult->setText(fieldedTr("TK_SearchResult"));
    pushButtonExport->setText(fieldedTr("TK_Export"));
    labelDetailInfo->setText(fieldedTr("TK_DetailInfo"));
    for (int i = 0; i < m_detailRows.size(); ++i)
        m_detailRows.at(i).first->setText(fieldedTr(AttrSearchRules::detailRows().at(i).key));
    const int unit = temperatureUnit();
    for (int row = 0; row < m_sliders.size(); ++row)
        m_rangeBoxes.at(row)->setText(
                AttrSearchRules::rangeText(row, m_sliders.at(row)->lowerValue(),
                                           m_sliders.at(row)->upperValue(), unit, false));
}

void FormPersonFielded::retranslateTexts()
{
    setTexts();
    layoutPagerNote();
    treeViewDevice->clear();
    fillDeviceTree();
}

void FormPersonFielded::layoutPagerNote()
{
    if (!m_pPagerNote)
        return;
    m_pPagerNote->move(480, 0);
    m_pPagerNote->resize(qMax(0, widgetPageTool->width() - 500), widgetPageTool->height());
    const QString text = fieldedTr("TK_MaxNum6000");
    const QString shown =
            m_pPagerNote->fontMetrics().elidedText(text, Qt::ElideRight, m_pPagerNote->width());
    m_pPagerNote->setText(shown);
    m_pPagerNote->setToolTip(shown == text ? QString() : text);
}

void FormPersonFielded::fillDeviceTree()
{
    FaceSearchRules::fillFaceDeviceTree(treeViewDevice);
}

void FormPersonFielded::placeBrowserButton()
{
    m_picBrowserBtn->move(labelBigPixmap->width() - 28, labelBigPixmap->height() - 28);
}

void FormPersonFielded::resizeEvent(QResizeEvent *event)
{
    m_pLoading->moveToParentCenter();
    placeBrowserButton();
    layoutPagerNote();
    BaseWidget::resizeEvent(event);
}

void FormPersonFielded::doAfterWidgetShow()
{
    placeBrowserButton();
}

void FormPersonFielded::doBeforeClose()
{
    disconnect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
               &FormPersonFielded::slotDeviceInfoChanged);
    m_searchTimer.stop();
    m_bSearching = false;
    m_bAccepting = false;
}

void FormPersonFielded::on_pushButtonMoreCondition_clicked(bool checked)
{
    scrollAreaWidgetContents->setVisible(checked);
    scrollArea->setVerticalScrollBarPolicy(checked ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(checked ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
    QIcon icon;
    icon.addFile(checked ? QStringLiteral(":/images/default/liveview/ptz_up_pressed.png")
                         : QStringLiteral(":/images/default/liveview/ptz_down_pressed.png"),
                 QSize(), QIcon::Normal);
    icon.addFile(checked ? QStringLiteral(":/images/default/liveview/ptz_up_disabled.png")
                         : QStringLiteral(":/images/default/liveview/ptz_down_disabled.png"),
                 QSize(), QIcon::Disabled);
    pushButtonMoreCondition->setIcon(icon);
}

void FormPersonFielded::slotSliderValueChanged(int)
{
    const int row = m_sliders.indexOf(qobject_cast<QxtSpanSlider *>(sender()));
    if (row < 0)
        return;
    m_sliderMoved[row] = true;
    m_rangeBoxes.at(row)->setText(AttrSearchRules::rangeText(row, m_sliders.at(row)->lowerValue(),
                                                             m_sliders.at(row)->upperValue(),
                                                             temperatureUnit(), true));
}

void FormPersonFielded::slotAdjustDatetime(const QDateTime &datetime)
{
    const QDateTime limit = QDateTime::currentDateTime().addDays(1);
    dateTimeEditBegin->setMaximumDateTime(limit);
    dateTimeEditEnd->setMaximumDateTime(limit);
    const bool beginChanged = sender() == dateTimeEditBegin;
    QDateTime start = beginChanged ? datetime : dateTimeEditBegin->dateTime();
    QDateTime end = beginChanged ? dateTimeEditEnd->dateTime() : datetime;
    if (!FaceSearchRules::adjustRange(start, end, beginChanged))
        return;
    if (beginChanged)
        dateTimeEditEnd->setDateTime(end);
    else
        dateTimeEditBegin->setDateTime(start);
}

void FormPersonFielded::slotDeviceInfoChanged(ParlexDevice device, ParlexOperatorType operatorType)
{
    qInfo() << "SearchWidget::slotDeviceInfoChanged ";
    std::vector<ParlexDevice> one {device};
    ZrpClient::instance()->filterDevices(one, 10);
    if (one.empty())
        return;
    if (!ZrpClient::instance()->getDevicesById(device.get_id())) {
        qInfo() << "SearchWidget::slotDeviceInfoChanged slotDeviceInfoChanged failed! device "
                   "not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    const QVector<Node> nodes = FaceSearchRules::faceDeviceNodes(device.get_id());
    FaceSearchRules::applyDeviceChange(treeViewDevice, nodes, int(operatorType));
}

int FormPersonFielded::getIAUAndChannelsSelected()
{
    m_channelMap.clear();
    QVector<Node> nodes;
    treeViewDevice->getCheckedItemData(nodes, false);
    return m_grouper(nodes, m_channelMap);
}

ST_MSGQueryCategoricalPropertyFaceReq FormPersonFielded::buildConditions() const
{
    ST_MSGQueryCategoricalPropertyFaceReq req;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    req.begin_time = dateTimeEditBegin->dateTime().toString(format).toStdString();
    req.end_time = dateTimeEditEnd->dateTime().toString(format).toStdString();
    req.strangers = checkBoxStranger->isChecked() ? 1 : 0;
    req.registered_persons = checkBoxRegistrar->isChecked() ? 1 : 0;
    req.filtered_persons = checkBoxFilteredPerson->isChecked() ? 1 : 0;
    QVector<AttrSearchRules::RangeState> rows;
    for (int row = 0; row < m_sliders.size(); ++row)
        rows.append({m_rangeBoxes.at(row)->isChecked(), m_sliders.at(row)->lowerValue(),
                     m_sliders.at(row)->upperValue()});
    AttrSearchRules::applyRanges(req, rows, temperatureUnit());
    for (auto it = m_channelMap.cbegin(); it != m_channelMap.cend(); ++it)
        req.channel_uids.insert(req.channel_uids.end(), it.value().begin(), it.value().end());
    return req;
}

void FormPersonFielded::setConditionWidgetsEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
                 pushButtonQuery, dateTimeEditBegin, dateTimeEditEnd, treeViewDevice,
                 checkBoxStranger, checkBoxRegistrar, checkBoxFilteredPerson})
        w->setEnabled(on);
    for (QCheckBox *b : qAsConst(m_rangeBoxes))
        b->setEnabled(on);
    for (QxtSpanSlider *s : qAsConst(m_sliders))
        s->setEnabled(on);
}

void FormPersonFielded::setConditionsEnabled(bool on)
{
    setConditionWidgetsEnabled(on);
    for (int row = 0; row < m_sliders.size(); ++row)
        m_sliders.at(row)->setEnabled(on && m_rangeBoxes.at(row)->isChecked());
}

void FormPersonFielded::showCheckTip(int check)
{
    static const char *const tips[] = {"", "TK_NoDeviceSelected", "TK_NoIAUConfig", "TK_TimeOut"};
    setTips(fieldedTr(tips[qBound(1, check, 3)]), 2);
}

void FormPersonFielded::on_pushButtonQuery_clicked()
{
    qDebug() << "FormFieldedCondition::on_pushButtonQuery_clicked ";
    SearchSpanEdits::followClock(dateTimeEditEnd);
    slotGoToPage(1, widgetPageTool->getPageSize());
}

void FormPersonFielded::slotGoToPage(int pageNum, int pageSize)
{
    qDebug() << "FormFieldedCondition::on_pushButtonQuery_clicked ";
    if (m_bSearching) {
        // The button reads "stop": what was collected is shown, nothing is sent.
        startQuery(ParlexQueryCategoricalPropertyFaceRequestMessage());
        return;
    }
    setConditionWidgetsEnabled(false);
    m_bExporting = false;
    pushButtonExport->setEnabled(false);
    pushButtonQuery->setText(fieldedTr("TK_StopQuery"));
    const int check = getIAUAndChannelsSelected();
    if (check != 0) {
        showCheckTip(check);
        setConditionsEnabled(true);
        pushButtonQuery->setText(fieldedTr("TK_Search"));
        return;
    }
    m_nCurPage = qMax(1, pageNum);
    m_nPageSize = qMax(1, pageSize);
    queryPage(m_nCurPage, m_nPageSize);
}

void FormPersonFielded::queryPage(int pageNum, int pageSize)
{
    m_lastQuery = buildConditions();
    ParlexQueryCategoricalPropertyFaceRequestMessage req;
    req.setQueryInfo(m_lastQuery);
    req.setListChannelUID(m_lastQuery.channel_uids);
    req.page_number = pageNum;
    req.page_size = pageSize;
    req.result_count_so_far_total = pageNum <= 1 ? -99999 : m_ntotal;
    req.query_kind = 1;
    startQuery(req);
}

void FormPersonFielded::startQuery(ParlexQueryCategoricalPropertyFaceRequestMessage req)
{
    widgetPageTool->show();
    if (m_bSearching) {
        m_bAccepting = false;
        stopAnimation();
        showResults();
        setTips(fieldedTr("TK_StopQuery"), 2);
        return;
    }
    resetResults();
    m_ntotal = 0;
    m_nsuccess = 0;
    m_nfail = 0;
    searchSnapFaceFromCMU(req);
}

void FormPersonFielded::clearDetail()
{
    m_selected = ST_MSGQueryCategoricalPropertyFaceNotifyInfo();
    m_pCurrentTile = nullptr;
    labelBigPixmap->clear();
    for (const auto &row : qAsConst(m_detailRows))
        row.second->clear();
}

void FormPersonFielded::resetResults()
{
    if (stackedWidgetTable->currentWidget() != stackedLayoutWidget)
        stackedWidgetTable->setCurrentWidget(stackedLayoutWidget);
    clearDetail();
    clearTiles();
    clearPendingDownloads();
    startAnimation();
}

void FormPersonFielded::startAnimation()
{
    pushButtonQuery->setText(fieldedTr("TK_StopQuery"));
    m_bSearching = true;
    m_bExporting = false;
    setConditionWidgetsEnabled(false);
    pushButtonReset->setEnabled(false);
    pushButtonExport->setEnabled(false);
    // The results show that they wait: nothing of the previous search (nor its "no results"
    // or its total) shows until this one ends.
    widgetPageTool->clearTotal();
    m_nSearchTicket = m_pSearchWait->begin([this] { on_pushButtonQuery_clicked(); });
    m_searchTimer.start(kSearchTimeoutMs);
    qDebug() << "FormPersonFielded::startAnimation()";
}

void FormPersonFielded::stopAnimation()
{
    pushButtonQuery->setText(fieldedTr("TK_Search"));
    m_bSearching = false;
    m_searchTimer.stop();
    setConditionsEnabled(true);
    pushButtonReset->setEnabled(true);
    m_pSearchWait->finish(m_nSearchTicket);
    qDebug() << "FormPersonFielded::stopAnimation()";
}

void FormPersonFielded::searchSnapFaceFromCMU(ParlexQueryCategoricalPropertyFaceRequestMessage &req)
{
    qDebug() << "FormPersonFielded::searchSnapFaceFromCMU() startSearch";
    AttrSearchBackend &backend = AttrSearchBackend::current();
    ParlexQueryCategoricalPropertyFaceResponseMessage resp;
    if (backend.queryAttributes(req, resp, backend.loginHandle())) {
        if (m_bSearching)
            stackedWidgetTable->setCurrentWidget(stackedLayoutWidget);
        return;
    }
    stackedWidgetTable->setCurrentWidget(tipWidget);
    m_bAccepting = false;
    m_pSearchWait->fail(m_nSearchTicket, fieldedTr("TK_GetFailed") + backend.errorText());
    stopAnimation();
    setTips(fieldedTr("TK_GetFailed") + backend.errorText(), 3);
    pushButtonQuery->setEnabled(true);
}

void FormPersonFielded::slotSearchOutTime()
{
    if (!m_bSearching)
        return;
    qDebug() << "FormPersonFielded::slotSearchOutTime()";
    m_bAccepting = false;
    stopAnimation();
    showResults();
    setTips(fieldedTr("TK_TimeOut"), 2);
}

void FormPersonFielded::on_pushButtonReset_clicked()
{
    SearchSpanEdits::reset(dateTimeEditBegin, dateTimeEditEnd);
    treeViewDevice->clear();
    fillDeviceTree();
    for (QCheckBox *b : {checkBoxStranger, checkBoxRegistrar, checkBoxFilteredPerson})
        b->setChecked(true);
    initSliders();
    for (int row = 0; row < m_sliders.size(); ++row) {
        m_sliders.at(row)->setEnabled(false);
        m_rangeBoxes.at(row)->setChecked(false);
    }
    setTexts();
    m_bAccepting = false;
    clearDetail();
    clearTiles();
    stackedWidgetTable->setCurrentWidget(tipWidget);
    tipWidget->setText(fieldedTr("TK_FaceSearch"));
    pushButtonExport->setEnabled(false);
    disconnect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
               &FormPersonFielded::slotGoToPage);
    widgetPageTool->setPageInfo(0, 0, 50, 0);
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
            &FormPersonFielded::slotGoToPage);
    clearPendingDownloads();
}

// ---- results ----

void FormPersonFielded::updatePageTool(int pageCount, int total)
{
    disconnect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
               &FormPersonFielded::slotGoToPage);
    widgetPageTool->setPageInfo(pageCount, m_nCurPage, m_nPageSize, total);
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
            &FormPersonFielded::slotGoToPage);
}

void FormPersonFielded::slot_processQueryCategoricalPropertyFaceNotify(
        ST_MSGQueryCategoricalPropertyFaceNotifyList list, int total, bool endFlag)
{
    pushButtonQuery->setEnabled(true);
    m_bEndFlag = endFlag;
    if (!m_bSearching || m_bExporting)
        return;
    updatePageTool(AttrSearchRules::pageCount(total, m_nPageSize), total);
    if (!list.empty()) {
        m_ntotal = total;
        int count = 0;
        for (const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record : list) {
            ++count;
            qDebug() << "FormPersonFielded Export ##" << record.str_small_pic_url.c_str()
                     << "## ReceiveNum ##" << count << " ## curPage ## " << m_nCurPage;
            downloadPic(record);
            if (count % 10 == 0) {
                NestedEventLoop::processEvents();
                if (!m_bSearching)
                    return;
            }
        }
        // A page whose records were all counted ends here; else its last download ends it.
        if (m_bEndFlag && m_pending.isEmpty() && m_bSearching)
            afterStopSearch(m_ntotal);
    } else if (endFlag && m_pending.isEmpty()) {
        afterStopSearch(total);
    }
    // An end message while pictures are still coming: the last of them ends the page.
}

void FormPersonFielded::downloadPic(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record)
{
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const QString url = QString::fromStdString(record.str_small_pic_url);
    const QString local =
            PictureCachePath::forServer(QString::fromStdString(record.str_iau_uid), url);
    auto countFailed = [&](const char *line) {
        qDebug() << line << record.str_iau_uid.c_str();
        ++m_nfail;
        if (m_nsuccess + m_nfail == m_ntotal)
            afterStopSearch(m_ntotal);
    };
    if (url.isEmpty() || local.isEmpty()) {
        // A name the picture cache refuses is not fetched: the result shows the placeholder.
        if (!url.isEmpty())
            slotAddWidget(record, true);
        countFailed("FormPersonFielded::downloadPic Failed");
        return;
    }
    const long handle = backend.handleOfServer(QString::fromStdString(record.str_iau_uid));
    if (handle <= 0) {
        countFailed("FormPersonFielded::downloadPic ConnectIAUFaile!");
        return;
    }
    const int id = backend.downloadOne(handle, local, url, this);
    if (id == FileTransThread::kRefused) {
        countFailed("FormPersonFielded::downloadPic refused");
        return;
    }
    m_pending.insert(id, record);
}

void FormPersonFielded::downloadScenePic(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record)
{
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const QString url = QString::fromStdString(record.str_big_pic_url);
    const QString local =
            PictureCachePath::forServer(QString::fromStdString(record.str_iau_uid), url);
    const long handle = backend.handleOfServer(QString::fromStdString(record.str_iau_uid));
    m_nDetailTaskId = -1;
    if (local.isEmpty() || handle <= 0) {
        qDebug() << "FormPersonFielded::downloadPic ConnectIAUFaile!" << record.str_iau_uid.c_str();
        showDetail(record, true);
        return;
    }
    const int id = backend.downloadOne(handle, local, url, this);
    if (id == FileTransThread::kRefused) {
        showDetail(record, true);
        return;
    }
    m_nDetailTaskId = id;
    m_detailRecord = record;
}

bool FormPersonFielded::event(QEvent *event)
{
    if (event->type() == QEvent::Type(kFileTransStateEventType)) {
        processPicDownloadEvent(AttrSearchBackend::transferEvent(event));
        return true;
    }
    return BaseWidget::event(event);
}

void FormPersonFielded::processPicDownloadEvent(const FileTransStateEvent *e)
{
    if (!e || e->m_nTransType != 0)
        return;
    const bool failed = e->m_nProgress == -1;
    if (!failed && !e->m_bSuccess)
        return;
    if (e->m_nTaskId == m_nDetailTaskId) {
        m_nDetailTaskId = -1;
        showDetail(m_detailRecord, failed);
        return;
    }
    if (!m_pending.contains(e->m_nTaskId))
        return;
    const ST_MSGQueryCategoricalPropertyFaceNotifyInfo record = m_pending.take(e->m_nTaskId);
    ++m_nsuccess;
    slotAddWidget(record, failed);
    qDebug() << "FormPersonFielded::PicDownloadSuccess ##" << record.str_small_pic_url.c_str()
             << "##curPage##" << m_nCurPage << "##Success##" << m_nsuccess;
    if (m_nsuccess + m_nfail == m_ntotal || (m_pending.isEmpty() && m_bEndFlag))
        afterStopSearch(m_ntotal);
}

void FormPersonFielded::slotAddWidget(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record,
                                      bool failed)
{
    if (!m_bAccepting)
        return;
    const QString path = failed
            ? kUnloadedPicture
            : PictureCachePath::forServer(QString::fromStdString(record.str_iau_uid),
                                          QString::fromStdString(record.str_small_pic_url));
    QPixmap probe;
    if (!BaseHelper::tryLoadPixmap(probe, path)) {
        qDebug() << "FormPersonFielded::slotAddWidget() pixmap is null url" << path;
        return;
    }
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        if (it.value().str_small_pic_url == record.str_small_pic_url) {
            qDebug() << "FormPersonFielded::PicRepeatAdd ##" << record.str_small_pic_url.c_str()
                     << "##curPage##" << m_nCurPage << "##Success##" << m_nsuccess;
            return;
        }
    auto *tile = new Piclab(this);
    tile->setType(2);
    tile->setTagLabelVisible(false);
    tile->setSecondLabelText(QString::fromStdString(record.str_snap_time));
    tile->setThirdLabelText(ZrpClient::instance()->getChannelShowName(record.str_channel_uid));
    tile->setPicture(path);
    tile->setFixedSize(144, 200);
    tile->hide();
    m_tiles.insert(tile, record);
    tile->installEventFilter(this);
    while (stackedLayoutWidget->count() > m_tiles.size()) {
        qDebug() << "FormPersonFielded::slotAddWidget() remove Widget";
        stackedLayoutWidget->removeItemAt(0);
    }
}

void FormPersonFielded::afterStopSearch(int total)
{
    qDebug() << "FormPersonFielded::afterStopSearch m_nfail = " << m_nfail
             << "m_nsuccess = " << m_nsuccess << "m_ntotal = " << m_ntotal;
    updatePageTool(AttrSearchRules::pageCount(total, m_nPageSize), total);
    stopAnimation();
    if (stackedLayoutWidget->count() > 0)
        stackedLayoutWidget->clear();
    if (total >= 1) {
        stackedWidgetTable->setCurrentWidget(stackedLayoutWidget);
        showResults();
        pushButtonExport->setEnabled(true);
    } else {
        tipWidget->setText(fieldedTr("TK_Norecords"));
        stackedWidgetTable->setCurrentWidget(tipWidget);
    }
}

void FormPersonFielded::showResults()
{
    if (m_tiles.isEmpty())
        return;
    setConditionWidgetsEnabled(false);
    m_pLoading->startLoadding(0);
    QList<Piclab *> sorted = m_tiles.keys();
    std::stable_sort(sorted.begin(), sorted.end(), [](Piclab *a, Piclab *b) {
        return a->getSecondLabelText().trimmed() < b->getSecondLabelText().trimmed();
    });
    stackedLayoutWidget->clear();
    int shown = 0;
    const int limit = widgetPageTool->getPageSize();
    for (int i = sorted.size() - 1; i >= 0 && shown < limit; --i, ++shown) {
        sorted.at(i)->show();
        stackedLayoutWidget->addWidget(sorted.at(i));
    }
    setConditionsEnabled(true);
    pushButtonExport->setEnabled(true);
    m_pLoading->stopLoadding();
    setTips(fieldedTr("TK_SearchFinished"), 1);
}

void FormPersonFielded::clearTiles()
{
    m_bAccepting = false;
    stackedLayoutWidget->clear();
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        delete it.key();
    m_tiles.clear();
    m_pCurrentTile = nullptr;
    m_bAccepting = true;
}

void FormPersonFielded::clearPendingDownloads()
{
    if (!m_pending.isEmpty())
        AttrSearchBackend::current().cancelTasks(m_pending.keys());
    m_pending.clear();
}

bool FormPersonFielded::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *tile = qobject_cast<Piclab *>(watched);
        if (tile && m_tiles.contains(tile)) {
            slotShowPicLab(tile);
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void FormPersonFielded::slotShowPicLab(Piclab *lab)
{
    m_pCurrentTile = lab;
    if (lab)
        lab->setFocus();
    downloadScenePic(m_tiles.value(lab));
}

void FormPersonFielded::showDetail(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &record,
                                   bool failed)
{
    const QString path = failed
            ? kUnloadedPicture
            : PictureCachePath::forServer(QString::fromStdString(record.str_iau_uid),
                                          QString::fromStdString(record.str_big_pic_url));
    QPixmap picture;
    if (!BaseHelper::tryLoadPixmap(picture, path))
        BaseHelper::tryLoadPixmap(picture, kUnloadedPicture);
    labelBigPixmap->setPixmap(picture.isNull() ? QPixmap()
                                               : picture.scaled(labelBigPixmap->width(), 230,
                                                                Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
    const QMap<QString, QString> texts = AttrSearchRules::detailTexts(
            record, ZrpClient::instance()->getChannelShowName(record.str_channel_uid));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (QLabel *label = detailValue(it.key()))
            label->setText(it.value());
    m_selected = record;
}

QLabel *FormPersonFielded::detailValue(const QString &objectName) const
{
    for (const auto &row : m_detailRows)
        if (row.second->objectName() == objectName)
            return row.second;
    return nullptr;
}

void FormPersonFielded::slot_showBigPicBrowser()
{
    if (!m_pBrowser) {
        m_pBrowser = new FormFieldedBigImageWidget(this);
        QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const int h = qMax(300, screen->geometry().height() - 150);
        m_pBrowser->resize(h * 16 / 9, h);
    }
    const QString path =
            PictureCachePath::forServer(QString::fromStdString(m_selected.str_iau_uid),
                                        QString::fromStdString(m_selected.str_big_pic_url));
    QImage probe;
    if (path.isEmpty() || !probe.load(path))
        return;
    long handle = 0;
    for (auto it = m_channelMap.cbegin(); it != m_channelMap.cend(); ++it)
        if (std::find(it.value().begin(), it.value().end(), m_selected.str_channel_uid) !=
            it.value().end())
            handle = it.key();
    if (handle <= 0)
        handle = AttrSearchBackend::current().handleOfServer(
                QString::fromStdString(m_selected.str_iau_uid));
    m_pBrowser->showPicture(m_selected, 0, handle);
}

void FormPersonFielded::on_pushButtonExport_clicked()
{
    const int check = getIAUAndChannelsSelected();
    if (check != 0) {
        showCheckTip(check);
        return;
    }
    m_bExporting = true;
    if (!m_pExportDialog) {
        m_pExportDialog = new FormExportSet(this);
        connect(m_pExportDialog, &FormExportSet::setExportTipsSignal, this,
                &FormPersonFielded::slotSetExportTips);
    }
    m_pExportDialog->setQueryInfo(m_lastQuery);
    QMap<int, std::vector<std::string>> channels;
    for (auto it = m_channelMap.cbegin(); it != m_channelMap.cend(); ++it)
        channels.insert(int(it.key()), it.value());
    m_pExportDialog->setIAUChannels(channels);
    m_pExportDialog->showInCenter();
}

void FormPersonFielded::slotSetExportTips(const QString &context, int messageType)
{
    setTips(context, messageType);
}
