/*
 * Runs an unattended login: it reads the account from the environment and a password file, fills
 * the login window and presses its button. The constructor starts this and a timeout; after
 * loginSuccess a polling timer looks for the main window and sets the flag that the timeout
 * checks. Failures end the process at once through finish(), while a planned exit goes through
 * quitApplication().
 */
#include "pages/shell/login/LoginAutomation.h"

#include "app/startup/AppExit.h"
#include "pages/shell/login/LoginWidget.h"
#include "pages/shell/nav/NavigationWidget.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The fallback covers both an unset variable and text that is no integer: "abc" gives the
// fallback, "0" gives 0.
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QString envText(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

bool LoginAutomation::requested()
{
    return !qEnvironmentVariableIsEmpty("CU_LOGIN_PASSWORD_FILE");
}

bool LoginAutomation::readAccount(Account &account, QString &error)
{
    const QString path = qEnvironmentVariable("CU_LOGIN_PASSWORD_FILE");
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the password file %1").arg(path);
        return false;
    }
    const QFile::Permissions others =
            QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    // One set bit is enough to refuse: mode 0640 has ReadGroup and fails, 0600 passes. Execute
    // bits are not looked at.
    if (info.permissions() & others) {
        error = QStringLiteral("the password file %1 may be read by others (chmod 600)").arg(path);
        return false;
    }
    // Trimming removes the line end, but also blanks around the password, so one that begins or
    // ends with a blank cannot be given this way.
    account.password = QString::fromUtf8(file.readLine(4096)).trimmed();
    if (account.password.isEmpty()) {
        error = QStringLiteral("the password file %1 is empty").arg(path);
        return false;
    }
    account.user = envText("CU_LOGIN_USER", QStringLiteral("admin"));
    account.server = envText("CU_LOGIN_SERVER", QStringLiteral("127.0.0.1"));
    account.port = envInt("CU_LOGIN_PORT", 10086);
    return true;
}

LoginAutomation::LoginAutomation(LoginWidget *widget)
    : QObject(widget)
    , m_pLogin(widget)
{
    m_nExitAfterMs = envInt("CU_EXIT_AFTER_LOGIN_MS", -1);
    m_nTimeoutMs = envInt("CU_AUTOMATION_TIMEOUT_MS", 120000);

    Account account;
    QString error;
    if (!readAccount(account, error)) {
        // finish() does not return: the process ends inside the constructor.
        finish(2, QStringLiteral("login failed: ") + error);
        return;
    }
    connect(widget, &ILoginWidget::loginSuccess, this, &LoginAutomation::watchForMainWindow);
    // A timeout of zero or less switches this limit off.
    if (m_nTimeoutMs > 0) {
        QTimer::singleShot(m_nTimeoutMs, this, [this] {
            if (!m_bShown)
                finish(3, QStringLiteral("no main window after %1 ms").arg(m_nTimeoutMs));
        });
    }
    // After the window's own start-up work, as if the operator had typed and clicked.
    QTimer::singleShot(0, widget, [widget, account] {
        // The account is captured by value because the constructor's local is gone when the timer
        // fires.
        widget->fillAccount(account.user, account.password, account.server, account.port);
        widget->on_pushButtonLogin_clicked();
    });
}

void LoginAutomation::loginFailed(const QString &reason)
{
    finish(2, QStringLiteral("login failed: ") + reason);
}

void LoginAutomation::watchForMainWindow()
{
    // A repeated loginSuccess must not start a second timer.
    if (m_pWatch)
        return;
    m_pWatch = new QTimer(this);
    m_pWatch->setInterval(100);
    connect(m_pWatch, &QTimer::timeout, this, [this] {
        // The main window is found by polling the top-level widgets every 100 ms; a window without
        // width does not count as shown yet.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<NavigationWidget *>(top);
            if (window && window->isVisible() && window->width() > 0) {
                m_pWatch->stop();
                m_bShown = true;
                std::fprintf(stderr, "cu: main window shown\n");
                std::fflush(stderr);
                // The exit timer has no context object, so it still fires when the login window
                // and this object are gone. 0 quits on the next event loop turn, -1 never.
                if (m_nExitAfterMs >= 0)
                    QTimer::singleShot(m_nExitAfterMs, [] { quitApplication(); });
                return;
            }
        }
    });
    m_pWatch->start();
}

void LoginAutomation::finish(int code, const QString &message)
{
    std::fprintf(stderr, "cu: %s\n", qPrintable(message));
    // _Exit runs no destructors and need not flush streams, so the message is flushed first.
    std::fflush(stderr);
    // An unattended run that cannot go on must not sit at a dialog nobody answers.
    std::_Exit(code);
}

#include "moc_LoginAutomation.cpp"
