// Picture files and temperature text of the face request manager: scaling, safe replacement,
// unique names, registration numbers from several threads, temperature truncation.

#include "serverlink/face/ZRPClientAIManager.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// Checks the static helpers of ZRPClientAIManager that work on local files, numbers and text, so
// neither platformd nor a login is needed. Pictures are made on the fly in a temporary directory
// shared by the tests, each under a name of its own. The scaling and temperature tests run once
// per row of their _data() slot. The failure tests look at the files left behind as well as at the
// result.
class TestAIManagerFiles : public QObject
{
    Q_OBJECT

private:
    // Removed with all its files when the test object is destroyed.
    QTemporaryDir m_dir;

    // Writes a plain JPEG of the given size and returns its path; the tests only care about size
    // and bytes, not about what it shows.
    QString picture(const QString &name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(name);
        img.save(path, "JPG");
        return path;
    }

private slots:
    void scaling_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSize>("expected");
        // The shorter side goes down to 300 and the longer one follows: 1920 * 300 / 1080 = 533.3,
        // cut to 533. In the portrait row the width ends at 299, since 533 * 1080 / 1920 = 299.8
        // is cut too.
        QTest::newRow("landscape") << 1920 << 1080 << QSize(533, 300);
        QTest::newRow("portrait") << 1080 << 1920 << QSize(299, 533);
        QTest::newRow("narrow") << 301 << 2000 << QSize(299, 1993);
        QTest::newRow("4000x3000") << 4000 << 3000 << QSize(400, 300);
        // Its shorter side, 200, is below 300 already; pictures are not enlarged.
        QTest::newRow("small kept") << 200 << 400 << QSize(200, 400);
    }

    void scaling()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSize, expected);
        // In place, as the pages do after registering a copy.
        const QString path = picture(QStringLiteral("s%1x%2.jpg").arg(w).arg(h), w, h);
        QVERIFY(ZRPClientAIManager::adjustedPicture(path, path));
        QCOMPARE(QImage(path).size(), expected);
    }

    void failedSaveKeepsOriginal()
    {
        const QString path = picture(QStringLiteral("keep.jpg"), 800, 600);
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // No writer for that suffix: the save fails and the picture stays untouched.
        const QString target = m_dir.filePath(QStringLiteral("keep.unknownformat"));
        QFile::copy(path, target);
        QVERIFY(!ZRPClientAIManager::adjustedPicture(target, target));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Nothing half written beside it.
        QCOMPARE(QDir(m_dir.path())
                         .entryList({QStringLiteral("keep.unknownformat*")}, QDir::Files)
                         .size(),
                 1);
    }

    void unreadablePicture()
    {
        const QString path = m_dir.filePath(QStringLiteral("broken.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const qint64 written = f.write("\xff\xd8\xff not a picture at all");
        // Closed so that the bytes are in the file before the manager reads it.
        f.close();
        const QString out = m_dir.filePath(QStringLiteral("broken-out.jpg"));
        QVERIFY(!ZRPClientAIManager::adjustedPicture(path, out));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(QFileInfo(path).size(), written);
        // A source that does not exist fails the same way as one that cannot be decoded.
        QVERIFY(!ZRPClientAIManager::adjustedPicture(m_dir.filePath(QStringLiteral("none.jpg")),
                                                     out));
    }

    void temperature_data()
    {
        QTest::addColumn<float>("celsius");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        // Cut after one decimal, not rounded: rounding would give 37.0 here and in the next row.
        QTest::newRow("truncated") << 36.96f << true << 0 << QStringLiteral("36.9\u00b0C");
        QTest::newRow("truncated high") << 36.999f << false << 0 << "36.9";
        // Unit 1 gives Fahrenheit: 37.0 * 1.8 + 32 = 98.6.
        QTest::newRow("fahrenheit") << 37.0f << true << 1 << QStringLiteral("98.6\u00b0F");
        // The sign stays when -0.05 is cut to zero.
        QTest::newRow("negative zero") << -0.05f << false << 0 << "-0.0";
        QTest::newRow("whole") << 37.0f << false << 0 << "37.0";
    }

    void temperature()
    {
        QFETCH(float, celsius);
        QFETCH(bool, withUnit);
        QFETCH(int, unit);
        QFETCH(QString, text);
        QCOMPARE(ZRPClientAIManager::temperatureToText(celsius, withUnit, unit), text);
    }

    void registerCopies()
    {
        const QString cache = m_dir.filePath(QStringLiteral("cache"));
        // Two dots in the name: the whole .face.jpg has to be kept, not just .jpg.
        const QString source = picture(QStringLiteral("a.face.jpg"), 40, 40);
        QString dest1, rel1, dest2, rel2;
        QVERIFY(ZRPClientAIManager::copyToRegistDirIn(
                cache, source, QStringLiteral("defaultPackage"), dest1, rel1));
        QVERIFY(ZRPClientAIManager::copyToRegistDirIn(
                cache, source, QStringLiteral("defaultPackage"), dest2, rel2));
        QVERIFY(rel1.startsWith(QLatin1String("register/defaultPackage/")));
        QVERIFY(rel1.endsWith(QLatin1String(".face.jpg")));
        // The registration number is the file name up to its first dot.
        const qint64 n1 = QFileInfo(rel1).fileName().section(QLatin1Char('.'), 0, 0).toLongLong();
        const qint64 n2 = QFileInfo(rel2).fileName().section(QLatin1Char('.'), 0, 0).toLongLong();
        // Holds because nothing else takes a number between the two copies.
        QCOMPARE(n2, n1 + 1);
        QVERIFY(QFile::exists(dest1) && QFile::exists(dest2));

        QString dest, rel;
        QVERIFY(!ZRPClientAIManager::copyToRegistDirIn(
                cache, m_dir.filePath(QStringLiteral("missing.jpg")), QStringLiteral("tmp"), dest,
                rel));
        QVERIFY(dest.isEmpty() && rel.isEmpty());
    }

    void registrationNumbersFromTwoThreads()
    {
        constexpr int kEach = 20000;
        QVector<qint64> first, second;
        // Each thread appends to a vector of its own, so the source of the numbers is all they
        // compete for.
        auto run = [](QVector<qint64> *out) {
            for (int i = 0; i < kEach; ++i)
                out->append(ZRPClientAIManager::nextRegistrationNumber());
        };
        std::unique_ptr<QThread> a(QThread::create(run, &first));
        std::unique_ptr<QThread> b(QThread::create(run, &second));
        a->start();
        b->start();
        // The vectors are read only after both threads have ended.
        QVERIFY(a->wait(30000));
        QVERIFY(b->wait(30000));
        QSet<qint64> all;
        for (qint64 n : qAsConst(first))
            all.insert(n);
        for (qint64 n : qAsConst(second))
            all.insert(n);
        // A set drops duplicates: a single number given out twice would leave fewer than 40,000.
        QCOMPARE(all.size(), 2 * kEach);
    }
};

// The class is defined in this source file and not in a header, so its moc output is included
// right below.
QTEST_MAIN(TestAIManagerFiles)
#include "tst_aimanagerfiles.moc"
