#include "pages/face/personcar/PersonCarSearchWidget.h"

#include "app/events/NestedEventLoop.h"
#include "pages/face/attrsearch/AttrSearchBackend.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/search/FaceSearchRules.h"
#include "pages/face/search/PictureBrowser.h"

#include "app/events/FileTransStateEvent.h"
#include "app/files/PictureCachePath.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/calendar/SearchSpanClock.h"
#include "widgets/calendar/SearchSpanEdits.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/PromptWidget.h"
#include "widgets/layout/KtFlowView.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

const char *const kColourTips[] = {"TK_Black", "TK_Grey",  "TK_White",  "TK_Red",
                                   "TK_Pink",  "TK_Brown", "TK_Yellow", "TK_Green",
                                   "TK_Cyan",  "TK_Blue",  "TK_Purple", "TK_Other"};
const char *const kCyclingTexts[] = {"TK_Bicycle", "TK_Motorcycle", "TK_Noncycle"};

QFrame *personCarLine(QWidget *parent, const QString &name, bool vertical = false)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    BaseHelper::setWidgetStyle(line, 12);
    return line;
}

// A colour of the vehicle colour buttons (the button shows it when no image is styled).
QColor personCarSwatch(int code)
{
    static const char *const colours[] = {"#2850c8", "#e6c828", "#19191c", "#ebebeb",
                                          "#32a046", "#c82828", "#828287", "#7832a0",
                                          "#eb8cb4", "#785028", "#28bec8", "#c8781e"};
    return QColor(QLatin1String(colours[qBound(0, code, 11)]));
}

} // namespace

PersonCarSearchWidget::PersonCarSearchWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_query([](ParlexGetSnapInfoRequestMessage &req, ParlexGeSnapInfoResponseMessage &resp,
                 long handle) {
        return ZRPClientAIManager::instance()->getSnapInfo(req, resp, handle);
    })
    , m_grouper([](const QVector<Node> &nodes, IAUChannelMap &out) {
        return FaceSearchRules::groupChannelsByServer(nodes, out);
    })
{
    setObjectName(QStringLiteral("PersonCarSearchWidget"));
    m_pSearchTimer = new QTimer(this);
    m_pSearchTimer->setSingleShot(true);
    m_pQueryTimer = new QTimer(this);
    m_pQueryTimer->setSingleShot(true);
    connect(m_pSearchTimer, &QTimer::timeout, this, &PersonCarSearchWidget::slot_SearchOutTime);
    connect(m_pQueryTimer, &QTimer::timeout, this, &PersonCarSearchWidget::slot_FuzzyQuery);
    buildForm();
    initForm();
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &PersonCarSearchWidget::slot_DeviceInfoChanged);
}

PersonCarSearchWidget::~PersonCarSearchWidget()
{
    const QList<Piclab *> cards = m_mapSnapInfo.keys();
    m_mapSnapInfo.clear();
    qDeleteAll(cards);
}

// ---- form ----

void PersonCarSearchWidget::buildForm()
{
    resize(1387, 814);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(buildQueryColumn());
    root->addWidget(personCarLine(this, QStringLiteral("line"), true));
    root->addWidget(buildResultColumn(), 1);
    root->addWidget(personCarLine(this, QStringLiteral("line_2"), true));
    root->addWidget(buildDetailColumn());
}

