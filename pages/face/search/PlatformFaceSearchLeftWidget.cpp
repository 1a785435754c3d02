#include "pages/face/search/PlatformFaceSearchLeftWidget.h"

#include "app/events/NestedEventLoop.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/search/FaceSearchRules.h"
#include "pages/face/search/PlatformPersonTree.h"

#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/calendar/SearchSpanEdits.h"
#include "widgets/picture/Piclab.h"
#include "widgets/tree/KtTreeView.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDebug>
#include <QDoubleValidator>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {
constexpr float kDefaultLowCelsius = 36.0f;
constexpr float kDefaultHighCelsius = 37.3f;
const char *const kTimeFormat = "yyyy-MM-dd HH:mm:ss";
} // namespace

PlatformFaceSearchLeftWidget::PlatformFaceSearchLeftWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("PlatformFaceSearchLeftWidget"));
    buildForm();
    initForm();
}

void PlatformFaceSearchLeftWidget::buildForm()
{
    resize(132, 873);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);

    auto *modeRow = new QHBoxLayout();
    labelMode = new QLabel(this);
    labelMode->setObjectName(QStringLiteral("labelMode"));
    modeRow->addWidget(labelMode);
    modeRow->addStretch();
    auto *modeButtons = new QHBoxLayout();
    modeButtons->setSpacing(0);
    pushButtonCommonMode = new QPushButton(this);
    pushButtonCommonMode->setObjectName(QStringLiteral("pushButtonCommonMode"));
    pushButtonPersonMode = new QPushButton(this);
    pushButtonPersonMode->setObjectName(QStringLiteral("pushButtonPersonMode"));
    for (QPushButton *b : {pushButtonCommonMode, pushButtonPersonMode}) {
        // At least 50 wide: the texts of every language fit.
        b->setMinimumWidth(50);
        b->setCheckable(true);
        modeButtons->addWidget(b);
    }
    modeRow->addLayout(modeButtons);
    column->addLayout(modeRow);

    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    column->addWidget(line);

    timeLabel = new QLabel(this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    column->addWidget(timeLabel);
    dateTimeEditStart = new QDateTimeEdit(this);
    dateTimeEditStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    dateTimeEditEnd = new QDateTimeEdit(this);
    dateTimeEditEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd}) {
        e->setMinimumHeight(30);
        column->addWidget(e);
    }

    widgetSearchCondition = new QWidget(this);
    widgetSearchCondition->setObjectName(QStringLiteral("widgetSearchCondition"));
    auto *conditionBox = new QVBoxLayout(widgetSearchCondition);
    conditionBox->setContentsMargins(0, 0, 0, 0);
    labelSearchCondition = new QLabel(widgetSearchCondition);
    labelSearchCondition->setObjectName(QStringLiteral("labelSearchCondition"));
    comboBoxSearchCondition = new QComboBox(widgetSearchCondition);
    comboBoxSearchCondition->setObjectName(QStringLiteral("comboBoxSearchCondition"));
    conditionBox->addWidget(labelSearchCondition);
    conditionBox->addWidget(comboBoxSearchCondition);
    column->addWidget(widgetSearchCondition);

    checkBoxTemperatureScreen = new QCheckBox(this);
    checkBoxTemperatureScreen->setObjectName(QStringLiteral("checkBoxTemperatureScreen"));
    column->addWidget(checkBoxTemperatureScreen);
    auto *boundRow = new QHBoxLayout();
    boundRow->setSpacing(10);
    lineEditLowTemperature = new QLineEdit(this);
    lineEditLowTemperature->setObjectName(QStringLiteral("lineEditLowTemperature"));
    labelSeparator = new QLabel(QStringLiteral("~"), this);
    labelSeparator->setObjectName(QStringLiteral("labelSeparator"));
    lineEditHeighTemperature = new QLineEdit(this);
    lineEditHeighTemperature->setObjectName(QStringLiteral("lineEditHeighTemperature"));
    boundRow->addWidget(lineEditLowTemperature);
    boundRow->addWidget(labelSeparator);
    boundRow->addWidget(lineEditHeighTemperature);
    column->addLayout(boundRow);

    widgetPersonTree = new QWidget(this);
    widgetPersonTree->setObjectName(QStringLiteral("widgetPersonTree"));
    auto *personBox = new QVBoxLayout(widgetPersonTree);
    personBox->setContentsMargins(0, 0, 0, 0);
    labelPerson = new QLabel(widgetPersonTree);
    labelPerson->setObjectName(QStringLiteral("labelPerson"));
    widgetPerson = new PlatformPersonTree(widgetPersonTree);
    widgetPerson->setObjectName(QStringLiteral("widgetPerson"));
    personBox->addWidget(labelPerson);
    personBox->addWidget(widgetPerson, 1);
    column->addWidget(widgetPersonTree, 1);

    deviceLabel = new QLabel(this);
    deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    column->addWidget(deviceLabel);
    treeView = new KtTreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    column->addWidget(treeView, 1);

    widgetPersonPic = new QWidget(this);
    widgetPersonPic->setObjectName(QStringLiteral("widgetPersonPic"));
    auto *picBox = new QVBoxLayout(widgetPersonPic);
    picBox->setContentsMargins(0, 0, 0, 0);
    auto *picTitle = new QHBoxLayout();
    samplePictureLabel = new QLabel(widgetPersonPic);
    samplePictureLabel->setObjectName(QStringLiteral("samplePictureLabel"));
    uploadPushButton = new QPushButton(widgetPersonPic);
    uploadPushButton->setObjectName(QStringLiteral("uploadPushButton"));
    uploadPushButton->setIcon(QIcon(QStringLiteral(":/images/default/sys/file_16.png")));
    uploadPushButton->setFixedSize(24, 24);
    picTitle->addWidget(samplePictureLabel);
    picTitle->addStretch();
    picTitle->addWidget(uploadPushButton);
    picBox->addLayout(picTitle);
    sampleWidget = new Piclab(widgetPersonPic);
    sampleWidget->setObjectName(QStringLiteral("sampleWidget"));
    sampleWidget->setMinimumHeight(200);
    sampleWidget->setMaximumHeight(260);
    picBox->addWidget(sampleWidget);
    similarityLabel = new QLabel(widgetPersonPic);
    similarityLabel->setObjectName(QStringLiteral("similarityLabel"));
    picBox->addWidget(similarityLabel);
    auto *similarityRow = new QHBoxLayout();
    similarityRow->setSpacing(10);
    horizontalSlider = new QSlider(Qt::Horizontal, widgetPersonPic);
    horizontalSlider->setObjectName(QStringLiteral("horizontalSlider"));
    spinBox = new QSpinBox(widgetPersonPic);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setFixedSize(45, 30);
    similarityRow->addWidget(horizontalSlider, 4);
    similarityRow->addWidget(spinBox, 1);
    picBox->addLayout(similarityRow);
    column->addWidget(widgetPersonPic);

    connect(uploadPushButton, &QPushButton::clicked, this,
            &PlatformFaceSearchLeftWidget::on_uploadPushButton_clicked);
    connect(pushButtonCommonMode, &QPushButton::clicked, this,
            &PlatformFaceSearchLeftWidget::on_pushButtonCommonMode_clicked);
    connect(pushButtonPersonMode, &QPushButton::clicked, this,
            &PlatformFaceSearchLeftWidget::on_pushButtonPersonMode_clicked);
    connect(checkBoxTemperatureScreen, &QCheckBox::clicked, this,
            &PlatformFaceSearchLeftWidget::on_checkBoxTemperatureScreen_clicked);
}

