#include "pages/face/search/PlatformPersonTree.h"

#include "app/events/NestedEventLoop.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QPointer>
#include <QVBoxLayout>

namespace {
PlatformPersonTree::PersonQuery &personTreeQuery()
{
    static PlatformPersonTree::PersonQuery query;
    return query;
}
} // namespace

void PlatformPersonTree::setPersonQuery(PersonQuery query)
{
    personTreeQuery() = std::move(query);
}

PlatformPersonTree::PlatformPersonTree(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("PlatformPersonTree"));
    resize(331, 224);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    treeView = new KtTreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setCheckable(true);
    verticalLayout->addWidget(treeView);
    // The tree shows that it waits while its libraries and persons are read.
    m_pWait = new WaitingState(this);
    retranslateTexts();
}

void PlatformPersonTree::retranslateTexts()
{
    setWindowTitle(QStringLiteral("Form"));
}

std::vector<ParlexPerson> PlatformPersonTree::loadPersons(const std::vector<int> &groupIds,
                                                          const PersonQuery &query)
{
    std::vector<ParlexPerson> persons;
    if (groupIds.empty())
        return persons;
    int total = 0;
    int pages = 1;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && int(persons.size()) >= total)
            break;
        ParlexGetPersonRequestMessage request;
        request.setListGroupID(groupIds);
        request.page_number = page;
        request.page_size = kPageSize;
        ParlexGetPersonResponseMessage response;
        const bool ok = query(request, response);
        if (page == 1) {
            if (!ok)
                break;
            total = response.total_count;
            pages = (total + kPageSize - 1) / kPageSize;
        }
        if (ok)
            persons.insert(persons.end(), response.persons.begin(), response.persons.end());
        NestedEventLoop::processEvents();
    }
    return persons;
}

void PlatformPersonTree::doAfterWidgetShow()
{
    treeView->clear();
    // A load begun meanwhile (the tree shown again) takes over: this one adds nothing more.
    const WaitingState::Ticket ticket = m_pWait->begin();
    QPointer<PlatformPersonTree> self(this);
    const auto overtaken = [&] { return !self || !m_pWait->isCurrent(ticket); };
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ai->initPersonGroup();
    if (overtaken())
        return;
    const std::vector<ParlexPersonGroup> groups = ai->getPersonGroupList();
    std::vector<int> groupIds;
    QList<ParlexPersonGroup> groupList;
    for (const ParlexPersonGroup &g : groups) {
        groupIds.push_back(g.get_id());
        groupList << g;
    }
    treeView->appendItemData(ZrpClient::instance()->buildPersonGroupTreeNodes(groupList));
    PersonQuery query = personTreeQuery();
    if (!query)
        query = [ai](ParlexGetPersonRequestMessage &request,
                     ParlexGetPersonResponseMessage &response) {
            return ai->getPerson(request, response);
        };
    const std::vector<ParlexPerson> persons = loadPersons(groupIds, query);
    if (overtaken())
        return;
    qDebug() << "PlatformPersonTree::doAfterWidgetShow() " << persons.size();
    QVector<Node> nodes;
    ai->buildPersonTreeNodes(nodes, persons);
    for (int i = 0; i < nodes.size(); ++i) {
        nodes[i].checked = m_bChecked;
        if (i % 50 == 0)
            NestedEventLoop::processEvents();
    }
    if (overtaken())
        return;
    m_pWait->finish(ticket);
    treeView->appendItemData(nodes);
    treeView->expandFirstLevel();
}

std::vector<int> PlatformPersonTree::getCheckedPersonIds()
{
    QVector<Node> nodes;
    treeView->getCheckedItemData(nodes, true);
    std::vector<int> ids;
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        if (node.uid.contains(QLatin1Char('#')) && node.checked)
            ids.push_back(node.id);
        if (i % 50 == 0)
            NestedEventLoop::processEvents();
    }
    return ids;
}