QWidget *PersonCarSearchWidget::buildQueryColumn()
{
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedWidth(240);
    auto *column = new QVBoxLayout(widget);
    auto caption = [this](QWidget *parent, const char *name, const char *key) {
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        m_listCaptions.append({label, key});
        return label;
    };
    column->addWidget(caption(widget, "snapTypeText", "TK_Type"));
    auto *typeRow = new QHBoxLayout;
    carRadio = new QPushButton(widget);
    carRadio->setObjectName(QStringLiteral("carRadio"));
    personRadio = new QPushButton(widget);
    personRadio->setObjectName(QStringLiteral("personRadio"));
    m_listButtonTexts.append({carRadio, "TK_Vehicle"});
    m_listButtonTexts.append({personRadio, "TK_Pedestrian"});
    typeRow->addWidget(carRadio);
    typeRow->addWidget(personRadio);
    column->addLayout(typeRow);
    column->addWidget(personCarLine(widget, QStringLiteral("line_5")));

    auto *scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setMaximumWidth(215);
    auto *filters = new QVBoxLayout(contents);
    filters->addWidget(caption(contents, "timeText", "TK_Time"));
    dateTimeEditStart = new QDateTimeEdit(contents);
    dateTimeEditStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    dateTimeEditEnd = new QDateTimeEdit(contents);
    dateTimeEditEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd}) {
        e->setMinimumHeight(30);
        filters->addWidget(e);
    }
    filters->addWidget(caption(contents, "deviceText", "TK_Device"));
    treeView = new KtTreeView(contents);
    treeView->setObjectName(QStringLiteral("treeView"));
    // The cameras take the height the filters leave.
    treeView->setMinimumHeight(160);
    filters->addWidget(treeView, 1);

    carPropertyWidget = new QWidget(contents);
    carPropertyWidget->setObjectName(QStringLiteral("carPropertyWidget"));
    auto *car = new QVBoxLayout(carPropertyWidget);
    car->setContentsMargins(0, 0, 0, 0);
    car->addWidget(caption(carPropertyWidget, "carColorText", "TK_CarColor"));
    checkBox_all_color = new QCheckBox(carPropertyWidget);
    checkBox_all_color->setObjectName(QStringLiteral("checkBox_all_color"));
    m_listButtonTexts.append({checkBox_all_color, "TK_SelectAll"});
    car->addWidget(checkBox_all_color);
    auto *colorWidget = new QWidget(carPropertyWidget);
    colorWidget->setObjectName(QStringLiteral("ColorWidget"));
    auto *colours = new QGridLayout(colorWidget);
    colours->setContentsMargins(0, 0, 0, 0);
    colours->setSpacing(6);
    const QList<int> &codes = PersonCarQuery::colourButtonCodes();
    for (int i = 0; i < codes.size(); ++i) {
        auto *b = new QPushButton(colorWidget);
        b->setObjectName(QStringLiteral("btn_color_%1").arg(i + 1));
        b->setFixedSize(24, 24);
        b->setCheckable(true);
        b->setStyleSheet(QStringLiteral("QPushButton{background-color:%1;border:1px solid #5a5f64;}"
                                        "QPushButton:checked{border:2px solid #1f97bf;}")
                                 .arg(personCarSwatch(codes.at(i)).name()));
        colours->addWidget(b, i / 6, i % 6);
        m_listColorButtons.append({codes.at(i), b});
    }
    car->addWidget(colorWidget);
    auto combo = [&](QWidget *parent, QVBoxLayout *box, const char *label, const char *key,
                     const char *name) {
        box->addWidget(caption(parent, label, key));
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        box->addWidget(c);
        return c;
    };
    carBrandComboBox =
            combo(carPropertyWidget, car, "carBrandText", "TK_CarBrand", "carBrandComboBox");
    carTypeComboBox = combo(carPropertyWidget, car, "carTypeText", "TK_CarType", "carTypeComboBox");
    moveDirectComboBox =
            combo(carPropertyWidget, car, "moveDirectText", "TK_MoveDirect", "moveDirectComboBox");
    orientationComboBox = combo(carPropertyWidget, car, "orientationText", "TK_Orientation",
                                "orientationComboBox");
    car->addWidget(caption(carPropertyWidget, "carLincenseText", "TK_LicensePlate"));
    carLincenseLineEdit = new QLineEdit(carPropertyWidget);
    carLincenseLineEdit->setObjectName(QStringLiteral("carLincenseLineEdit"));
    car->addWidget(carLincenseLineEdit);
    filters->addWidget(carPropertyWidget);

    personPropertyWidget = new QWidget(contents);
    personPropertyWidget->setObjectName(QStringLiteral("personPropertyWidget"));
    auto *person = new QVBoxLayout(personPropertyWidget);
    person->setContentsMargins(0, 0, 0, 0);
    SexComboBox = combo(personPropertyWidget, person, "sexText", "TK_Gender", "SexComboBox");
    AgeComboBox = combo(personPropertyWidget, person, "ageText", "TK_AgeGroup", "AgeComboBox");
    person->addWidget(caption(personPropertyWidget, "cyclingText", "TK_Cycling"));
    auto *cyclingWidget = new QWidget(personPropertyWidget);
    cyclingWidget->setObjectName(QStringLiteral("CyclingWidget"));
    auto *cycling = new QGridLayout(cyclingWidget);
    cycling->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < PersonCarQuery::cyclingCodes().size(); ++i) {
        auto *box = new QCheckBox(cyclingWidget);
        box->setObjectName(QStringLiteral("checkBox_Cycling_%1").arg(i + 1));
        cycling->addWidget(box, i / 2, i % 2);
        m_listCyclingBoxes.append({PersonCarQuery::cyclingCodes().at(i), box});
        m_listButtonTexts.append({box, kCyclingTexts[i]});
    }
    person->addWidget(cyclingWidget);
    filters->addWidget(personPropertyWidget);
    scrollArea->setWidget(contents);
    column->addWidget(scrollArea, 1);

    auto *buttons = new QHBoxLayout;
    pushButtonReset = new QPushButton(widget);
    pushButtonReset->setObjectName(QStringLiteral("pushButtonReset"));
    pushButtonsearch = new QPushButton(widget);
    pushButtonsearch->setObjectName(QStringLiteral("pushButtonsearch"));
    for (QPushButton *b : {pushButtonReset, pushButtonsearch}) {
        b->setMinimumSize(80, 30);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(pushButtonReset, &QPushButton::clicked, this,
            &PersonCarSearchWidget::on_pushButtonReset_clicked);
    connect(pushButtonsearch, &QPushButton::clicked, this,
            &PersonCarSearchWidget::on_pushButtonsearch_clicked);
    connect(checkBox_all_color, &QCheckBox::toggled, this,
            &PersonCarSearchWidget::on_checkBox_all_color_toggled);
    return widget;
}

QWidget *PersonCarSearchWidget::buildResultColumn()
{
    auto *widgetResult = new QWidget(this);
    widgetResult->setObjectName(QStringLiteral("widgetResult"));
    auto *column = new QVBoxLayout(widgetResult);
    auto *title = new QLabel(widgetResult);
    title->setObjectName(QStringLiteral("searchResultText"));
    BaseHelper::setWidgetStyle(title, 5);
    m_listCaptions.append({title, "TK_SearchResult"});
    column->addWidget(title);
    column->addWidget(personCarLine(widgetResult, QStringLiteral("line_4")));
    stackedWidget = new QStackedWidget(widgetResult);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    marginWidget = new KtFlowView(stackedWidget, QMargins(60, 30, 60, 10), -1, 20, 20);
    marginWidget->setObjectName(QStringLiteral("marginWidget"));
    tipWidget = new PromptWidget(stackedWidget);
    tipWidget->setObjectName(QStringLiteral("tipWidget"));
    stackedWidget->addWidget(marginWidget);
    stackedWidget->addWidget(tipWidget);
    m_pResultsWait = new WaitingState(stackedWidget);
    m_pResultsWait->setVeilsContent(true);
    column->addWidget(stackedWidget, 1);
    widgetPageTool = new KtPageToolView(widgetResult);
    widgetPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    column->addWidget(widgetPageTool);
    return widgetResult;
}

