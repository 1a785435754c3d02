#include "serverlink/WaitingState.h"

#include "platform/zrp/ZrpTypes.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include <utility>
#include <QDebug>
#include <QStackedLayout>
#include <QTimer>
#include <QWidget>

WaitingState::Ticket WaitingState::s_nLastTicket = 0;

WaitingState::WaitingState(QWidget *part)
    : QObject(part)
    , m_pPart(part)
{
    setObjectName(QStringLiteral("WaitingState"));
    m_pOverlay = new KtWaitingOverlay(part);
    m_pBusyTimer = new QTimer(this);
    m_pBusyTimer->setSingleShot(true);
    m_pBusyTimer->setInterval(kBusyDelayMs);
    connect(m_pBusyTimer, &QTimer::timeout, this, &WaitingState::showBusy);
    connect(m_pOverlay, &KtWaitingOverlay::retryClicked, this, &WaitingState::retry);
}

WaitingState::~WaitingState() = default;

WaitingState::Ticket WaitingState::begin(std::function<void()> retry)
{
    // Tickets are unique in the process, so that one of another part never passes for ours.
    m_nTicket = ++s_nLastTicket;
    m_bWaiting = true;
    m_fnRetry = std::move(retry);
    if (m_bVeils && m_veiled.isEmpty())
        veil();
    // A message of the previous request goes at once.
    if (m_pOverlay->isMessageShown())
        m_pOverlay->hideOverlay();
    // The spinner comes only for a wait long enough to be seen, counted from the first request
    // of a series asked in a row.
    if (!m_pOverlay->isBusyShown() && !m_pBusyTimer->isActive())
        m_pBusyTimer->start();
    return m_nTicket;
}

bool WaitingState::finish(Ticket ticket)
{
    if (!isCurrent(ticket))
        return false;
    m_bWaiting = false;
    m_pBusyTimer->stop();
    m_pOverlay->hideOverlay();
    unveil();
    return true;
}

bool WaitingState::fail(Ticket ticket, int code)
{
    return fail(ticket, failureText(code));
}

bool WaitingState::fail(Ticket ticket, const QString &message)
{
    if (!isCurrent(ticket))
        return false;
    m_bWaiting = false;
    m_pBusyTimer->stop();
    unveil();
    qInfo().noquote() << "WaitingState:" << (m_pPart ? m_pPart->objectName() : QString())
                      << "failed:" << message;
    m_pOverlay->showMessage(message, bool(m_fnRetry));
    return true;
}

void WaitingState::cancel()
{
    m_nTicket = ++s_nLastTicket;
    m_bWaiting = false;
    m_pBusyTimer->stop();
    m_pOverlay->hideOverlay();
    unveil();
}

WaitingState::Outcome WaitingState::run(const std::function<int()> &send,
                                        std::function<void()> retry)
{
    int code = 0;
    return runRequest(
            [&] {
                code = send();
                return code == 0;
            },
            [&] { return failureText(code); }, std::move(retry));
}

WaitingState::Outcome WaitingState::runRequest(const std::function<bool()> &send,
                                               const std::function<QString()> &failure,
                                               std::function<void()> retry)
{
    const Ticket ticket = begin(std::move(retry));
    // The event loop runs while the request waits: the part (and this state with it) may close.
    QPointer<WaitingState> alive(this);
    const bool ok = send();
    if (!alive || !isCurrent(ticket))
        return Dropped;
    if (!ok) {
        fail(ticket, failure());
        return Failed;
    }
    finish(ticket);
    return Answered;
}

WaitingState::Outcome WaitingState::runAction(const std::function<int()> &send)
{
    const Ticket ticket = begin();
    QPointer<WaitingState> alive(this);
    const int code = send();
    if (!alive || !isCurrent(ticket))
        return Dropped;
    finish(ticket);
    return code == 0 ? Answered : Failed;
}

bool WaitingState::isBusyShown() const
{
    return m_pOverlay->isBusyShown();
}

bool WaitingState::isMessageShown() const
{
    return m_pOverlay->isMessageShown();
}

QString WaitingState::messageText() const
{
    return m_pOverlay->messageText();
}

void WaitingState::retry()
{
    if (!m_fnRetry)
        return;
    // The retry begins a wait of its own (and may replace the function meanwhile).
    const std::function<void()> again = m_fnRetry;
    m_pOverlay->hideOverlay();
    again();
}

void WaitingState::setContentEnabled(bool enabled)
{
    if (!m_pPart)
        return;
    for (QWidget *child : m_pPart->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != m_pOverlay && !child->isWindow())
            child->setEnabled(enabled);
}

void WaitingState::veil()
{
    if (!m_pPart)
        return;
    for (QWidget *child : m_pPart->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == m_pOverlay || child->isWindow() || child->isHidden())
            continue;
        m_veiled << child;
        child->hide();
    }
}

void WaitingState::unveil()
{
    const QList<QPointer<QWidget>> veiled = std::exchange(m_veiled, {});
    // Of a stack of pages only the page now current comes back (the stack may have turned to
    // another page meanwhile, which it showed itself).
    const auto *stack = m_pPart ? qobject_cast<QStackedLayout *>(m_pPart->layout()) : nullptr;
    for (const QPointer<QWidget> &child : veiled)
        if (child && (!stack || child == stack->currentWidget()))
            child->show();
}

void WaitingState::showBusy()
{
    if (m_bWaiting)
        m_pOverlay->showBusy();
}

QString WaitingState::failureText(int code)
{
    return ZRPErrorCodeTranslator::instance()->translate(code == 0 ? int(ZRP_ERR_TIMEOUT) : code);
}

#include "moc_WaitingState.cpp"
