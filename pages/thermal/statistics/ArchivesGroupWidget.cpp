/*
 * Fills a tree view with the nodes it is handed and passes the operator's clicks on. setOrgaList
 * replaces the tree's content; a click then travels from the tree through slot_treeItemClicked to
 * the sendNode signal, so a listener needs no access to the tree itself.
 */
#include "pages/thermal/statistics/ArchivesGroupWidget.h"

#include "widgets/tree/KtTreeViewSimplify.h"

#include <QVBoxLayout>

ArchivesGroupWidget::ArchivesGroupWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ArchivesGroupWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(2, 2, 2, 2);
    m_pTree = new KtTreeViewSimplify(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_pTree);
    retranslateTexts();
    initForm();
}

void ArchivesGroupWidget::initForm()
{
    // Removing the connection first keeps it single when initForm runs again; a second connection
    // would emit sendNode twice for one click.
    disconnect(m_pTree, &KtTreeView::treeItemClicked, this,
               &ArchivesGroupWidget::slot_treeItemClicked);
    connect(m_pTree, &KtTreeView::treeItemClicked, this,
            &ArchivesGroupWidget::slot_treeItemClicked);
}

void ArchivesGroupWidget::setOrgaList(std::vector<Node> items)
{
    m_pTree->clear();
    QVector<Node> nodes;
    nodes.reserve(int(items.size()));
    for (const Node &node : items)
        nodes.append(node);
    m_pTree->appendItemData(nodes, true);
    m_pTree->expandFirstLevel();
    m_pTree->setDragEnabled(true);
}

void ArchivesGroupWidget::slot_treeItemClicked(Node node)
{
    emit sendNode(node);
}

#include "moc_ArchivesGroupWidget.cpp"
