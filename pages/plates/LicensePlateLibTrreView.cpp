#include "pages/plates/LicensePlateLibTrreView.h"

#include "app/i18n/AppTranslationHelper.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/face/LibraryTreeWalk.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>

LicensePlateLibTrreView::LicensePlateLibTrreView(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("LicensePlateLibTrreView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new KtTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setDragEnabled(false);
    layout->addWidget(m_pTree);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &LicensePlateLibTrreView::treeItemClicked);
    createActions();
}

LicensePlateLibTrreView::~LicensePlateLibTrreView() = default;

void LicensePlateLibTrreView::initForm()
{
    // Built by the constructor; kept for the widget protocol.
}

void LicensePlateLibTrreView::createActions()
{
    delete m_pAddAction;
    delete m_pDeleteAction;
    delete m_pEditAction;
    m_pAddAction = new QAction(plateTr("TK_AddLicensePlateLib"), this);
    m_pDeleteAction = new QAction(plateTr("TK_DeleteLicensePlateLib"), this);
    m_pEditAction = new QAction(plateTr("TK_EditLicensePlateLib"), this);
    connect(m_pAddAction, &QAction::triggered, this, &LicensePlateLibTrreView::slotAddLib);
    connect(m_pDeleteAction, &QAction::triggered, this, &LicensePlateLibTrreView::slotDelteLib);
    connect(m_pEditAction, &QAction::triggered, this, &LicensePlateLibTrreView::slotEditLib);
}

void LicensePlateLibTrreView::initLibTree()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const QVector<Node> nodes = ai->getLicensePlateGroupTreeNodes();
    m_vecGroups = ai->getLicensePlateGroupList();
    m_pTree->clear();
    if (nodes.isEmpty())
        return;
    m_pTree->appendItemData(nodes, true);
    m_pTree->expandFirstLevel();
    const QString wanted = m_strCurCode;
    // A reload selects the library again, so the page hears of it once more.
    m_nCurId = -1;
    bool found = false;
    for (const Node &n : nodes)
        if (!wanted.isEmpty() && n.uid == wanted)
            found = true;
    if (found)
        m_pTree->setCurrentItemByUid(wanted);
    else if (wanted.size() > 3 && m_pTree->setCurrentItemByUid(wanted.left(wanted.size() - 3)))
        return;
    else if (!found)
        m_pTree->setRootAsCurrentItem();
}

void LicensePlateLibTrreView::ClearNotes()
{
    m_nCurId = -1;
    m_vecGroups.clear();
    m_pTree->clear();
}

void LicensePlateLibTrreView::treeItemClicked(Node node)
{
    if (node.id == m_nCurId)
        return;
    m_curNode = node;
    m_nCurId = node.id;
    m_strCurCode = node.uid;
    emit signalLibSelected(node.id);
}

bool LicensePlateLibTrreView::selectLibrary(int libId)
{
    const QString code = getLibCode(libId);
    return !code.isEmpty() && m_pTree->setCurrentItemByUid(code);
}

void LicensePlateLibTrreView::contextMenuEvent(QContextMenuEvent *event)
{
    Node node;
    if (!m_pTree->getNodeAt(m_pTree->viewport()->mapFrom(this, event->pos()), node))
        return;
    m_pTree->setCurrentItemByUid(node.uid);
    treeItemClicked(node);
    bool add = false, remove = false, edit = false, view = false;
    splitMaskBits(node.privilege, add, remove, edit, view);
    QMenu menu(this);
    if (add)
        menu.addAction(m_pAddAction);
    if (remove)
        menu.addAction(m_pDeleteAction);
    if (edit)
        menu.addAction(m_pEditAction);
    if (!menu.actions().isEmpty())
        menu.exec(event->globalPos());
}

void LicensePlateLibTrreView::slotAddLib()
{
    emit signalAddLib(-1, m_nCurId, organizeLibCode(m_nCurId));
}

QString LicensePlateLibTrreView::organizeLibCode(int parentId) const
{
    return ZRPClientAIManager::makeLicensePlateGroupCode(parentId, m_vecGroups);
}

void LicensePlateLibTrreView::slotDelteLib()
{
    const int id = m_nCurId;
    const int parent = getParentId(id);
    const QString code = getLibCode(id);
    if (id > 0 && parent > 0 && !code.isEmpty()) {
        if (parent == id)
            emit signalDelDefaultRoot();
        else if (isLeaf(id))
            emit signalDelLib(id, parent, code);
        else
            emit signalDelRoot();
        return;
    }
    qDebug() << "LicensePlateLibTrreView::slotDelteLib no library" << id << parent << code;
}

void LicensePlateLibTrreView::slotEditLib()
{
    const int id = m_nCurId;
    const int parent = getParentId(id);
    const QString code = getLibCode(id);
    ParlexArchiveGroup *group = getCurrentGroup();
    if (id > 0 && parent > 0 && group && !code.isEmpty())
        emit signalEditLib(id, parent, code, group);
}

ParlexArchiveGroup *LicensePlateLibTrreView::getCurrentGroup()
{
    return const_cast<ParlexArchiveGroup *>(
            LibraryTreeWalk<ParlexArchiveGroup>::find(m_vecGroups, m_nCurId));
}

int LicensePlateLibTrreView::getParentId(int libId) const
{
    return ZRPClientAIManager::getLicensePlateGroupParentId(m_vecGroups, libId);
}

QString LicensePlateLibTrreView::getLibCode(int id) const
{
    const ParlexArchiveGroup *g = LibraryTreeWalk<ParlexArchiveGroup>::find(m_vecGroups, id);
    return g ? QString::fromStdString(g->get_code()) : QString();
}

bool LicensePlateLibTrreView::isLeaf(int id) const
{
    for (const ParlexArchiveGroup &g : m_vecGroups)
        if (g.get_parent_id() == id && g.get_id() != id)
            return false;
    return true;
}

QString LicensePlateLibTrreView::getLibPath(int libId) const
{
    QString rootName;
    int rootId = -1;
    ZRPClientAIManager::getRootLicensePlateGroup(m_vecGroups, rootName, rootId);
    Q_UNUSED(rootName)
    return ZRPClientAIManager::instance()->getLicensePlateGroupPath(libId, rootId);
}

void LicensePlateLibTrreView::retranslateTexts()
{
    createActions();
}
