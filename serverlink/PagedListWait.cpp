/*
 * Ties the waiting state over a list to the total in its pager. Each begin() yields a ticket, and
 * end() compares it with the current one before touching either. The pager is optional and may be
 * destroyed first, hence the checks before its use.
 */
#include "serverlink/PagedListWait.h"

#include "widgets/table/KtPageToolView.h"

#include <utility>
#include <QPointer>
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
    // If page 3 was requested while page 2 was pending, page 2's ticket is stale. Returning here
    // keeps its late answer from ending page 3's wait or restoring the total.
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

WaitingState::Outcome PagedListWait::run(const std::function<bool()> &send,
                                         const std::function<QString()> &failure,
                                         std::function<void()> retry)
{
    const WaitingState::Ticket ticket = begin(std::move(retry));
    // The event loop runs while the request waits: the list (and this wait with it) may close.
    QPointer<PagedListWait> alive(this);
    const bool ok = send();
    if (!alive)
        return WaitingState::Dropped;
    // The failure text is requested only for a current, failed request; a stale one would be
    // dropped anyway.
    return end(ticket, ok, ok || !m_pState->isCurrent(ticket) ? QString() : failure());
}

#include "moc_PagedListWait.cpp"
