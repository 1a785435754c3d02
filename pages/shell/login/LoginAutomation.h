#pragma once

#include <QObject>
#include <QString>

class LoginWidget;
class QTimer;

// Unattended start for scripts and CI: with CU_LOGIN_PASSWORD_FILE set, the login window
// fills in the account from the environment and logs in as the operator would; with
// CU_EXIT_AFTER_LOGIN_MS set as well, the client ends cleanly that long after its main window
// is on the screen. The password is read from a file that only its owner may read, never from
// the command line or the environment, where other users and the log would see it.
//
//   CU_LOGIN_PASSWORD_FILE   file whose first line is the password (mode 0600 or stricter)
//   CU_LOGIN_USER            user name (default "admin")
//   CU_LOGIN_SERVER          server address (default "127.0.0.1")
//   CU_LOGIN_PORT            central server port (default 10086)
//   CU_EXIT_AFTER_LOGIN_MS   quit this long after the main window shows (unset: keep running)
//   CU_AUTOMATION_TIMEOUT_MS end with exit code 3 when no main window showed by then
//                            (default 120000)
//
// Outcome on standard error: "cu: main window shown", or "cu: login failed: <reason>" with
// exit code 2, or "cu: no main window after <n> ms" with exit code 3.
class LoginAutomation : public QObject
{
    Q_OBJECT

public:
    struct Account
    {
        QString user;
        QString server;
        int port = 10086;
        QString password;
    };

    // True when the environment asks for an unattended login.
    static bool requested();
    // Reads the account; false with `error` set when the password file is missing, empty or
    // readable by others.
    static bool readAccount(Account &account, QString &error);

    // Starts the login on `widget` (which owns this object) once it is shown.
    explicit LoginAutomation(LoginWidget *widget);

    // The login failed: report and end (only when unattended).
    void loginFailed(const QString &reason);

private:
    void watchForMainWindow();
    static void finish(int code, const QString &message);

    LoginWidget *m_pLogin = nullptr;
    QTimer *m_pWatch = nullptr;
    int m_nExitAfterMs = -1;
    int m_nTimeoutMs = 120000;
    bool m_bShown = false;
};
