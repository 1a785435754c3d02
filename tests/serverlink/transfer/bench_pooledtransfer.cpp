// Figure of the pooled transfer against platformd on loopback: 1,000 pictures of 20 KB, one
// task each, from addTransTask to the last final event (target 10 s).

#include "app/events/FileTransStateChangedEvent.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/transfer/ZRPClientFileTranser.h"
#include "tests/common/PlatformdFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

class Counter : public QObject
{
public:
    bool event(QEvent *e) override
    {
        auto *ev = dynamic_cast<FileTransStateChangedEvent *>(e);
        if (!ev)
            return QObject::event(e);
        if (ev->m_nProgress == 100)
            ++done;
        else if (ev->m_nProgress == -1)
            ++failed;
        return true;
    }
    int done = 0;
    int failed = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int kPictures = 1000;
    constexpr int kBytes = 20 * 1024;
    PlatformdFixture pd;
    if (!pd.start()) {
        out << "cannot start platformd: " << pd.errorString() << "\n";
        return 1;
    }
    // One session carries every worker's transfer.
    pd.set(QJsonObject {{"maxTransfers", ZRPClientFileTranser::kWorkers}});
    ZrpClient::setRestartHandler([] {});
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                      QString::fromStdString(pd.adminUser()),
                                      QString::fromStdString(pd.adminPassword()))) {
        out << "login failed\n";
        return 1;
    }
    QDir().mkpath(pd.filesDir() + "/bench");
    QByteArray data(kBytes, 'x');
    for (int i = 0; i < kPictures; ++i) {
        QFile f(pd.filesDir() + QStringLiteral("/bench/p%1.jpg").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != kBytes) {
            out << "cannot write the pictures\n";
            return 1;
        }
    }
    QTemporaryDir local;
    Counter counter;
    ZRPClientFileTranser *transer = ZRPClientFileTranser::instance();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kPictures; ++i) {
        TransTaskInfo task;
        task.init(int(ZrpClient::instance()->getLoginHandle()),
                  {{local.filePath(QStringLiteral("p%1.jpg").arg(i)),
                    QStringLiteral("bench/p%1.jpg").arg(i)}},
                  0, &counter, nullptr);
        transer->addTransTask(task);
    }
    while (counter.done + counter.failed < kPictures && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const qint64 ms = t.elapsed();
    out << kPictures << " pictures of " << kBytes / 1024
        << " KB through the pooled transfer: " << ms << " ms (target 10000), " << counter.done
        << " done, " << counter.failed << " failed\n";
    return counter.done == kPictures ? 0 : 1;
}
