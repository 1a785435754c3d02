/*
 * Builds a condition panel and a stack of result pages, then turns the panel into a search on
 * whichever page matches the chosen alarm category. The constructor creates and wires the widgets;
 * the lists are filled on first show, when the first search also runs. The category combo drives
 * the rest: changing it swaps the visible fields, reloads the sub-types and states, and searches
 * again. Combo signals are connected only after the first filling and are cut while a category
 * change refills the lists. Privileges and some result pages come from process-wide hooks, so page
 * creators must be registered before the widget is constructed.
 */
#include "pages/alarms/search/AllAlramWidget.h"

#include "pages/alarms/search/AlarmResultPage.h"
#include "pages/alarms/search/AlarmSearchWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/alarms/ZrpClientAlarmManager.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/users/CuZRPClientUserManager.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/combo/KtCheckboxComboBox.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QString allTr(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}

// One format both writes and parses the time field, so the two must stay in step. The text is
// begin, '~', end: 19 + 1 + 19 = 39 characters. initForm also relies on the clock part starting at
// character 11.
const QString kPanelTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Base width of the sub-type combo. loadSubTypes returns to it on each refill, because the
// over-temperature entries may have raised the minimum.
constexpr int kSubTypeMinWidth = 100;

// Width a combo needs to show its longest entry whole, with the arrow and the style's padding.
int widthOfLongestEntry(const QComboBox *combo)
{
    // An empty combo leaves this at 0, so the result is then just the fixed 48 pixels. A longest
    // entry of 120 pixels gives 168.
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = qMax(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    return widest + 48;
}

// The map is a function-local static, created on first use, so a registration made during static
// initialisation still finds it constructed. It is shared by all instances of the widget.
QMap<int, AllAlramWidget::ResultPageCreator> &resultPageCreators()
{
    static QMap<int, AllAlramWidget::ResultPageCreator> creators;
    return creators;
}

// Same first-use construction as the creator map. An empty function here means that no override is
// set.
AllAlramWidget::PrivilegeCheck &allPrivilegeCheck()
{
    static AllAlramWidget::PrivilegeCheck check;
    return check;
}

// The hook is read at each call, so a replaced check takes effect the next time the conditions or
// sub-types are loaded. Without a hook the user manager answers.
bool allHasMenuPrivilege(int menuId)
{
    if (allPrivilegeCheck())
        return allPrivilegeCheck()(menuId);
    return CuZRPClientUserManager::instance()->hasMenuPrivilege(menuId);
}

AlarmResultPage *makeResultPage(int category)
{
    // value() yields an empty function for an unregistered category. Calling an empty
    // std::function throws, hence the test before the call. A creator that returns null ends in
    // the same placeholder, so callers can use the result without a null check.
    const AllAlramWidget::ResultPageCreator creator = resultPageCreators().value(category);
    AlarmResultPage *page = creator ? creator() : nullptr;
    if (page)
        return page;
    // This client has no result page of the category: the page says so instead of staying
    // empty.
    page = new AlarmResultPage();
    page->setPlaceholderKey(QStringLiteral("TK_AlarmCategoryNotInstalled"));
    return page;
}
} // namespace

// Applies to every instance. Passing an empty function goes back to asking the user manager.
// Entries already in the combos stay until the conditions are loaded again.
void AllAlramWidget::setPrivilegeCheck(PrivilegeCheck check)
{
    allPrivilegeCheck() = std::move(check);
}

// A second registration for the same category replaces the first. buildForm reads the map during
// construction, so a creator registered later serves only widgets built after it.
void AllAlramWidget::setResultPageCreator(int category, ResultPageCreator creator)
{
    resultPageCreators().insert(category, std::move(creator));
}

AllAlramWidget::AllAlramWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setFunctionId(kFunctionId);
    m_nPresetAlarmType = kUnset;
    m_listPresetChannelIds.clear();
    m_bNotShown = true;
    // buildForm must come first, since initForm dereferences the widgets it creates. Although
    // initForm is virtual, a call from the constructor runs this class's version, not an override
    // in a derived class.
    buildForm();
    initForm();
}

// Defined here, where the rest of the class is implemented; the widgets have Qt parents, which
// delete them.
AllAlramWidget::~AllAlramWidget() = default;

