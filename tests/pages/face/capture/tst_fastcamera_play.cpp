// Under Xvfb against platformd: the quick capture dialog plays three live cameras, one key
// snapshots all three, and each snapshot is cut to a 3:4 portrait in place and handed on by
// Save. Skipped without an X server.
#include "pages/face/FaceInstall.h"
#include "pages/face/capture/FastCamera.h"
#include "pages/face/capture/FastCameraVideoWidget.h"

#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/KtWidgetKit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

class TestFastCameraPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void threeLiveSnapshotsCutToPortraits();

private:
    PlatformdFixture m_pd;
};

void TestFastCameraPlay::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under Xvfb)");
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    QVERIFY(loginClientAsAdmin(m_pd));
}

void TestFastCameraPlay::threeLiveSnapshotsCutToPortraits()
{
    QWidget host;
    host.resize(800, 700);
    host.show();
    FastCamera camera(&host);
    camera.show();
    QVERIFY(QTest::qWaitForWindowExposed(&camera));
    for (int slot = 0; slot < 3; ++slot) {
        QComboBox *combo = camera.cameraCombo(slot);
        QVERIFY(combo->count() > 3);
        combo->setCurrentIndex(slot + 1);
    }
    for (int slot = 0; slot < 3; ++slot) {
        FastCameraVideoWidget *win = camera.videoWindow(slot);
        QVERIFY(win);
        QTRY_COMPARE_WITH_TIMEOUT(win->getPlayState(), 3, 30000);
    }
    // Frames have to be on screen before a snapshot has something to take.
    QTest::qWait(1500);
    const QString shot = qEnvironmentVariable("KT_SCREENSHOT");
    if (!shot.isEmpty())
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(shot);

    camera.on_pushButtonFastCamera_clicked();
    QStringList files;
    for (int slot = 0; slot < 3; ++slot) {
        QTRY_VERIFY_WITH_TIMEOUT(!camera.picturePath(slot).isEmpty(), 20000);
        const QString path = camera.picturePath(slot);
        QVERIFY2(!files.contains(path), qPrintable(path));
        files << path;
        // Cut in place: a 3:4 portrait, the full height of the stream's picture.
        QImageReader reader(path);
        const QSize size = reader.size();
        QVERIFY2(size.isValid(), qPrintable(path + QLatin1Char(' ') + reader.errorString()));
        QCOMPARE(size.width(), (size.height() / 4) * 3);
        QVERIFY(size.height() >= 240);
        QVERIFY(!camera.findChild<QLabel *>(
                               QStringLiteral("labelSnapPic%1").arg(QLatin1Char(char('A' + slot))))
                         ->pixmap(Qt::ReturnByValue)
                         .isNull());
    }
    QSignalSpy saved(&camera, &FastCamera::sigScreenShotFinish);
    camera.on_savePushButton_clicked();
    QCOMPARE(saved.size(), 1);
    for (int slot = 0; slot < 3; ++slot)
        QCOMPARE(saved.first().at(slot).toString(), files.at(slot));
    // Save stops the cameras.
    for (int slot = 0; slot < 3; ++slot)
        QTRY_VERIFY_WITH_TIMEOUT(camera.videoWindow(slot)->getPlayState() != 3, 10000);
}

QTEST_MAIN(TestFastCameraPlay)
#include "tst_fastcamera_play.moc"
