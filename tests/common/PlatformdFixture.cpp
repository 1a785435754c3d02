/*
 * Runs a platformd process for a test and steers it while it runs. start() writes a settings file
 * into a new temporary folder and passes on to launch(), which waits for the line with the ports
 * on the server's standard output, then reads the control token and passwords from the folder and
 * hands the certificate to the SDK. The calls that inject faults, hold answers or count sessions
 * go through control(), which needs that port and token, so they work only after a successful
 * start. stop() ends the process but keeps the folder, which is what lets restart() come back with
 * the same data.
 */
#include "tests/common/PlatformdFixture.h"

#include "platform/zrp/ZrpContext.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/TestTimeScale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTcpSocket>
#include <QTextStream>

#include <vector>

// What a process has done so far: its processor time (clock ticks) and the bytes it read and
// wrote, from /proc; it made progress while this changes.
static QByteArray platformdFixtureWork(qint64 pid)
{
    // Stays empty when neither file can be read, as once the process is gone; callers only compare
    // two results, so the text needs no parsing.
    QByteArray work;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The command name may hold spaces; fields count from the closing parenthesis.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // The text now begins at the state letter, the third field of the line, so index 11 is
        // field 14 (user time) and index 12 is field 15 (system time). A short or cut line adds
        // nothing.
        if (fields.size() > 12)
            work += fields.at(11) + ' ' + fields.at(12);
    }
    // These counters grow with every read and write call, also those served from the page cache or
    // a pipe, so a process that waits on little processor time still shows as working.
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (io.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : io.readAll().split('\n'))
            if (line.startsWith("rchar:") || line.startsWith("wchar:"))
                work += ' ' + line.mid(6).trimmed();
    }
    return work;
}

// Gives 12 characters out of 32. The array's size is 33 with its closing NUL, so bounded(32)
// yields 0 to 31 and the NUL is never picked. Letters and digits alone need no quoting in the
// settings file.
static QString platformdFixtureSecret()
{
    QString s;
    static const char chars[] = "abcdefghijkmnpqrstuvwxyz23456789";
    for (int i = 0; i < 12; ++i)
        s += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof(chars) - 1))]);
    return s;
}

PlatformdFixture::PlatformdFixture() = default;

PlatformdFixture::~PlatformdFixture()
{
    // Runs before the members go, so the server has ended by the time m_dir removes the folder it
    // works in.
    stop();
}

QString PlatformdFixture::dataDir() const
{
    // Empty before the first start; after stop() it still names the folder, which lives until the
    // next start(options) or the destructor.
    return m_dir ? m_dir->path() : QString();
}

QString PlatformdFixture::certificatePath() const
{
    return QDir(dataDir()).filePath(QStringLiteral("server.crt"));
}

// Read from the file at each call, so it follows a new start; empty when there is no certificate
// to read. The digest covers the certificate's binary form, giving 64 hex digits.
QByteArray PlatformdFixture::certificateFingerprint() const
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(certificatePath());
    return certs.isEmpty() ? QByteArray()
                           : certs.first().digest(QCryptographicHash::Sha256).toHex();
}

bool PlatformdFixture::trustCertificate()
{
    // The SDK's expected certificates are process-wide: trust every fixture this process has
    // started, so tests holding two servers at once reach both.
    static QByteArray trusted;
    // Fails when the server has not written its certificate yet, so launch() calls this only after
    // the ready line.
    QFile cert(certificatePath());
    if (!cert.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = cert.readAll();
    // A restart that finds the same certificate adds nothing. The line break keeps the end marker
    // of one certificate and the begin marker of the next on separate lines.
    if (!trusted.contains(pem))
        trusted += pem.endsWith('\n') ? pem : pem + '\n';
    const QString bundle = QDir(dataDir()).filePath(QStringLiteral("trusted-servers.pem"));
    QFile out(bundle);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(trusted) != trusted.size())
        return false;
    // Closing flushes the buffered text; the SDK is given the path and would otherwise find an
    // incomplete file.
    out.close();
    // It lies in the server's data folder, whose files are all owner-only.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ZRP_SetServerTrust(
                   bundle.toStdString(),
                   QDir(dataDir()).filePath(QStringLiteral("known_servers")).toStdString()) == 0;
}

void PlatformdFixture::readGeneratedPasswords()
{
    // No such file means nothing was generated, and the passwords chosen in start() stay in force.
    QFile f(QDir(dataDir()).filePath(QStringLiteral("initial-passwords")));
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Maps each setting to the member it fills, so another generated password needs just one more
    // entry.
    const QMap<QString, QString *> targets {
            {QStringLiteral("Seed/AdminPassword"), &m_adminPassword},
            {QStringLiteral("Seed/OperatorPassword"), &m_operatorPassword},
            {QStringLiteral("Analysis/Password"), &m_analysisPassword}};
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // A line counts when it has exactly three parts parted by single spaces, with the setting
        // first and the password third; the rest, such as the empty piece after the last line
        // break, is skipped.
        if (parts.size() == 3 && targets.contains(QString::fromLatin1(parts.at(0))))
            *targets.value(QString::fromLatin1(parts.at(0))) = QString::fromUtf8(parts.at(2));
    }
}

