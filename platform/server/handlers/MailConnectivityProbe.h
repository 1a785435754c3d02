#pragma once
// Checks that alarm mail can go out through an SMTP server, without sending any: connects
// (plain, SSL, or plain then STARTTLS), greets, logs in when an account is given (AUTH PLAIN),
// names the sender and asks for each recipient, then resets and quits. The outcome:
//   0       the server took the login and the sender; `recipients` holds one code per
//           recipient, 0 accepted, otherwise the negative SMTP reply (-550: refused);
//   -1      a parameter the server refused or that cannot be sent (empty, control characters,
//           port outside 1 to 65535, sender refused);
//   -6025   no SMTP session: no connection, no greeting, TLS failed, no STARTTLS, time-out;
//   -6535   the login was refused, or the server offers no login for the account given.
// TLS peers are verified against the system's certificate authorities.

#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>

class MailConnectivityProbe : public QObject
{
    Q_OBJECT
public:
    enum Result { Ok = 0, ParamError = -1, InitError = -6025, LoginError = -6535 };
    enum Transport { Plain = 0, Ssl = 1, StartTls = 2 };
    struct Settings
    {
        QString host;
        int port = 25;
        QString user;
        QString password;
        int transport = Plain;
        QString sender;
        QStringList recipients;
    };
    using Done = std::function<void(int result, const QVector<int> &recipients)>;

    /// -1 when the settings cannot make a valid SMTP dialogue, else 0.
    static int check(const Settings &settings);

    /// Starts at once; `done` is called exactly once (also for settings `check` refuses), and
    /// the probe deletes itself afterwards. A parent that goes first ends the probe silently.
    MailConnectivityProbe(const Settings &settings, int timeoutMs, Done done,
                          QObject *parent = nullptr);

private:
    enum class Step { Greeting, Ehlo, StartTls, EhloTls, Auth, MailFrom, Rcpt, Reset, Quit };

    void start();
    void onReadyRead();
    void onReply(int code, const QStringList &lines);
    void send(const QByteArray &line);
    void sendEhlo();
    void afterEhlo();
    void sendMailFrom();
    void finish(int result);

    Settings m_settings;
    Done m_done;
    QSslSocket m_socket;
    QTimer m_timer;
    Step m_step = Step::Greeting;
    QByteArray m_buffer;
    QStringList m_replyLines;
    QStringList m_capabilities;
    QVector<int> m_recipientCodes;
    int m_nextRecipient = 0;
    bool m_finished = false;
};
