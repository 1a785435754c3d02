// Local files of what servers send: whatever a server names, the file lies directly in the
// folder asked for, two remote paths never share one, and hostile names are refused with their
// own code.
#include "app/files/PictureCachePath.h"
#include "app/settings/AppConfigHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList g_cacheWarnings;

void collectCacheWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("picture name refused")))
        g_cacheWarnings << text;
}

} // namespace

class TestPictureCachePath : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<int>("refusal");
        const int ok = PictureCachePath::Accepted;
        QTest::newRow("plain") << "faces/person0001.png" << ok;
        QTest::newRow("name only") << "a.jpg" << ok;
        QTest::newRow("dot folder") << "./a.jpg" << ok;
        QTest::newRow("dots in a name") << "snap/..a.jpg" << ok;
        QTest::newRow("url") << "http://host/pic/a.jpg" << ok;
        QTest::newRow("empty") << "" << int(PictureCachePath::EmptyName);
        QTest::newRow("folder only") << "faces/" << int(PictureCachePath::EmptyName);
        QTest::newRow("ends in a dot") << "faces/." << int(PictureCachePath::EmptyName);
        QTest::newRow("climbs out")
                << "../../.config/autostart/x.desktop" << int(PictureCachePath::ParentFolder);
        QTest::newRow("climbs out midway")
                << "faces/../../x.png" << int(PictureCachePath::ParentFolder);
        QTest::newRow("ends climbing") << "faces/.." << int(PictureCachePath::ParentFolder);
        QTest::newRow("rooted at the server") << "/snap/0102/f.jpg" << ok;
        QTest::newRow("root only") << "/" << int(PictureCachePath::EmptyName);
        QTest::newRow("network share")
                << "//host/share/x.png" << int(PictureCachePath::AbsolutePath);
        QTest::newRow("drive") << "C:/x.png" << int(PictureCachePath::DriveLetter);
        QTest::newRow("drive relative") << "c:x.png" << int(PictureCachePath::DriveLetter);
        QTest::newRow("back slashes") << "faces\\p.png" << int(PictureCachePath::Backslash);
        QTest::newRow("back slash climb") << "..\\..\\x.png" << int(PictureCachePath::Backslash);
        QTest::newRow("nul") << QStringLiteral("a.jpg") + QChar(0) + QStringLiteral(".desktop")
                             << int(PictureCachePath::ControlCharacter);
        QTest::newRow("new line") << QStringLiteral("faces/a\nb.png")
                                  << int(PictureCachePath::ControlCharacter);
    }
    void refusals()
    {
        QFETCH(QString, remote);
        QFETCH(int, refusal);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).absolutePath();
        const PictureCachePath::Location at =
                PictureCachePath::locate(root, QStringLiteral("IAU-1"), remote);
        QCOMPARE(int(at.refusal), refusal);
        QCOMPARE(int(PictureCachePath::check(remote)), refusal);
        if (!at.isValid()) {
            QVERIFY(at.path.isEmpty());
            QVERIFY(PictureCachePath::refusalName(at.refusal) !=
                    PictureCachePath::refusalName(PictureCachePath::Accepted));
            return;
        }
        // Straight in the folder, whatever folders the remote name had.
        QCOMPARE(QFileInfo(at.path).absolutePath(), root);
        QCOMPARE(QDir::cleanPath(at.path), at.path);
        QVERIFY(!QFileInfo(at.path).fileName().startsWith(QLatin1Char('.')));
    }

    void suffixes_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("jpg") << "snap/2026/a.jpg"
                             << "jpg";
        QTest::newRow("case kept") << "a.JPEG"
                                   << "JPEG";
        QTest::newRow("last suffix only") << "a.tar.png"
                                          << "png";
        QTest::newRow("no suffix") << "snap/a"
                                   << "";
        QTest::newRow("dot in a folder") << "snap.d/a"
                                         << "";
        QTest::newRow("hidden name") << "snap/.jpg"
                                     << "";
        QTest::newRow("too long") << "a.abcdefghi"
                                  << "";
        QTest::newRow("not plain") << "a.j%g"
                                   << "";
        QTest::newRow("query") << "a.jpg?x=1"
                               << "";
        QTest::newRow("desktop file") << "x.desktop"
                                      << "desktop";
    }
    void suffixes()
    {
        QFETCH(QString, remote);
        QFETCH(QString, suffix);
        const QString path =
                PictureCachePath::locate(QStringLiteral("/cache"), QString(), remote).path;
        QCOMPARE(QFileInfo(path).suffix(), suffix);
    }

    void distinctPathsGetDistinctFiles()
    {
        // Pairs that simpler namings merged: the base name only, the part after the first
        // '/', the server and the path joined without a separator.
        const QList<QPair<QString, QString>> names {
                {QStringLiteral("IAU-1"), QStringLiteral("a/1.jpg")},
                {QStringLiteral("IAU-1"), QStringLiteral("/a/1.jpg")},
                {QStringLiteral("IAU-1"), QStringLiteral("b/1.jpg")},
                {QStringLiteral("IAU-1"), QStringLiteral("1.jpg")},
                {QStringLiteral("IAU-1"), QStringLiteral("x/a/1.jpg")},
                {QStringLiteral("IAU-1"), QStringLiteral("A/1.jpg")},
                {QStringLiteral("IAU-2"), QStringLiteral("a/1.jpg")},
                {QString(), QStringLiteral("a/1.jpg")},
                {QStringLiteral("ab"), QStringLiteral("c.jpg")},
                {QStringLiteral("a"), QStringLiteral("bc.jpg")},
                {QStringLiteral("IAU-1_a"), QStringLiteral("1.jpg")},
        };
        QSet<QString> files;
        for (const auto &name : names) {
            const QString path =
                    PictureCachePath::locate(QStringLiteral("/cache"), name.first, name.second)
                            .path;
            QVERIFY2(!path.isEmpty(), qPrintable(name.second));
            QVERIFY2(!files.contains(path),
                     qPrintable(name.first + QLatin1Char(' ') + name.second));
            files.insert(path);
            // The same name always finds the same file (a cached picture is found again).
            QCOMPARE(PictureCachePath::locate(QStringLiteral("/cache/"), name.first, name.second)
                             .path,
                     path);
        }
    }

    void refusedNamesAreLoggedOnce()
    {
        g_cacheWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectCacheWarnings);
        const QString hostile =
                QStringLiteral("../../x-%1.desktop").arg(QRandomGenerator::global()->generate());
        for (int i = 0; i < 3; ++i)
            QVERIFY(PictureCachePath::inFolder(QStringLiteral("/cache"), QStringLiteral("IAU-1"),
                                               hostile)
                            .isEmpty());
        QVERIFY(PictureCachePath::inFolder(QStringLiteral("/cache"), QStringLiteral("IAU-1"),
                                           QStringLiteral("ok.jpg"))
                        .startsWith(QLatin1String("/cache/")));
        qInstallMessageHandler(previous);
        QCOMPARE(g_cacheWarnings.size(), 1);
        QVERIFY(g_cacheWarnings.first().contains(QLatin1String("parent folder")));
    }

    void freshFilesStayApart()
    {
        QTemporaryDir dir;
        AppConfigHelper *config = AppConfigHelper::instance();
        const AppConfigFilePath saved = config->getFilePathConfig();
        AppConfigFilePath paths = saved;
        paths.PictureSavePath = dir.path();
        config->setFilePathConfig(paths);
        const QString root = PictureCachePath::cacheRoot();
        QCOMPARE(root, QDir(dir.path()).absoluteFilePath(QStringLiteral("pic")));
        QVERIFY(QFileInfo(root).isDir());
        const QString shared =
                PictureCachePath::forServer(QStringLiteral("IAU-1"), QStringLiteral("snap/a.jpg"));
        const QString first = PictureCachePath::freshForServer(QStringLiteral("IAU-1"),
                                                               QStringLiteral("snap/a.jpg"));
        const QString second = PictureCachePath::freshForServer(QStringLiteral("IAU-1"),
                                                                QStringLiteral("snap/a.jpg"));
        QVERIFY(first != second && first != shared && second != shared);
        for (const QString &path : {shared, first, second}) {
            QCOMPARE(QFileInfo(path).absolutePath(), root);
            QCOMPARE(QFileInfo(path).suffix(), QStringLiteral("jpg"));
        }
        QVERIFY(PictureCachePath::freshForServer(QStringLiteral("IAU-1"),
                                                 QStringLiteral("../a.jpg"))
                        .isEmpty());

        // The platform's own files are filed under its uid, set at login.
        PictureCachePath::setPlatformServer(QStringLiteral("CMU-7"));
        QCOMPARE(PictureCachePath::platformServer(), QStringLiteral("CMU-7"));
        QCOMPARE(PictureCachePath::forPlatform(QStringLiteral("faces/a.png")),
                 PictureCachePath::forServer(QStringLiteral("CMU-7"),
                                             QStringLiteral("faces/a.png")));
        PictureCachePath::setPlatformServer(QString());
        config->setFilePathConfig(saved);
    }
};

QTEST_GUILESS_MAIN(TestPictureCachePath)
#include "tst_picturecachepath.moc"
