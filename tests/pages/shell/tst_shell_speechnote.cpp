// Trouble of the speech engine on the title bar: a machine without a sound device speaks no
// prompt, and the operator is told so once, by a passing note that blocks nothing.
#include "ShellTestMain.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/shell/nav/FormTitleWidget.h"
#include "platform/speech/IParlexSpeech.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/SpeechHelper.h"

#include <QDialog>

namespace {

// An engine that has no sound device: every text is dropped.
class SilentSpeech : public IParlexSpeech
{
public:
    int speak(std::string) override
    {
        ++spoken;
        return StatusNoAudioDevice;
    }
    int setRate(int) override { return 0; }
    int selectVoice(int) override { return 0; }
    int setVolume(int) override { return 0; }
    int init() override { return 0; }
    int stop() override { return 0; }
    int getStatus() override { return StatusNoAudioDevice; }
    int getVoiceList(std::string *, int) override { return 0; }

    int spoken = 0;
};

// Warnings and worse about speech logged while it lives.
class WarningLog
{
public:
    WarningLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg &&
            message.contains(QLatin1String("speech"), Qt::CaseInsensitive))
            s_lines << message;
    }
    QtMessageHandler m_previous = nullptr;
    static QStringList s_lines;
};
QStringList WarningLog::s_lines;

// Every window of the application that blocks input, visible or about to be.
QList<QWidget *> blockingWindows()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->isModal() || qobject_cast<QDialog *>(w)))
            out << w;
    return out;
}

} // namespace

class TestShellSpeechNote : public QObject
{
    Q_OBJECT
private slots:
    void noSoundDeviceIsAQuietNoteOnce();
};

void TestShellSpeechNote::noSoundDeviceIsAQuietNoteOnce()
{
    SilentSpeech engine;
    QDateTime now = QDateTime::currentDateTime();
    SpeechHelper speech([&engine] { return &engine; }, [&now] { return now; });
    speech.timer()->stop();
    QWidget window;
    auto *title = new FormTitleWidget(&window);
    title->setSpeechHelper(&speech);
    title->initForm();
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy told(&speech, &SpeechHelper::sendSpeechError);
    WarningLog log;
    // Prompts of the face, attendance and temperature pages, minutes apart.
    for (int i = 0; i < 5; ++i) {
        speech.addSpeech(QStringLiteral("prompt %1").arg(i));
        speech.speechSay();
        now = now.addSecs(150);
        QCoreApplication::processEvents();
        QVERIFY2(!QApplication::activeModalWidget(), "a modal box came up");
        QVERIFY(blockingWindows().isEmpty());
        QVERIFY(window.findChildren<KtMessageDialog *>().isEmpty());
    }
    QCOMPARE(engine.spoken, 5);
    QCOMPARE(told.count(), 1);
    // One line in the log for the lasting trouble, not one per prompt or per layer.
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().contains(QString::number(IParlexSpeech::StatusNoAudioDevice)),
             qPrintable(log.lines().first()));
    KtMessageBoxFlowDownWidget *note = KtMessageBoxFlowDownWidget::current();
    QVERIFY(note);
    QCOMPARE(note->text(), FormTitleWidget::speechErrorText(IParlexSpeech::StatusNoAudioDevice));
    QCOMPARE(note->text(), AppLanguageTr::text(QStringLiteral("TK_SpeechNoAudioDevice")));
    KtMessageBoxFlowDownWidget::hideMessage();
}

SHELL_TEST_MAIN(TestShellSpeechNote)

#include "tst_shell_speechnote.moc"