QWidget *PersonCarSearchWidget::buildDetailColumn()
{
    auto *widgetDetails = new QWidget(this);
    widgetDetails->setObjectName(QStringLiteral("widgetDetails"));
    widgetDetails->setFixedWidth(288);
    auto *column = new QVBoxLayout(widgetDetails);
    auto *detailsText = new QLabel(widgetDetails);
    detailsText->setObjectName(QStringLiteral("detailsText"));
    QFont bold = detailsText->font();
    bold.setPointSize(12);
    bold.setBold(true);
    detailsText->setFont(bold);
    BaseHelper::setWidgetStyle(detailsText, 6);
    m_listCaptions.append({detailsText, "TK_DetailInfo"});
    column->addWidget(detailsText);
    column->addWidget(personCarLine(widgetDetails, QStringLiteral("line_3")));
    auto *picWidget = new QWidget(widgetDetails);
    picWidget->setObjectName(QStringLiteral("picWidget"));
    auto *picBox = new QVBoxLayout(picWidget);
    picBox->setContentsMargins(0, 0, 0, 0);
    BigPiclabel = new QLabel(picWidget);
    BigPiclabel->setObjectName(QStringLiteral("BigPiclabel"));
    BigPiclabel->setMinimumHeight(180);
    BigPiclabel->setAlignment(Qt::AlignCenter);
    picBox->addWidget(BigPiclabel);
    column->addWidget(picWidget);

    auto *scrollArea = new QScrollArea(widgetDetails);
    scrollArea->setObjectName(QStringLiteral("scrollArea_2"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    auto *box = new QVBoxLayout(rows);
    box->setContentsMargins(0, 0, 0, 0);
    auto row = [this](QWidget *parent, QGridLayout *grid, int at, const char *text, const char *key,
                      const char *value) {
        auto *caption = new QLabel(parent);
        caption->setObjectName(QLatin1String(text));
        m_listCaptions.append({caption, key});
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(value));
        label->setWordWrap(true);
        // Channel names and plates come from the platform: shown as they are.
        label->setTextFormat(Qt::PlainText);
        grid->addWidget(caption, at, 0);
        grid->addWidget(label, at, 1);
        return label;
    };
    auto *common = new QGridLayout;
    deviceinfoLabel = row(rows, common, 0, "picDeviceText", "TK_Device", "deviceinfoLabel");
    pictimeinfoLabel = row(rows, common, 1, "picTimeText", "TK_Time", "pictimeinfoLabel");
    common->setColumnStretch(1, 1);
    box->addLayout(common);

    personInfoWidget = new QWidget(rows);
    personInfoWidget->setObjectName(QStringLiteral("personInfoWidget"));
    auto *personGrid = new QGridLayout(personInfoWidget);
    personGrid->setContentsMargins(0, 0, 0, 0);
    faceInfoLabel =
            row(personInfoWidget, personGrid, 0, "faceInfoText", "TK_Face", "faceInfoLabel");
    sexInfoLabel = row(personInfoWidget, personGrid, 1, "sexInfoText", "TK_Gender", "sexInfoLabel");
    ageInfoLabel = row(personInfoWidget, personGrid, 2, "ageInfoText", "TK_age", "ageInfoLabel");
    cyclingInfoLabel = row(personInfoWidget, personGrid, 3, "cyclingInfoText", "TK_Cycling",
                           "cyclingInfoLabel");
    personGrid->setColumnStretch(1, 1);
    box->addWidget(personInfoWidget);

    carInfoWidget = new QWidget(rows);
    carInfoWidget->setObjectName(QStringLiteral("carInfoWidget"));
    auto *carGrid = new QGridLayout(carInfoWidget);
    carGrid->setContentsMargins(0, 0, 0, 0);
    carLincenseInfoLabel = row(carInfoWidget, carGrid, 0, "carLincenseInfoText", "TK_LicensePlate",
                               "carLincenseInfoLabel");
    auto *colourCaption = new QLabel(carInfoWidget);
    colourCaption->setObjectName(QStringLiteral("carColorInfoText"));
    m_listCaptions.append({colourCaption, "TK_CarColor"});
    auto *colourRow = new QHBoxLayout;
    carColorLogoLabel = new QLabel(carInfoWidget);
    carColorLogoLabel->setObjectName(QStringLiteral("carColorLogoLabel"));
    carColorLogoLabel->setFixedSize(16, 16);
    carColorInfoLabel = new QLabel(carInfoWidget);
    carColorInfoLabel->setObjectName(QStringLiteral("carColorInfoLabel"));
    colourRow->addWidget(carColorLogoLabel);
    colourRow->addWidget(carColorInfoLabel, 1);
    carGrid->addWidget(colourCaption, 1, 0);
    carGrid->addLayout(colourRow, 1, 1);
    carBrandInfoLabel =
            row(carInfoWidget, carGrid, 2, "carBrandInfoText", "TK_CarBrand", "carBrandInfoLabel");
    carTypeInfoLabel =
            row(carInfoWidget, carGrid, 3, "carTypeInfoText", "TK_CarType", "carTypeInfoLabel");
    moveDirectInfoLabel = row(carInfoWidget, carGrid, 4, "moveDirectInfoText", "TK_MoveDirect",
                              "moveDirectInfoLabel");
    orientationInfoLabel = row(carInfoWidget, carGrid, 5, "orientationInfoText", "TK_Orientation",
                               "orientationInfoLabel");
    carGrid->setColumnStretch(1, 1);
    box->addWidget(carInfoWidget);
    box->addStretch(1);
    scrollArea->setWidget(rows);
    column->addWidget(scrollArea, 1);
    column->addWidget(personCarLine(widgetDetails, QStringLiteral("line_6")));
    auto *videoText = new QLabel(widgetDetails);
    videoText->setObjectName(QStringLiteral("videoText"));
    m_listCaptions.append({videoText, "TK_video"});
    column->addWidget(videoText);
    videoWidget = new QWidget(widgetDetails);
    videoWidget->setObjectName(QStringLiteral("videoWidget"));
    videoWidget->setMinimumHeight(200);
    column->addWidget(videoWidget);
    return widgetDetails;
}

void PersonCarSearchWidget::initForm()
{
    // The scroll areas show the page's background, not the palette's light base.
    setStyleSheet(
            QStringLiteral("QScrollArea{background:transparent;border:0px;}"
                           "QWidget#qt_scrollarea_viewport,QWidget#scrollAreaWidgetContents,"
                           "QWidget#scrollAreaWidgetContents_2,"
                           "QScrollArea#flowViewScrollArea QWidget{background:transparent;}"));
    BaseHelper::setWidgetStyle(pushButtonReset, 0);
    BaseHelper::setWidgetStyle(pushButtonsearch, 0);
    BaseHelper::setWidgetStyle(carRadio, 27);
    BaseHelper::setWidgetStyle(personRadio, 27);
    m_pLoadingWidget = new KtLoaddingWidget(this, false);
    stackedWidget->setCurrentIndex(0);
    carRadio->setCheckable(true);
    personRadio->setCheckable(true);
    carRadio->setChecked(true);
    carRadio->setFocus();
    SearchSpanEdits::prepare(dateTimeEditStart, dateTimeEditEnd,
                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        connect(e, &QDateTimeEdit::dateTimeChanged, this,
                &PersonCarSearchWidget::slot_AdjustDatetime);
    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    m_pTypeGroup->addButton(carRadio);
    m_pTypeGroup->addButton(personRadio);
    connect(m_pTypeGroup, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &PersonCarSearchWidget::slot_switchPropertyWidget);
    personPropertyWidget->hide();
    personInfoWidget->hide();
    initAlarmVideoWidget();
    m_picBrowserBtn = new QPushButton(BigPiclabel);
    m_picBrowserBtn->setObjectName(QStringLiteral("m_picBrowserBtn"));
    m_picBrowserBtn->setFixedSize(22, 22);
    m_picBrowserBtn->setStyleSheet(
            QStringLiteral("QPushButton#m_picBrowserBtn{border:0px;"
                           "image:url(:/images/default/common/viewer.png);}"
                           "QPushButton#m_picBrowserBtn:hover{"
                           "image:url(:/images/default/common/viewer_hover.png);}"
                           "QPushButton#m_picBrowserBtn:pressed{"
                           "image:url(:/images/default/common/viewer_pressed.png);}"));
    connect(m_picBrowserBtn, &QPushButton::clicked, this,
            &PersonCarSearchWidget::slot_showPicBrowser);
    m_picBrowserBtn->hide();
    fillComboBoxes();
    // Direction, orientation, plate and face rows stay hidden.
    for (const char *name :
         {"moveDirectText", "moveDirectComboBox", "orientationText", "orientationComboBox",
          "carLincenseText", "carLincenseLineEdit", "faceInfoText", "faceInfoLabel",
          "carLincenseInfoText", "carLincenseInfoLabel", "moveDirectInfoText",
          "moveDirectInfoLabel", "orientationInfoText", "orientationInfoLabel"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->hide();
    checkBox_all_color->setChecked(true);
    on_checkBox_all_color_toggled(true);
    for (const auto &box : qAsConst(m_listCyclingBoxes))
        box.second->setChecked(true);
    retranslateTexts();
}

void PersonCarSearchWidget::fillComboBoxes()
{
    auto fill = [](QComboBox *c, int first, int last) {
        c->clear();
        c->addItem(QString(), PersonCarQuery::kAny);
        for (int code = first; code <= last; ++code)
            c->addItem(QString(), code);
        c->setCurrentIndex(0);
    };
    fill(carTypeComboBox, 0, 6);
    fill(SexComboBox, 1, 2);
    fill(AgeComboBox, 1, 4);
    fill(moveDirectComboBox, 0, 3);
    fill(orientationComboBox, 0, 2);
    fill(carBrandComboBox, 1, 64);
    carBrandComboBox->setMaxCount(65);
    carBrandComboBox->setEditable(true);
    carBrandComboBox->setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(carBrandComboBox->model(), carBrandComboBox);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    carBrandComboBox->setCompleter(completer);
}

void PersonCarSearchWidget::retranslateCombos()
{
    auto texts = [](QComboBox *c, QString (*text)(int)) {
        c->setItemText(0, faceTr("TK_ALL"));
        for (int i = 1; i < c->count(); ++i)
            c->setItemText(i, text(c->itemData(i).toInt()));
    };
    texts(carTypeComboBox, &AppTranslationHelper::getCarTypeText);
    texts(SexComboBox, &AppTranslationHelper::getGenderText);
    texts(AgeComboBox, &AppTranslationHelper::getAgeText);
    texts(moveDirectComboBox, &AppTranslationHelper::getDirectionText);
    texts(orientationComboBox, &AppTranslationHelper::getOrientationText);
    texts(carBrandComboBox, &AppTranslationHelper::getCarBrandText);
}

void PersonCarSearchWidget::retranslateTexts()
{
    for (const auto &c : qAsConst(m_listCaptions))
        c.first->setText(faceTr(c.second));
    for (const auto &b : qAsConst(m_listButtonTexts))
        b.first->setText(faceTr(b.second));
    pushButtonReset->setText(faceTr("TK_Reset"));
    pushButtonsearch->setText(faceTr(m_bSearching ? "TK_StopSearch" : "TK_Search"));
    carLincenseLineEdit->setPlaceholderText(faceTr("TK_Optional"));
    for (int i = 0; i < m_listColorButtons.size(); ++i)
        m_listColorButtons.at(i).second->setToolTip(faceTr(kColourTips[i]));
    retranslateCombos();
    if (m_nSelectedSnapId != -99999)
        for (auto it = m_mapSnapInfo.constBegin(); it != m_mapSnapInfo.constEnd(); ++it)
            if (it.value().get_id() == m_nSelectedSnapId)
                fillDetailLabels(it.value());
    // The application's language for any country (the default locale follows it).
    const QLocale locale(QLocale().language(), QLocale::AnyCountry);
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd}) {
        e->setLocale(locale);
        e->calendarWidget()->setLocale(locale);
    }
    reloadDeviceTree();
}

void PersonCarSearchWidget::reloadDeviceTree()
{
    // The devices are read again (on the first show, in a new language); the cameras ticked
    // so far stay ticked.
    treeView->refillKeepingChecks([this] {
        treeView->clear();
        loadDeviceTree();
    });
}

void PersonCarSearchWidget::loadDeviceTree()
{
    ZrpClient *client = ZrpClient::instance();
    treeView->setShowToolTip(true);
    treeView->setCheckable(true);
    client->fillOrgaTree(treeView);
    std::vector<ParlexDevice> devices = client->getDevices();
    client->filterDevices(devices, 6);
    QVector<Node> nodes;
    client->initDeviceTree(devices, client->getChannelList(), 0, nodes);
    for (Node &n : nodes) {
        n.checked = true;
        n.enabled = true;
    }
    if (!nodes.isEmpty())
        treeView->appendItemData(nodes, true);
    QStringList codes;
    client->getGroupCodes(codes);
    treeView->expandNodes(codes);
    treeView->setDragEnabled(false);
    treeView->setMultiSelection(false);
}

void PersonCarSearchWidget::initAlarmVideoWidget()
{
    m_pAlarmVideoWidget = new FormAlarmVideoWidget(this);
    m_pAlarmVideoWidget->setShowMode(0);
    m_pAlarmVideoWidget->setControlLayout(1);
    m_pAlarmVideoWidget->setStopped(false);
    m_pAlarmVideoWidget->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(videoWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pAlarmVideoWidget);
}

void PersonCarSearchWidget::doAfterWidgetShow()
{
    m_pLoadingWidget->startLoadding();
    reloadDeviceTree();
    m_pLoadingWidget->stopLoadding();
    m_picBrowserBtn->show();
    m_picBrowserBtn->move(BigPiclabel->width() - 26, BigPiclabel->height() - 35);
}

void PersonCarSearchWidget::resizeEvent(QResizeEvent *event)
{
    m_pLoadingWidget->moveToParentCenter();
    if (m_picBrowserBtn && m_picBrowserBtn->isVisible())
        m_picBrowserBtn->move(BigPiclabel->width() - 26, BigPiclabel->height() - 35);
    BaseWidget::resizeEvent(event);
}

void PersonCarSearchWidget::doBeforeClose()
{
    m_pAlarmVideoWidget->resetPlayControls();
    m_pSearchTimer->stop();
    m_pQueryTimer->stop();
    m_bSearching = false;
}

// ---- filters ----

PersonCarFilters PersonCarSearchWidget::currentFilters() const
{
    PersonCarFilters f;
    f.vehicle = carRadio->isChecked();
    f.beginTime = dateTimeEditStart->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.endTime = dateTimeEditEnd->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.carType = carTypeComboBox->currentData().toInt();
    f.direction = moveDirectComboBox->currentData().toInt();
    f.orientation = orientationComboBox->currentData().toInt();
    // A typed brand that names no item restricts nothing.
    const int brandRow = carBrandComboBox->findText(carBrandComboBox->currentText());
    f.brand = brandRow >= 0 ? carBrandComboBox->itemData(brandRow).toInt() : PersonCarQuery::kAny;
    f.plate = carLincenseLineEdit->text();
    f.allColours = checkBox_all_color->isChecked();
    for (const auto &b : m_listColorButtons)
        if (b.second->isChecked())
            f.checkedColours << b.first;
    f.gender = SexComboBox->currentData().toInt();
    f.ageGroup = AgeComboBox->currentData().toInt();
    for (const auto &b : m_listCyclingBoxes)
        if (b.second->isChecked())
            f.checkedNonMotor << b.first;
    return f;
}

void PersonCarSearchWidget::on_checkBox_all_color_toggled(bool checked)
{
    for (const auto &b : qAsConst(m_listColorButtons))
        b.second->setChecked(checked);
}

void PersonCarSearchWidget::slot_switchPropertyWidget(QAbstractButton *p_Button)
{
    const bool vehicle = p_Button == carRadio;
    carPropertyWidget->setVisible(vehicle);
    personPropertyWidget->setVisible(!vehicle);
}

void PersonCarSearchWidget::slot_AdjustDatetime(const QDateTime &datetime)
{
    Q_UNUSED(datetime)
    const QDateTime limit = QDateTime::currentDateTime().addDays(1);
    QDateTime start = dateTimeEditStart->dateTime();
    QDateTime end = dateTimeEditEnd->dateTime();
    const bool startChanged = sender() == dateTimeEditStart;
    if (!FaceSearchRules::adjustRange(start, end, startChanged))
        return;
    QDateTimeEdit *other = startChanged ? dateTimeEditEnd : dateTimeEditStart;
    const QSignalBlocker block(other);
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd})
        e->setMaximumDateTime(limit);
    other->setDateTime(qMin(startChanged ? end : start, limit));
}

