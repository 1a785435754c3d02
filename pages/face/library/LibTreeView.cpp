#include "pages/face/library/LibTreeView.h"

#include "app/i18n/AppTranslationHelper.h"
#include "pages/face/library/FaceLibTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>

LibTreeView::LibTreeView(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LibTreeView"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new KtTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_pTree);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &LibTreeView::treeItemClicked);
    createActions();
}

LibTreeView::~LibTreeView() = default;

void LibTreeView::initForm()
{
    // Built once by the constructor; kept for the widget protocol.
}

void LibTreeView::createActions()
{
    delete m_pAddAction;
    delete m_pDeleteAction;
    delete m_pEditAction;
    m_pAddAction = new QAction(faceTr("TK_AddLib"), this);
    m_pDeleteAction = new QAction(faceTr("TK_DeleteLib"), this);
    m_pEditAction = new QAction(faceTr("TK_EditLib"), this);
    connect(m_pAddAction, &QAction::triggered, this, &LibTreeView::slotAddLib);
    connect(m_pDeleteAction, &QAction::triggered, this, &LibTreeView::slotDelteLib);
    connect(m_pEditAction, &QAction::triggered, this, &LibTreeView::slotEditLib);
}

Node LibTreeView::tempNode() const
{
    Node node;
    node.id = kTempLibId;
    node.name = faceTr("TK_TempLib");
    node.iconPath = QStringLiteral(":images/default/liveview/tree_organization.png");
    node.type = Node::KindGroup;
    node.topLevel = true;
    return node;
}

void LibTreeView::doAfterWidgetShow()
{
    initLibTree();
}

void LibTreeView::initLibTree()
{
    const QVector<Node> temp {tempNode()};
    ParlexGetArchiveGroupRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    request.archive_group_type = 3;
    ParlexGetArchiveGroupResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    m_bTempVisible = ai->getPersonGroupNew(request, response) &&
            response.archive_groups.size() == 1 &&
            isMaskBit3Set(response.archive_groups.front().get_archive_group_privilege());
    m_pTree->setDragEnabled(false);
    const QVector<Node> nodes = ai->getPersonGroupTreeNodes();
    if (nodes.isEmpty()) {
        if (m_bTempVisible) {
            m_pTree->appendItemData(temp, true);
            m_pTree->expandFirstLevel();
            m_pTree->setRootAsCurrentItem();
        }
        emit signalNoGroup();
        return;
    }
    m_vecGroups = ai->getPersonGroupList();
    m_pTree->appendItemData(nodes, true);
    if (m_bTempVisible)
        m_pTree->appendItemData(temp, true);
    m_pTree->expandFirstLevel();
    bool found = false;
    for (const Node &n : nodes)
        if (!m_strCurCode.isEmpty() && n.uid == m_strCurCode)
            found = true;
    if (found)
        m_pTree->setCurrentItemByUid(m_strCurCode);
    else if (m_strCurCode.size() > 3)
        m_pTree->setCurrentItemByUid(m_strCurCode.left(m_strCurCode.size() - 3));
    else
        m_pTree->setRootAsCurrentItem();
}

void LibTreeView::treeItemClicked(Node node)
{
    if (node.id == m_nCurId)
        return;
    m_curNode = node;
    m_nCurId = node.id;
    m_strCurCode = node.uid;
    m_strCurName = node.name;
    if (!node.uid.isEmpty())
        m_pTree->setCurrentItemByUid(node.uid);
    m_nCurPrivilege = node.privilege;
    emit signalLibSelected(node.id);
}

void LibTreeView::ClearNotes()
{
    m_nCurId = -1;
    m_vecGroups.clear();
    m_pTree->clear();
}

void LibTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    Node node;
    if (!m_pTree->getNodeAt(m_pTree->viewport()->mapFrom(this, event->pos()), node))
        return;
    treeItemClicked(node);
    if (node.id == kTempLibId)
        return;
    bool add = false, remove = false, edit = false, view = false;
    splitMaskBits(m_nCurPrivilege, add, remove, edit, view);
    QMenu menu(this);
    if (add)
        menu.addAction(m_pAddAction);
    if (remove)
        menu.addAction(m_pDeleteAction);
    if (edit)
        menu.addAction(m_pEditAction);
    if (menu.actions().isEmpty())
        return;
    menu.exec(event->globalPos());
}

