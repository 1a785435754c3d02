// Figures of platformd's file rights: how long an operator's FileOpen of a download takes to
// be answered, the rights check against the records naming the file included (the seeded
// dataset, about 24,000 records), for a file the operator may read, one it may not, and the
// same for the administrator (no check of records).
// Run: bench_filerights [downloads per case, default 500]
#include "platform/zrp/ZrpAuth.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/RawLink.h"

#include <algorithm>
#include <vector>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslSocket>
#include <QTextStream>

namespace {

using namespace raw_link;

/// The area picture of a thermal snapshot of the channel (the name says the channel).
QString thermalPicture(const QString &dataDir, bool coveredByOperator)
{
    const QString name = QStringLiteral("bench-files");
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("platform.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT body FROM records WHERE kind = 'RolePrivileges' AND id = 3"));
        QSet<int> ids;
        if (q.next())
            for (const QJsonValue &v : QJsonDocument::fromJson(q.value(0).toString().toUtf8())
                                               .object()
                                               .value(QStringLiteral("channel_ids"))
                                               .toArray())
                ids << v.toInt();
        QSet<QString> covered;
        q.exec(QStringLiteral("SELECT id, body FROM records WHERE kind = 'ParlexChannel'"));
        while (q.next())
            if (ids.contains(q.value(0).toInt()))
                covered << QJsonDocument::fromJson(q.value(1).toString().toUtf8())
                                   .object()
                                   .value(QStringLiteral("channel_uid"))
                                   .toString();
        q.exec(QStringLiteral("SELECT body FROM records WHERE kind = 'ThermalSnap'"));
        while (q.next() && out.isEmpty()) {
            const QJsonObject t = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
            if (covered.contains(t.value(QStringLiteral("channel_uid")).toString()) ==
                coveredByOperator)
                out = t.value(QStringLiteral("area_picture_url")).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

void downloads(QTextStream &out, PlatformdFixture &pd, const char *who, const QByteArray &user,
               const std::string &password, const QString &remote, int count)
{
    SaltedPasswords keys;
    QSslSocket s;
    if (!connectTls(s, pd.centralPort()) ||
        scramLoginWith(s, user, keys.of(QByteArray::fromStdString(password))) != 0) {
        out << who << ": cannot log in\n";
        return;
    }
    std::vector<double> ms;
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        s.write(frameBytes(0x20, quint32(i + 1),
                           jsonBytes({{QStringLiteral("dir"), QStringLiteral("down")},
                                      {QStringLiteral("remote"), remote}})));
        Frame f;
        do
            f = readFrame(s);
        while (f.kind != -1 && f.kind != 0x21);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (f.code != 0) {
            ++refused;
            continue;
        }
        s.write(frameBytes(0x24, quint32(f.json().value(QStringLiteral("transfer")).toInt()),
                           QByteArray()));
    }
    std::sort(ms.begin(), ms.end());
    out << who << " " << remote << ": " << count << " FileOpen, " << refused
        << " refused; answered in p50 " << ms[ms.size() / 2] << " ms, p99 "
        << ms[ms.size() * 99 / 100] << " ms, max " << ms.back() << " ms\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    PlatformdFixture::setUnboundLoginAllowed(true); // the logins by hand cannot bind
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    QTextStream out(stdout);
    PlatformdFixture pd;
    if (!pd.start()) {
        out << "platformd: " << pd.errorString() << "\n";
        return 1;
    }
    const QString inside = thermalPicture(pd.dataDir(), true);
    const QString outside = thermalPicture(pd.dataDir(), false);
    downloads(out, pd, "operator", "operator", pd.operatorPassword(), inside, count);
    downloads(out, pd, "operator", "operator", pd.operatorPassword(), outside, count);
    downloads(out, pd, "admin", "admin", pd.adminPassword(), outside, count);
    return 0;
}
