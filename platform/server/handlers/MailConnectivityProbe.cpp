#include "platform/server/handlers/MailConnectivityProbe.h"

namespace {

// Text that goes into an SMTP command line: no line breaks or other control characters,
// which would end the command and start another.
bool commandSafe(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

bool addressUsable(const QString &address)
{
    return !address.trimmed().isEmpty() && commandSafe(address) &&
            !address.contains(QLatin1Char('<')) && !address.contains(QLatin1Char('>'));
}

} // namespace

int MailConnectivityProbe::check(const Settings &s)
{
    if (s.host.trimmed().isEmpty() || !commandSafe(s.host) || s.port < 1 || s.port > 65535)
        return ParamError;
    if (s.transport < Plain || s.transport > StartTls)
        return ParamError;
    if (!commandSafe(s.user) || !addressUsable(s.sender) || s.recipients.isEmpty())
        return ParamError;
    for (const QString &r : s.recipients)
        if (!addressUsable(r))
            return ParamError;
    return Ok;
}

MailConnectivityProbe::MailConnectivityProbe(const Settings &settings, int timeoutMs, Done done,
                                             QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_done(std::move(done))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(InitError); });
    connect(&m_socket, &QSslSocket::readyRead, this, &MailConnectivityProbe::onReadyRead);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A server that closes after QUIT has answered everything already.
        finish(m_step == Step::Quit ? Ok : InitError);
    });
    connect(&m_socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
            [this](const QList<QSslError> &) { finish(InitError); });
    m_timer.start(timeoutMs);
    QMetaObject::invokeMethod(this, &MailConnectivityProbe::start, Qt::QueuedConnection);
}

void MailConnectivityProbe::start()
{
    if (check(m_settings) != Ok) {
        finish(ParamError);
        return;
    }
    const QString host = m_settings.host.trimmed();
    if (m_settings.transport == Ssl)
        m_socket.connectToHostEncrypted(host, quint16(m_settings.port));
    else
        m_socket.connectToHost(host, quint16(m_settings.port));
}

void MailConnectivityProbe::send(const QByteArray &line)
{
    m_socket.write(line + "\r\n");
}

void MailConnectivityProbe::onReadyRead()
{
    m_buffer += m_socket.readAll();
    // A reply is one or more lines "ddd-text", the last one "ddd text".
    for (;;) {
        const int end = m_buffer.indexOf("\r\n");
        if (end < 0) {
            if (m_buffer.size() > 64 * 1024)
                finish(InitError); // no SMTP server
            return;
        }
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        if (!ok || code < 100 || code > 599) {
            finish(InitError);
            return;
        }
        m_replyLines << QString::fromUtf8(line.mid(4));
        if (line.size() > 3 && line.at(3) == '-')
            continue;
        const QStringList lines = m_replyLines;
        m_replyLines.clear();
        onReply(code, lines);
        if (m_finished)
            return;
    }
}

void MailConnectivityProbe::sendEhlo()
{
    send("EHLO platformd");
}

void MailConnectivityProbe::onReply(int code, const QStringList &lines)
{
    switch (m_step) {
    case Step::Greeting:
        if (code != 220) {
            finish(InitError);
            return;
        }
        m_step = Step::Ehlo;
        sendEhlo();
        return;
    case Step::Ehlo:
    case Step::EhloTls:
        if (code != 250) {
            finish(InitError);
            return;
        }
        m_capabilities = lines.mid(1);
        afterEhlo();
        return;
    case Step::StartTls:
        if (code != 220) {
            finish(InitError);
            return;
        }
        m_step = Step::EhloTls;
        connect(&m_socket, &QSslSocket::encrypted, this, &MailConnectivityProbe::sendEhlo,
                Qt::UniqueConnection);
        m_socket.startClientEncryption();
        return;
    case Step::Auth:
        if (code != 235) {
            finish(LoginError);
            return;
        }
        sendMailFrom();
        return;
    case Step::MailFrom:
        if (code != 250) {
            finish(ParamError);
            return;
        }
        m_step = Step::Rcpt;
        m_nextRecipient = 0;
        send("RCPT TO:<" + m_settings.recipients.at(0).trimmed().toUtf8() + '>');
        return;
    case Step::Rcpt:
        m_recipientCodes.append(code == 250 || code == 251 ? 0 : -code);
        if (++m_nextRecipient < m_settings.recipients.size()) {
            send("RCPT TO:<" + m_settings.recipients.at(m_nextRecipient).trimmed().toUtf8() + '>');
            return;
        }
        m_step = Step::Reset;
        send("RSET");
        return;
    case Step::Reset:
        m_step = Step::Quit;
        send("QUIT");
        return;
    case Step::Quit:
        finish(Ok);
        return;
    }
}

void MailConnectivityProbe::afterEhlo()
{
    if (m_settings.transport == StartTls && m_step == Step::Ehlo) {
        const bool offered =
                m_capabilities.contains(QStringLiteral("STARTTLS"), Qt::CaseInsensitive);
        if (!offered) {
            finish(InitError);
            return;
        }
        m_step = Step::StartTls;
        send("STARTTLS");
        return;
    }
    if (m_settings.user.isEmpty()) {
        sendMailFrom();
        return;
    }
    bool plain = false;
    for (const QString &c : qAsConst(m_capabilities)) {
        const QStringList words = c.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first() == QLatin1String("AUTH") &&
            words.contains(QStringLiteral("PLAIN")))
            plain = true;
    }
    if (!plain) {
        finish(LoginError);
        return;
    }
    m_step = Step::Auth;
    const QByteArray token = '\0' + m_settings.user.toUtf8() + '\0' + m_settings.password.toUtf8();
    send("AUTH PLAIN " + token.toBase64());
}

void MailConnectivityProbe::sendMailFrom()
{
    m_step = Step::MailFrom;
    send("MAIL FROM:<" + m_settings.sender.trimmed().toUtf8() + '>');
}

void MailConnectivityProbe::finish(int result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    QVector<int> codes;
    if (result == Ok) {
        codes = m_recipientCodes;
        // A server that went away before every recipient was asked failed those recipients.
        while (codes.size() < m_settings.recipients.size())
            codes.append(InitError);
    }
    m_socket.disconnect(this);
    m_socket.abort();
    const Done done = std::move(m_done);
    deleteLater();
    if (done)
        done(result, codes);
}
