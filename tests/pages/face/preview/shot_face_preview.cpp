// Pictures of the face-comparison preview against platformd, for a look by hand:
//   xvfb-run -s "-screen 0 1600x1000x24" shot_face_preview <folder>
// The page with four face cameras playing and the scheduler's comparisons, then the preview
// settings dialog.

#include "pages/face/FaceInstall.h"
#include "pages/face/preview/AIPreview.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "tests/pages/face/preview/FacePreviewHarness.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextStream>

namespace {
// Keeps the event loop turning for about the given number of milliseconds, so timers, painting and
// platform messages go on while the picture builds up; a plain sleep would freeze the page. It may
// run over by the length of its last pass.
void settleFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // The folder must already exist, because saving a picture creates no directories.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
    qRegisterMetaType<SnapComparesMessage>();
    PlatformdFixture pd;
    PlatformdFixture::Options options;
    options.scheduler = true;
    options.settings.insert(QStringLiteral("Scheduler/CompareMs"), QStringLiteral("400"));
    options.settings.insert(QStringLiteral("Scheduler/AlarmMs"), QStringLiteral("0"));
    options.settings.insert(QStringLiteral("Scheduler/DeviceStateMs"), QStringLiteral("0"));
    QString error;
    // A failed start ends the run with exit code 1 before any window is built, after printing the
    // reason.
    if (!startFacePreviewPlatform(pd, options, error)) {
        out << error << "\n";
        return 1;
    }
    QVector<int> channels;
    QStringList uids;
    faceCameraChannels(4, channels, uids);
    AIPreview page;
    // The sink receives each greeting text in place of the page's own speech output, so this one
    // drops them all.
    page.setSpeechSink([](const QString &) {});
    page.resize(1500, 900);
    page.show();
    settleFor(1500);
    // Play starts only after the page has been shown and settled.
    emit page.startPlay(channels, false);
    settleFor(15000);
    page.grab().save(folder + QStringLiteral("/face_preview.png"));
    page.configButton()->click();
    settleFor(2000);
    if (QWidget *dialog = page.settingsDialog())
        dialog->grab().save(folder + QStringLiteral("/face_preview_settings.png"));
    // Closes the page's work explicitly before the page goes out of scope.
    page.doBeforeClose();
    out << "pictures in " << folder << "\n";
    return 0;
}
