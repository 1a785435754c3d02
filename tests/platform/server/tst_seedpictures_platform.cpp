// The seed's pictures through platformd's picture cache: a data folder seeded from the cache
// holds the very files one seeded without it holds; a second seed is served every picture
// from the cache; a damaged entry is drawn and stored again.
#include "tests/common/PlatformdFixture.h"

#include <algorithm>
#include <sys/stat.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The pictures of a seeded data folder, by their names in its file store.
QHash<QString, QByteArray> seededPictures(const PlatformdFixture &platformd)
{
    QHash<QString, QByteArray> out;
    const QDir files(platformd.filesDir());
    QDirIterator it(files.path(), {QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            out.insert(files.relativeFilePath(f.fileName()), f.readAll());
    }
    return out;
}

// The cache's entries, each with its inode: an entry stored again is a new file.
QHash<QString, quint64> cacheEntries(const QString &folder)
{
    QHash<QString, quint64> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st = {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            out.insert(QDir(folder).relativeFilePath(path), quint64(st.st_ino));
    }
    return out;
}

} // namespace

class TestSeedPicturesPlatform : public QObject
{
    Q_OBJECT
private slots:
    void seededFromTheCacheAsWithout();
};

void TestSeedPicturesPlatform::seededFromTheCacheAsWithout()
{
    QTemporaryDir cache;
    PlatformdFixture::Options withCache;
    withCache.settings.insert(QStringLiteral("Seed/PictureCache"), cache.path());
    PlatformdFixture::Options without;
    without.settings.insert(QStringLiteral("Seed/PictureCache"), QString());

    PlatformdFixture platformd;
    QVERIFY2(platformd.start(without), qPrintable(platformd.errorString()));
    const QHash<QString, QByteArray> drawn = seededPictures(platformd);
    // Plate scenes and crops, person and car scenes, thermal snapshots, the site plan.
    for (const QString &name : {QStringLiteral("plates/search/"), QStringLiteral("personcar/"),
                                QStringLiteral("thermal/"), QStringLiteral("map/001001.png")}) {
        const auto named = [&name](const QString &path) { return path.startsWith(name); };
        QVERIFY2(std::any_of(drawn.keyBegin(), drawn.keyEnd(), named), qPrintable(name));
    }
    QVERIFY(QDir(cache.path()).isEmpty());

    // The first seed with the cache fills it and writes what was drawn without it.
    QVERIFY2(platformd.start(withCache), qPrintable(platformd.errorString()));
    QCOMPARE(seededPictures(platformd), drawn);
    const QHash<QString, quint64> entries = cacheEntries(cache.path());
    QVERIFY(entries.size() > 100);
    for (auto it = entries.keyBegin(); it != entries.keyEnd(); ++it)
        QVERIFY2(it->endsWith(QLatin1String(".pic")), qPrintable(*it));

    // The next is served every picture: no entry is stored again.
    QVERIFY2(platformd.start(withCache), qPrintable(platformd.errorString()));
    QCOMPARE(seededPictures(platformd), drawn);
    QCOMPARE(cacheEntries(cache.path()), entries);

    // A damaged entry is no answer: drawn again, stored anew, the same pictures.
    const QString damaged = entries.keys().first();
    {
        QFile f(QDir(cache.path()).filePath(damaged));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
    }
    QVERIFY2(platformd.start(withCache), qPrintable(platformd.errorString()));
    QCOMPARE(seededPictures(platformd), drawn);
    const QHash<QString, quint64> after = cacheEntries(cache.path());
    QCOMPARE(after.size(), entries.size());
    for (auto it = entries.begin(); it != entries.end(); ++it)
        QCOMPARE(after.value(it.key()) != it.value(), it.key() == damaged);
}

QTEST_GUILESS_MAIN(TestSeedPicturesPlatform)
#include "tst_seedpictures_platform.moc"