void PersonCarSearchWidget::slot_DeviceInfoChanged(ParlexDevice device,
                                                   ParlexOperatorType operatorType)
{
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> one {device};
    client->filterDevices(one, 6);
    if (one.empty())
        return;
    const ParlexDevice *cached = client->getDevicesById(device.get_id());
    if (!cached) {
        qInfo() << "PersonCarSearchWidget::slotDeviceInfoChanged slotDeviceInfoChanged "
                   "failed! device not find!"
                << QString::fromStdString(device.get_device_name());
        return;
    }
    QVector<Node> nodes;
    client->initDeviceTree({*cached}, client->getChannelList(), 1, nodes);
    FaceSearchRules::applyDeviceChange(treeView, nodes, int(operatorType));
}

// ---- search ----

void PersonCarSearchWidget::on_pushButtonsearch_clicked()
{
    SearchSpanEdits::followClock(dateTimeEditEnd);
    m_pQueryTimer->start(kDebounceMs);
}

void PersonCarSearchWidget::slot_FuzzyQuery()
{
    const bool vehicle = carRadio->isChecked();
    carInfoWidget->setVisible(vehicle);
    personInfoWidget->setVisible(!vehicle);
    m_pQueryTimer->stop();
    if (m_bSearching) {
        m_pSearchTimer->stop();
        m_bSearching = false;
        // A query still on its way fills nothing any more.
        m_pResultsWait->cancel();
        pushButtonsearch->setText(faceTr("TK_Search"));
        setTips(faceTr("TK_StopSearch"), 2);
        emit searchEnded();
        return;
    }
    pushButtonsearch->setText(faceTr("TK_StopSearch"));
    if (preStartSearch())
        slot_GetSnapInfo(1, PersonCarQuery::kDefaultPageSize);
    else
        pushButtonsearch->setText(faceTr("TK_Search"));
}

