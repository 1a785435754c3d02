/*
 * Decides whether a server's certificate is accepted and keeps the fingerprint last accepted for
 * each host. Fingerprints are compared as 64 lower-case hex digits, so configured text is first
 * brought to that form. Configured pins take precedence, and the file of known servers is
 * consulted only when there are none. One mutex guards the pins, the file path and the accepted
 * fingerprints, and it stays held through a check's file access, so two checks on one object
 * cannot interleave their rewrites.
 */
#include "platform/zrp/ZrpTrust.h"

#include "platform/zrp/ZrpTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSslCertificate>
#include <QStandardPaths>

// Returns the bare lower-case digits, or an empty array when the text is no SHA-256 fingerprint.
// For example "SHA256:AB:CD:..." loses its prefix and its 31 colons, 95 characters becoming 64.
// The empty result makes configure() read the text as a file path instead.
static QByteArray zrpTrustNormalise(QByteArray text)
{
    text = text.trimmed().toLower();
    if (text.startsWith("sha256:"))
        text = text.mid(7);
    text.replace(':', "");
    if (text.size() != 64)
        return QByteArray();
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return QByteArray();
    return text;
}

ZrpTrust::ZrpTrust()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!base.isEmpty())
        m_knownFile = QDir(base).filePath(QStringLiteral("zrp/known_servers"));
}

QByteArray ZrpTrust::fingerprint(const QSslCertificate &certificate)
{
    return certificate.digest(QCryptographicHash::Sha256).toHex();
}

int ZrpTrust::configure(const QString &expected, const QString &knownServersFile)
{
    // Pins are gathered in a local set, so an early error return leaves the earlier configuration
    // untouched.
    QSet<QByteArray> pins;
    if (!expected.trimmed().isEmpty()) {
        const QByteArray fp = zrpTrustNormalise(expected.toLatin1());
        if (!fp.isEmpty()) {
            pins.insert(fp);
        } else {
            QFile f(expected);
            if (!f.open(QIODevice::ReadOnly))
                return ZRP_ERR_INVALID_PARAM;
            for (const QSslCertificate &c : QSslCertificate::fromData(f.readAll(), QSsl::Pem))
                pins.insert(fingerprint(c));
            if (pins.isEmpty())
                return ZRP_ERR_INVALID_PARAM;
        }
    }
    QMutexLocker lock(&m_mutex);
    // An empty set replaces earlier pins too, which switches back to trust on first use.
    m_expected = pins;
    if (!knownServersFile.isEmpty())
        m_knownFile = knownServersFile;
    return ZRP_OK;
}

QByteArray ZrpTrust::acceptedFingerprint(const QString &host) const
{
    QMutexLocker lock(&m_mutex);
    return m_accepted.value(host.toLower());
}

int ZrpTrust::check(const QString &host, int port, const QSslCertificate &certificate, QString *why)
{
    const QByteArray fp = certificate.isNull() ? QByteArray() : fingerprint(certificate);
    QMutexLocker lock(&m_mutex);
    // checkLocked relies on the mutex already being held; locking this non-recursive mutex again
    // would deadlock.
    const int rc = checkLocked(host, port, fp, why);
    if (rc == ZRP_OK)
        m_accepted.insert(host.toLower(), fp);
    return rc;
}

// Needs a non-null `why`, which is written on refusal only.
int ZrpTrust::checkLocked(const QString &host, int port, const QByteArray &fp, QString *why)
{
    if (fp.isEmpty()) {
        *why = QStringLiteral("the server showed no certificate");
        return ZRP_ERR_SERVER_IDENTITY;
    }
    if (!m_expected.isEmpty()) {
        if (m_expected.contains(fp))
            return ZRP_OK;
        *why = QStringLiteral("certificate %1 is not the expected one")
                       .arg(QString::fromLatin1(fp));
        return ZRP_ERR_SERVER_IDENTITY;
    }
    if (m_knownFile.isEmpty()) {
        *why = QStringLiteral("no expected certificate and no file of known servers");
        return ZRP_ERR_SERVER_IDENTITY;
    }
    // Trust on first use: "<host>:<port> <fingerprint>" per line.
    const QByteArray key = host.toLower().toUtf8() + ':' + QByteArray::number(port);
    // The whole text is kept because recording a new server rewrites the file from it.
    QByteArray content;
    {
        QFile f(m_knownFile);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly)) {
                *why = QStringLiteral("cannot read %1").arg(m_knownFile);
                return ZRP_ERR_SERVER_IDENTITY;
            }
            content = f.readAll();
        }
    }
    // The first line for this key decides. Host "Example.com" with port 8443 looks for
    // "example.com:8443"; blank lines and lines without exactly two fields are passed over.
    for (const QByteArray &line : content.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() != 2 || parts.at(0) != key)
            continue;
        if (parts.at(1) == fp)
            return ZRP_OK;
        *why = QStringLiteral("the certificate of %1 changed (now %2); remove its line from %3 "
                              "only if the change is known to be genuine")
                       .arg(QString::fromUtf8(key), QString::fromLatin1(fp), m_knownFile);
        return ZRP_ERR_SERVER_IDENTITY;
    }
    QDir().mkpath(QFileInfo(m_knownFile).absolutePath());
    // QSaveFile replaces the old file only at commit, so a failed write leaves the known servers
    // as they were.
    QSaveFile out(m_knownFile);
    if (!out.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("cannot write %1").arg(m_knownFile);
        return ZRP_ERR_SERVER_IDENTITY;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Without this newline the new entry would join an unterminated last line and spoil both.
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += '\n';
    out.write(content + key + ' ' + fp + '\n');
    if (!out.commit()) {
        *why = QStringLiteral("cannot write %1").arg(m_knownFile);
        return ZRP_ERR_SERVER_IDENTITY;
    }
    return ZRP_OK;
}
