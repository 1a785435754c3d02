/*
 * Keeps a table and its pager in step with the current organization, leaving the columns and the
 * loading itself to the subclass. Showing the tab, changing the organization or changing the
 * language ends in the subclass's slotGoToPage. That method reports back through pageAnswered(),
 * and after an accepted answer through showPageInfo(), which wires the pager to the next load.
 */
#include "pages/system/orgs/OrgaMemberTable.h"

#include "serverlink/CuZRPClientManager.h"
#include "serverlink/PagedListWait.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QVBoxLayout>

// Builds the layout only; the subclass calls setUpHeader() from its own constructor, when
// columns() can be called.
OrgaMemberTable::OrgaMemberTable(QWidget *parent, const char *objectName, const char *tableName)
    : BaseWidget(parent)
{
    setObjectName(QLatin1String(objectName));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QLatin1String(tableName));
    m_pPager = new KtPageToolView(this);
    m_pPager->setObjectName(QStringLiteral("widgetPageTool"));
    m_pListWait = new PagedListWait(m_pTable, m_pPager);
    layout->addWidget(m_pTable);
    layout->addWidget(m_pPager);
}

void OrgaMemberTable::setUpHeader()
{
    m_pTable->setTableHeader(columns(), false, KtOperatorNone, true);
}

// Rows hold texts translated when they were made, so they are dropped and loaded again rather than
// relabelled.
void OrgaMemberTable::retranslateTexts()
{
    m_pTable->updateHeaderLabels(columns());
    m_pPager->updateTexts();
    m_pTable->clearTable();
    reloadShown();
}

void OrgaMemberTable::doAfterWidgetHide()
{
    // Every new show loads the list again.
    m_bFirstShow = true;
}

void OrgaMemberTable::doAfterWidgetShow()
{
    if (m_nOrgaId > 0)
        slotGoToPage(1, 50);
}

// The id is stored even while the tab is hidden, and the next show loads it. Clearing first
// removes the former organization's rows even when no load follows, as for id 0.
void OrgaMemberTable::slotCurOrgaChanged(int orgaId)
{
    m_nOrgaId = orgaId;
    m_pTable->clearTable();
    reloadShown();
}

void OrgaMemberTable::reloadShown()
{
    if (isVisible() && m_nOrgaId > 0)
        slotGoToPage(1, 50);
}

// Unlike the loads on show or change, which ask for 50 rows, this keeps the size set in the pager.
void OrgaMemberTable::refresh()
{
    slotGoToPage(1, m_pPager->getPageSize());
}

KtTableData OrgaMemberTable::cell(const QString &text)
{
    KtTableData data;
    data.m_strText = text;
    data.m_nOperatorType = KtOperatorNone;
    return data;
}

// The pager is disconnected while its numbers are set, so a page signal raised by setPageInfo()
// starts no new load. It also keeps repeated loads from piling up connections, which would send
// one page turn several times.
void OrgaMemberTable::showPageInfo(const ZrpPageInfo &info)
{
    disconnect(m_pPager, &KtPageToolView::signalGoToPage, nullptr, nullptr);
    m_pPager->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &OrgaMemberTable::slotGoToPage);
}

// Call it once for each ticket from begin(). Only the Answered outcome lets the caller fill the
// table; a failure shows the note, and any other outcome is dropped silently.
bool OrgaMemberTable::pageAnswered(quint64 ticket, bool ok, const QString &error)
{
    const WaitingState::Outcome outcome = m_pListWait->end(ticket, ok, error);
    if (outcome == WaitingState::Failed)
        KtMessageBoxFlowDownWidget::showMessage(error, this,
                                                KtMessageBoxFlowDownWidget::MessageError);
    return outcome == WaitingState::Answered;
}

#include "moc_OrgaMemberTable.cpp"
