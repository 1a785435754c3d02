// Helper process for the quit and restart tests. Steered by the environment, because a
// restart starts the executable again without arguments:
//   KT_APPEXIT_DIR   folder for the marker files
//   KT_APPEXIT_MODE  "quit", "restart", "restart-from-thread", "crash" or "close-login"
//   KT_APPEXIT_DUMPS folder for crash dumps (crash mode)
#include "app/startup/AppExit.h"
#include "app/startup/AppQuitTaskExec.h"
#include "app/startup/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <csignal>

// Stands in for the shell's login window.
class AppExitChildLogin : public ILoginWidget
{
    Q_OBJECT
};

class AppExitChildTask : public AppQuitTaskExec
{
public:
    explicit AppExitChildTask(const QString &dir)
        : m_dir(dir)
    {
    }
    void onAppQuit(const bool &quit) override
    {
        const bool onGui = QThread::currentThread() == QCoreApplication::instance()->thread();
        appendLine(m_dir + "/hooks.txt",
                   QByteArray(quit ? "quit " : "no ") + (onGui ? "gui" : "other"));
    }
    static void appendLine(const QString &path, const QByteArray &line)
    {
        QFile f(path);
        if (f.open(QIODevice::Append))
            f.write(line + "\n");
    }

private:
    QString m_dir;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("KT_APPEXIT_DIR");
    const QString mode = qEnvironmentVariable("KT_APPEXIT_MODE");
    QFile starts(dir + "/starts.txt");
    int previous = 0;
    if (starts.open(QIODevice::ReadOnly)) {
        previous = starts.readAll().count('\n');
        starts.close();
    }
    AppExitChildTask::appendLine(dir + "/starts.txt",
                                 QByteArray::number(QCoreApplication::applicationPid()));
    if (previous > 0) {
        // The new instance after a restart: note the working folder and stop normally.
        AppExitChildTask::appendLine(dir + "/second.txt", QDir::currentPath().toUtf8());
        return 3;
    }
    if (mode == "crash") {
        installTopLevelExceptionFilter(qEnvironmentVariable("KT_APPEXIT_DUMPS"));
        std::raise(SIGSEGV);
        return 9;
    }
    AppExitChildTask task(dir);
    registerAppQuitTask(&task);
    if (mode == "close-login") {
        // Closing the login window without logging in ends the client.
        AppExitChildLogin *login = nullptr;
        MainWindow::setLoginWidgetFactory([&login] { return login = new AppExitChildLogin; });
        MainWindow window;
        QTimer::singleShot(0, [&login] { emit login->signalCloseLoginWidget(); });
        app.exec();
        return 7;
    }
    QThread *thread = nullptr;
    QTimer::singleShot(0, [&] {
        if (mode == "quit") {
            quitApplication();
        } else if (mode == "restart") {
            restartApplication();
        } else {
            thread = QThread::create([] { restartApplication(); });
            thread->start();
        }
    });
    app.exec();
    return 7; // never reached: the process is ended by quit or restart
}

#include "appexit_child.moc"