void PlatformFaceSearchLeftWidget::initForm()
{
    BaseHelper::setWidgetStyle(uploadPushButton, 3);
    BaseHelper::setWidgetStyle(line, 12);
    BaseHelper::setWidgetStyle(pushButtonCommonMode, 27);
    BaseHelper::setWidgetStyle(pushButtonPersonMode, 27);

    horizontalSlider->setRange(0, 100);
    spinBox->setRange(0, 100);
    horizontalSlider->setValue(80);
    spinBox->setValue(80);
    connect(horizontalSlider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue);
    connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), horizontalSlider, &QSlider::setValue);

    SearchSpanEdits::prepare(dateTimeEditStart, dateTimeEditEnd, QLatin1String(kTimeFormat));
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        connect(e, &QDateTimeEdit::dateTimeChanged, this,
                &PlatformFaceSearchLeftWidget::slotAdjustDatetime);

    sampleWidget->setType(7);
    sampleWidget->installEventFilter(this);
    connect(sampleWidget, &Piclab::signalDelete, this,
            &PlatformFaceSearchLeftWidget::slotDeletePic);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &PlatformFaceSearchLeftWidget::slotDeviceInfoChanged);

    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    m_pModeGroup->addButton(pushButtonCommonMode);
    m_pModeGroup->addButton(pushButtonPersonMode);
    pushButtonCommonMode->setChecked(true);
    widgetPersonPic->show();
    widgetSearchCondition->show();
    labelSearchCondition->show();
    comboBoxSearchCondition->show();
    widgetPersonTree->hide();
    horizontalSlider->hide();
    spinBox->hide();
    similarityLabel->hide();

    checkBoxTemperatureScreen->setChecked(false);
    auto *validator = new QDoubleValidator(0, 500, 1, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    lineEditLowTemperature->setValidator(validator);
    lineEditHeighTemperature->setValidator(validator);
    setDefaultTemperatures();
    lineEditLowTemperature->setEnabled(false);
    lineEditHeighTemperature->setEnabled(false);
    retranslateTexts();
}