QString PlatformdFixture::filesDir() const
{
    return QDir(dataDir()).filePath(QStringLiteral("files"));
}

bool PlatformdFixture::isRunning() const
{
    // QProcess notices an exit in the event loop or in one of its wait calls, so a server that has
    // just died can still count as running until then.
    return m_process && m_process->state() == QProcess::Running;
}

namespace {
bool g_platformdFixtureUnbound = false;
} // namespace

void PlatformdFixture::setUnboundLoginAllowed(bool allowed)
{
    // One flag for the whole test program. It is read when start(options) writes the settings, so
    // a restart() keeps what its folder was started with.
    g_platformdFixtureUnbound = allowed;
}

bool PlatformdFixture::start()
{
    return start(Options());
}

bool PlatformdFixture::start(const Options &options)
{
    // The old server must end first, as the next line deletes the folder it uses.
    stop();
    m_dir.reset(new QTemporaryDir);
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_adminPassword = platformdFixtureSecret();
    m_operatorPassword = platformdFixtureSecret();
    m_analysisPassword = platformdFixtureSecret();
    QMap<QString, QString> ini {{QStringLiteral("Seed/AdminUser"), QStringLiteral("admin")},
                                {QStringLiteral("Seed/AdminPassword"), m_adminPassword},
                                {QStringLiteral("Seed/OperatorUser"), QStringLiteral("operator")},
                                {QStringLiteral("Seed/OperatorPassword"), m_operatorPassword},
                                {QStringLiteral("Seed/Persons"), QStringLiteral("6")},
                                {QStringLiteral("Analysis/User"), QStringLiteral("iauadmin")},
                                {QStringLiteral("Analysis/Password"), m_analysisPassword},
                                // Tests fail logins on purpose; the lockout has tests of its own.
                                {QStringLiteral("Server/LockoutDelayMs"), QStringLiteral("1")},
                                {QStringLiteral("Server/LockoutMaxDelayMs"), QStringLiteral("1")},
                                // A stream loops its channel's clip, encoded when the channel is
                                // first opened; the shortest clip is ready in a fraction of the
                                // default one's time and streams the same.
                                {QStringLiteral("Media/ClipSeconds"), QStringLiteral("2")},
                                // The seed's pictures are drawn once for all the tests of this
                                // build and copied from there (SeedPictureCache).
                                {QStringLiteral("Seed/PictureCache"),
                                 QStringLiteral(KT_BINARY_DIR "/tests/seed-pictures")}};
    // Goes in before the caller's settings, which can therefore still replace it.
    if (g_platformdFixtureUnbound)
        ini.insert(QStringLiteral("Server/AllowUnboundLogin"), QStringLiteral("true"));
    // insert() replaces an equal key, so the caller's value wins over a default:
    // "Media/ClipSeconds" -> "5" leaves a single entry with 5.
    for (auto it = options.settings.begin(); it != options.settings.end(); ++it)
        ini.insert(it.key(), it.value());
    {
        // The block ends before launch(): the stream, declared last, goes first and flushes into
        // the file, which then closes, so the server finds complete settings.
        QFile f(QDir(dataDir()).filePath(QStringLiteral("platformd.ini")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            m_error = QStringLiteral("cannot write the settings");
            return false;
        }
        QTextStream out(&f);
        QString group;
        for (auto it = ini.begin(); it != ini.end(); ++it) {
            const QString g = it.key().section(QLatin1Char('/'), 0, 0);
            // The map is sorted by key, so the keys of a group follow each other and its heading
            // is written once. "Server/LockoutDelayMs" becomes "LockoutDelayMs=1" below
            // "[Server]".
            if (g != group) {
                out << "[" << g << "]\n";
                group = g;
            }
            out << it.key().section(QLatin1Char('/'), 1) << "=" << it.value() << "\n";
        }
    }
    // Kept for launch(), which takes no arguments, and so for each later restart().
    m_options = options;
    return launch();
}

bool PlatformdFixture::restart()
{
    // Without a folder there is nothing to come back to, so this becomes a first start with the
    // default options. Otherwise the settings file is used as it lies there, and the passwords
    // stay.
    if (!m_dir)
        return start();
    stop();
    return launch();
}

bool PlatformdFixture::launch()
{
    const Options &options = m_options;
    const QString program = QStringLiteral(KT_BINARY_DIR "/platform/server/platformd");
    QStringList args {QStringLiteral("--data"),          dataDir(),
                      QStringLiteral("--port"),          QStringLiteral("0"),
                      QStringLiteral("--analysis-port"), QStringLiteral("0"),
                      QStringLiteral("--control-port"),  QStringLiteral("0")};
    if (!options.scheduler)
        args << QStringLiteral("--no-scheduler");
    args << QStringLiteral("--exit-with-parent");
    m_process.reset(new QProcess);
    // The server's error output appears in the test's own, while its standard output stays with
    // this class, which looks for the ready line in it.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(program, args);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program, m_process->errorString());
        return false;
    }
    // The analysis list may be empty or hold several ports, as in "analysis=7001,7002".
    static const QRegularExpression ready(
            QStringLiteral("platformd ready central=(\\d+) analysis=([\\d,]*) control=(\\d+)"));
    // On a loaded machine the start (creating and seeding the data folder, the certificate)
    // can take minutes: it is waited for as long as the process works, and given up after
    // startTimeoutMs without any progress.
    const qint64 stallMs = qint64(options.startTimeoutMs) * test_time::scale();
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QByteArray work = platformdFixtureWork(m_process->processId());
    QByteArray out;
    while (sinceProgress.elapsed() < stallMs) {
        // A false result means either 200 ms without output or the end of the process; the state
        // tells them apart. The wait also paces the loop, so work is sampled about five times a
        // second on a quiet server.
        if (!m_process->waitForReadyRead(200) && m_process->state() != QProcess::Running) {
            m_error = QStringLiteral("platformd ended with %1").arg(m_process->exitCode());
            return false;
        }
        const QByteArray more = m_process->readAllStandardOutput();
        const QByteArray now = platformdFixtureWork(m_process->processId());
        // The limit counts from the last sign of work, not from the start: with 30000 ms and a
        // scale of 1, a server last seen working at 40 s is given up at 70 s.
        if (!more.isEmpty() || now != work)
            sinceProgress.restart();
        work = now;
        // Collected over all rounds, because the line may arrive in pieces and a match needs it
        // whole.
        out += more;
        const QRegularExpressionMatch m = ready.match(QString::fromLatin1(out));
        if (!m.hasMatch())
            continue;
        // The blank or line break after the digits proves that the number is complete; a piece
        // ending in "tiles=80" could be the beginning of "tiles=8080".
        static const QRegularExpression tiles(QStringLiteral("tiles=(\\d+)\\s"));
        const QRegularExpressionMatch t = tiles.match(QString::fromLatin1(out));
        if (!t.hasMatch())
            continue; // the rest of the line is on its way
        m_tiles = t.captured(1).toInt();
        m_central = m.captured(1).toInt();
        m_analysis.clear();
        // Skipping empty parts makes an empty list give no ports instead of one port 0.
        for (const QString &p : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_analysis << p.toInt();
        m_control = m.captured(3).toInt();
        QFile token(QDir(dataDir()).filePath(QStringLiteral("control.token")));
        if (!token.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("no control token");
            return false;
        }
        m_token = token.readAll().trimmed();
        readGeneratedPasswords();
        // From here on a failure leaves the server running with its ports set; the next stop(),
        // start or the destructor ends it.
        if (options.trustCertificate && !trustCertificate()) {
            m_error = QStringLiteral("the SDK does not take the server's certificate");
            return false;
        }
        return true;
    }
    // The process may still be running here too, and stop() ends it. The output so far goes into
    // the message.
    m_error =
            QStringLiteral("platformd did not report its ports and made no progress for %1 ms: %2")
                    .arg(stallMs)
                    .arg(QString::fromLocal8Bit(out));
    return false;
}

void PlatformdFixture::stop()
{
    if (m_process) {
        // May be called at any time, also twice or after a failed start: without a process and
        // with the ports at 0 it does nothing more. m_dir is left alone for restart().
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(5000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_process.reset();
    }
    // Set only once the ready line was read, so a server that never got that far costs no wait
    // here.
    if (m_central > 0) {
        // The links of this process to the server see its end on the SDK's threads: their end
        // is logged and their lost-link callbacks run before stop() returns, not later behind
        // the test's back (a thread that logs while QtTest closes its log crashes the program).
        std::vector<int> ports {m_central};
        ports.insert(ports.end(), m_analysis.cbegin(), m_analysis.cend());
        if (!ZrpContext::instance().awaitLinksEnded(ports, test_time::scaledMs(10000)))
            qWarning("PlatformdFixture: a link to the stopped platformd has not seen its end");
    }
    // Cleared only now, since the wait above needs the port numbers.
    m_central = m_control = m_tiles = 0;
    m_analysis.clear();
}

QJsonObject PlatformdFixture::control(QJsonObject command)
{
    // Each command has a connection of its own, so no state is left between calls. The calls
    // block, for up to 5 s to connect and about 10 s for the answer.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_control));
    if (!s.waitForConnected(5000))
        return QJsonObject {{QStringLiteral("ok"), false},
                            {QStringLiteral("error"), s.errorString()}};
    command.insert(QStringLiteral("token"), QString::fromLatin1(m_token));
    // The compact form holds no line breaks, so the one added here marks the end of the command;
    // the answer is a single line as well.
    s.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    QElapsedTimer t;
    t.start();
    while (!s.canReadLine() && t.elapsed() < 10000)
        s.waitForReadyRead(100);
    // Without a complete answer in time the text does not parse and the object is empty: callers
    // that read "ok" then get false, and those that read a number get their -1.
    return QJsonDocument::fromJson(s.readLine()).object();
}

bool PlatformdFixture::push(const QString &className, const QJsonObject &body, int userId)
{
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("push")},
                                {QStringLiteral("class"), className},
                                {QStringLiteral("body"), body},
                                {QStringLiteral("user"), userId}})
            .value(QStringLiteral("ok"))
            .toBool();
}