void AllAlramWidget::buildForm()
{
    setObjectName(QStringLiteral("AllAlramWidget"));
    resize(2003, 534);
    auto *outer = new QVBoxLayout(this);
    auto *conditions = new QHBoxLayout();
    auto *groups = new QHBoxLayout();
    auto label = [this](const char *name, int maxWidth) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setMaximumWidth(maxWidth);
        return l;
    };
    // Puts a label and one or two fields into a box of their own; b may be null. The stretch
    // divides spare width between the groups, so the alarm type group (5) gets more of it than the
    // status group (2), while the channel group (0) claims none. groups is captured as a pointer
    // copy and must be set before the lambda is made.
    auto group = [groups](QWidget *l, QWidget *a, QWidget *b, int stretch) {
        auto *box = new QHBoxLayout();
        box->addWidget(l);
        box->addWidget(a);
        if (b)
            box->addWidget(b);
        groups->addLayout(box, stretch);
    };
    m_pLabelAlarmTyoe = label("labelAlarmTyoe", 70);
    m_pComboAlramType = new QComboBox(this);
    m_pComboAlramType->setObjectName(QStringLiteral("comboBoxAlramType"));
    m_pComboAlramType->setFixedWidth(140);
    m_pComboAlramType->setFocusPolicy(Qt::NoFocus);
    m_pComboAlramSubType = new KtCheckboxComboBox(this);
    m_pComboAlramSubType->setObjectName(QStringLiteral("comboBoxAlramSubType"));
    m_pComboAlramSubType->setMinimumWidth(kSubTypeMinWidth);
    m_pComboAlramSubType->setMaximumWidth(280);
    m_pComboAlramSubType->setFocusPolicy(Qt::NoFocus);
    group(m_pLabelAlarmTyoe, m_pComboAlramType, m_pComboAlramSubType, 5);

    m_pLabelProStatus = label("labelProStatus", 100);
    m_pComboProStatus = new QComboBox(this);
    m_pComboProStatus->setObjectName(QStringLiteral("comboBoxProStatus"));
    // As wide as its longest state in the current language ("Unprocessed" did not fit 110).
    m_pComboProStatus->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pComboProStatus->setFocusPolicy(Qt::NoFocus);
    group(m_pLabelProStatus, m_pComboProStatus, nullptr, 2);

    m_pLabelTime = label("labelTime", 80);
    m_pLineEditTime = new QLineEdit(this);
    m_pLineEditTime->setObjectName(QStringLiteral("lineEditTime"));
    m_pLineEditTime->setFixedWidth(290);
    m_pLineEditTime->setFocusPolicy(Qt::NoFocus);
    group(m_pLabelTime, m_pLineEditTime, nullptr, 4);

    m_pLabelPersonGroup = label("labelPersonGroup", 70);
    m_pComboPerson = new KtComboBoxWithTree(this);
    m_pComboPerson->setObjectName(QStringLiteral("comboBoxPerson"));
    m_pComboPerson->setMinimumWidth(200);
    m_pComboPerson->setMaximumWidth(250);
    group(m_pLabelPersonGroup, m_pComboPerson, nullptr, 3);

    m_pLabelLicensePlate = label("labelLicensePlate", 70);
    m_pComboPlate = new KtComboBoxWithTree(this);
    m_pComboPlate->setObjectName(QStringLiteral("comboBoxPlate"));
    m_pComboPlate->setMinimumWidth(200);
    m_pComboPlate->setMaximumWidth(250);
    group(m_pLabelLicensePlate, m_pComboPlate, nullptr, 2);

    m_pLabelDevName = label("labelDevName", 80);
    m_pLineEditDevName = new QLineEdit(this);
    m_pLineEditDevName->setObjectName(QStringLiteral("lineEditDevName"));
    m_pLineEditDevName->setMinimumWidth(60);
    m_pLineEditDevName->setMaximumWidth(180);
    m_pLineEditDevName->setFocusPolicy(Qt::StrongFocus);
    group(m_pLabelDevName, m_pLineEditDevName, nullptr, 3);

    m_pLabelChannel = label("labelChannel", 50);
    m_pComboChannelList = new KtCheckboxComboBox(this);
    m_pComboChannelList->setObjectName(QStringLiteral("comboBoxChannelList"));
    m_pComboChannelList->setMinimumWidth(200);
    m_pComboChannelList->setMaximumWidth(250);
    group(m_pLabelChannel, m_pComboChannelList, nullptr, 0);

    conditions->addLayout(groups);
    conditions->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    m_pButtonSearch = new QPushButton(this);
    m_pButtonSearch->setObjectName(QStringLiteral("pushButtonSearch"));
    m_pButtonSearch->setMinimumWidth(80);
    m_pButtonSearch->setMaximumWidth(120);
    m_pButtonProcess = new QPushButton(this);
    m_pButtonProcess->setObjectName(QStringLiteral("pushButtonProcess"));
    m_pButtonProcess->setMinimumWidth(80);
    buttons->addWidget(m_pButtonSearch);
    buttons->addWidget(m_pButtonProcess);
    conditions->addLayout(buttons);
    outer->addLayout(conditions);

    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The result pages are created without a parent; addWidget below hands them to the stacked
    // widget, which then owns them. All six exist from construction on, so the other methods use
    // these pointers without null checks.
    m_pPageDeviceAlram = new AlarmSearchWidget();
    m_pPageDeviceAlram->setObjectName(QStringLiteral("pageDeviceAlram"));
    m_pPageAlarmOverTemp = makeResultPage(OverTemperatureCategory);
    m_pPageAlarmOverTemp->setObjectName(QStringLiteral("pageAlarmOverTemp"));
    m_pPageCompareAlarm = makeResultPage(CompareAlarmCategory);
    m_pPageCompareAlarm->setObjectName(QStringLiteral("pageCompareAlarm"));
    m_pPageServerAlarm = new AlarmSearchWidget();
    m_pPageServerAlarm->setObjectName(QStringLiteral("pageServerAlarm"));
    m_pPageChannelAlarm = new AlarmSearchWidget();
    m_pPageChannelAlarm->setObjectName(QStringLiteral("pageChannelAlarm"));
    m_pPageLicensePlateAlarm = makeResultPage(LicensePlateCategory);
    m_pPageLicensePlateAlarm->setObjectName(QStringLiteral("pageLicensePlateAlarm"));
    for (QWidget *page :
         {static_cast<QWidget *>(m_pPageDeviceAlram), static_cast<QWidget *>(m_pPageAlarmOverTemp),
          static_cast<QWidget *>(m_pPageCompareAlarm), static_cast<QWidget *>(m_pPageServerAlarm),
          static_cast<QWidget *>(m_pPageChannelAlarm),
          static_cast<QWidget *>(m_pPageLicensePlateAlarm)})
        m_pStackedWidget->addWidget(page);
    // Index 0 is the device page, matching the category that loadConditions falls back to when no
    // preset was given.
    m_pStackedWidget->setCurrentIndex(0);
    outer->addWidget(m_pStackedWidget, 1);
    // Connects on_pushButtonSearch_clicked and on_pushButtonProcess_clicked to the children named
    // pushButtonSearch and pushButtonProcess. It has to run after the names are set, and renaming
    // a button or a slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void AllAlramWidget::initForm()
{
    setTitle(allTr("TK_AlarmSearch"));
    // Null marks that no tree has been loaded yet; loadGroupCombo and the search both test for it.
    m_pPersonGroupView = nullptr;
    m_pPlateLibView = nullptr;
    m_pLineEditDevName->clear();
    m_pButtonSearch->setIcon(QIcon(QStringLiteral(":images/default/alarm/label_alarmSeach.png")));
    m_pButtonProcess->setIcon(
            QIcon(QStringLiteral(":images/default/alarm/alarmProcessing_16.png")));

    // The range can be changed only through the calendar, which keeps the text in the form that
    // showKtCalendarWidget and followClock can split and parse.
    m_pLineEditTime->setReadOnly(true);
    m_pLineEditTime->installEventFilter(this);
    QAction *calendar = m_pLineEditTime->addAction(
            QIcon(QStringLiteral(":/images/default/charts/calendar.svg")),
            QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &AllAlramWidget::showKtCalendarWidget);
    m_pCalendarWidget = new CalendarWidget(this);
    m_pCalendarWidget->hide();
    connect(m_pCalendarWidget, &CalendarWidget::signalDataTimeChanged, this,
            &AllAlramWidget::slotCalendarChanged);

    // The default range runs from midnight one month back until now. Replacing 8 characters from
    // position 11 swaps the clock part, so 14:05:09 becomes 00:00:00. addMonths then clamps to the
    // last day of a shorter month: from the 31st it lands on the 30th if the previous month has 30
    // days.
    const QDateTime now = QDateTime::currentDateTime();
    QString dayStart = now.toString(kPanelTimeFormat);
    dayStart.replace(11, 8, QStringLiteral("00:00:00"));
    const QDateTime begin = QDateTime::fromString(dayStart, kPanelTimeFormat).addMonths(-1);
    showTimeRange(begin, now);

    connect(m_pPageAlarmOverTemp, &AlarmResultPage::enableSearchBtn, this,
            &AllAlramWidget::slotEnableSearchBtn);
    connect(m_pPageCompareAlarm, &AlarmResultPage::enableSearchBtn, this,
            &AllAlramWidget::slotEnableSearchBtn);
    // Signal-to-signal connections: the pages' requests leave through this widget's own signals,
    // so a listener needs to connect only here and not to each page.
    connect(m_pPageChannelAlarm, &AlarmSearchWidget::download, this, &AllAlramWidget::download);
    connect(m_pPageChannelAlarm, &AlarmSearchWidget::lockscreen, this, &AllAlramWidget::lockscreen);
    for (AlarmResultPage *page :
         {m_pPageAlarmOverTemp, m_pPageCompareAlarm, m_pPageLicensePlateAlarm})
        connect(page, &AlarmResultPage::download, this, &AllAlramWidget::download);

    // Three pages share one class and differ by this category, so it has to be set before the
    // first search reaches them.
    m_pPageServerAlarm->setAlarmCategory(ServerAlarm);
    m_pPageChannelAlarm->setAlarmCategory(ChannelAlarm);
    m_pPageDeviceAlram->setAlarmCategory(DeviceAlarm);

    // The person and plate groups start hidden because the default category uses neither;
    // slotAlramTypeChanged shows them when needed.
    m_pLabelPersonGroup->hide();
    m_pComboPerson->hide();
    m_pComboPlate->hide();
    m_pLabelLicensePlate->hide();
    translateLabels();
}

