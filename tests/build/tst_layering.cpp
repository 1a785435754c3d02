// Checks the module graph written at configure time: dependencies only point down.
#include <QFile>
#include <QHash>
#include <QSet>
#include <QtTest>

namespace {

struct Module
{
    QString target;
    QString folder;
    QStringList deps;
};

QList<Module> readModules(const QString &path)
{
    QList<Module> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split('|');
        if (parts.size() < 2)
            continue;
        Module m;
        m.target = parts.at(0);
        m.folder = parts.at(1);
        if (parts.size() > 2)
            m.deps = parts.at(2).split(',', Qt::SkipEmptyParts);
        out << m;
    }
    return out;
}

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void graphIsReadable();
    void dependenciesPointDown();
};

void TestLayering::graphIsReadable()
{
    QVERIFY(QFile::exists(QStringLiteral(KT_BINARY_DIR "/modules.txt")));
}

void TestLayering::dependenciesPointDown()
{
    const QStringList layers = QStringLiteral(KT_CLIENT_LAYERS).split(',');
    const QStringList pageList = QStringLiteral(KT_PAGE_LAYERS).split(',');
    const QSet<QString> pages(pageList.begin(), pageList.end());
    const QList<Module> modules = readModules(QStringLiteral(KT_BINARY_DIR "/modules.txt"));

    QHash<QString, Module> byTarget;
    for (const Module &m : modules)
        byTarget.insert(m.target, m);

    // Rank: platform stand-ins 0, then each client layer in order; all pages share one rank.
    auto rank = [&](const Module &m) {
        if (m.folder.startsWith(QLatin1String("platform/")))
            return 0;
        if (pages.contains(m.folder))
            return 1000; // pages sit on top and do not link one another
        const int i = layers.indexOf(m.folder);
        return i < 0 ? -1 : i + 1;
    };

    for (const Module &m : modules) {
        const int r = rank(m);
        QVERIFY2(r >= 0, qPrintable(QStringLiteral("unknown folder %1").arg(m.folder)));
        for (const QString &dep : m.deps) {
            if (!byTarget.contains(dep))
                continue; // a third-party library
            const Module &d = byTarget.value(dep);
            const int dr = rank(d);
            const bool down = dr < r || (r == 0 && dr == 0);
            QVERIFY2(down,
                     qPrintable(QStringLiteral("%1 (%2) must not link %3 (%4)")
                                        .arg(m.folder)
                                        .arg(r)
                                        .arg(d.folder)
                                        .arg(dr)));
            // Client code never leaks into the platform stand-ins.
            QVERIFY2(!(r == 0 && dr > 0), qPrintable(m.folder + " links client code"));
        }
    }
}

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
