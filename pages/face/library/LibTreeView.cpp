#include "pages/face/library/LibTreeView.h"

#include "pages/face/library/FaceLibTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/LibraryTreeWalk.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/settings/ArchiveGroupMask.h"
#include "widgets/tree/KtTreeView.h"

#include <QBoxLayout>

LibTreeView::LibTreeView(QWidget *parent)
    : LibraryTreeOf<ParlexPersonGroup>(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LibTreeView"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
        box->setObjectName(QStringLiteral("horizontalLayout"));
        box->setSpacing(6);
    }
    createActions("TK_AddLib", "TK_DeleteLib", "TK_EditLib");
}

LibTreeView::~LibTreeView() = default;

void LibTreeView::initForm()
{
    // Built once by the constructor; kept for the widget protocol.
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
    restoreCurrentLibrary(nodes);
}

bool LibTreeView::offersMenu(const Node &node) const
{
    return node.id != kTempLibId;
}

QString LibTreeView::organizeLibCode(int parentId) const
{
    return ZRPClientAIManager::makePersonGroupCode(parentId, m_vecGroups);
}

bool LibTreeView::emitEditLib(int id, int parentId, const QString &code)
{
    ParlexPersonGroup *group = getCurrentGroup();
    if (!group)
        return false;
    emit signalEditLib(id, parentId, code, group);
    return true;
}

QString LibTreeView::getLibPath(int id, int stopId) const
{
    // Names left empty by the platform add no level to the path.
    return LibraryTreeWalk<ParlexPersonGroup>::path(m_vecGroups, id, stopId, false);
}

void LibTreeView::retranslateTexts()
{
    m_pTree->updateItemData(ZRPClientAIManager::instance()->getPersonGroupTreeNodes());
    if (m_bTempVisible)
        m_pTree->updateItemData({tempNode()});
    createActions();
}