void AllAlramWidget::translateLabels()
{
    m_pLabelTime->setText(allTr("TK_Time"));
    m_pLabelPersonGroup->setText(allTr("TK_FaceLib"));
    m_pLabelDevName->setText(allTr("TK_DevName"));
    m_pLabelAlarmTyoe->setText(allTr("TK_AlarmType"));
    m_pLabelProStatus->setText(allTr("TK_ProgressStatus"));
    m_pButtonProcess->setText(allTr("TK_AlarmProcess"));
    m_pButtonSearch->setText(allTr("TK_Search"));
    m_pLabelLicensePlate->setText(allTr("TK_LicensePlateLib"));
    m_pLabelChannel->setText(allTr("TK_Channel"));
}

void AllAlramWidget::setTips(const QString &str, int type)
{
    BaseWidget::setTips(str, type);
}

void AllAlramWidget::doAfterWidgetShow()
{
    // Cleared before loading, so that from here on processSpecialParam acts on the combos directly
    // instead of storing a preset, and retranslateTexts reloads them.
    m_bNotShown = false;
    loadConditions();
    // Connected only after loadConditions: otherwise each combo filled there would fire
    // currentIndexChanged and start searches on half-loaded conditions. UniqueConnection keeps a
    // repeated call from making the slots run twice per change.
    connect(m_pComboAlramType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AllAlramWidget::slotAlramTypeChanged, Qt::UniqueConnection);
    connect(m_pComboProStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AllAlramWidget::slotProStatusChanged, Qt::UniqueConnection);
    // One explicit search replaces those the unconnected signals did not start, so the page opens
    // with results for the default or preset conditions.
    on_pushButtonSearch_clicked();
}

