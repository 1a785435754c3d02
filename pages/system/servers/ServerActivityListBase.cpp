/*
 * Runs the paging for the server activity lists. refreshCurrentPage() and the pager both lead to
 * slotGoToPage(), which takes a waiting ticket, calls the subclass's query() and fills table and
 * pager from the answer. Error text and page counters come from the shared server manager, so they
 * are read right after the query.
 */
#include "pages/system/servers/ServerActivityListBase.h"

#include "serverlink/PagedListWait.h"
#include "serverlink/servers/CuZRPClientServerManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

ServerActivityListBase::ServerActivityListBase(QWidget *parent)
    : BaseWidget(parent)
{
}

// Must run before the other methods that use the table or pager, as the constructor leaves both
// null. The waiting helper is made last because it takes the two widgets.
void ServerActivityListBase::buildForm(const QString &objectName, const QString &tableName,
                                       const QString &title)
{
    setObjectName(objectName);
    setWindowTitle(title);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(tableName);
    m_pPager = new KtPageToolView(this);
    m_pPager->setObjectName(QStringLiteral("widgetPageTool"));
    m_pListWait = new PagedListWait(m_pTable, m_pPager);
    layout->addWidget(m_pTable);
    layout->addWidget(m_pPager);
}

int ServerActivityListBase::serialNumber(int pageNum, int pageSize, int i)
{
    // Index 0 on page 3 of 20 rows gives 2 * 20 + 0 + 1 = 41.
    return (pageNum - 1) * pageSize + i + 1;
}

void ServerActivityListBase::initForm()
{
    m_pTable->setTableHeader(columns(), false, KtOperatorNone, true);
}

void ServerActivityListBase::retranslateTexts()
{
    // A language change may come before buildForm() has made the table.
    if (!m_pTable)
        return;
    m_pTable->updateHeaderLabels(columns());
    m_pPager->updateTexts();
}

void ServerActivityListBase::doAfterWidgetHide()
{
    m_bFirstShow = true;
}

void ServerActivityListBase::slotServerUIDChanged(QString strUID)
{
    m_strServerUID = strUID;
}

void ServerActivityListBase::refreshCurrentPage()
{
    // The pager counts pages from 0, slotGoToPage() from 1.
    slotGoToPage(m_pPager->getCurrentPageIndex() + 1, m_pPager->getPageSize());
}

void ServerActivityListBase::slotGoToPage(int pageNum, int pageSize)
{
    // Raises too small values, such as those of a pager not filled yet, to page 1 and at least 10
    // rows.
    pageNum = qMax(1, pageNum);
    pageSize = qMax(10, pageSize);
    if (logsRequest())
        qDebug() << "slotGoToPage req: pageNum " << pageNum << " pageSize " << pageSize;
    // The rows and total shown before are veiled while this page is awaited; a page asked for
    // meanwhile takes over; a failure is said over the rows with Retry.
    const WaitingState::Ticket ticket =
            m_pListWait->begin([this, pageNum, pageSize] { slotGoToPage(pageNum, pageSize); });
    CuZRPClientServerManager *manager = CuZRPClientServerManager::instance();
    QList<QStringList> texts;
    QPointer<ServerActivityListBase> self(this);
    const bool ok = query(m_strServerUID, pageNum, pageSize, texts);
    // The list may be destroyed during the query, so nothing of it is used before this test.
    if (!self)
        return;
    const WaitingState::Outcome outcome = m_pListWait->end(ticket, ok, manager->getErrorString());
    // A later request has taken over, so this answer must change neither table nor pager.
    if (outcome == WaitingState::Dropped)
        return;
    if (outcome == WaitingState::Failed) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageError);
        // The manager's counters belong to its last successful list, which may be another
        // page's: the pager keeps what it showed.
        if (clearOnFailure())
            m_pTable->clearTable();
        return;
    }
    QList<KtTableDataList> rows;
    for (int i = 0; i < texts.size(); ++i) {
        KtTableDataList row;
        KtTableData serial;
        serial.m_strText = QString::number(serialNumber(pageNum, pageSize, i));
        row << serial;
        for (const QString &text : texts.at(i)) {
            KtTableData cell;
            cell.m_strText = text;
            row << cell;
        }
        rows << row;
    }
    m_pTable->setTableData(rows);
    const ZrpPageInfo &info = manager->getPageInfo();
    qDebug() << "slotGoToPage resp: pageNum " << info.pageNumber << " pageSize " << info.pageSize
             << " pageCount " << info.pageCount;
    // Cuts all connections of the pager's signals, to any receiver, so that setting the new page
    // info cannot start another query.
    disconnect(m_pPager, nullptr, nullptr, nullptr);
    m_pPager->setPageInfo(info.pageCount, info.pageNumber, info.pageSize, info.totalCount);
    // The only place where the pager is connected, so paging works from the first successful
    // answer on.
    connectPager();
}

void ServerActivityListBase::connectPager()
{
    connect(m_pPager, &KtPageToolView::signalGoToPage, this, &ServerActivityListBase::slotGoToPage);
}

#include "moc_ServerActivityListBase.cpp"