bool PersonCarSearchWidget::preStartSearch()
{
    qDebug() << "PersonCarSearchWidget::preStartSearch  begin";
    clearFlowLayout();
    clearDetailLabels();
    m_pAlarmVideoWidget->resetPlayControls();
    const int r = getIAUAndChannelsSelected();
    qDebug() << "PersonCarSearchWidget::preStartSearch  mid" << r;
    if (r == 1)
        setTips(faceTr("TK_NoDeviceSelected"), 2);
    else if (r == 2)
        setTips(faceTr("TK_NoIAUConfig"), 2);
    else if (r == 3)
        setTips(faceTr("TK_TimeOut"), 2);
    if (r != 0) {
        setFormEnabled(true);
    } else {
        m_pSearchTimer->start(kSearchTimeoutMs);
        m_bSearching = true;
    }
    qDebug() << "PersonCarSearchWidget::preStartSearch end";
    return r == 0;
}

int PersonCarSearchWidget::getIAUAndChannelsSelected()
{
    qDebug() << "PersonCarSearchWidget::getIAUAndChannelsSelected ";
    m_mapIAUChannels.clear();
    QVector<Node> nodes;
    treeView->getCheckedItemData(nodes, false);
    const int r = m_grouper(nodes, m_mapIAUChannels);
    if (r == FaceSearchRules::TookTooLong)
        qDebug() << "PersonCarSearchWidget::getIAUAndChannelsSelected  timeout ";
    return r;
}