// Labels can be rewritten in place, but combo entries hold their translated text as item data, so
// the lists are loaded again.
void AllAlramWidget::retranslateTexts()
{
    translateLabels();
    // Before the first show the panel is built by the first show itself.
    if (!m_bNotShown)
        loadConditions();
}

// An empty combo has no current data, which converts to 0. No category has the value 0, so callers
// that switch on the result fall through to their default branch.
int AllAlramWidget::currentCategory() const
{
    return m_pComboAlramType->currentData(Qt::UserRole).toInt();
}

QWidget *AllAlramWidget::currentResultPage() const
{
    return m_pStackedWidget->currentWidget();
}

// Refills a tree combo. view is a reference to the caller's member, so the member follows the new
// tree and the search can read the selection from it. With no nodes the method returns early and
// view keeps its previous value.
void AllAlramWidget::loadGroupCombo(KtComboBoxWithTree *combo, KtTreeView *&view,
                                    const QVector<Node> &nodes)
{
    combo->clear();
    if (nodes.isEmpty())
        return;
    if (view)
        view->deleteLater();
    // A new view is made for each load. setView gives it to the combo, which takes ownership; the
    // model is set first because the view shows the combo's model.
    view = new KtTreeView();
    combo->setModel(view->model());
    combo->setView(view);
    combo->setMaxVisibleItems(25);
    view->clear();
    view->appendItemData(nodes, true);
    view->expandFirstLevel();
}

void AllAlramWidget::loadConditions()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    loadGroupCombo(m_pComboPerson, m_pPersonGroupView, ai->getPersonGroupTreeNodes());
    loadGroupCombo(m_pComboPlate, m_pPlateLibView, ai->getLicensePlateGroupTreeNodes());
    loadChannelList();

    // Kept in variables because each answer is needed for the entries below. Device, channel and
    // server alarms are offered to everyone; the other three depend on menu privileges. A user
    // holding only 14 gets five entries: those three, over-temperature and comparison, but not
    // licence plate.
    const bool privilege14 = allHasMenuPrivilege(14);
    const bool privilege30 = allHasMenuPrivilege(30);
    m_pComboAlramType->clear();
    m_pComboAlramType->addItem(QIcon(), allTr("TK_DeviceAlarm"), int(DeviceAlarm));
    m_pComboAlramType->addItem(QIcon(), allTr("TK_ChannelAlarm"), int(ChannelAlarm));
    m_pComboAlramType->addItem(QIcon(), allTr("TK_ServerAlarm"), int(ServerAlarm));
    if (privilege14 || allHasMenuPrivilege(46))
        m_pComboAlramType->addItem(QIcon(), allTr("TK_OverTemperatureAlarm"),
                                   int(OverTemperatureCategory));
    if (privilege30 || privilege14 || allHasMenuPrivilege(32))
        m_pComboAlramType->addItem(QIcon(), allTr("TK_ComparisonAlarm"), int(CompareAlarmCategory));
    if (allHasMenuPrivilege(31) || allHasMenuPrivilege(33))
        m_pComboAlramType->addItem(QIcon(), allTr("TK_LicensePlateAlarm"),
                                   int(LicensePlateCategory));
    // Each category's name whole ("Face comparison alarm" did not fit 140).
    m_pComboAlramType->setFixedWidth(qMax(140, widthOfLongestEntry(m_pComboAlramType)));

    int category = DeviceAlarm;
    // A preset stored before the first show selects its entry here by matching the item data, not
    // the position, because the privileges decide which entries exist. The preset channel ids then
    // replace the full channel list loaded above.
    if (m_nPresetAlarmType != kUnset) {
        for (int i = 0; i < m_pComboAlramType->count(); ++i)
            if (m_pComboAlramType->itemData(i, Qt::UserRole).toInt() == m_nPresetAlarmType)
                m_pComboAlramType->setCurrentIndex(i);
        category = m_nPresetAlarmType;
        loadChannelList(m_listPresetChannelIds);
    }
    m_pComboAlramSubType->clear();

    // Sorts the platform's types by flag. The flag is used with the same values 1 to 6 as
    // Category, which is why the map can later be read by category; a type with a flag outside
    // that range is dropped.
    std::vector<ParlexAlarmType> types;
    ZrpClientAlarmManager::instance()->getParlexTypes(types);
    QMap<int, std::vector<ParlexAlarmType>> byFlag;
    for (const ParlexAlarmType &t : types)
        if (t.get_type_flag() >= 1 && t.get_type_flag() <= 6)
            byFlag[t.get_type_flag()].push_back(t);
    m_mapAlarmTypeNodes.clear();
    // Inserts an entry for each of the six categories, even one without types: value() then gives
    // an empty vector and the category gets an empty node list.
    for (int flag : {2, 1, 3, 5, 4, 6})
        m_mapAlarmTypeNodes.insert(flag, alarmTypesToNodes(byFlag.value(flag)));
    // On the first load the type combo's signal is not connected yet, so the work that
    // slotAlramTypeChanged does after a change is called directly here.
    loadSubTypes(m_mapAlarmTypeNodes.value(category), category);
    loadProcessStates(category);
    showPageOf(category);
}

