#include "pages/attendance/AttendanceManage.h"

#include "app/core/PageCreators.h"
#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendancePlaceholder.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/groups/AttendanceGroupManage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QMap<int, AttendanceManage::Creator> &tabCreators()
{
    static QMap<int, AttendanceManage::Creator> creators;
    return creators;
}

QMap<int, AttendanceManage::Creator> &settingsCreators()
{
    static QMap<int, AttendanceManage::Creator> creators;
    return creators;
}

const char *const kTabKeys[] = {"TK_AttendanceVideo", "TK_AttendanceData",
                                "TK_AttendanceGroupManage", "TK_AttendanceScheduleManage",
                                "TK_AttendanceSetting"};
const char *const kSettingKeys[] = {"TK_AttendancePoint", "TK_HolidayMaintenance",
                                    "TK_AppTimedPush"};

BaseWidget *made(const QMap<int, AttendanceManage::Creator> &table, int key, const char *title)
{
    const AttendanceManage::Creator creator = table.value(key);
    BaseWidget *page = creator ? creator() : nullptr;
    return page ? page : new AttendancePlaceholder(title);
}

} // namespace

void AttendanceManage::setTabCreator(int tab, Creator creator)
{
    tabCreators().insert(tab, std::move(creator));
}

void AttendanceManage::setSettingsCreator(int row, Creator creator)
{
    settingsCreators().insert(row, std::move(creator));
}

bool AttendanceManage::hasTabCreator(int tab)
{
    return bool(tabCreators().value(tab));
}

bool AttendanceManage::hasSettingsCreator(int row)
{
    return bool(settingsCreators().value(row));
}

void AttendanceManage::install()
{
    for (int id : {kRecordsFunctionId, kConfigFunctionId})
        PageCreators::registerCreator(
                id, [](int functionId, int, const LastSaveInfo &, const ParamMap &) {
                    auto *page = new AttendanceManage();
                    page->setTabMode(functionId == kRecordsFunctionId ? 1 : 2);
                    return page;
                });
}

AttendanceManage::AttendanceManage(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceManage"));
    resize(671, 438);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setTabPosition(QTabWidget::North);
    tabWidget->setLayoutDirection(Qt::LeftToRight);
    static const char *const names[] = {"AttendanceVideotab", "AttendanceDataTab",
                                        "AttendanceGroupManageTab", "AttendanceScheduleManageTab"};
    for (int tab = LiveTab; tab <= ScheduleTab; ++tab) {
        BaseWidget *page = tab == GroupsTab ? new AttendanceGroupManage()
                                            : made(tabCreators(), tab, kTabKeys[tab]);
        page->setObjectName(QLatin1String(names[tab]));
        m_tabPages.append(page);
        tabWidget->addTab(page, QString());
    }
    auto *settings = new BaseWidget();
    settings->setObjectName(QStringLiteral("AttendanceManageTab"));
    auto *settingsLayout = new QHBoxLayout(settings);
    settingsLayout->setObjectName(QStringLiteral("horizontalLayout"));
    settingsLayout->setSpacing(0);
    settingsLayout->setContentsMargins(0, 9, 0, 9);
    listWidget = new QListWidget(settings);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setAutoScrollMargin(16);
    listWidget->setSpacing(0);
    for (int row = 0; row < 3; ++row)
        listWidget->addItem(QString());
    widget_Content = new QWidget(settings);
    widget_Content->setObjectName(QStringLiteral("widget_Content"));
    settingsLayout->addWidget(listWidget, 1);
    settingsLayout->addWidget(widget_Content, 6);
    m_tabPages.append(settings);
    tabWidget->addTab(settings, QString());
    tabWidget->setCurrentIndex(0);
    layout->addWidget(tabWidget);
    initForm();
}

AttendanceManage::~AttendanceManage() = default;

void AttendanceManage::initForm()
{
    BaseHelper::setWidgetStyle(listWidget, BaseHelper::StyleListWidget1);
    retranslateTexts();
    if (!widget_Content->layout()) {
        m_pContentLayout = new QHBoxLayout(widget_Content);
        m_pContentLayout->setContentsMargins(30, 0, 30, 0);
    }
    m_settings.clear();
    for (int row = PointsSetting; row <= PushRulesSetting; ++row) {
        BaseWidget *page = made(settingsCreators(), row, kSettingKeys[row]);
        page->setParent(this);
        m_settings.insert(m_settings.size(), page);
        m_pContentLayout->addWidget(page);
        page->hide();
    }
    connect(listWidget, &QListWidget::currentRowChanged, this, &AttendanceManage::slotItemsChange);
    listWidget->setCurrentRow(0);
}

void AttendanceManage::slotItemsChange(int row)
{
    if (m_settings.isEmpty())
        return;
    BaseWidget *page = m_settings.value(row);
    if (!page)
        return;
    for (BaseWidget *p : qAsConst(m_settings))
        p->hide();
    page->show();
}

void AttendanceManage::retranslateTexts()
{
    for (int tab = 0; tab < m_tabPages.size(); ++tab) {
        const int at = tabWidget->indexOf(m_tabPages.at(tab));
        if (at >= 0)
            tabWidget->setTabText(at, attendanceTr(kTabKeys[tab]));
    }
    for (int row = 0; row < listWidget->count() && row < 3; ++row)
        listWidget->item(row)->setText(attendanceTr(kSettingKeys[row]));
}

void AttendanceManage::setTabMode(int mode)
{
    const auto removeAt = [this](int index, int times) {
        for (int i = 0; i < times; ++i)
            tabWidget->removeTab(index);
    };
    switch (mode) {
    case 0:
        removeAt(1, 4);
        break;
    case 1:
        removeAt(0, 1);
        removeAt(1, 3);
        break;
    case 2:
        removeAt(0, 2);
        break;
    default:
        break;
    }
}

BaseWidget *AttendanceManage::tabPage(int tab) const
{
    return tab >= 0 && tab < m_tabPages.size() ? m_tabPages.at(tab) : nullptr;
}

void AttendanceManage::doBeforeClose()
{
    if (BaseWidget *live = tabPage(LiveTab))
        live->doBeforeClose();
}