int PlatformFaceSearchLeftWidget::temperatureUnit() const
{
    return AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit;
}

void PlatformFaceSearchLeftWidget::setDefaultTemperatures()
{
    lineEditLowTemperature->setText(
            ZRPClientAIManager::temperatureToText(kDefaultLowCelsius, false));
    lineEditHeighTemperature->setText(
            ZRPClientAIManager::temperatureToText(kDefaultHighCelsius, false));
}

void PlatformFaceSearchLeftWidget::retranslateTexts()
{
    setWindowTitle(QStringLiteral("Form"));
    labelMode->setText(faceTr("TK_SearchMode"));
    pushButtonCommonMode->setText(faceTr("TK_Common"));
    pushButtonPersonMode->setText(faceTr("TK_Personnel"));
    timeLabel->setText(faceTr("TK_Time"));
    labelSearchCondition->setText(faceTr("TK_SearchCondition"));
    const QString unit = temperatureUnit() == 1 ? QStringLiteral("°F") : QStringLiteral("°C");
    checkBoxTemperatureScreen->setText(faceTr("TK_TemperatureScreening") + QLatin1Char('(') + unit +
                                       QLatin1Char(')'));
    labelPerson->setText(faceTr("TK_FaceLib"));
    deviceLabel->setText(faceTr("TK_Device"));
    samplePictureLabel->setText(faceTr("TK_Photograph"));
    similarityLabel->setText(faceTr("TK_Similarity"));
    reloadDeviceTree();
    fillConditions();
}

void PlatformFaceSearchLeftWidget::fillConditions()
{
    // Filled again on the first show and in a new language: the condition chosen stays.
    const int chosen = qMax(0, comboBoxSearchCondition->currentIndex());
    comboBoxSearchCondition->clear();
    comboBoxSearchCondition->addItem(faceTr("TK_ShowAll"), 3);
    comboBoxSearchCondition->addItem(faceTr("TK_ShowGroupPersonOnly"), 1);
    comboBoxSearchCondition->addItem(faceTr("TK_ShowStrangerOnly"), 2);
    comboBoxSearchCondition->setCurrentIndex(chosen);
}

void PlatformFaceSearchLeftWidget::loadDeviceTree()
{
    FaceSearchRules::fillFaceDeviceTree(treeView);
}

void PlatformFaceSearchLeftWidget::reloadDeviceTree()
{
    // The devices are read again (on the first show, in a new language); the cameras ticked
    // so far, by the operator or by the page that opened this one, stay ticked.
    treeView->refillKeepingChecks([this] {
        treeView->clear();
        loadDeviceTree();
    });
}

void PlatformFaceSearchLeftWidget::doAfterWidgetShow()
{
    reloadDeviceTree();
    fillConditions();
}

void PlatformFaceSearchLeftWidget::doBeforeClose()
{
    disconnect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
               &PlatformFaceSearchLeftWidget::slotDeviceInfoChanged);
}