// Brings the category's result page to the front and settles which of the device name and channel
// fields is visible. It does not touch the person and plate groups; slotAlramTypeChanged handles
// those, and also hides the device name for categories 4 to 6.
void AllAlramWidget::showPageOf(int category)
{
    switch (category) {
    case DeviceAlarm:
    case ServerAlarm:
    case ChannelAlarm:
        m_pStackedWidget->setCurrentWidget(category == DeviceAlarm           ? m_pPageDeviceAlram
                                                   : category == ServerAlarm ? m_pPageServerAlarm
                                                                             : m_pPageChannelAlarm);
        // Channel alarms are narrowed by channel, server and device alarms by device name, so
        // exactly one of the two groups is visible here.
        m_pLabelChannel->setVisible(category == ChannelAlarm);
        m_pComboChannelList->setVisible(category == ChannelAlarm);
        m_pLabelDevName->setVisible(category != ChannelAlarm);
        m_pLineEditDevName->setVisible(category != ChannelAlarm);
        break;
    case OverTemperatureCategory:
    case CompareAlarmCategory:
    case LicensePlateCategory:
        m_pStackedWidget->setCurrentWidget(
                category == OverTemperatureCategory        ? m_pPageAlarmOverTemp
                        : category == CompareAlarmCategory ? m_pPageCompareAlarm
                                                           : m_pPageLicensePlateAlarm);
        m_pLabelChannel->hide();
        m_pComboChannelList->hide();
        break;
    default:
        m_pLabelChannel->hide();
        m_pComboChannelList->hide();
        break;
    }
}

// Reduces the device tree to the entries the channel combo lists, replacing the caller's vector in
// place and keeping the order.
void AllAlramWidget::keepChannelNodes(QVector<Node> &nodes) const
{
    ZrpClient *client = ZrpClient::instance();
    QVector<Node> kept;
    // Copied by value on purpose: the name may be changed below, and the changed copy is what goes
    // into kept.
    for (Node node : nodes) {
        // A uid with exactly two '#' passes untouched: "a#b#c" splits into three parts and is
        // kept, while "a#b" gives two and must pass the device type test below.
        if (node.uid.split(QLatin1Char('#')).size() == 3) {
            kept << node;
            continue;
        }
        if (!ZrpClient::isIPCDeviceType(node.type))
            continue;
        // A node of an IPC device is listed under its channel's name. If the client knows no
        // channel with that id, the node is left out.
        if (const ParlexChannel *channel = client->getChannelById(node.id)) {
            node.name = QString::fromStdString(channel->get_channel_name());
            kept << node;
        }
    }
    nodes = kept;
}

// Fills the combo for a search without chosen channels, asking for every box to be ticked so that
// the default covers the whole list. If no node is left, the combo stays empty and a channel
// search ends with the TK_NoDevice warning.
void AllAlramWidget::loadChannelList()
{
    m_pComboChannelList->clear();
    ZrpClient *client = ZrpClient::instance();
    std::vector<ParlexDevice> devices = client->getDevices();
    const std::map<int, std::vector<ParlexChannel>> channels = client->getChannelList();
    client->filterDevices(devices, 13);
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, 1, nodes);
    keepChannelNodes(nodes);
    if (nodes.isEmpty())
        return;
    m_pComboChannelList->setItems(nodes);
    m_pComboChannelList->AllCheckBoxState(true);
    m_pComboChannelList->setCurrentIndex(0);
    BaseHelper::setWidgetStyle(m_pComboChannelList, 21);
}

// Variant for channels chosen by the caller: only nodes whose id is in channelIds are marked as
// checked. The marks are set before setItems, because the combo is filled from these nodes.
void AllAlramWidget::loadChannelList(const QList<int> &channelIds)
{
    m_pComboChannelList->clear();
    ZrpClient *client = ZrpClient::instance();
    const std::vector<ParlexDevice> devices = client->getDevices();
    const std::map<int, std::vector<ParlexChannel>> channels = client->getChannelList();
    QVector<Node> nodes;
    client->initDeviceTree(devices, channels, 1, nodes);
    keepChannelNodes(nodes);
    for (Node &node : nodes)
        node.checked = channelIds.contains(node.id);
    m_pComboChannelList->setItems(nodes);
    m_pComboChannelList->setCurrentIndex(0);
    BaseHelper::setWidgetStyle(m_pComboChannelList, 21);
}