void LibTreeView::slotAddLib()
{
    const QString code = organizeLibCode(m_nCurId);
    emit signalAddLib(-1, m_nCurId, code);
    qDebug() << " LibTreeView slotAddLib   curlibId" << m_nCurId;
}

QString LibTreeView::organizeLibCode(int parentId)
{
    return ZRPClientAIManager::makePersonGroupCode(parentId, m_vecGroups);
}

void LibTreeView::slotDelteLib()
{
    const int id = m_nCurId;
    const int parent = getParentId(id);
    const QString code = getLibCode(id);
    if (id > 0 && parent > 0 && !code.isEmpty()) {
        qDebug() << "emit signalDelLib CurLibId" << id << "parentID" << parent << "libcode" << code;
        if (isDefaultRoot(id)) {
            emit signalDelDefaultRoot();
        } else if (isLeaf(id)) {
            emit signalDelLib(id, parent, code);
        } else {
            emit signalDelRoot();
        }
        return;
    }
    qDebug() << "emit signalDelLib  fail CurLibId" << id << "parentID" << parent << "libcode"
             << code;
}

void LibTreeView::slotEditLib()
{
    const int id = m_nCurId;
    const int parent = getParentId(id);
    const QString code = getLibCode(id);
    ParlexPersonGroup *group = getCurrentGroup();
    if (id > 0 && parent > 0 && group && !code.isEmpty()) {
        emit signalEditLib(id, parent, code, group);
        return;
    }
    qDebug() << "emit signalEditLib  fail CurLibId" << id << "parentID" << parent << "libcode"
             << code;
}

ParlexPersonGroup *LibTreeView::getCurrentGroup()
{
    for (ParlexPersonGroup &g : m_vecGroups)
        if (g.get_id() == m_nCurId)
            return &g;
    return nullptr;
}

int LibTreeView::getParentId(int libID) const
{
    for (const ParlexPersonGroup &g : m_vecGroups)
        if (g.get_id() == libID)
            return g.get_parent_id();
    return -1;
}

QString LibTreeView::getLibCode(int id) const
{
    for (const ParlexPersonGroup &g : m_vecGroups)
        if (g.get_id() == id)
            return QString::fromStdString(g.get_code());
    return QString();
}

QString LibTreeView::getLibName(int id) const
{
    for (const ParlexPersonGroup &g : m_vecGroups)
        if (g.get_id() == id)
            return AppTranslationHelper::recordText(g.get_group_name());
    return QString();
}

bool LibTreeView::isDefaultRoot(int id) const
{
    return getParentId(id) == id;
}

bool LibTreeView::isLeaf(int id) const
{
    bool leaf = true;
    for (const ParlexPersonGroup &g : m_vecGroups)
        if (g.get_parent_id() == id && g.get_id() != id)
            leaf = false;
    qDebug() << "leaf  libID" << id << " is leaf" << leaf;
    return leaf;
}

QList<int> LibTreeView::getChildLibIds(int id) const
{
    QList<int> direct;
    for (const ParlexPersonGroup &g : m_vecGroups)
        if (g.get_parent_id() == id && g.get_id() != id)
            direct << g.get_id();
    QList<int> out = direct;
    for (int child : qAsConst(direct))
        out << getChildLibIds(child);
    return out;
}

QString LibTreeView::getLibPath(int id, int stopId) const
{
    QString path = getLibName(id);
    if (path.isEmpty())
        return path;
    int current = id;
    // A chain longer than the list means a loop in the platform's data: stop there.
    for (size_t guard = 0; guard <= m_vecGroups.size(); ++guard) {
        if (current == stopId)
            break;
        const int parent = getParentId(current);
        if (parent == -1 || parent == current)
            break;
        const QString name = getLibName(parent);
        path.prepend(name.isEmpty() ? name : name + QLatin1Char('/'));
        current = parent;
    }
    return path;
}

void LibTreeView::retranslateTexts()
{
    m_pTree->updateItemData(ZRPClientAIManager::instance()->getPersonGroupTreeNodes());
    if (m_bTempVisible)
        m_pTree->updateItemData({tempNode()});
    createActions();
}