bool PlatformdFixture::fault(const QString &className, int code, int delayMs, bool drop, int count)
{
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("fault")},
                                {QStringLiteral("class"), className},
                                {QStringLiteral("code"), code},
                                {QStringLiteral("delayMs"), delayMs},
                                {QStringLiteral("drop"), drop},
                                {QStringLiteral("count"), count}})
            .value(QStringLiteral("ok"))
            .toBool();
}

bool PlatformdFixture::hold(const QString &className, int count)
{
    // A hold is a variant of the "fault" command, so it is one of the rules clearFaults() removes.
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("fault")},
                                {QStringLiteral("class"), className},
                                {QStringLiteral("hold"), true},
                                {QStringLiteral("count"), count}})
            .value(QStringLiteral("ok"))
            .toBool();
}

int PlatformdFixture::release(const QString &className)
{
    // 0 means the server answered and had nothing to send; -1 means that the answer lacked the
    // number.
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("release")},
                                {QStringLiteral("class"), className}})
            .value(QStringLiteral("released"))
            .toInt(-1);
}

int PlatformdFixture::heldCount(const QString &className)
{
    // Asks the server anew at each call, so a test can poll it until the request it waits for has
    // arrived.
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("held")},
                                {QStringLiteral("class"), className}})
            .value(QStringLiteral("held"))
            .toInt(-1);
}

