// platformd: the platform server for the demo and the tests.
//
//   platformd --data <dir> [--listen <address>] [--port <n>] [--analysis-port <n>]
//             [--control-port <n>] [--media-port <n>] [--config <file>] [--no-scheduler]
//             [--exit-with-parent]
//   platformd --write-tile-package <file>
//
// The second form writes the demo's offline tile package (tiles drawn by the server, around
// the demo world map's centre) to the file and exits.
//
// Port 0 picks free ports; the chosen ports are printed on one line of standard output:
//   platformd ready central=<port> analysis=<port>,<port> control=<port> media=<port> tiles=<port>
#include "platform/server/core/PlatformServer.h"
#include "platform/server/media/MediaServer.h"
#include "platform/server/store/seed/MapSeed.h"
#include "platform/server/tiles/TilePackageWriter.h"
#include "platform/server/tiles/TileServer.h"
#include "platform/zrp/ZrpFrame.h"

#include <csignal>
#include <malloc.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {
constexpr int kMallocArenas = 4;
} // namespace

static void platformdQuit(int)
{
    QCoreApplication::quit();
}

int main(int argc, char **argv)
{
    // Large answers reuse warm heap memory instead of fresh pages (see ZrpFrame.h).
    ZrpFrameCodec::keepLargeBuffers();
    // Each thread would otherwise get an allocation arena of its own (every stream's playout
    // thread, every encoder's), and each arena keeps the most its thread ever held, long after
    // the thread has gone: a few arenas shared by all threads reuse what the streams held and
    // hand it back to the system once they closed.
    mallopt(M_ARENA_MAX, kMallocArenas);
    // Qt's own event dispatcher: each wake-up of the server's loop costs less than through
    // GLib's main context (QT_NO_GLIB set, even empty, keeps the caller's choice).
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("platformd"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Platform server: central server, face-analysis servers, files."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Data folder (state, files, settings)."),
                                  QStringLiteral("dir"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(
            QStringLiteral("port"),
            QStringLiteral("Central server port (default from the settings, 10086; 0 = any)."),
            QStringLiteral("n"));
    const QCommandLineOption analysis(QStringLiteral("analysis-port"),
                                      QStringLiteral("First face-analysis server port (0 = any)."),
                                      QStringLiteral("n"));
    const QCommandLineOption control(
            QStringLiteral("control-port"),
            QStringLiteral("Test control port on 127.0.0.1 (0 = any; off when not given)."),
            QStringLiteral("n"));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Settings file (default <data>/platformd.ini)."),
                                    QStringLiteral("file"));
    const QCommandLineOption media(
            QStringLiteral("media-port"),
            QStringLiteral("Media server port (default from the settings, 10088; 0 = any)."),
            QStringLiteral("n"));
    const QCommandLineOption noScheduler(QStringLiteral("no-scheduler"),
                                         QStringLiteral("Push notifications only on request."));
    // Test fixtures start the server as a child: it must not outlive them, whatever way they end
    // (an orphan would keep their output pipe, and the test runner, waiting).
    const QCommandLineOption exitWithParent(QStringLiteral("exit-with-parent"),
                                            QStringLiteral("End when the starting process ends."));
    const QCommandLineOption tilePackage(
            QStringLiteral("write-tile-package"),
            QStringLiteral("Write the demo's offline tile package to the file and exit."),
            QStringLiteral("file"));
    parser.addOptions({data, listen, port, analysis, control, config, media, noScheduler,
                       exitWithParent, tilePackage});
    parser.process(app);

    QTextStream err(stderr);
    if (parser.isSet(tilePackage)) {
        TilePackageWriter::Options options;
        options.longitude = MapSeed::kWorldLongitude;
        options.latitude = MapSeed::kWorldLatitude;
        QString error;
        if (!TilePackageWriter::write(parser.value(tilePackage), options, &error)) {
            err << "platformd: tile package not written: " << error << "\n";
            return 1;
        }
        QTextStream(stdout) << "platformd: tile package " << parser.value(tilePackage) << " ("
                            << TilePackageWriter::tileCount(options) << " tiles)\n";
        return 0;
    }
    if (!parser.isSet(data)) {
        err << "platformd: --data <dir> is required\n";
        return 2;
    }
    PlatformServerOptions o;
    o.dataDir = parser.value(data);
    o.configPath = parser.value(config);
    o.address = QHostAddress(parser.value(listen));
    if (o.address.isNull()) {
        err << "platformd: bad address " << parser.value(listen) << "\n";
        return 2;
    }
    auto number = [&](const QCommandLineOption &opt, int def) {
        if (!parser.isSet(opt))
            return def;
        bool ok = false;
        const int v = parser.value(opt).toInt(&ok);
        if (!ok || v < 0 || v > 65535) {
            err << "platformd: bad port " << parser.value(opt) << "\n";
            ::exit(2);
        }
        return v;
    };
    o.centralPort = number(port, -1);
    o.analysisBasePort = number(analysis, -1);
    o.controlPort = number(control, -1);
    o.scheduler = !parser.isSet(noScheduler);

    PlatformServer server(o);
    QString error;
    if (!server.start(&error)) {
        err << "platformd: " << error << "\n";
        return 1;
    }
    // Ephemeral central port: the media server takes an ephemeral one too.
    MediaServer mediaServer(&server);
    if (!mediaServer.start(number(media, o.centralPort == 0 ? 0 : -1), &error)) {
        err << "platformd: " << error << "\n";
        return 1;
    }
    // The tile endpoint: ephemeral with an ephemeral central port, else from the settings.
    TileServer tileServer(&server);
    if (!tileServer.start(o.address, o.centralPort == 0 ? 0 : -1, &error)) {
        err << "platformd: " << error << "\n";
        return 1;
    }
    std::signal(SIGTERM, platformdQuit);
    std::signal(SIGINT, platformdQuit);
    if (parser.isSet(exitWithParent)) {
        const pid_t parent = getppid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent || parent == 1)
            return 0;
    }
    if (server.isReadOnly())
        err << "platformd: serving read-only, nothing is stored until it is started again with "
               "room: "
            << server.readOnlyReason() << "\n";
    err.flush();
    QTextStream out(stdout);
    out << server.portsLine() << " media=" << mediaServer.port() << " tiles=" << tileServer.port()
        << "\n";
    out.flush();
    return app.exec();
}