void PersonCarSearchWidget::slot_GetSnapInfo(int pageNum, int pageSize)
{
    const PersonCarFilters filters = currentFilters();
    QVector<ParlexGeSnapInfoResponseMessage> answers;
    bool ok = !m_mapIAUChannels.isEmpty();
    QString error;
    // The results show that they wait, and nothing of before (cards, prompt or total) until
    // this query's answers came; a query or page asked for meanwhile takes over, and a failure
    // is said over the results with Retry.
    widgetPageTool->clearTotal();
    const WaitingState::Ticket ticket =
            m_pResultsWait->begin([this, pageNum, pageSize] { slot_GoToPage(pageNum, pageSize); });
    QPointer<PersonCarSearchWidget> self(this);
    // Every analysis server is asked about its own cameras.
    const IAUChannelMap servers = m_mapIAUChannels;
    for (auto it = servers.constBegin(); ok && it != servers.constEnd(); ++it) {
        ParlexGetSnapInfoRequestMessage request =
                PersonCarQuery::build(filters, it.value(), pageNum, pageSize);
        ParlexGeSnapInfoResponseMessage response;
        ok = m_query(request, response, it.key());
        if (!self || !m_pResultsWait->isCurrent(ticket))
            return;
        if (ok)
            answers << response;
        else
            error = ZRPClientAIManager::instance()->getErrorString();
    }
    if (!ok) {
        m_pResultsWait->fail(ticket, faceTr("TK_GetFailed") + error);
        setTips(faceTr("TK_GetFailed") + error, 3);
        qDebug() << "PersonCarSearchWidget::searchSnapFaceFromCMU error " << error;
        qDebug() << "PersonCarSearchWidget::searchSnapFaceFromCMU download Finished" << 0;
        m_downloads.startPage(0);
        m_downloads.reachFinished();
        endSearch();
        updatePageTool();
        return;
    }
    m_pResultsWait->finish(ticket);
    m_objPage = PersonCarQuery::mergePage(answers, pageNum, pageSize);
    const int n = int(m_objPage.records.size());
    if (n > 0) {
        m_downloads.startPage(n);
        qDebug() << "PersonCarSearchWidget::searchSnapFaceFromCMU count " << n;
        for (int i = 0; i < n; ++i) {
            const ParlexSnapRetrieval &record = m_objPage.records.at(size_t(i));
            downloadPic(QString::fromStdString(record.get_picture_url()), record,
                        PersonCarDownloads::ResultPicture);
            if ((i + 1) % 10 == 0)
                NestedEventLoop::processEvents();
        }
    } else {
        qDebug() << "PersonCarSearchWidget::searchSnapFaceFromCMU download Finished" << n;
        m_downloads.startPage(0);
        m_downloads.reachFinished();
        stackedWidget->setCurrentIndex(0);
        setTips(faceTr("TK_SearchFinished"), 1);
        endSearch();
    }
    updatePageTool();
}

void PersonCarSearchWidget::endSearch()
{
    pushButtonsearch->setText(faceTr("TK_Search"));
    const bool wasSearching = m_bSearching;
    m_bSearching = false;
    m_pSearchTimer->stop();
    if (wasSearching)
        emit searchEnded();
}

void PersonCarSearchWidget::updatePageTool()
{
    if (m_bPagerConnected)
        disconnect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
                   &PersonCarSearchWidget::slot_GoToPage);
    widgetPageTool->setPageInfo(m_objPage.pageCount, m_objPage.pageNumber, m_objPage.pageSize,
                                m_objPage.total);
    connect(widgetPageTool, &KtPageToolView::signalGoToPage, this,
            &PersonCarSearchWidget::slot_GoToPage);
    m_bPagerConnected = true;
}

void PersonCarSearchWidget::setFormEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *> {dateTimeEditStart, dateTimeEditEnd,
                                                        pushButtonReset, pushButtonsearch})
        w->setEnabled(enabled);
}

void PersonCarSearchWidget::slot_GoToPage(int pageNum, int pageSize)
{
    if (m_bPageLoading)
        return;
    m_bPageLoading = true;
    setFormEnabled(false);
    PersonCarQuery::normalisePage(pageNum, pageSize);
    clearFlowLayout();
    QPointer<PersonCarSearchWidget> self(this);
    slot_GetSnapInfo(pageNum, pageSize);
    if (!self)
        return;
    m_bPageLoading = false;
    setFormEnabled(true);
}

