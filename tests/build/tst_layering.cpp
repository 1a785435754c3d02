// Checks the module graph written at configure time (dependencies only point down) and every
// #include of the client layers and platform/ (includes only point down, pages apart).
#include "IncludeLayering.h"

#include "tests/common/TestFiles.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace test_files;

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

IncludeLayering::Rules buildRules()
{
    IncludeLayering::Rules rules;
    rules.layers = QStringLiteral(KT_CLIENT_LAYERS).split(',');
    rules.pages = QStringLiteral(KT_PAGE_LAYERS).split(',');
    return rules;
}

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void graphIsReadable();
    void dependenciesPointDown();
    void pagesLiveInPages();
    void includesPointDown();
    void plantedUpwardIncludeFails();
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

void TestLayering::pagesLiveInPages()
{
    const IncludeLayering::Rules rules = buildRules();
    QVERIFY(!rules.pages.isEmpty());
    for (const QString &page : rules.pages) {
        QVERIFY2(page.startsWith(QLatin1String("pages/")), qPrintable(page));
        QVERIFY2(rules.layers.contains(page), qPrintable(page));
    }
}

void TestLayering::includesPointDown()
{
    const QString root = QStringLiteral(KT_SOURCE_DIR);
    const QStringList files = IncludeLayering::listSources(root);
    // The check reads the real tree, not an empty list.
    QVERIFY(files.contains(QStringLiteral("app/startup/MainWindow.cpp")));
    QVERIFY(files.contains(QStringLiteral("widgets/KtWidgetKit.cpp")));
    const QStringList wrong = IncludeLayering::check(root, files, buildRules());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void TestLayering::plantedUpwardIncludeFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    // Allowed: own layer, lower layers, platform, generated files, headers beside the file.
    QVERIFY(writeFile(root + "/app/core/Low.h", "#pragma once\n#include \"app/core/Other.h\"\n"));
    QVERIFY(writeFile(root + "/app/core/Other.h", "#pragma once\n#include <QString>\n"));
    QVERIFY(writeFile(root + "/widgets/table/Fine.cpp",
                      "#include \"widgets/table/High.h\"\n#include \"app/core/Low.h\"\n"
                      "#include \"platform/os/Os.h\"\n#include \"ui_Fine.h\"\n"
                      "#include \"Fine.moc\"\n#include \"High.h\"\n"));
    QVERIFY(writeFile(root + "/pages/liveview/Page.cpp",
                      "#include \"widgets/table/High.h\"\n#include \"pages/liveview/Page.h\"\n"));
    QVERIFY(writeFile(root + "/platform/os/Os.h",
                      "#pragma once\n#include \"platform/utility/U.h\"\n"));
    QVERIFY(writeFile(root + "/main.cpp", "#include \"pages/shell/Shell.h\"\n"));
    const IncludeLayering::Rules rules = buildRules();
    const QStringList clean = IncludeLayering::listSources(root);
    QCOMPARE(clean.size(), 6);
    QCOMPARE(IncludeLayering::check(root, clean, rules), QStringList());

    // Planted: an upward include, a page including another page, client code in platform/.
    QVERIFY(writeFile(root + "/widgets/table/High.h", "#pragma once\n"));
    QVERIFY(writeFile(root + "/app/core/Up.cpp",
                      "#include \"app/core/Low.h\"\n\n"
                      "#include \"widgets/table/High.h\"\n"));
    QVERIFY(writeFile(root + "/pages/liveview/Other.cpp", "#include \"pages/shell/Shell.h\"\n"));
    QVERIFY(writeFile(root + "/platform/os/Os.cpp", "#include <app/core/Low.h>\n"));
    const QStringList wrong =
            IncludeLayering::check(root, IncludeLayering::listSources(root), rules);
    for (const QString &line : wrong)
        qInfo().noquote() << "planted:" << line;
    QCOMPARE(wrong.size(), 3);
    QVERIFY(wrong.at(0).startsWith(
            QLatin1String("app/core/Up.cpp:3: widgets/table/High.h: app (rank 2) must not "
                          "include a higher layer, widgets (rank 3)")));
    QVERIFY(wrong.at(1).startsWith(QLatin1String("pages/liveview/Other.cpp:1: pages/shell/Shell.h: "
                                                 "page pages/liveview includes another page")));
    QVERIFY(wrong.at(2).startsWith(QLatin1String(
            "platform/os/Os.cpp:1: app/core/Low.h: client code included from platform/os")));
}

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
