/*
 * Joins the person tree, the base data, the dynamics and the temperature chart on one tab and the
 * search on another. doAfterWidgetShow has initPersonGroup read the libraries and all their
 * persons into the tree. A click on a person then loads the three parts one after another. Both
 * paths can be overtaken by a newer load or click while they wait, so after each wait they check
 * that the widget still exists and that their request is still the current one.
 */
#include "pages/thermal/health/HealthRecordsWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthBaseInfoWidget.h"
#include "pages/thermal/health/HealthChartViewWidget.h"
#include "pages/thermal/health/HealthDynamicWidget.h"
#include "pages/thermal/health/HealthSearchWidget.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

HealthRecordsWidget::HealthRecordsWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("HealthRecordsWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(873, 581);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(m_pTabs);

    auto *manage = new QWidget();
    manage->setObjectName(QStringLiteral("tabHealthManage"));
    auto *manageLayout = new QVBoxLayout(manage);
    manageLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setContentsMargins(0, 0, 0, 0);
    m_pTree = new KtTreeView(manage);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setMaximumWidth(280);
    row->addWidget(m_pTree);
    m_pTreeWait = new WaitingState(m_pTree);
    m_pTreeWait->setVeilsContent(true);
    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    auto *upper = new QHBoxLayout();
    upper->setObjectName(QStringLiteral("horizontalLayout"));
    upper->setContentsMargins(6, 0, 0, 0);
    m_pBaseInfo = new HealthBaseInfoWidget(manage);
    m_pBaseInfo->setObjectName(QStringLiteral("widgetBaseInfo"));
    // The stretch factors 4 and 2 give the base data about two thirds of the row and the dynamics
    // one third.
    upper->addWidget(m_pBaseInfo, 4);
    m_pDynamic = new HealthDynamicWidget(manage);
    m_pDynamic->setObjectName(QStringLiteral("widgetHealthDynamic"));
    upper->addWidget(m_pDynamic, 2);
    right->addLayout(upper);
    m_pChart = new HealthChartViewWidget(manage);
    m_pChart->setObjectName(QStringLiteral("widgetChartView"));
    m_pChart->setMinimumHeight(280);
    right->addWidget(m_pChart);
    row->addLayout(right);
    // Index 1 is the right-hand column, added after the tree; it takes the extra width while the
    // tree stays within 280.
    row->setStretch(1, 1);
    manageLayout->addLayout(row);
    m_pTabs->addTab(manage, QString());

    auto *searchTab = new QWidget();
    searchTab->setObjectName(QStringLiteral("tabHealthSearch"));
    auto *searchLayout = new QVBoxLayout(searchTab);
    searchLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_pSearch = new HealthSearchWidget(searchTab);
    m_pSearch->setObjectName(QStringLiteral("widgetHealthSearch"));
    searchLayout->addWidget(m_pSearch);
    m_pTabs->addTab(searchTab, QString());

    m_pTabs->setCurrentIndex(0);
    // initForm makes the same connection again; as both are unique, a click still calls the slot
    // once.
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &HealthRecordsWidget::treeItemClicked,
            Qt::UniqueConnection);
    retranslateTexts();
}

void HealthRecordsWidget::initForm()
{
    m_pTabs->setCurrentIndex(0);
    connect(m_pTree, &KtTreeView::treeItemClicked, this, &HealthRecordsWidget::treeItemClicked,
            Qt::UniqueConnection);
    retranslateTexts();
}

void HealthRecordsWidget::retranslateTexts()
{
    // The indexes follow the order of the addTab calls in the constructor, where the tabs get
    // empty titles.
    m_pTabs->setTabText(0, HealthArchiveText::tr("TK_HealthManage"));
    m_pTabs->setTabText(1, HealthArchiveText::tr("TK_HealthSearch"));
}

void HealthRecordsWidget::doAfterWidgetShow()
{
    initPersonGroup();
    // The tree is read again on every call, but the tab signal is connected only once. Without the
    // flag each further call would add a connection, and one tab change would refresh the search
    // several times.
    if (!m_bTabsConnected) {
        connect(m_pTabs, &QTabWidget::currentChanged, this, &HealthRecordsWidget::showTabChanged);
        m_bTabsConnected = true;
    }
}

// Asks for page after page until the pages asked for cover the total, and returns the number of
// requests, failed ones included. Without libraries it sends none and returns 0 with out empty.
int HealthRecordsWidget::loadAllPersons(bool haveGroups, const PersonPageQuery &query,
                                        std::vector<ParlexPerson> &out)
{
    out.clear();
    if (!haveGroups)
        return 0;
    int requests = 0;
    int total = 0;
    // Page 1 is always asked for, as the total is not known before it. If the page size were 100
    // and the total 250, page 3 would follow because 200 < 250, and page 4 would not because 300
    // is past it. The 64-bit product cannot overflow an int.
    for (int page = 1; page == 1 || qint64(page - 1) * kPersonPageSize < total; ++page) {
        std::vector<ParlexPerson> persons;
        int pageTotal = total;
        ++requests;
        // A failed page adds nothing and keeps the last known total, so the loop goes on with the
        // next page. If page 1 fails, the total is still 0 and the loop ends.
        if (query(page, persons, pageTotal)) {
            total = pageTotal;
            out.insert(out.end(), persons.begin(), persons.end());
            qDebug() << "HealthRecordsWidget::initPersonGroup() personList size " << out.size();
        }
    }
    return requests;
}

