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
    m_fnSource = [](QVector<Node> &nodes, std::vector<ParlexArchiveGroup> &groups, QString &error) {
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        nodes = ai->getLicensePlateGroupTreeNodes();
        groups = ai->getLicensePlateGroupList();
        error = ai->getErrorString();
        return !nodes.isEmpty();
    };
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
    m_pTree->setDragEnabled(false);
    QVector<Node> nodes;
    std::vector<ParlexArchiveGroup> groups;
    QString error;
    if (!m_fnSource || !m_fnSource(nodes, groups, error) || nodes.isEmpty()) {
        // Nothing to show: what the tree holds stays, and the operator is told.
        qWarning() << "LicensePlateLibTrreView::initLibTree no libraries" << error;
        setTips(AppLanguageTr::withReason(plateTr("TK_GetFailed"), error), 3);
        return;
    }
    m_vecGroups = groups;
    m_pTree->clear();
    m_pTree->appendItemData(nodes, true);
    m_pTree->expandAllNodes();
    const QString wanted = m_strCurCode;
    // A reload selects the library again, so the page hears of it once more.
    m_nCurId = -1;
    bool found = false;
    for (const Node &n : qAsConst(nodes))
        found = found || (!wanted.isEmpty() && n.uid == wanted);
    if (found)
        m_pTree->setCurrentItemByUid(wanted);
    else if (wanted.size() <= 3 || !m_pTree->setCurrentItemByUid(wanted.left(wanted.size() - 3)))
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
    m_strCurName = node.name;
    // Re-entrant: the click this makes finds the same id and does nothing.
    m_pTree->setCurrentItemByUid(node.uid);
    m_nCurPrivilege = node.privilege;
    emit signalLibSelected(node.id);
}

bool LicensePlateLibTrreView::selectLibrary(int libId)
{
    const QString code = getLibCode(libId);
    return !code.isEmpty() && m_pTree->setCurrentItemByUid(code);
}

QList<QAction *> LicensePlateLibTrreView::menuActionsFor(int privilege) const
{
    bool add = false, remove = false, edit = false, view = false;
    splitMaskBits(privilege, add, remove, edit, view);
    QList<QAction *> actions;
    if (add)
        actions << m_pAddAction;
    if (remove)
        actions << m_pDeleteAction;
    if (edit)
        actions << m_pEditAction;
    return actions;
}

void LicensePlateLibTrreView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!event) {
        qDebug() << "contextMenuEvent  event  is nullptr";
        return;
    }
    Node node;
    if (!m_pTree->getNodeAt(m_pTree->viewport()->mapFrom(this, event->pos()), node))
        return;
    treeItemClicked(node);
    const QList<QAction *> actions = menuActionsFor(m_nCurPrivilege);
    if (actions.isEmpty())
        return;
    QMenu menu(this);
    menu.addActions(actions);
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
        qDebug() << "emit signalDelLib CurLibId" << id << "parentID" << parent << "libcode" << code;
        if (isDefaultRootLib(id))
            emit signalDelDefaultRoot();
        else if (isLeafLib(id))
            emit signalDelLib(id, parent, code);
        else
            emit signalDelRoot();
        return;
    }
    qDebug() << "emit signalDelLib  fail CurLibId" << id << parent << code;
}

void LicensePlateLibTrreView::slotEditLib()
{
    const int id = m_nCurId;
    const int parent = getParentId(id);
    const QString code = getLibCode(id);
    ParlexArchiveGroup *group = getCurrentGroup();
    if (id > 0 && parent > 0 && group && !code.isEmpty())
        emit signalEditLib(id, parent, code, group);
    else
        qDebug() << "emit signalEditLib  fail CurLibId" << id << parent << code;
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

QString LicensePlateLibTrreView::getLibName(int id) const
{
    const ParlexArchiveGroup *g = LibraryTreeWalk<ParlexArchiveGroup>::find(m_vecGroups, id);
    return g ? AppTranslationHelper::recordText(g->get_group_name()) : QString();
}

bool LicensePlateLibTrreView::isLeafLib(int id) const
{
    for (const ParlexArchiveGroup &g : m_vecGroups)
        if (g.get_parent_id() == id && g.get_id() != id)
            return false;
    return true;
}

bool LicensePlateLibTrreView::isDefaultRootLib(int id) const
{
    const ParlexArchiveGroup *g = LibraryTreeWalk<ParlexArchiveGroup>::find(m_vecGroups, id);
    return g && g->get_parent_id() == g->get_id();
}

QVector<int> LicensePlateLibTrreView::getChildLibIds(int libId) const
{
    QVector<int> children;
    for (const ParlexArchiveGroup &g : m_vecGroups)
        if (g.get_parent_id() == libId && g.get_id() != libId)
            children << g.get_id();
    QVector<int> all = children;
    for (int child : qAsConst(children))
        all += getChildLibIds(child);
    return all;
}

QString LicensePlateLibTrreView::getLibPath(int libId, int topId) const
{
    if (getLibName(libId).isEmpty())
        return QString();
    // The walk stops at the top library, and at the root when the top is no ancestor.
    return LibraryTreeWalk<ParlexArchiveGroup>::path(m_vecGroups, libId, topId, true);
}

void LicensePlateLibTrreView::retranslateTexts()
{
    setWindowTitle(QStringLiteral("Form"));
    QVector<Node> nodes;
    std::vector<ParlexArchiveGroup> groups;
    QString error;
    if (m_fnSource && m_fnSource(nodes, groups, error) && !nodes.isEmpty())
        m_pTree->updateItemData(nodes);
    createActions();
}
