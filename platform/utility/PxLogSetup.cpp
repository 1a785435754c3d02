/*
 * Builds the logging chain from the settings file and keeps the log levels up to date while the
 * process runs. Messages pass from the loggers through a formatting channel to a splitter, which
 * feeds the console, the file channel or both. init() sets this up; startWatch() starts a thread
 * that polls the settings file and reapplies changed levels. m_mutex guards the settings and
 * levels, m_watchMutex the thread and its stop flag, and the two are not held together.
 */
#include "platform/utility/PxLogSetup.h"

#include "platform/utility/PxFileChannel.h"
#include "platform/utility/PxLog.h"

#include <Poco/AutoPtr.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/Exception.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/PatternFormatter.h>
#include <Poco/SplitterChannel.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdlib>

PxLogSetup &PxLogSetup::instance()
{
    // Never destroyed: logging must work until the process ends.
    static PxLogSetup *s_instance = new PxLogSetup;
    return *s_instance;
}

QString PxLogSetup::normalisedFolder(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

// Malformed pairs are skipped, the last of duplicate names wins and levels are clamped to 0..8:
// "CU:3,ZRP:9,:4,X:a" gives CU 3 and ZRP 8.
QMap<QString, int> PxLogSetup::parseLevels(const QString &text)
{
    QMap<QString, int> levels;
    const QStringList pairs = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const int colon = pair.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString name = pair.left(colon).trimmed();
        bool ok = false;
        const int level = pair.mid(colon + 1).trimmed().toInt(&ok);
        if (name.isEmpty() || !ok)
            continue;
        levels.insert(name, qBound(0, level, 8));
    }
    return levels;
}

PxLogSetup::Config PxLogSetup::readConfig(const QString &iniFile, int defaultType)
{
    Config cfg;
    QSettings settings(iniFile, QSettings::IniFormat);
    // Set before any value is read, so that text such as the log file name is decoded as GBK.
    settings.setIniCodec("GBK");
    settings.beginGroup(QStringLiteral("Log"));
    bool ok = false;
    const int type = settings.value(QStringLiteral("Type"), defaultType).toInt(&ok);
    // Falls back in two steps: Type=5 with a default of 2 gives 2, and with a default of 0 gives
    // 3.
    cfg.type = ok && type >= 1 && type <= 3
            ? type
            : (defaultType >= 1 && defaultType <= 3 ? defaultType : 3);
    // An unquoted "CU:3,ZRP:3" reads back as a list of two texts.
    const QVariant level = settings.value(QStringLiteral("Level"), QStringLiteral("CU:3,ZRP:3"));
    cfg.levels = parseLevels(level.type() == QVariant::StringList
                                     ? level.toStringList().join(QLatin1Char(','))
                                     : level.toString());
    const int size = settings.value(QStringLiteral("Size"), 10).toInt(&ok);
    // Zero, negative or unreadable sizes become 10, and 5000 is cut to 4096.
    cfg.sizeMb = ok && size > 0 ? qMin(size, 4096) : 10;
    const int days = settings.value(QStringLiteral("Days"), 7).toInt(&ok);
    // Zero and negative numbers are kept on purpose of the caller: init() then sets no purge age,
    // so archived files are not deleted by age.
    cfg.days = ok ? days : 7;
    const QString name =
            QFileInfo(settings.value(QStringLiteral("LogFileName")).toString().trimmed())
                    .fileName();
    if (!name.isEmpty())
        cfg.fileName = name; // a bare file name: the log always stays in the log folder
    return cfg;
}

// Joins modification time and size, so a change of either shows. A missing file gives an empty
// text, which watchLoop() skips without forgetting the last stamp.
static QString pxLogFileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/') +
            QString::number(info.size());
}

int PxLogSetup::init(const QString &iniFile, int defaultType, int defaultLevel,
                     const QString &logFolder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_iniFile = iniFile;
    m_defaultType = defaultType;
    m_defaultLevel = qBound(0, defaultLevel, 8);
    // Taken before the file is read: a write that lands in between then differs from this stamp
    // and is picked up by the watcher.
    m_lastStamp = pxLogFileStamp(iniFile);
    const Config cfg = readConfig(iniFile, defaultType);

    int result = 0;
    Poco::AutoPtr<Poco::SplitterChannel> splitter(new Poco::SplitterChannel);
    // The type is tested as bits, so 3 (1 + 2) enables both outputs.
    if (cfg.type & 1)
        splitter->addChannel(Poco::AutoPtr<Poco::Channel>(new Poco::ConsoleChannel));
    if (cfg.type & 2) {
        const QString folder = logFolder.isEmpty() ? QStringLiteral(".") : logFolder;
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + cfg.fileName;
        try {
            Poco::AutoPtr<PxFileChannel> file(new PxFileChannel(path.toStdString()));
            // The file channel parses this text itself: "10 M" becomes 10 * 1024 * 1024 = 10485760
            // bytes.
            file->setProperty(Poco::FileChannel::PROP_ROTATION, std::to_string(cfg.sizeMb) + " M");
            file->setProperty(Poco::FileChannel::PROP_ARCHIVE, "timestamp");
            file->setProperty(Poco::FileChannel::PROP_TIMES, "local");
            // PX_WriteAllCacheLog() relies on this flush after each line, having nothing to write
            // out itself.
            file->setProperty(Poco::FileChannel::PROP_FLUSH, "true");
            if (cfg.days > 0)
                file->setProperty(Poco::FileChannel::PROP_PURGEAGE,
                                  std::to_string(cfg.days) + " days");
            // Opened now so that an unusable path is reported here, since the channel's log()
            // swallows write errors. The channel joins the splitter only after this succeeds;
            // otherwise the chain is built without it.
            file->open();
            file->purgeNow();
            splitter->addChannel(file);
        } catch (const Poco::Exception &e) {
            result = -2;
            qWarning("PX_InitLog: cannot open the log file %s: %s", qPrintable(path),
                     e.displayText().c_str());
        }
    }
    // %L switches to local time and has to precede the date fields it affects.
    Poco::AutoPtr<Poco::PatternFormatter> formatter(
            new Poco::PatternFormatter("%L%Y-%m-%d %H:%M:%S.%i [%p] [%s] [%I] %t"));
    Poco::AutoPtr<Poco::FormattingChannel> channel(
            new Poco::FormattingChannel(formatter, splitter));
    Poco::Logger::root().setChannel(channel);
    // Loggers take over their parent's channel when they are created, so those that already exist
    // must be given the new one explicitly. The empty name matches all of them.
    Poco::Logger::setChannel("", channel);
    m_applied.clear();
    applyLevels(cfg.levels);
    return result;
}