void HealthRecordsWidget::initPersonGroup()
{
    // The tree shown before is veiled while the libraries and their persons are read, page by
    // page: a tree of libraries without all their persons is never shown. A load begun
    // meanwhile takes over; a failure is said over the tree, with Retry.
    const WaitingState::Ticket ticket = m_pTreeWait->begin([this] { initPersonGroup(); });
    QPointer<HealthRecordsWidget> self(this);
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ai->initPersonGroup();
    // The pointer is tested first because m_pTreeWait is a member. If a newer load holds the
    // current ticket, this one leaves without touching the tree.
    if (!self || !m_pTreeWait->isCurrent(ticket))
        return;
    const std::vector<ParlexPersonGroup> groups = ai->getPersonGroupList();
    std::vector<int> ids;
    QList<ParlexPersonGroup> groupList;
    for (const ParlexPersonGroup &g : groups) {
        ids.push_back(g.get_id());
        groupList << g;
    }
    std::vector<ParlexPerson> persons;
    // loadAllPersons carries on after a failed page, so this flag remembers the failure: one
    // failed page makes the whole load fail. With no libraries nothing is asked and it stays true.
    bool read = true;
    loadAllPersons(
            !ids.empty(),
            [ai, &ids, &read](int page, std::vector<ParlexPerson> &out, int &total) {
                ParlexGetPersonRequestMessage request;
                request.setListGroupID(ids);
                request.page_number = page;
                request.page_size = kPersonPageSize;
                ParlexGetPersonResponseMessage response;
                if (!ai->getPerson(request, response)) {
                    read = false;
                    return false;
                }
                out = response.persons;
                // A negative total counts as 0, which ends the loop after this page.
                total = qMax(0, response.total_count);
                return true;
            },
            persons);
    if (!self || !m_pTreeWait->isCurrent(ticket))
        return;
    // Returns before the tree is cleared, so the tree shown before keeps its nodes under the
    // failure message.
    if (!read) {
        m_pTreeWait->fail(
                ticket,
                AppLanguageTr::withReason(AppLanguageTr::text(QStringLiteral("TK_GetFailed")),
                                          ai->getErrorString()));
        return;
    }
    m_pTreeWait->finish(ticket);
    // The old nodes go only now, once every page has been read, and the libraries are added before
    // the persons.
    m_pTree->clear();
    m_pTree->appendItemData(ZrpClient::instance()->buildPersonGroupTreeNodes(groupList), true);
    QVector<Node> personNodes;
    ai->buildPersonTreeNodes(personNodes, persons);
    m_pTree->appendItemData(personNodes, true);
    m_pTree->expandFirstLevel();
    m_pTree->setRootAsCurrentItem();
}

void HealthRecordsWidget::treeItemClicked(const Node &node)
{
    // Every node type other than a member counts as a group. The kind is compared along with the
    // id, so that going from group 7 to person 7 counts as a change, while a second click on the
    // same node does nothing.
    const int kind = node.type == Node::KindMember ? int(Node::KindMember) : int(Node::KindGroup);
    if (node.id == m_nLastNodeId && kind == m_nLastNodeKind)
        return;
    // Stored before the loads begin, because stillChosen compares against these two fields and a
    // click handled during a load overwrites them.
    m_nLastNodeId = node.id;
    m_nLastNodeKind = kind;
    // Nothing of the person shown before stays while the next one's parts are asked for, one
    // after another (each shows that it waits); the parts of a person left meanwhile are not
    // asked for any more.
    m_pChart->clearChart();
    m_pBaseInfo->clearShowData();
    m_pDynamic->clearDynamics();
    // A group has no archive of its own, so choosing one just leaves the three parts empty.
    if (kind != Node::KindMember)
        return;
    ++m_nPersonLoads;
    const int personId = node.id;
    // If person 8 is clicked while person 5's archive is awaited, the check for 5 fails
    // afterwards, and neither the chart nor the dynamics of 5 are requested. It reads members, so
    // self has to be tested before it is called.
    const auto stillChosen = [this, personId] {
        return m_nLastNodeId == personId && m_nLastNodeKind == Node::KindMember;
    };
    QPointer<HealthRecordsWidget> self(this);
    m_pBaseInfo->loadHealthArchive(personId);
    if (!self || !stillChosen())
        return;
    m_pChart->loadPersonTemperature(personId);
    if (!self || !stillChosen())
        return;
    m_pDynamic->loadDynamics(personId);
}

void HealthRecordsWidget::showTabChanged(int index)
{
    // Index 1 is the search tab; its results are refreshed each time it is opened, and switching
    // back to the first tab loads nothing.
    if (index == 1)
        m_pSearch->refreshSearch();
}

#include "moc_HealthRecordsWidget.cpp"
