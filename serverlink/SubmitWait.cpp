/*
 * Blocks a second submission while a request is pending. begin() disables the controls, filters
 * confirming keys application-wide and starts the waiting state; end() undoes all three. run() and
 * Scope pair the two calls for their users.
 */
#include "serverlink/SubmitWait.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

SubmitWait::SubmitWait(QWidget *part, std::initializer_list<QWidget *> controls)
    : QObject(part)
    , m_pPart(part)
{
    setObjectName(QStringLiteral("SubmitWait"));
    m_pWait = new WaitingState(part);
    setControls(controls);
}

SubmitWait::~SubmitWait()
{
    // The application filter is installed only during a wait, so only then is there one to remove.
    if (m_bBusy)
        qApp->removeEventFilter(this);
}

void SubmitWait::setControls(std::initializer_list<QWidget *> controls)
{
    m_listControls.clear();
    for (QWidget *control : controls)
        addControl(control);
}

void SubmitWait::addControl(QWidget *control)
{
    if (control)
        m_listControls.append(control);
}

bool SubmitWait::begin()
{
    if (m_bBusy)
        return false;
    m_bBusy = true;
    m_listDisabled.clear();
    for (const QPointer<QWidget> &control : qAsConst(m_listControls)) {
        // Controls already disabled are left out of the list, so end() does not enable something
        // the part had switched off itself.
        if (!control || !control->isEnabled())
            continue;
        control->setEnabled(false);
        m_listDisabled.append(control);
    }
    // Return pressed in a field reaches the dialog's confirm without a button.
    qApp->installEventFilter(this);
    m_nTicket = m_pWait->begin();
    return true;
}

void SubmitWait::end()
{
    if (!m_bBusy)
        return;
    m_bBusy = false;
    qApp->removeEventFilter(this);
    m_pWait->finish(m_nTicket);
    for (const QPointer<QWidget> &control : qAsConst(m_listDisabled))
        if (control)
            control->setEnabled(true);
    m_listDisabled.clear();
}

WaitingState::Outcome SubmitWait::run(const std::function<bool()> &send)
{
    if (!begin())
        return WaitingState::Dropped;
    // The part may be closed while send() runs, destroying this object with it; members must not
    // be touched after that.
    const QPointer<SubmitWait> self(this);
    const bool ok = send();
    if (!self)
        return WaitingState::Dropped;
    end();
    return ok ? WaitingState::Answered : WaitingState::Failed;
}

SubmitWait::Scope::Scope(SubmitWait *wait)
    : m_pWait(wait)
    , m_bStarted(wait && wait->begin())
{
}

SubmitWait::Scope::~Scope()
{
    if (m_bStarted && m_pWait)
        m_pWait->end();
}

bool SubmitWait::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter sees events for every object in its thread, so non-widgets are ruled
    // out before the cast below.
    if (m_bBusy && event->type() == QEvent::KeyPress && watched->isWidgetType() && m_pPart) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool confirms = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        // Space is included because it presses a focused button. Other keys, and other windows,
        // keep working during the wait.
        if (confirms && static_cast<QWidget *>(watched)->window() == m_pPart->window())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_SubmitWait.cpp"