// Turns platform alarm types into entries for the sub-type combo. The type code becomes the node
// id, which the search later collects from the ticked nodes as its list of codes. It uses no
// widget state, hence static.
std::vector<Node> AllAlramWidget::alarmTypesToNodes(const std::vector<ParlexAlarmType> &types)
{
    std::vector<Node> nodes;
    nodes.reserve(types.size());
    for (const ParlexAlarmType &t : types) {
        Node node;
        node.id = t.get_alarm_type_code();
        node.name = AppTranslationHelper::recordText(t.get_alarm_type_name());
        node.type = 0;
        node.checked = false;
        node.count = 1;
        nodes.push_back(node);
    }
    return nodes;
}

void AllAlramWidget::loadSubTypes(std::vector<Node> nodes, int category)
{
    m_pComboAlramSubType->clear();
    m_pComboAlramSubType->setMinimumWidth(kSubTypeMinWidth);
    // Over-temperature alarms use plain selectable entries instead of check boxes: the search asks
    // only whether the person belongs to a group. The in-group entry carries the type code and
    // needs privilege 30; the stranger entry carries kUnset, which the search turns into 0.
    if (category == OverTemperatureCategory) {
        // Connected before the entries are added, so that the selection made while filling already
        // reaches slotDevTypeChanged and the person group field fits the first entry.
        connect(m_pComboAlramSubType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AllAlramWidget::slotDevTypeChanged, Qt::UniqueConnection);
        const bool inGroup = allHasMenuPrivilege(30);
        for (const Node &node : nodes) {
            if (inGroup)
                m_pComboAlramSubType->addItem(allTr("TK_PersonInGroup"), node.id);
            m_pComboAlramSubType->addItem(allTr("TK_Stranger"), kUnset);
        }
        // Its plain entries read whole.
        m_pComboAlramSubType->setMinimumWidth(qBound(kSubTypeMinWidth,
                                                     widthOfLongestEntry(m_pComboAlramSubType),
                                                     m_pComboAlramSubType->maximumWidth()));
        return;
    }
    m_pComboAlramSubType->setItems(QVector<Node>(nodes.begin(), nodes.end()));
    m_pComboAlramSubType->AllCheckBoxState(true);
    m_pComboAlramSubType->setCurrentIndex(0);
}

void AllAlramWidget::loadProcessStates(int category)
{
    m_pComboProStatus->clear();
    // The category values are compared as a range, so this relies on ServerAlarm being the lowest
    // and LicensePlateCategory the highest. Anything outside leaves the combo empty.
    if (category < ServerAlarm || category > LicensePlateCategory)
        return;
    // Categories 4 to 6 get the "all" entry first, so it is the one selected after a refill;
    // categories 1 to 3 have no such entry and start on state 0. The item data, not the position,
    // is what the search passes on.
    if (category >= CompareAlarmCategory)
        m_pComboProStatus->addItem(allTr("TK_ALL"), kUnset);
    m_pComboProStatus->addItem(AppTranslationHelper::getAlarmStateText(0), 0);
    m_pComboProStatus->addItem(AppTranslationHelper::getAlarmStateText(2), 2);
    // Never narrower than its longest entry.
    m_pComboProStatus->setMinimumWidth(widthOfLongestEntry(m_pComboProStatus));
}

void AllAlramWidget::slotAlramTypeChanged(int)
{
    // Cut while the lists are rebuilt: clearing and refilling the status combo changes its index,
    // and slotProStatusChanged would start a search for each step with a mix of old and new
    // conditions. The sub-type link goes too and is made again only by loadSubTypes for
    // over-temperature.
    disconnect(m_pComboAlramType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AllAlramWidget::slotAlramTypeChanged);
    disconnect(m_pComboProStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AllAlramWidget::slotProStatusChanged);
    disconnect(m_pComboAlramSubType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AllAlramWidget::slotDevTypeChanged);
    const int category = currentCategory();
    m_pLabelChannel->setVisible(category == ChannelAlarm);
    m_pComboChannelList->setVisible(category == ChannelAlarm);
    switch (category) {
    case ServerAlarm:
    case DeviceAlarm:
    case ChannelAlarm:
        m_pLabelPersonGroup->hide();
        m_pComboPerson->hide();
        m_pLabelLicensePlate->hide();
        m_pComboPlate->hide();
        showPageOf(category);
        break;
    case CompareAlarmCategory:
    case OverTemperatureCategory:
        m_pLabelPersonGroup->show();
        m_pComboPerson->show();
        m_pLabelDevName->hide();
        m_pLineEditDevName->hide();
        m_pLabelLicensePlate->hide();
        m_pComboPlate->hide();
        showPageOf(category);
        break;
    case LicensePlateCategory:
        m_pLabelDevName->hide();
        m_pLineEditDevName->hide();
        m_pLabelPersonGroup->hide();
        m_pComboPerson->hide();
        m_pLabelLicensePlate->show();
        m_pComboPlate->show();
        showPageOf(category);
        break;
    default:
        break;
    }
    // Runs after the fields have been switched and before the search below, which reads the codes
    // and the state from these two combos.
    loadSubTypes(m_mapAlarmTypeNodes[category], category);
    loadProcessStates(category);
    on_pushButtonSearch_clicked();
    m_pButtonSearch->setEnabled(true);
    // Restores the links cut at the top, now that the combos are stable. UniqueConnection makes
    // this harmless if a link already exists.
    connect(m_pComboAlramType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AllAlramWidget::slotAlramTypeChanged, Qt::UniqueConnection);
    connect(m_pComboProStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AllAlramWidget::slotProStatusChanged, Qt::UniqueConnection);
}

