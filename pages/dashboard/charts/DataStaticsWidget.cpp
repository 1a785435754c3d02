#include "pages/dashboard/charts/DataStaticsWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/charts/BasicChart.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct Tab
{
    const char *objectName;
    int serviceType;
    const char *title;
};

const Tab kTabs[] = {
        {"tabOrganization", AlarmStatisticsOfOrgas, "TK_OrganizationAlm"},
        {"tabDevice", AlarmStatisticsOfDevices, "TK_DeviceAlmStatistics"},
        {"tabOrganizationOnline", OnlineStatisticsOfOrgas, "TK_OrganizationOnline"},
        {"tabDeviceOnline", OnlineStatisticsOfDevices, "TK_DeviceOnline"},
        {"tabOrganizationOverTemperature", TemperatureStatisticsOfDevGroups,
         "TK_OrganizationOverTemp"},
        {"tabOverTemperature", TemperatureStatisticsOfGroups, "TK_PersonnelGroupingOverTemp"},
        {"tabStudent", TemperatureStatisticsOfPersons, "TK_PersonnelOverTemp"},
        {"tabOrgaTrafficsStatistics", TrafficsStatisticsOfOrgas, "TK_OrgaTrafficsStatistics"},
        {"tabDeviceTrafficsStatistics", TrafficsStatisticsOfDevices,
         "TK_DeviceTrafficsStatistics"}};

} // namespace

DataStaticsWidget::DataStaticsWidget(QWidget *parent, ChartStatisticsSource *source)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DataStaticsWidget"));
    resize(933, 645);
    m_layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_layout->addWidget(m_tabWidget);
    for (const Tab &t : kTabs) {
        auto *page = new BasicChart(nullptr, 1, source);
        page->setObjectName(QLatin1String(t.objectName));
        m_tabWidget->addTab(page, QString());
        m_pages << page;
    }
    m_tabWidget->setCurrentIndex(6);
    initForm();
}

void DataStaticsWidget::initForm()
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setServiceType(kTabs[i].serviceType);
    m_tabWidget->setCurrentIndex(0);
    retranslateTexts();
}

void DataStaticsWidget::retranslateTexts()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        const int index = m_tabWidget->indexOf(m_pages.at(i));
        if (index >= 0)
            m_tabWidget->setTabText(index, AppLanguageTr::text(QLatin1String(kTabs[i].title)));
    }
}

void DataStaticsWidget::setStatisticsGroup(int group)
{
    // Removed tabs keep their pages as hidden children of this page.
    auto remove = [this](int index, int times) {
        for (int i = 0; i < times; ++i) {
            QWidget *page = m_tabWidget->widget(index);
            m_tabWidget->removeTab(index);
            if (page) {
                page->setParent(this);
                page->hide();
            }
        }
    };
    switch (group) {
    case 0:
        remove(4, 5);
        break;
    case 1:
        remove(0, 4);
        remove(3, 2);
        break;
    case 2:
        remove(0, 7);
        break;
    default:
        break;
    }
    m_tabWidget->setCurrentIndex(0);
}
