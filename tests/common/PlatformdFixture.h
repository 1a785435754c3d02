#pragma once
// Starts platformd for a test: 127.0.0.1, ephemeral ports, a temporary data folder, test
// credentials of its own, no scheduled notifications; stops it at destruction. Once started
// it hands the server's certificate to the SDK (ZRP_SetServerTrust), so logins go over
// verified TLS.
//
//   PlatformdFixture pd;
//   QVERIFY2(pd.start(), qPrintable(pd.errorString()));
//   ZRP_Login(pd.host(), pd.centralPort(), pd.adminUser(), pd.adminPassword(), ...);
//   pd.push("ParlexUserLogoutNotifyMessage", {{"reason", 3}});
//   pd.hold("ParlexGetDeviceRequestMessage", 1);   // the next answer waits ...
//   QTRY_COMPARE(pd.heldCount(), 1);                 // ... once the request is in
//   pd.release();

#include <memory>
#include <string>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PlatformdFixture
{
public:
    struct Options
    {
        /// Extra settings, "Group/Key" -> value (for example "Seed/ExtraRecorders" -> "10").
        QMap<QString, QString> settings;
        /// Push alarms, device states and comparisons on the settings' schedule.
        bool scheduler = false;
        /// The start fails when platformd shows no progress (no processor time used, nothing
        /// read or written) for this long before it reports its ports (times
        /// KT_TEST_TIME_SCALE); a slow start that keeps working is waited for.
        int startTimeoutMs = 30000;
        /// Make the SDK expect this server's certificate (else the test sets the trust).
        bool trustCertificate = true;
    };

    PlatformdFixture();
    ~PlatformdFixture();
    PlatformdFixture(const PlatformdFixture &) = delete;
    PlatformdFixture &operator=(const PlatformdFixture &) = delete;

    bool start();
    bool start(const Options &options);
    /// For test programs whose clients speak the protocol by hand over QSslSocket, which cannot
    /// give its link's channel binding: servers started afterwards take unbound logins too
    /// (the SDK always binds; a start's own settings still override).
    static void setUnboundLoginAllowed(bool allowed);
    /// Stops the server and starts it again on the same data folder (new ports).
    bool restart();
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    std::string host() const { return "127.0.0.1"; }
    int centralPort() const { return m_central; }
    QList<int> analysisPorts() const { return m_analysis; }
    int controlPort() const { return m_control; }
    /// The HTTPS map tile endpoint ("https://127.0.0.1:<port>/<z>/<x>/<y>.png").
    int tilesPort() const { return m_tiles; }
    QString dataDir() const;
    /// Folder the server's file store lives in (remote names are relative to it).
    QString filesDir() const;
    /// The server's TLS certificate (PEM) and its SHA-256 fingerprint (hex).
    QString certificatePath() const;
    QByteArray certificateFingerprint() const;

    std::string adminUser() const { return "admin"; }
    std::string adminPassword() const { return m_adminPassword.toStdString(); }
    std::string operatorUser() const { return "operator"; }
    std::string operatorPassword() const { return m_operatorPassword.toStdString(); }
    std::string analysisUser() const { return "iauadmin"; }
    std::string analysisPassword() const { return m_analysisPassword.toStdString(); }

    /// Sends one control command (the token is added) and returns the answer ({"ok": false} on
    /// failure).
    QJsonObject control(QJsonObject command);
    /// Connections the server holds: all of them, or only the logged-in ones (-1 when the
    /// server does not answer).
    int sessionCount(bool loggedInOnly);
    /// Makes the SDK accept exactly this server's certificate.
    bool trustCertificate();
    bool push(const QString &className, const QJsonObject &body, int userId = 0);
    /// Answers requests of the class ("*" = all) with code, after delayMs, or drops the connection.
    bool fault(const QString &className, int code, int delayMs = 0, bool drop = false,
               int count = -1);
    /// Holds the answers of the next `count` requests of the class ("*" = all; -1 = until
    /// cleared) until release(): a server that stalls in the middle of a page's request.
    bool hold(const QString &className, int count = -1);
    /// Sends the held answers of the class ("*" = all), oldest first; how many (-1: no answer).
    int release(const QString &className = QStringLiteral("*"));
    /// How many answers of the class ("*" = all) are held (-1: no answer).
    int heldCount(const QString &className = QStringLiteral("*"));
    /// Clears every rule; held answers go out.
    bool clearFaults();
    /// Every text value the server sends (of members named `key`, when given) that starts with
    /// `from` starts with `to` instead (a seeded picture name made hostile); an empty `from`
    /// clears all rewrites.
    bool rewrite(const QString &from, const QString &to, const QString &key = QString());
    /// Closes the sessions of a user (0 = all).
    bool dropSessions(int userId = 0);
    bool set(const QJsonObject &knobs);
    /// Pushes comparisons, alarms and device states at these intervals (0 = none).
    bool schedule(int compareMs, int alarmMs = 0, int deviceStateMs = 0);

private:
    /// Passwords the server generated for settings left empty.
    void readGeneratedPasswords();
    bool launch();
    Options m_options;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    QString m_adminPassword;
    QString m_operatorPassword;
    QString m_analysisPassword;
    QByteArray m_token;
    int m_central = 0;
    int m_control = 0;
    int m_tiles = 0;
    QList<int> m_analysis;
};
