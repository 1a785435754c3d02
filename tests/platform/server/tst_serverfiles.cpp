// The server's durable replace of a file: the new file whole in place of the old one, or the
// old one as it was and no temporary left.
#include "platform/server/store/ServerFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An existing file is truncated first. False covers a folder that is not there as well as a short
// write, and the QFile's destructor closes the file before the caller goes on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that is absent or cannot be opened gives "(none)", which equals neither "old" nor "the
// new content" and so cannot pass for either.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace

class TestServerFiles : public QObject
{
    Q_OBJECT
private slots:
    void replaceDurably_data();
    void replaceDurably();
};

void TestServerFiles::replaceDurably_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("over an old file") << true << true << QStringLiteral("map/a.png") << true;
    QTest::newRow("a new file") << false << true << QStringLiteral("map/a.png") << true;
    QTest::newRow("no temporary") << true << false << QStringLiteral("map/a.png") << false;
    // Only map is created, so nothing can be written or renamed into gone; that is why this row
    // has no old file.
    QTest::newRow("into a folder that is not there")
            << false << true << QStringLiteral("gone/a.png") << false;
}

void TestServerFiles::replaceDurably()
{
    QFETCH(bool, oldFile);
    QFETCH(bool, temporary);
    QFETCH(QString, target);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("map")));
    // C++ gives final a special meaning only in class and virtual function declarations, so it is
    // a plain variable name here.
    const QString final = dir.filePath(target);
    const QString tmp = dir.filePath(QStringLiteral("map/a.png.upload-1-1"));
    if (oldFile)
        QVERIFY(writeFile(final, "old"));
    if (temporary)
        QVERIFY(writeFile(tmp, "the new content"));
    QString error;
    QCOMPARE(ServerFiles::replaceDurably(tmp, final, &error), replaced);
    QCOMPARE(error.isEmpty(), replaced);
    // Holds for both outcomes: a success has moved the temporary away, a failure must have removed
    // it, as in the row whose target folder is missing.
    QVERIFY(!QFile::exists(tmp));
    if (replaced)
        QCOMPARE(readFile(final), QByteArray("the new content"));
    else if (oldFile)
        QCOMPARE(readFile(final), QByteArray("old"));
    else
        QVERIFY(!QFile::exists(final));
}

QTEST_GUILESS_MAIN(TestServerFiles)
#include "tst_serverfiles.moc"
