/*
 * Fills a list with the stored layouts and turns a chosen one into sendSelectedLayout for the
 * grid. doAfterWidgetShow rebuilds the rows through loadLayouts; the slots then apply additions,
 * updates, deletions and device removals to them. m_nLayoutId holds the selected layout's id, with
 * -1 for none, and m_objSelected the content last applied. Comparing these two with incoming data
 * decides whether the grid is told again.
 */
#include "pages/liveview/layouts/Layoutwidget.h"

#include "pages/liveview/layouts/LayoutIconPath.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/layouts/KtLayoutManager.h"
#include "serverlink/layouts/ZRPClientLayoutManager.h"
#include "widgets/layout/KtListWidget.h"

#include <QHBoxLayout>
#include <QIcon>

namespace {

// The function id of the live-view page: its saves are the layout it already shows.
constexpr int kLiveViewFunction = 1;

} // namespace

Layoutwidget::Layoutwidget(QWidget *parent)
    : ToolBoxLayoutPage(parent)
{
    setObjectName(QStringLiteral("Layoutwidget"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    m_pHorizontalLayout = new QHBoxLayout(this);
    m_pHorizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pListWidget = new KtListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    m_pListWidget->setStyleSheet(QString());
    m_pHorizontalLayout->addWidget(m_pListWidget);
    // Queued delivery of a signal that carries this vector, such as deleteLayoutInfo, needs the
    // type registered.
    qRegisterMetaType<QVector<KtLayoutInfo>>("QVector<KtLayoutInfo>");
}

Layoutwidget::~Layoutwidget()
{
    // Inside a destructor the virtual call resolves to this class's version.
    disconnectSignals();
}

void Layoutwidget::initForm()
{
    m_pListWidget->setDragEnabled(false);
    connect(m_pListWidget, &KtListWidget::selectedLayout, this, &Layoutwidget::slot_selectedLayout,
            Qt::UniqueConnection);
    connect(ZRPClientLayoutManager::instance(), &CuZRPClientManager::addLayoutInfo, this,
            &Layoutwidget::slot_addLayoutInfo, Qt::UniqueConnection);
    connect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
            &Layoutwidget::slot_signalDeviceInfoChanged, Qt::UniqueConnection);
}

// Undoes the manager and client connections but leaves the list's own selectedLayout connected.
// The KtLayoutManager pair comes back with the next loadLayouts, the other two with initForm.
void Layoutwidget::disconnectSignals()
{
    disconnect(ZRPClientLayoutManager::instance(), &CuZRPClientManager::addLayoutInfo, this,
               &Layoutwidget::slot_addLayoutInfo);
    disconnect(ZrpClient::instance(), &ZrpClient::signalDeviceInfoChanged, this,
               &Layoutwidget::slot_signalDeviceInfoChanged);
    disconnect(KtLayoutManager::instance(), &KtLayoutManager::updateLayoutInfo, this,
               &Layoutwidget::slot_updateLayoutInfo);
    disconnect(KtLayoutManager::instance(), &KtLayoutManager::deleteLayoutInfo, this,
               &Layoutwidget::slot_deleteLayoutInfo);
}

// With a null manager, out stays as it was and nothing is connected, so the page shows an empty
// list.
void Layoutwidget::loadLayouts(QVector<KtLayoutInfo> &out)
{
    KtLayoutManager *manager = KtLayoutManager::instance();
    if (!manager)
        return;
    manager->listLayouts(out);
    // The hook runs after every show: one connection each, however often it runs.
    connect(manager, &KtLayoutManager::updateLayoutInfo, this, &Layoutwidget::slot_updateLayoutInfo,
            Qt::UniqueConnection);
    connect(manager, &KtLayoutManager::deleteLayoutInfo, this, &Layoutwidget::slot_deleteLayoutInfo,
            Qt::UniqueConnection);
}

void Layoutwidget::appendItem(const KtLayoutInfo &layout, bool selected)
{
    m_pListWidget->addLayoutItem(QVariant::fromValue(layout), QString::fromUtf8(layout.getName()),
                                 QIcon(layoutIconPath(layout.getDivisionModel(), false)), selected);
}

void Layoutwidget::doAfterWidgetShow()
{
    m_pListWidget->clearItems();
    QVector<KtLayoutInfo> layouts;
    loadLayouts(layouts);
    for (const KtLayoutInfo &layout : qAsConst(layouts)) {
        // The id may have come from setLayoutId: after setLayoutId(7), the row with id 7 is
        // preselected here and, if it differs from m_objSelected, also applied to the grid. The
        // test against 0 keeps the "none" value -1 from matching a row.
        const bool selected = layout.getId() == m_nLayoutId && m_nLayoutId >= 0;
        if (selected && m_objSelected != layout) {
            m_objSelected = layout;
            slot_selectedLayout(QVariant::fromValue(layout));
        }
        appendItem(layout, selected);
    }
}

void Layoutwidget::slot_selectedLayout(QVariant p_data)
{
    if (!p_data.isValid() || !p_data.canConvert<KtLayoutInfo>())
        return;
    const KtLayoutInfo layout = p_data.value<KtLayoutInfo>();
    const int dwell = KtLayoutInfo::dwellSeconds(layout.getPollingTime());
    // Both selection fields are set before the signal, so a directly connected receiver that asks
    // for the selected layout or its id gets the new one.
    if (m_objSelected != layout)
        m_objSelected = layout;
    m_nLayoutId = layout.getId();
    emit sendSelectedLayout(layout.getWindows(), layout.getDivisionModel(), dwell);
}

// A save from the live view moves the selection to the new row without sendSelectedLayout; a save
// from any other function only adds an unselected row.
void Layoutwidget::slot_addLayoutInfo(KtLayoutInfo &p_info, const int &p_nFunctionId)
{
    const bool fromLiveView = p_nFunctionId == kLiveViewFunction;
    if (fromLiveView) {
        m_pListWidget->clearItemSelection();
        m_nLayoutId = p_info.getId();
    }
    appendItem(p_info, fromLiveView);
}

void Layoutwidget::slot_updateLayoutInfo(KtLayoutInfo p_layoutInfo)
{
    m_pListWidget->updateLayoutInfo(p_layoutInfo);
    // An unselected layout only has its row changed. The selected one goes to the grid again, but
    // not when its content is equal to what was applied last.
    if (p_layoutInfo.getId() == m_nLayoutId && m_objSelected != p_layoutInfo) {
        m_objSelected = p_layoutInfo;
        slot_selectedLayout(QVariant::fromValue(p_layoutInfo));
    }
}

void Layoutwidget::slot_deleteLayoutInfo(QVector<KtLayoutInfo> p_vecLayoutId)
{
    for (const KtLayoutInfo &layout : qAsConst(p_vecLayoutId)) {
        m_pListWidget->removeLayoutItemById(layout.getId());
        // Losing the selected layout also stops the players; other deletions leave the grid alone.
        if (layout.getId() == m_nLayoutId && m_nLayoutId >= 0) {
            m_pListWidget->clearItemSelection();
            m_nLayoutId = -1;
            emit stopAllPlayer();
        }
    }
}

void Layoutwidget::slot_signalDeviceInfoChanged(ParlexDevice device, ParlexOperatorType kind)
{
    if (kind != PARLEX_OPERATOR_DELETE)
        return;
    // The channel ids are asked for after the delete signal, so this works on what ZrpClient still
    // lists for the device; an empty answer changes nothing.
    std::vector<ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfDevice(device.get_id(), channels);
    QVector<int> ids;
    for (const ParlexChannel &c : channels)
        ids.append(c.get_id());
    if (ids.isEmpty())
        return;
    m_pListWidget->removeChannels(ids);
    if (m_nLayoutId < 0)
        return;
    // The data is taken from the list after removeChannels, and the selected layout is applied
    // again from it.
    QVariant data;
    if (m_pListWidget->findLayoutData(KtLayoutInfo(m_nLayoutId, QByteArray()), data))
        slot_selectedLayout(data);
}

void Layoutwidget::slot_clearSelectLayout()
{
    m_nLayoutId = -1;
    m_objSelected.clear();
}

#include "moc_Layoutwidget.cpp"
