#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <functional>

class KtWaitingOverlay;
class QTimer;

// The waiting state of one part of a page that the server fills: a dialog's record, the tabs
// of a device, the figures of a panel. Every page that waits uses it the same way:
//
//   clearFields();                       // nothing of the previous record stays
//   const auto outcome = m_pWait->run([&] { return send(request, response); },
//                                     [this] { load(); });   // what Retry does
//   if (outcome == WaitingState::Answered)
//       fill(response);                 // the answer of the last request asked
//
// begin() starts a wait and hands out its ticket; every later begin() makes the earlier
// tickets stale, so that an answer arriving after the operator moved on (a synchronous
// request lets the event loop run while it waits) is recognised and dropped. kBusyDelayMs
// after a begin, while the answer is still awaited, a spinner covers the part and the pointer
// over it is busy (the part takes no clicks). finish() ends the wait; fail() puts the
// failure's text over the part, with Retry when a retry was given, and a request that got no
// answer in time says so. A page whose part closes calls cancel().
class WaitingState : public QObject
{
    Q_OBJECT
public:
    using Ticket = quint64;
    enum Outcome { Answered, Failed, Dropped };
    static constexpr int kBusyDelayMs = 300;

    // `part`: the widget the answer fills; it owns this state.
    explicit WaitingState(QWidget *part);
    ~WaitingState() override;

    // A new request leaves: returns its ticket; the earlier ones stop counting.
    Ticket begin(std::function<void()> retry = {});
    bool isCurrent(Ticket ticket) const { return ticket != 0 && ticket == m_nTicket && m_bWaiting; }
    // The answer of `ticket` is on screen: the part is itself again. False (nothing done)
    // for a stale ticket.
    bool finish(Ticket ticket);
    // The request of `ticket` failed with a result code: 0 or ZRP_ERR_TIMEOUT for no answer in
    // time, else the code's text. False (nothing shown) for a stale ticket.
    bool fail(Ticket ticket, int code);
    bool fail(Ticket ticket, const QString &message);
    // Nothing is awaited any more (the part closes or shows something else): the spinner or
    // the message goes and every ticket is stale.
    void cancel();

    // A synchronous request under a new ticket: `send` returns its result code (0 success).
    // Answered: the answer is the last one asked for and the wait is over. Failed: the
    // failure is shown. Dropped: another request began while this one waited, or the part
    // closed meanwhile; its answer belongs to nothing on screen.
    Outcome run(const std::function<int()> &send, std::function<void()> retry = {});
    // run() for a request manager's call: `send` returns whether it succeeded, `failure` the
    // text of its failure (asked for only when it is to be shown).
    Outcome runRequest(const std::function<bool()> &send, const std::function<QString()> &failure,
                       std::function<void()> retry = {});
    // A request that changes something (a save): the part shows that it waits as for a load,
    // but the page tells how it ended (nothing is left over the part). Answered or Failed by
    // the result code; Dropped as for run().
    Outcome runAction(const std::function<int()> &send);

    bool isWaiting() const { return m_bWaiting; }
    bool isBusyShown() const;
    bool isMessageShown() const;
    QString messageText() const;
    Ticket currentTicket() const { return m_nTicket; }
    QWidget *part() const { return m_pPart; }
    KtWaitingOverlay *overlay() const { return m_pOverlay; }
    // Retry as the operator clicks it (also for tests).
    void retry();
    // The part's own controls (its direct children, the overlay aside) take input or not: a
    // form whose record is awaited or failed takes none, while Retry over it stays in reach.
    void setContentEnabled(bool enabled);
    // While a request is awaited the part's own children are hidden, so that nothing of what
    // they showed before is seen; they come back as they were when the wait ends, however it
    // ends (a list whose new page failed keeps the rows it had, under the failure's message).
    void setVeilsContent(bool veils) { m_bVeils = veils; }
    bool isContentVeiled() const { return !m_veiled.isEmpty(); }

    // The operator's text of a failed request: a time-out (0 without an answer, or the SDK's
    // own time-out) says that the server did not answer in time.
    static QString failureText(int code);

private:
    void showBusy();
    void veil();
    void unveil();

    QPointer<QWidget> m_pPart;
    KtWaitingOverlay *m_pOverlay = nullptr;
    QTimer *m_pBusyTimer = nullptr;
    std::function<void()> m_fnRetry;
    Ticket m_nTicket = 0;
    bool m_bWaiting = false;
    bool m_bVeils = false;
    QList<QPointer<QWidget>> m_veiled;

    static Ticket s_nLastTicket;
};