void PxLogSetup::applyLevels(const QMap<QString, int> &levels)
{
    // Unnamed modules fall back to the default; named ones (and their children) get theirs.
    Poco::Logger::root().setLevel(m_defaultLevel);
    // Names dropped from the settings are reset before the new levels are set. Setting a level
    // also reaches child loggers, so in the reverse order resetting "CU" would overwrite a level
    // just given to "CU.Net".
    for (auto it = m_applied.cbegin(); it != m_applied.cend(); ++it) {
        if (!levels.contains(it.key()))
            Poco::Logger::setLevel(it.key().toStdString(), m_defaultLevel);
    }
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        // Creates the logger if needed, because setLevel() only reaches existing ones. The map is
        // sorted, so a parent comes before its children and theirs prevail.
        Poco::Logger::get(it.key().toStdString());
        Poco::Logger::setLevel(it.key().toStdString(), it.value());
    }
    m_applied = levels;
}

int PxLogSetup::startWatch()
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    if (m_watcher.joinable())
        return 0;
    // Cleared before the thread starts, as an earlier stopWatch() leaves it true and the new loop
    // would end at once.
    m_stop = false;
    m_watcher = std::thread([this] { watchLoop(); });
    static bool s_exitHookSet = false;
    if (!s_exitHookSet) {
        s_exitHookSet = true;
        // Ends the thread at process exit. The hook is registered once, however often watching is
        // restarted; m_watchMutex guards the flag.
        std::atexit([] { PxLogSetup::instance().stopWatch(); });
    }
    return 0;
}

void PxLogSetup::stopWatch()
{
    std::thread watcher;
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        m_stop = true;
        // The thread is moved out under the lock but joined without it: watchLoop() needs
        // m_watchMutex to see m_stop, so joining while holding it would deadlock. A second call
        // finds no thread and returns.
        watcher.swap(m_watcher);
    }
    m_watchWake.notify_all();
    if (watcher.joinable())
        watcher.join();
}

void PxLogSetup::watchLoop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_watchMutex);
            // The predicate keeps a spurious wake-up from cutting the interval short, while a stop
            // request ends the wait at once.
            m_watchWake.wait_for(lock, std::chrono::milliseconds(m_watchIntervalMs.load()),
                                 [this] { return m_stop; });
            if (m_stop)
                return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_iniFile.isEmpty())
            continue;
        const QString stamp = pxLogFileStamp(m_iniFile);
        if (stamp == m_lastStamp || stamp.isEmpty())
            continue;
        m_lastStamp = stamp;
        // Only the levels are taken over; a changed type, size or file name needs another init().
        // An edit that leaves the levels equal changes nothing.
        const QMap<QString, int> levels = readConfig(m_iniFile, m_defaultType).levels;
        if (levels != m_applied) {
            applyLevels(levels);
            // Logged at priority 6, so it does not appear while "CU" is set to 3.
            Poco::Logger::get("CU").information("log levels changed");
        }
    }
}

int PX_InitLog(const char *iniFileName, int defaultType, int defaultLevel, const char *logFolder,
               const char *dataFolder)
{
    const QString data =
            PxLogSetup::normalisedFolder(QString::fromUtf8(dataFolder ? dataFolder : ""));
    QString ini = PxLogSetup::normalisedFolder(
            QString::fromUtf8(iniFileName ? iniFileName : "config.ini"));
    // A relative name is taken from the data folder: "D:\app\" and "config.ini" give
    // "D:/app/config.ini". An absolute name is used as it is.
    if (QFileInfo(ini).isRelative() && !data.isEmpty())
        ini = data + QLatin1Char('/') + ini;
    const QString log = PxLogSetup::normalisedFolder(QString::fromUtf8(logFolder ? logFolder : ""));
    return PxLogSetup::instance().init(ini, defaultType, defaultLevel,
                                       log.isEmpty() ? data + QStringLiteral("/log") : log);
}

int PX_WatchLogLevelChanged()
{
    return PxLogSetup::instance().startWatch();
}

int PX_WriteAllCacheLog()
{
    // Every channel writes through (the file channel flushes each line), so no
    // line is held back; nothing to do, and nothing here may take a lock.
    return 0;
}
