// Snapshot clean-up on a temporary tree with an injected clock and file times.

#include "serverlink/SnapPicAutoCleanObj.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the missing parent folders first, since QFile does not. A failed QVERIFY returns from
// this helper only; the calling test is marked as failed but runs on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("jpg");
}

} // namespace

class TestSnapPicAutoClean : public QObject
{
    Q_OBJECT
private slots:
    void missingFolder()
    {
        SnapPicAutoCleanObj obj;
        // The spy must be attached before the start: the signal comes during startCleanSnapPic(),
        // and the count is read right after it without an event loop.
        QSignalSpy spy(&obj, &SnapPicAutoCleanObj::signalFinished);
        obj.setCleanParams(QStringLiteral("/nonexistent/snap/pic/snap"), 1);
        QVERIFY(!obj.startCleanSnapPic());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toBool(), false);
    }

    void cleansByAge_data()
    {
        // The age counts in hours, not in calendar days. With now at 12:00 on 10 March and one day
        // kept, the limit is 12:00 on 9 March: the 23-hour file (13:00 that day) stays and the
        // 25-hour file (11:00 the same day) goes. With three days the two-day-old top.jpg stays as
        // well, and only the 30-day-old file goes.
        QTest::addColumn<int>("saveDays");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("one day") << 1 << QStringList {"a/new.jpg", "b/c/d/23h.jpg"};
        QTest::newRow("zero behaves as one") << 0 << QStringList {"a/new.jpg", "b/c/d/23h.jpg"};
        QTest::newRow("negative behaves as one")
                << -3 << QStringList {"a/new.jpg", "b/c/d/23h.jpg"};
        QTest::newRow("three days")
                << 3 << QStringList {"a/new.jpg", "b/c/d/23h.jpg", "b/25h.jpg", "top.jpg"};
    }

    void cleansByAge()
    {
        QFETCH(int, saveDays);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        const QMap<QString, QDateTime> files {
                {"a/new.jpg", now.addSecs(-60)},        {"b/c/d/23h.jpg", now.addSecs(-23 * 3600)},
                {"b/25h.jpg", now.addSecs(-25 * 3600)}, {"top.jpg", now.addDays(-2)},
                {"old/x/old.jpg", now.addDays(-30)},
        };
        QMap<QString, QDateTime> byPath;
        for (auto it = files.begin(); it != files.end(); ++it) {
            touch(dir.filePath(it.key()));
            // Keyed by absolute path, and the reader below converts its argument likewise, so the
            // lookup does not depend on how the cleaner spells a path.
            byPath.insert(QFileInfo(dir.filePath(it.key())).absoluteFilePath(), it.value());
        }
        SnapPicAutoCleanObj obj;
        // Clock and times are captured by value. The files on disk are all new; only the injected
        // times make them old.
        obj.setClock([now] { return now; });
        obj.setFileTimeReader([byPath](const QString &p) {
            return byPath.value(QFileInfo(p).absoluteFilePath());
        });
        obj.setCleanParams(dir.path(), saveDays);
        QSignalSpy spy(&obj, &SnapPicAutoCleanObj::signalFinished);
        QVERIFY(obj.startCleanSnapPic());
        QCOMPARE(spy.first().at(0).toBool(), true);
        QStringList left;
        // QMap keys come sorted, so left is sorted too. kept must be sorted to compare equal: the
        // "three days" row lists b/c/d/23h.jpg before b/25h.jpg.
        for (const QString &rel : files.keys())
            if (QFile::exists(dir.filePath(rel)))
                left << rel;
        std::sort(kept.begin(), kept.end());
        QCOMPARE(left, kept);
        // Folders stay, even when emptied.
        QVERIFY(QDir(dir.filePath("old/x")).exists());
    }

    void nothingOldLogsNothing()
    {
        QTemporaryDir dir;
        // No clock or reader is injected here, so the real defaults judge a file written a moment
        // ago. Finding nothing to remove still counts as success.
        touch(dir.filePath("fresh.jpg"));
        SnapPicAutoCleanObj obj;
        obj.setCleanParams(dir.path(), 1);
        QVERIFY(obj.startCleanSnapPic());
        QVERIFY(obj.fileList().isEmpty());
        QVERIFY(QFile::exists(dir.filePath("fresh.jpg")));
    }

    void creationTimeFallsBackToModification()
    {
        QTemporaryDir dir;
        touch(dir.filePath("f.jpg"));
        const QDateTime t = SnapPicAutoCleanObj::fileCreationTime(dir.filePath("f.jpg"));
        QVERIFY(t.isValid());
        // Two minutes either way leave room for coarse file times and a slow machine.
        QVERIFY(qAbs(t.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void defaultFolderIsInTheDataFolder()
    {
        // Only the end of the path is checked, as the data folder before it differs between
        // machines.
        QVERIFY(SnapPicAutoCleanObj::defaultFolder().endsWith(QStringLiteral("/snap/pic/snap/")));
    }
};

QTEST_MAIN(TestSnapPicAutoClean)
#include "tst_snappicautoclean.moc"