// Collects the conditions and passes them to the current category's page. A condition that fails a
// check shows its message and returns before any page is called, so the previous results stay as
// they are.
void AllAlramWidget::on_pushButtonSearch_clicked()
{
    // Must come before the time text is read, so that a range the operator has not chosen ends at
    // the moment of the search.
    followClock();
    const QString devName = m_pLineEditDevName->text();
    if (!devName.isEmpty()) {
        QString error;
        // An empty name skips both checks. The character check runs first and, because of the
        // short circuit, error holds the message of the first check that failed.
        if (!checkDeviceName(devName, error) ||
            !checkStringLength(devName, error, 0, kMaxDevNameLength)) {
            refuseInput(m_pLineEditDevName, error);
            return;
        }
    }
    const QString time = m_pLineEditTime->text();
    const int category = currentCategory();
    std::vector<int> codes;
    // Over-temperature has no check boxes to read, so it is exempt from the rule that at least one
    // sub-type must be ticked.
    if (category != OverTemperatureCategory) {
        QVector<Node> checked;
        m_pComboAlramSubType->getCheckedNodes(checked);
        for (const Node &node : checked)
            codes.push_back(node.id);
        if (codes.empty()) {
            setTips(allTr("TK_SubtypeEmpty"), 2);
            return;
        }
    }
    const int state = m_pComboProStatus->currentData(Qt::UserRole).toInt();
    switch (category) {
    case DeviceAlarm:
    case ServerAlarm: {
        AlarmSearchCondition condition {time, state, devName, codes, {}, DeviceAlarm};
        (category == DeviceAlarm ? m_pPageDeviceAlram : m_pPageServerAlarm)->search(condition);
        break;
    }
    case ChannelAlarm: {
        QVector<Node> checked;
        m_pComboChannelList->getCheckedNodes(checked);
        if (checked.isEmpty()) {
            KtMessageBoxFlowDownWidget::showMessage(allTr("TK_NoDevice"), this,
                                                    KtMessageBoxFlowDownWidget::MessageWarning);
            return;
        }
        std::vector<std::string> uids;
        // One entry of the combo is not counted as a channel. With 101 entries and 100 ticked,
        // everything counts as chosen: uids stays empty and the limit of 64 does not apply. With
        // 70 ticked the search is refused; with 10 ticked the uids of those ten are collected.
        if (checked.size() != m_pComboChannelList->count() - 1) {
            if (checked.size() > kMaxChannels) {
                KtMessageBoxFlowDownWidget::showMessage(allTr("TK_SelectTooMore"), this,
                                                        KtMessageBoxFlowDownWidget::MessageWarning);
                return;
            }
            // The list may be older than the client's data, so a channel that can no longer be
            // found is skipped instead of dereferenced.
            for (const Node &node : checked)
                if (const ParlexChannel *channel = ZrpClient::instance()->getChannelById(node.id))
                    uids.push_back(channel->get_channel_uid());
        }
        m_pPageChannelAlarm->search({time, state, devName, codes, uids, DeviceAlarm});
        break;
    }
    case OverTemperatureCategory:
    case CompareAlarmCategory: {
        Node current;
        // The view is null until a tree has been loaded, and the short circuit keeps it from being
        // used then. With no view or no current item the group id falls back to 1.
        const int groupId = m_pPersonGroupView && m_pPersonGroupView->getCurrentItemData(current)
                ? current.id
                : 1;
        const QString groupName = m_pComboPerson->currentText();
        if (category == OverTemperatureCategory) {
            const int inGroup =
                    m_pComboAlramSubType->currentData(Qt::UserRole).toInt() != kUnset ? 1 : 0;
            m_pPageAlarmOverTemp->search(
                    OverTemperatureSearchCondition {time, state, groupId, groupName, inGroup});
        } else {
            m_pPageCompareAlarm->search(
                    GroupAlarmSearchCondition {time, state, groupId, groupName, codes});
        }
        break;
    }
    case LicensePlateCategory: {
        Node current;
        // Same pattern as the person group, with library id 2 as the fallback.
        const int libraryId =
                m_pPlateLibView && m_pPlateLibView->getCurrentItemData(current) ? current.id : 2;
        m_pPageLicensePlateAlarm->search(GroupAlarmSearchCondition {
                time, state, libraryId, m_pComboPlate->currentText(), codes});
        break;
    }
    default:
        break;
    }
}

