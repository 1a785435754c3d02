/*
 * Shows a combo box whose popup is a tree of maps and reports the map picked there. Each opening
 * through setShow fetches the map list, builds a fresh tree view for the combo, marks the current
 * map and opens the popup. The change signal is connected only after that, so marking the current
 * map is not taken for a choice. A later change of the combo's text makes treeItemClicked read the
 * node from the tree and emit its uid.
 */
#include "gis/maptools/MapSearchDialog.h"

#include "gis/files/GisPlatformPort.h"
#include "serverlink/ZrpClient.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/tree/KtTreeView.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

MapSearchDialog::MapSearchDialog(QWidget *parent)
    : BaseWidget(parent)
    , m_fnMapList([] { return GisPlatformPort::instance()->getMapList(); })
{
    setObjectName(QStringLiteral("MapSearchDialog"));
    resize(250, 33);
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(3, 3, 3, 3);
    m_pComboBox = new KtComboBoxWithTree(this);
    m_pComboBox->setObjectName(QStringLiteral("comboBoxMapNode"));
    main->addWidget(m_pComboBox);
    initForm();
}

void MapSearchDialog::initForm()
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(-1, 1);
    shadow->setColor(QColor(67, 67, 68, 255));
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
    hide();
}

void MapSearchDialog::setShow(bool show, const QString &currentMapUid)
{
    if (show) {
        // Shown first, because the popup opened by showMapTree is placed by the combo's position
        // on screen.
        setVisible(true);
        showMapTree(currentMapUid);
    } else {
        setVisible(false);
    }
}

void MapSearchDialog::showMapTree(const QString &currentMapUid)
{
    const std::vector<ParlexLocalMap> maps =
            m_fnMapList ? m_fnMapList() : std::vector<ParlexLocalMap>();
    const QVector<Node> nodes = ZrpClient::instance()->buildMapTreeNodes(maps);
    m_pComboBox->clear();
    m_pComboBox->setMaxVisibleItems(25);
    // From the second opening on, the old connection has to go before the new view is filled;
    // otherwise the setCurrentIndex below would emit mapSelectedFromTool, and the connect at the
    // end would double the signal.
    if (m_pTreeView) {
        disconnect(m_pComboBox, &QComboBox::currentTextChanged, this,
                   &MapSearchDialog::treeItemClicked);
        m_pTreeView->deleteLater();
    }
    m_pTreeView = new KtTreeView(this);
    m_pComboBox->setModel(m_pTreeView->model());
    m_pComboBox->setView(m_pTreeView);
    m_pTreeView->appendItemData(nodes);
    m_pTreeView->setDragEnabled(false);
    m_pTreeView->expandAllNodes();
    QModelIndex index;
    // A combo's setCurrentIndex takes a row under its root index, so the root moves to the map's
    // parent for the selection and then back to the top, which lets the popup show the whole tree.
    if (m_pTreeView->getIndexByUid(currentMapUid, index)) {
        m_pComboBox->setRootModelIndex(index.parent());
        m_pComboBox->setModelColumn(index.column());
        m_pComboBox->setCurrentIndex(index.row());
        m_pComboBox->setRootModelIndex(QModelIndex());
        m_pTreeView->setCurrentIndex(index);
    } else {
        m_pComboBox->setCurrentIndex(-1);
    }
    m_pComboBox->showPopup();
    connect(m_pComboBox, &QComboBox::currentTextChanged, this, &MapSearchDialog::treeItemClicked);
}

void MapSearchDialog::treeItemClicked(QString text)
{
    Q_UNUSED(text)
    if (!m_pTreeView)
        return;
    // The text is not used for the lookup; the tree's current item identifies the map by uid, even
    // where two maps share a name.
    Node node;
    if (m_pTreeView->getCurrentItemData(node))
        emit mapSelectedFromTool(node.uid);
}

KtTreeView *MapSearchDialog::treeView() const
{
    return m_pTreeView.data();
}