void PersonCarSearchWidget::slot_SearchOutTime()
{
    if (!m_bSearching)
        return;
    qDebug() << "PersonCarSearchWidget::slotSearchOutTime ";
    m_pLoadingWidget->stopLoadding();
    endSearch();
    setTips(faceTr("TK_TimeOut"), 2);
}

void PersonCarSearchWidget::on_pushButtonReset_clicked()
{
    clearFlowLayout();
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit *e : {dateTimeEditStart, dateTimeEditEnd}) {
        const QSignalBlocker block(e);
        e->setMaximumDateTime(now);
    }
    {
        const QSignalBlocker blockStart(dateTimeEditStart);
        const QSignalBlocker blockEnd(dateTimeEditEnd);
        dateTimeEditStart->setDateTime(now.addDays(-1));
        dateTimeEditEnd->setDateTime(now);
    }
    SearchSpanClock::rearmClock(dateTimeEditEnd);
    for (QComboBox *c : {carBrandComboBox, carTypeComboBox, moveDirectComboBox, orientationComboBox,
                         AgeComboBox, SexComboBox})
        c->setCurrentIndex(0);
    carLincenseLineEdit->clear();
    checkBox_all_color->setChecked(true);
    on_checkBox_all_color_toggled(true);
    for (const auto &b : qAsConst(m_listCyclingBoxes))
        b.second->setChecked(true);
    clearDetailLabels();
    m_strRawPicPath.clear();
    m_strRawPicUrl.clear();
    m_strChannelUid.clear();
    m_pAlarmVideoWidget->resetPlayControls();
    pushButtonsearch->setEnabled(true);
    pushButtonsearch->setText(faceTr(m_bSearching ? "TK_StopSearch" : "TK_Search"));
    m_pLoadingWidget->stopLoadding();
}

void PersonCarSearchWidget::clearDetailLabels()
{
    BigPiclabel->clear();
    for (QLabel *l :
         {pictimeinfoLabel, deviceinfoLabel, ageInfoLabel, sexInfoLabel, carLincenseInfoLabel,
          carTypeInfoLabel, carColorInfoLabel, carColorLogoLabel, faceInfoLabel,
          moveDirectInfoLabel, orientationInfoLabel, carBrandInfoLabel, cyclingInfoLabel})
        l->clear();
}

// ---- results ----

void PersonCarSearchWidget::clearFlowLayout()
{
    marginWidget->clear();
    const QList<Piclab *> cards = m_mapSnapInfo.keys();
    m_mapSnapInfo.clear();
    for (Piclab *card : cards) {
        card->hide();
        card->deleteLater();
    }
    m_nSelectedSnapId = -99999;
    m_pSelectedPiclab = nullptr;
    qDebug() << "PersonCarSearchWidget::clearFlowLayout";
}

void PersonCarSearchWidget::downloadPic(const QString &url, const ParlexSnapRetrieval &record,
                                        int kind)
{
    const bool counted = kind == PersonCarDownloads::ResultPicture;
    auto fail = [&] {
        if (counted) {
            m_downloads.countFailed();
            checkDownloadFinished();
        }
    };
    if (url.isEmpty()) {
        qDebug() << "PersonCarSearchWidget::downloadPic Failed" << url;
        fail();
        return;
    }
    // A name the picture cache refuses is not fetched.
    const QString uid = QString::fromStdString(record.get_iau_server_uid());
    const QString local = PictureCachePath::forServer(uid, url);
    if (local.isEmpty() || uid.isEmpty()) {
        fail();
        return;
    }
    AttrSearchBackend &backend = AttrSearchBackend::current();
    const long handle = backend.handleOfServer(uid);
    if (handle <= 0) {
        qDebug() << "PersonCarSearchWidget::downloadPic ConnectIAUFaile!" << uid;
        fail();
        return;
    }
    const int taskId = backend.downloadOne(handle, local, url, this, kind);
    if (taskId == -99999) {
        fail();
        return;
    }
    m_downloads.add(taskId, record, kind);
}

bool PersonCarSearchWidget::event(QEvent *event)
{
    if (const FileTransStateEvent *e = AttrSearchBackend::transferEvent(event)) {
        processTransEvent(e);
        return true;
    }
    return BaseWidget::event(event);
}

void PersonCarSearchWidget::processTransEvent(const FileTransStateEvent *e)
{
    if (!e->isEndedDownload())
        return;
    const bool failed = e->hasFailed();
    PersonCarDownloads::Download d;
    // Downloads of an earlier page or an earlier click are owed nothing.
    if (!m_downloads.take(e->m_nTaskId, d))
        return;
    const bool counted = d.kind == PersonCarDownloads::ResultPicture;
    if (failed) {
        qDebug() << "PersonCarSearchWidget::processTransEvent  download pic fail "
                 << QString::fromStdString(d.record.get_scene_picture_url());
        if (counted)
            m_downloads.countFailed();
    } else if (counted) {
        m_downloads.countSucceeded();
        slot_AddWidget(d.record);
    } else {
        slot_ShowRawPIC(d.record);
    }
    if (counted)
        checkDownloadFinished();
}

void PersonCarSearchWidget::checkDownloadFinished()
{
    if (!m_downloads.reachFinished())
        return;
    pushButtonsearch->setText(faceTr("TK_Search"));
    setTips(faceTr("TK_SearchFinished"), 1);
    endSearch();
}

