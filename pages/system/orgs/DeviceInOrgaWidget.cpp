/*
 * Loads one page of an organization's devices at a time and turns each device into a table row.
 * The base class decides when to load and calls slotGoToPage, which asks the device manager for
 * the page, lets pageAnswered judge the result and only then replaces the rows and the pager's
 * numbers. columns() and makeRow() describe the same eight cells, so a change of order in one
 * needs the same change in the other.
 */
#include "pages/system/orgs/DeviceInOrgaWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devices/CuZRPClientDeviceManager.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// `found` alone picks the result: when it is false `name` is ignored, so callers may pass an empty
// string for a record they could not look up.
QString translatedOr(const std::string &name, const QString &missing, bool found)
{
    return found ? AppTranslationHelper::recordText(name) : missing;
}

} // namespace

// The header is set up here and not in the base constructor, because columns() is pure virtual
// there and this class's version can be reached only once the base part is built.
DeviceInOrgaWidget::DeviceInOrgaWidget(QWidget *parent)
    : OrgaMemberTable(parent, "DeviceInOrgaWidget", "widgetDeviceTable")
{
    initForm();
}

// The labels are looked up on each call, so retranslateTexts() gets them in the new language by
// calling this again.
QList<KtTableColumn> DeviceInOrgaWidget::columns() const
{
    auto t = [](const char *key) { return AppLanguageTr::text(QLatin1String(key)); };
    return {KtTableColumn(t("TK_Id"), 0.1, 1),
            KtTableColumn(t("TK_DevName"), 0.1, 4),
            KtTableColumn(t("TK_Ip"), 0.1, 3),
            KtTableColumn(t("TK_DevType"), 0.1, 4),
            KtTableColumn(t("TK_SubordinateGroup"), 0.1, 4),
            KtTableColumn(t("TK_Channel"), 0.1, 1),
            KtTableColumn(t("TK_Protocol"), 0.2, 4),
            KtTableColumn(t("TK_MAC"), 0.2, 4)};
}

void DeviceInOrgaWidget::initForm()
{
    setUpHeader();
}

// Goes back to page 1, since the total changes with the sub-organizations and the current page
// number may no longer exist. The page size chosen in the pager is kept.
void DeviceInOrgaWidget::setShowSubOrgs(bool show)
{
    m_bShowSubOrgs = show;
    slotGoToPage(1, m_pPager->getPageSize());
}

// The type, group and provider are looked up in the client by the keys the device carries. A
// lookup that finds nothing gives a null pointer, which becomes the placeholder text instead of
// being dereferenced.
KtTableDataList DeviceInOrgaWidget::makeRow(const ParlexDevice &device, int rowNumber)
{
    ZrpClient *client = ZrpClient::instance();
    const QString unknown = QStringLiteral("unknow");
    const ParlexDeviceType *type = client->getDeviceTypeById(device.get_device_type_id());
    const ParlexGroup *orga = client->getOrgaById(device.get_group_id());
    const ParlexDeviceProvider *provider =
            client->getDeviceProviderByProtocol(device.get_access_protocol());
    KtTableDataList row;
    row << cell(QString::number(rowNumber));
    // The first cell shows the running number but carries the device id as its data, so the row
    // can be traced to its device whatever number it shows.
    row.first().m_strDataId = QString::number(device.get_id());
    row << cell(QString::fromStdString(device.get_device_name()))
        << cell(QString::fromStdString(device.get_device_ip()))
        << cell(translatedOr(type ? type->get_device_type_name() : std::string(), unknown, type))
        << cell(translatedOr(orga ? orga->get_group_name() : std::string(), unknown, orga))
        << cell(QString::number(device.get_input_number()))
        << cell(translatedOr(provider ? provider->get_protocol_name() : std::string(),
                             QStringLiteral("UNKNOW"), provider))
        << cell(QString::fromStdString(device.get_device_mac()));
    return row;
}

// Page numbers start at 1 and a page has at least 10 rows; smaller arguments are raised, so (0, 5)
// loads page 1 with 10 rows. The retry started from the veil repeats the raised values.
void DeviceInOrgaWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = qMax(1, pageNum);
    pageSize = qMax(10, pageSize);
    qDebug() << "slotGoToPage req: pageNum " << pageNum << " pageSize " << pageSize;
    m_vecDevices.clear();
    CuZRPClientDeviceManager *manager = CuZRPClientDeviceManager::instance();
    // The rows and total shown before are veiled while this page is awaited; a page or
    // organization asked for meanwhile takes over; a failure is said over the rows with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    // The answer goes into a local vector first, so a page that is no longer wanted cannot
    // overwrite m_vecDevices.
    std::vector<ParlexDevice> devices;
    // The widget may be destroyed before the request returns; the guarded pointer then becomes
    // null.
    QPointer<DeviceInOrgaWidget> self(this);
    const bool ok =
            manager->getDevicesOfOrga(pageNum, pageSize, m_nOrgaId, &devices, m_bShowSubOrgs);
    // The test of `self` must come first: pageAnswered() uses members, which are gone if the
    // widget is.
    if (!self || !pageAnswered(ticket, ok, manager->getErrorString()))
        return;
    m_vecDevices = std::move(devices);
    QList<KtTableDataList> rows;
    // Numbering runs on across pages: page 3 with 50 rows a page starts at (3 - 1) * 50 + 1 = 101.
    const int first = (pageNum - 1) * pageSize + 1;
    for (size_t i = 0; i < m_vecDevices.size(); ++i)
        rows << makeRow(m_vecDevices[i], first + int(i));
    m_pTable->setTableData(rows);
    const ZrpPageInfo info = manager->getPageInfo();
    qDebug() << "slotGoToPage resp: pageNum " << info.pageNumber << " pageSize " << info.pageSize
             << " pageCount " << info.pageCount;
    showPageInfo(info);
}

#include "moc_DeviceInOrgaWidget.cpp"
