#include "widgets/tree/LibraryTreeBase.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>

LibraryTreeBase::LibraryTreeBase(QWidget *parent)
    : BaseWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new KtTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_pTree);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &LibraryTreeBase::treeItemClicked);
}

LibraryTreeBase::~LibraryTreeBase() = default;

void LibraryTreeBase::createActions(const char *addKey, const char *deleteKey, const char *editKey)
{
    m_pAddKey = addKey;
    m_pDeleteKey = deleteKey;
    m_pEditKey = editKey;
    createActions();
}

void LibraryTreeBase::createActions()
{
    delete m_pAddAction;
    delete m_pDeleteAction;
    delete m_pEditAction;
    m_pAddAction = new QAction(AppLanguageTr::text(QLatin1String(m_pAddKey)), this);
    m_pDeleteAction = new QAction(AppLanguageTr::text(QLatin1String(m_pDeleteKey)), this);
    m_pEditAction = new QAction(AppLanguageTr::text(QLatin1String(m_pEditKey)), this);
    connect(m_pAddAction, &QAction::triggered, this, &LibraryTreeBase::slotAddLib);
    connect(m_pDeleteAction, &QAction::triggered, this, &LibraryTreeBase::slotDelteLib);
    connect(m_pEditAction, &QAction::triggered, this, &LibraryTreeBase::slotEditLib);
}

void LibraryTreeBase::restoreCurrentLibrary(const QVector<Node> &nodes)
{
    const QString wanted = m_strCurCode;
    bool found = false;
    for (const Node &n : nodes)
        found = found || (!wanted.isEmpty() && n.uid == wanted);
    if (found)
        m_pTree->setCurrentItemByUid(wanted);
    else if (wanted.size() <= 3 || !m_pTree->setCurrentItemByUid(wanted.left(wanted.size() - 3)))
        m_pTree->setRootAsCurrentItem();
}

void LibraryTreeBase::ClearNotes()
{
    m_nCurId = -1;
    forgetLibraries();
    m_pTree->clear();
}

void LibraryTreeBase::treeItemClicked(Node node)
{
    if (node.id == m_nCurId)
        return;
    m_curNode = node;
    m_nCurId = node.id;
    m_strCurCode = node.uid;
    m_strCurName = node.name;
    // Re-entrant: the click this makes finds the same id and does nothing.
    if (!node.uid.isEmpty())
        m_pTree->setCurrentItemByUid(node.uid);
    m_nCurPrivilege = node.privilege;
    emit signalLibSelected(node.id);
}

bool LibraryTreeBase::selectLibrary(int libId)
{
    const QString code = getLibCode(libId);
    return !code.isEmpty() && m_pTree->setCurrentItemByUid(code);
}

QList<QAction *> LibraryTreeBase::menuActionsFor(int privilege) const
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

bool LibraryTreeBase::offersMenu(const Node &) const
{
    return true;
}

void LibraryTreeBase::contextMenuEvent(QContextMenuEvent *event)
{
    if (!event) {
        qDebug() << "contextMenuEvent  event  is nullptr";
        return;
    }
    Node node;
    if (!m_pTree->getNodeAt(m_pTree->viewport()->mapFrom(this, event->pos()), node))
        return;
    treeItemClicked(node);
    if (!offersMenu(node))
        return;
    const QList<QAction *> actions = menuActionsFor(m_nCurPrivilege);
    if (actions.isEmpty())
        return;
    QMenu menu(this);
    menu.addActions(actions);
    menu.exec(event->globalPos());
}

void LibraryTreeBase::slotAddLib()
{
    emit signalAddLib(-1, m_nCurId, organizeLibCode(m_nCurId));
}

void LibraryTreeBase::slotDelteLib()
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

void LibraryTreeBase::slotEditLib()
{
    const int id = m_nCurId;
    const int parent = getParentId(id);
    const QString code = getLibCode(id);
    if (id > 0 && parent > 0 && !code.isEmpty() && emitEditLib(id, parent, code))
        return;
    qDebug() << "emit signalEditLib  fail CurLibId" << id << parent << code;
}
