#pragma once

#include "serverlink/WaitingState.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>

// A change that a dialog or a page sends (a save, an apply, a delete, a confirm) while it is
// on its way: the controls that send it are disabled, the keys that confirm (Return, Enter,
// Space) do nothing in the part's window, and a spinner covers the part after
// WaitingState::kBusyDelayMs; a second submit meanwhile is refused. The page tells how the
// change ended, in one message of its own:
//
//   if (m_pSubmit->isBusy())
//       return;                                   // the change before is still on its way
//   const auto outcome = m_pSubmit->run([&] { return manager->save(request); });
//   if (outcome == WaitingState::Dropped)
//       return;                                   // the part went meanwhile
//   setTips(outcome == WaitingState::Answered ? saved : failed);
//
// A change that goes in steps (a picture uploaded, then the request that names it) calls
// begin() when it starts and end() however it ends.
class SubmitWait : public QObject
{
    Q_OBJECT
public:
    // `part`: what the spinner covers (the dialog, or the form of a page); it owns this.
    // `controls`: the buttons (or other controls) that send the change.
    explicit SubmitWait(QWidget *part, std::initializer_list<QWidget *> controls = {});
    ~SubmitWait() override;

    void setControls(std::initializer_list<QWidget *> controls);
    void addControl(QWidget *control);

    bool isBusy() const { return m_bBusy; }
    // A change starts: false (nothing done) while another is on its way.
    bool begin();
    // The change has ended, however it ended: the controls take clicks again (those that did
    // before it began) and the spinner goes.
    void end();

    // A synchronous send around begin() and end(): Answered when `send` succeeded, Failed
    // when not, Dropped when a change was already on its way (nothing sent) or the part went
    // during the wait (the caller then touches nothing of it).
    WaitingState::Outcome run(const std::function<bool()> &send);

    // begin() when made, end() when it goes out of scope (a change with many ways out).
    class Scope
    {
    public:
        explicit Scope(SubmitWait *wait);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        // False: another change was on its way, this one must not start.
        bool started() const { return m_bStarted; }

    private:
        QPointer<SubmitWait> m_pWait;
        bool m_bStarted = false;
    };

    WaitingState *waiting() const { return m_pWait; }
    QWidget *part() const { return m_pPart; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_pPart;
    WaitingState *m_pWait = nullptr;
    QList<QPointer<QWidget>> m_listControls;
    QList<QPointer<QWidget>> m_listDisabled;
    WaitingState::Ticket m_nTicket = 0;
    bool m_bBusy = false;
};
