// Local names of downloaded pictures: whatever a server names, the file stays inside the
// picture cache.
#include "serverlink/face/PictureCachePath.h"

#include <QtTest>

class TestPictureCachePath : public QObject
{
    Q_OBJECT

private slots:
    void platformPaths_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("local");
        QTest::newRow("folders kept") << "faces/person0001.png"
                                      << "/cache/faces/person0001.png";
        QTest::newRow("upload name") << "register/defaultPackage/17.front.jpg"
                                     << "/cache/register/defaultPackage/17.front.jpg";
        QTest::newRow("back slashes") << "faces\\p.png"
                                      << "/cache/faces/p.png";
        QTest::newRow("dot and doubled slashes") << "./faces//p.png"
                                                 << "/cache/faces/p.png";
        QTest::newRow("climbs out") << "../etc/passwd"
                                    << "";
        QTest::newRow("climbs out midway") << "faces/../../x.png"
                                           << "";
        QTest::newRow("climbs out with back slashes") << "faces\\..\\..\\x.png"
                                                      << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("network share") << "//host/share/x.png"
                                       << "";
        QTest::newRow("drive") << "C:/x.png"
                               << "";
        QTest::newRow("control character") << QStringLiteral("faces/a\nb.png") << "";
        QTest::newRow("folder only") << "faces/"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void platformPaths()
    {
        QFETCH(QString, remote);
        QFETCH(QString, local);
        QCOMPARE(PictureCachePath::forPlatform(QStringLiteral("/cache"), remote), local);
    }

    void serverPaths_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("local");
        QTest::newRow("base name") << "IAU0001"
                                   << "snap/2026/a.jpg"
                                   << "/cache/IAU0001_a.jpg";
        QTest::newRow("hostile server uid") << "../../x"
                                            << "a.jpg"
                                            << "/cache/.._.._x_a.jpg";
        QTest::newRow("dot dot name") << "IAU0001"
                                      << "snap/.."
                                      << "";
    }
    void serverPaths()
    {
        QFETCH(QString, server);
        QFETCH(QString, remote);
        QFETCH(QString, local);
        QCOMPARE(PictureCachePath::forServer(QStringLiteral("/cache"), server, remote), local);
    }
};

QTEST_APPLESS_MAIN(TestPictureCachePath)
#include "tst_picturecachepath.moc"