// Forwards to the page that holds the selection. Each page works on its own selected rows, so only
// the visible category is processed.
void AllAlramWidget::on_pushButtonProcess_clicked()
{
    switch (currentCategory()) {
    case ServerAlarm:
        m_pPageServerAlarm->processSelectedAlarms();
        break;
    case DeviceAlarm:
        m_pPageDeviceAlram->processSelectedAlarms();
        break;
    case ChannelAlarm:
        m_pPageChannelAlarm->processSelectedAlarms();
        break;
    case CompareAlarmCategory:
        m_pPageCompareAlarm->processSelectedAlarms();
        break;
    case OverTemperatureCategory:
        m_pPageAlarmOverTemp->processSelectedAlarms();
        break;
    case LicensePlateCategory:
        m_pPageLicensePlateAlarm->processSelectedAlarms();
        break;
    default:
        break;
    }
}

void AllAlramWidget::processSpecialParam(const ParamMap &params)
{
    const QString category = params.value(QStringLiteral("type"));
    QList<int> ids;
    // Each parameter other than "type" is taken as a channel id, whatever its key. Text that is
    // not a decimal number becomes 0.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        if (it.key() != QLatin1String("type"))
            ids << it.value().toInt(nullptr, 10);
    // Before the first show the combos are still empty, so the request is stored and
    // loadConditions applies it later. A second call before the show replaces the first.
    if (m_bNotShown) {
        m_nPresetAlarmType = category.toInt();
        m_listPresetChannelIds = ids;
        return;
    }
    const int value = category.toInt();
    for (int i = 0; i < m_pComboAlramType->count(); ++i)
        if (m_pComboAlramType->itemData(i, Qt::UserRole).toInt() == value)
            m_pComboAlramType->setCurrentIndex(i);
    // Comes after the category switch, so the search below uses both the new category and the
    // given channels. If the switch changed the index, slotAlramTypeChanged has already searched
    // once with the old channel list; this search supersedes it.
    loadChannelList(ids);
    on_pushButtonSearch_clicked();
}

void AllAlramWidget::showKtCalendarWidget(bool)
{
    const QStringList parts = m_pLineEditTime->text().split(QLatin1Char('~'));
    if (parts.size() != 2)
        return;
    // pos() is relative to this page, the field's parent, so mapToGlobal on the page converts it
    // to screen coordinates. The point lies 15 pixels below the field's lower edge.
    QPoint at = m_pLineEditTime->pos();
    at.setY(at.y() + m_pLineEditTime->height() + 15);
    m_pCalendarWidget->move(mapToGlobal(at));
    m_pCalendarWidget->setDateTime(QDateTime::fromString(parts.at(0), kPanelTimeFormat),
                                   QDateTime::fromString(parts.at(1), kPanelTimeFormat));
}

void AllAlramWidget::slotCalendarChanged(QDateTime begin, QDateTime end)
{
    // Set before the text is written and not reset afterwards: from now on followClock leaves the
    // operator's range alone.
    m_bTimeChosen = true;
    showTimeRange(begin, end);
}

// Sole writer of the time field; the readers split at '~' and expect exactly two parts in the
// panel's format.
void AllAlramWidget::showTimeRange(const QDateTime &begin, const QDateTime &end)
{
    m_pLineEditTime->setText(begin.toString(kPanelTimeFormat) + QLatin1Char('~') +
                             end.toString(kPanelTimeFormat));
}

void AllAlramWidget::followClock()
{
    if (m_bTimeChosen)
        return;
    const QStringList parts = m_pLineEditTime->text().split(QLatin1Char('~'));
    const QDateTime begin = QDateTime::fromString(parts.value(0), kPanelTimeFormat);
    // Only the end moves; the begin is parsed and written back unchanged. Text that does not split
    // into two parts, or whose begin does not parse, is left as it is.
    if (parts.size() == 2 && begin.isValid())
        showTimeRange(begin, QDateTime::currentDateTime());
}

// Refreshes the end of the range on each show, so a page that was hidden for an hour does not come
// back with an end an hour old.
void AllAlramWidget::showEvent(QShowEvent *event)
{
    followClock();
    BaseWidget::showEvent(event);
}

// The person group field is visible only while the selected entry's data is 2029. The stranger
// entry carries kUnset and therefore hides it.
void AllAlramWidget::slotDevTypeChanged(int)
{
    const bool inGroup = m_pComboAlramSubType->currentData(Qt::UserRole).toInt() == 2029;
    m_pComboPerson->setVisible(inGroup);
    m_pLabelPersonGroup->setVisible(inGroup);
}

// Lets the over-temperature and comparison pages, which are connected to it in initForm, switch
// the search button off and on.
void AllAlramWidget::slotEnableSearchBtn(bool enable)
{
    m_pButtonSearch->setEnabled(enable);
}

// A new state takes effect at once, without a press of the search button.
void AllAlramWidget::slotProStatusChanged(int)
{
    on_pushButtonSearch_clicked();
}

#include "moc_AllAlramWidget.cpp"
