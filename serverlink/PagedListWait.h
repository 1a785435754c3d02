#pragma once

#include "serverlink/WaitingState.h"

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class KtPageToolView;
class QWidget;

// The waiting of a list the server fills a page at a time: while a page is awaited the rows
// shown before are veiled under the spinner and the pager shows no total; the answer of a page
// a later one overtook is dropped; a failure is said over the rows with Retry, and the rows and
// total shown before come back under it.
//
//   const auto ticket = m_pListWait->begin([this, page, size] { slotGoToPage(page, size); });
//   QPointer<Page> self(this);
//   const bool ok = manager->getPage(page, size, rows);
//   if (!self)
//       return;
//   switch (m_pListWait->end(ticket, ok, manager->getErrorString())) {
//   case WaitingState::Dropped: return;        // another page took over
//   case WaitingState::Failed: ...; return;    // said over the rows
//   case WaitingState::Answered: show(rows);
//   }
class PagedListWait : public QObject
{
    Q_OBJECT
public:
    // `rows`: the view the pages fill (it owns this wait); `pager`: its pager, or none.
    PagedListWait(QWidget *rows, KtPageToolView *pager);

    WaitingState::Ticket begin(std::function<void()> retry);
    // The request of `ticket` came back with `ok`: Answered when its answer is to be shown,
    // Failed when it failed (said with `failure` over the rows), Dropped when a later page
    // took over (nothing to do).
    WaitingState::Outcome end(WaitingState::Ticket ticket, bool ok, const QString &failure);
    // begin(), the request and end() in one: `send` returns whether the request succeeded,
    // `failure` the text of its failure (asked for only then). Dropped as well when the list
    // closed while the request waited.
    WaitingState::Outcome run(const std::function<bool()> &send,
                              const std::function<QString()> &failure, std::function<void()> retry);
    WaitingState *state() const { return m_pState; }

private:
    WaitingState *m_pState = nullptr;
    QPointer<KtPageToolView> m_pPager;
};