void PersonCarSearchWidget::slot_AddWidget(const ParlexSnapRetrieval &snapInfo)
{
    const QString url = QString::fromStdString(snapInfo.get_picture_url());
    const QString file =
            PictureCachePath::forServer(QString::fromStdString(snapInfo.get_iau_server_uid()), url);
    QPixmap pixmap;
    if (file.isEmpty() || !BaseHelper::tryLoadPixmap(pixmap, file)) {
        qDebug() << "PersonCarSearchWidget::slotAddWidget pixmap is null url " << file;
        return;
    }
    // One card per record: two snapshots may share a picture and are still two results, as
    // the total and the pages count them; only the same record of the same server comes once.
    for (auto it = m_mapSnapInfo.constBegin(); it != m_mapSnapInfo.constEnd(); ++it) {
        if (it.value().get_id() == snapInfo.get_id() &&
            it.value().get_iau_server_uid() == snapInfo.get_iau_server_uid()) {
            qDebug() << "PersonCarSearchWidget::slotAddWidget record compare   "
                     << it.value().get_id() << "new" << url;
            return;
        }
    }
    auto *card = new Piclab(this);
    card->setObjectName(QStringLiteral("SamplePiclab"));
    card->setType(9);
    connect(card, &Piclab::singalClieck, this, &PersonCarSearchWidget::slot_showPicInfo);
    card->setPicScaledContents(false);
    card->setFixedSize(130, carRadio->isChecked() ? 160 : 170);
    card->setPicture(file);
    card->setSecondLabelText(QString::fromStdString(snapInfo.get_snapshot_time()));
    card->setThirdLabelText(ZrpClient::instance()->getChannelNameByUid(snapInfo.get_channel_uid()));
    marginWidget->addWidget(card);
    m_mapSnapInfo.insert(card, snapInfo);
}

void PersonCarSearchWidget::slot_showPicInfo()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card)
        return;
    m_pSelectedPiclab = card;
    card->setFocus();
    const auto it = m_mapSnapInfo.constFind(card);
    if (it == m_mapSnapInfo.constEnd())
        return;
    downloadPic(QString::fromStdString(it.value().get_scene_picture_url()), it.value(),
                PersonCarDownloads::ScenePicture);
}

void PersonCarSearchWidget::slot_ShowRawPIC(const ParlexSnapRetrieval &snapInfo)
{
    m_strRawPicUrl = QString::fromStdString(snapInfo.get_scene_picture_url());
    m_strRawPicPath = PictureCachePath::forServer(
            QString::fromStdString(snapInfo.get_iau_server_uid()), m_strRawPicUrl);
    m_strChannelUid = QString::fromStdString(snapInfo.get_channel_uid());
    QImage image;
    if (m_strRawPicPath.isEmpty() || !BaseHelper::tryLoadImage(image, m_strRawPicPath))
        return;
    const double ratio = double(image.width()) / image.height();
    QSize size;
    if (image.height() < image.width())
        size = QSize(BigPiclabel->width(), int(BigPiclabel->width() / ratio));
    else
        size = QSize(int(ratio * BigPiclabel->height()), BigPiclabel->height());
    BigPiclabel->setPixmap(
            QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    fillDetailLabels(snapInfo);
    if (!m_strChannelUid.isEmpty()) {
        m_pAlarmVideoWidget->resetPlayControls();
        m_pAlarmVideoWidget->openAlarmVideo(16, m_strChannelUid,
                                            QString::fromStdString(snapInfo.get_snapshot_time()),
                                            QString(), false);
    }
    m_nSelectedSnapId = snapInfo.get_id();
}

void PersonCarSearchWidget::fillDetailLabels(const ParlexSnapRetrieval &r)
{
    deviceinfoLabel->setText(ZrpClient::instance()->getChannelNameByUid(r.get_channel_uid()));
    pictimeinfoLabel->setText(QString::fromStdString(r.get_snapshot_time()));
    if (carRadio->isChecked()) {
        carTypeInfoLabel->setText(AppTranslationHelper::getCarTypeText(r.get_vehicle_type()));
        if (!r.get_colours().empty()) {
            const int colour = r.get_colours().front();
            const QString icon = PersonCarQuery::colorIconPath(colour);
            QPixmap swatch(16, 16);
            swatch.fill(personCarSwatch(colour));
            QPixmap image;
            carColorLogoLabel->setPixmap(BaseHelper::tryLoadPixmap(image, icon) ? image : swatch);
            carColorInfoLabel->setText(AppTranslationHelper::getCarColorText(colour));
        }
        carLincenseInfoLabel->setText(QString::fromStdString(r.get_plate()));
        moveDirectInfoLabel->setText(AppTranslationHelper::getDirectionText(r.get_direction()));
        orientationInfoLabel->setText(
                AppTranslationHelper::getOrientationText(r.get_orientation()));
        carBrandInfoLabel->setText(AppTranslationHelper::getCarBrandText(r.get_vehicle_brand()));
    } else {
        ageInfoLabel->setText(AppTranslationHelper::numberText(int(r.get_age())));
        sexInfoLabel->setText(AppTranslationHelper::getGenderText(r.get_gender_code()));
        if (!r.get_non_motor_vehicle_codes().empty())
            cyclingInfoLabel->setText(AppTranslationHelper::getNonMotorTypeText(
                    r.get_non_motor_vehicle_codes().front()));
        else
            cyclingInfoLabel->clear();
    }
}

void PersonCarSearchWidget::slot_showPicBrowser()
{
    if (!m_pPictureBrowser) {
        m_pPictureBrowser = new PictureBrowser(this);
        m_pPictureBrowser->fitScreenOf(this);
        connect(m_pPictureBrowser, &PictureBrowser::closeDialog, this,
                &PersonCarSearchWidget::slot_closePicBrowser);
    }
    QImage image;
    if (m_strRawPicPath.isEmpty() || !BaseHelper::tryLoadImage(image, m_strRawPicPath))
        return;
    long handle = 0;
    for (auto it = m_mapIAUChannels.constBegin(); it != m_mapIAUChannels.constEnd(); ++it)
        if (std::find(it.value().begin(), it.value().end(), m_strChannelUid.toStdString()) !=
            it.value().end())
            handle = it.key();
    m_pPictureBrowser->showPicture(m_strRawPicPath, m_strRawPicUrl, 1, int(handle));
}

void PersonCarSearchWidget::slot_closePicBrowser()
{
    if (m_pSelectedPiclab)
        m_pSelectedPiclab->setFocus(Qt::OtherFocusReason);
}