bool PlatformdFixture::clearFaults()
{
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("clearFaults")}})
            .value(QStringLiteral("ok"))
            .toBool();
}

bool PlatformdFixture::rewrite(const QString &from, const QString &to, const QString &key)
{
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("rewrite")},
                                {QStringLiteral("from"), from},
                                {QStringLiteral("to"), to},
                                {QStringLiteral("key"), key}})
            .value(QStringLiteral("ok"))
            .toBool();
}

bool PlatformdFixture::dropSessions(int userId)
{
    return control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("drop")},
                                {QStringLiteral("user"), userId}})
            .value(QStringLiteral("ok"))
            .toBool();
}

bool PlatformdFixture::set(const QJsonObject &knobs)
{
    // The command name goes in last and so replaces a member "cmd" among the caller's knobs.
    QJsonObject c = knobs;
    c.insert(QStringLiteral("cmd"), QStringLiteral("set"));
    return control(c).value(QStringLiteral("ok")).toBool();
}

bool PlatformdFixture::schedule(int compareMs, int alarmMs, int deviceStateMs)
{
    return control({{QStringLiteral("cmd"), QStringLiteral("schedule")},
                    {QStringLiteral("compareMs"), compareMs},
                    {QStringLiteral("alarmMs"), alarmMs},
                    {QStringLiteral("deviceStateMs"), deviceStateMs}})
            .value(QStringLiteral("ok"))
            .toBool();
}

int PlatformdFixture::sessionCount(bool loggedInOnly)
{
    const QJsonObject answer =
            control(QJsonObject {{QStringLiteral("cmd"), QStringLiteral("sessions")}});
    // Tells a failed call from a server without connections, which sends an empty list and gives
    // 0.
    if (!answer.contains(QStringLiteral("sessions")))
        return -1;
    int n = 0;
    // Adds 0 or 1 per session: with three sessions, one of them logged in, the result is 3 for
    // false and 1 for true.
    for (const QJsonValue &v : answer.value(QStringLiteral("sessions")).toArray())
        n += !loggedInOnly || v.toObject().value(QStringLiteral("loggedIn")).toBool();
    return n;
}
