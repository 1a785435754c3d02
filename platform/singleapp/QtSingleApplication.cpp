/*
 * Adds single-instance behaviour to QApplication by forwarding to one QtLocalPeer, a child of the
 * application. Messages the peer receives are re-emitted here and can also bring a chosen window
 * to the front.
 */
#include "platform/singleapp/QtSingleApplication.h"

#include "platform/singleapp/QtLocalPeer.h"

#include <QWidget>

QtSingleApplication::QtSingleApplication(int &argc, char **argv, bool GUIenabled)
    : QApplication(argc, argv)
{
    Q_UNUSED(GUIenabled) // Qt 5 always builds a GUI application here
    initPeer(QString());
}

QtSingleApplication::QtSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
{
    initPeer(id);
}

QtSingleApplication::~QtSingleApplication() = default;

void QtSingleApplication::initPeer(const QString &id)
{
    m_peer = new QtLocalPeer(this, id);
    connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

bool QtSingleApplication::isRunning()
{
    return m_peer->isClient();
}

QString QtSingleApplication::id() const
{
    return m_peer->applicationId();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_peer->sendMessage(message, timeout);
}

void QtSingleApplication::setActivationWindow(QWidget *aw, bool activateOnMessage)
{
    m_activationWindow = aw;
    // Disconnecting first keeps repeated calls from stacking connections, and makes
    // activateOnMessage = false switch off an earlier true.
    disconnect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
    if (activateOnMessage)
        connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
}

QWidget *QtSingleApplication::activationWindow() const
{
    return m_activationWindow.data();
}

void QtSingleApplication::activateWindow()
{
    // The QPointer turns null when the window is destroyed, so a late message does nothing.
    if (!m_activationWindow)
        return;
    // Only the minimized bit is cleared: a maximized window comes back maximized.
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->raise();
    m_activationWindow->activateWindow();
}

#include "moc_QtSingleApplication.cpp"
