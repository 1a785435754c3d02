#include "serverlink/PagedListWait.h"

#include "widgets/table/KtPageToolView.h"

#include <QWidget>

PagedListWait::PagedListWait(QWidget *rows, KtPageToolView *pager)
    : QObject(rows)
    , m_pPager(pager)
{
    setObjectName(QStringLiteral("PagedListWait"));
    m_pState = new WaitingState(rows);
    m_pState->setVeilsContent(true);
}

WaitingState::Ticket PagedListWait::begin(std::function<void()> retry)
{
    if (m_pPager)
        m_pPager->clearTotal();
    return m_pState->begin(std::move(retry));
}

WaitingState::Outcome PagedListWait::end(WaitingState::Ticket ticket, bool ok,
                                         const QString &failure)
{
    if (!m_pState->isCurrent(ticket))
        return WaitingState::Dropped;
    if (ok) {
        m_pState->finish(ticket);
        return WaitingState::Answered;
    }
    m_pState->fail(ticket, failure);
    if (m_pPager)
        m_pPager->restoreTotal();
    return WaitingState::Failed;
}

#include "moc_PagedListWait.cpp"