void PlatformFaceSearchLeftWidget::slotDeviceInfoChanged(ParlexDevice device,
                                                         ParlexOperatorType operatorType)
{
    std::vector<ParlexDevice> one {device};
    ZrpClient::instance()->filterDevices(one, 10);
    if (one.empty())
        return;
    if (!ZrpClient::instance()->getDevicesById(device.get_id())) {
        qInfo() << "PlatformFaceSearchLeftWidget::slotDeviceInfoChanged slotDeviceInfoChanged "
                   "failed! device not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    QVector<Node> nodes;
    ZrpClient::instance()->initDeviceTree(one, ZrpClient::instance()->getChannelList(), 1, nodes);
    FaceSearchRules::applyDeviceChange(treeView, nodes, int(operatorType));
}

void PlatformFaceSearchLeftWidget::on_uploadPushButton_clicked()
{
    QString path = QFileDialog::getOpenFileName(this, faceTr("TK_OpenFile"),
                                                FaceFileDialogs::documentsFolder(),
                                                QStringLiteral("*.png *.jpg *.bmp"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        setSearchPicture(path);
}

bool PlatformFaceSearchLeftWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sampleWidget && !sampleWidget->hasPicture() &&
        event->type() == QEvent::MouseButtonPress) {
        on_uploadPushButton_clicked();
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void PlatformFaceSearchLeftWidget::setSearchPicture(const QString &path)
{
    QPixmap pixmap;
    if (!BaseHelper::tryLoadPixmap(pixmap, path)) {
        // The tile keeps the picture it showed; the search no longer uses one.
        m_strPicPath.clear();
        emit showTips(true, faceTr("TK_LoadFailed"));
        return;
    }
    sampleWidget->setPicture(path);
    m_strPicPath = path;
    similarityLabel->show();
    horizontalSlider->show();
    spinBox->show();
    labelSearchCondition->hide();
    comboBoxSearchCondition->hide();
}

void PlatformFaceSearchLeftWidget::slotDeletePic()
{
    similarityLabel->hide();
    horizontalSlider->hide();
    spinBox->hide();
    labelSearchCondition->show();
    comboBoxSearchCondition->show();
}

void PlatformFaceSearchLeftWidget::on_pushButtonCommonMode_clicked()
{
    widgetPersonPic->show();
    widgetSearchCondition->show();
    widgetPersonTree->hide();
}

void PlatformFaceSearchLeftWidget::on_pushButtonPersonMode_clicked()
{
    widgetPersonPic->hide();
    widgetSearchCondition->hide();
    widgetPersonTree->show();
}

void PlatformFaceSearchLeftWidget::on_checkBoxTemperatureScreen_clicked(bool checked)
{
    lineEditLowTemperature->setEnabled(checked);
    lineEditHeighTemperature->setEnabled(checked);
}

void PlatformFaceSearchLeftWidget::slotAdjustDatetime(const QDateTime &datetime)
{
    Q_UNUSED(datetime)
    const QDateTime limit = QDateTime::currentDateTime().addDays(1);
    dateTimeEditStart->setMaximumDateTime(limit);
    dateTimeEditEnd->setMaximumDateTime(limit);
    const bool startChanged = sender() == dateTimeEditStart;
    QDateTime start = dateTimeEditStart->dateTime();
    QDateTime end = dateTimeEditEnd->dateTime();
    if (!FaceSearchRules::adjustRange(start, end, startChanged))
        return;
    // The correction changes the other edit, which runs this rule once more and settles.
    if (startChanged)
        dateTimeEditEnd->setDateTime(end);
    else
        dateTimeEditStart->setDateTime(start);
}

void PlatformFaceSearchLeftWidget::resetParam()
{
    similarityLabel->hide();
    horizontalSlider->hide();
    spinBox->hide();
    labelSearchCondition->show();
    comboBoxSearchCondition->show();
    const QDateTime now = QDateTime::currentDateTime();
    dateTimeEditStart->setMaximumDateTime(now);
    dateTimeEditEnd->setMaximumDateTime(now);
    comboBoxSearchCondition->setCurrentIndex(0);
    spinBox->setValue(80);
    sampleWidget->slotDeletePic();
    m_strPicPath.clear();
    dateTimeEditStart->setDateTime(now.addDays(-1));
    dateTimeEditEnd->setDateTime(now);
    dateTimeEditStart->setMaximumDateTime(now.addDays(1));
    dateTimeEditEnd->setMaximumDateTime(now.addDays(1));
    SearchSpanClock::rearmClock(dateTimeEditEnd);
    treeView->setRootCheckState(Qt::Checked);
    setDefaultTemperatures();
}

void PlatformFaceSearchLeftWidget::setControlsEnabled(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
    dateTimeEditStart->setEnabled(enabled);
    dateTimeEditEnd->setEnabled(enabled);
    comboBoxSearchCondition->setEnabled(enabled);
    treeView->setEnabled(enabled);
    checkBoxTemperatureScreen->setEnabled(enabled);
    if (checkBoxTemperatureScreen->isChecked()) {
        lineEditLowTemperature->setEnabled(enabled);
        lineEditHeighTemperature->setEnabled(enabled);
    }
}

void PlatformFaceSearchLeftWidget::slotStartAnimation(bool start)
{
    if (start) {
        setControlsEnabled(false);
        sampleWidget->setAnimationActive(true);
    } else {
        sampleWidget->stopAnimation();
        setControlsEnabled(true);
    }
}

void PlatformFaceSearchLeftWidget::slotSearchByPic(const QString &url)
{
    if (!pushButtonCommonMode->isChecked()) {
        pushButtonCommonMode->setChecked(true);
        on_pushButtonCommonMode_clicked();
    }
    setSearchPicture(url);
    startSearch(1, 50);
}

void PlatformFaceSearchLeftWidget::slotGoToPage(int pageNum, int pageSize)
{
    startSearch(pageNum, pageSize);
}

void PlatformFaceSearchLeftWidget::refuse(const char *key, const QString &prefix)
{
    emit showTips(true, prefix + faceTr(key));
    setControlsEnabled(true);
    emit searchBtnTextChanged(faceTr("TK_Search"));
}

int PlatformFaceSearchLeftWidget::getIAUAndChannelsSelected()
{
    QVector<Node> nodes;
    treeView->getCheckedItemData(nodes, false);
    // Grouping may ask the platform for its analysis servers: the search is then under way.
    emit serversAwaited(true);
    QPointer<PlatformFaceSearchLeftWidget> self(this);
    const int grouped = m_grouper ? m_grouper(nodes, m_iauChannels)
                                  : FaceSearchRules::groupChannelsByServer(nodes, m_iauChannels);
    if (self)
        emit serversAwaited(false);
    return grouped;
}

void PlatformFaceSearchLeftWidget::startSearch(int pageNum, int pageSize)
{
    // A new search (not the next page of one) reaches up to now unless the span was set.
    if (pageNum == 1)
        SearchSpanEdits::followClock(dateTimeEditEnd);
    setControlsEnabled(false);
    emit searchBtnTextChanged(faceTr("TK_StopQuery"));
    switch (getIAUAndChannelsSelected()) {
    case FaceSearchRules::NothingChecked:
        refuse("TK_NoDeviceSelected");
        return;
    case FaceSearchRules::NoAnalysisServer:
        refuse("TK_NoIAUConfig");
        return;
    case FaceSearchRules::TookTooLong:
        refuse("TK_TimeOut");
        return;
    default:
        break;
    }
    if (!sampleWidget->hasPicture() || pushButtonPersonMode->isChecked())
        packPlatformSearchRequest(pageNum, pageSize);
    else
        packIAUSearchRequest(pageNum, pageSize, m_strPicPath);
}

bool PlatformFaceSearchLeftWidget::packCommon(ParlexSearchSnapFaceRequestMessage &req, int pageNum,
                                              int pageSize)
{
    req.setStartTime(
            dateTimeEditStart->dateTime().toString(QLatin1String(kTimeFormat)).toStdString());
    req.setEndTime(dateTimeEditEnd->dateTime().toString(QLatin1String(kTimeFormat)).toStdString());
    req.embedded_record = ParlexSearchSnapFaceRequestMessage().embedded_record;
    req.page_number = pageNum;
    req.page_size = pageSize;
    if (checkBoxTemperatureScreen->isChecked()) {
        const float low = lineEditLowTemperature->text().toFloat();
        const float high = lineEditHeighTemperature->text().toFloat();
        if (low > high) {
            refuse("TK_TempRange", faceTr("TK_Error"));
            return false;
        }
        req.lower_temperature_bound = FaceSearchRules::toCelsius(low, temperatureUnit());
        req.upper_temperature_bound = FaceSearchRules::toCelsius(high, temperatureUnit());
    }
    for (auto it = m_iauChannels.cbegin(); it != m_iauChannels.cend(); ++it)
        for (const std::string &uid : it.value())
            req.addChannelUID(uid);
    return true;
}

void PlatformFaceSearchLeftWidget::packPlatformSearchRequest(int pageNum, int pageSize)
{
    IAUSearchParam param;
    param.bSearchCMU = true;
    ParlexSearchSnapFaceRequestMessage req;
    if (!packCommon(req, pageNum, pageSize))
        return;
    if (pushButtonPersonMode->isChecked()) {
        const std::vector<int> ids = widgetPerson->getCheckedPersonIds();
        if (ids.empty()) {
            emit searchBtnTextChanged(faceTr("TK_Search"));
            emit showTips(true, faceTr("TK_SelectPersonFirst"));
            setControlsEnabled(true);
            return;
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            req.addArchiveID(ids[i]);
            if (i % 50 == 0)
                NestedEventLoop::processEvents();
        }
    } else {
        req.search_condition = comboBoxSearchCondition->currentData().toInt();
    }
    param.iauChannels = m_iauChannels;
    emit reqPackFinished(true, param, req);
}

void PlatformFaceSearchLeftWidget::packIAUSearchRequest(int pageNum, int pageSize,
                                                        const QString &picPath)
{
    ParlexSearchSnapFaceRequestMessage req;
    if (!packCommon(req, pageNum, pageSize))
        return;
    req.similarity_threshold = spinBox->value();
    IAUSearchParam param;
    param.bSearchCMU = false;
    param.strPicPath = picPath;
    param.iauChannels = m_iauChannels;
    emit reqPackFinished(true, param, req);
}
