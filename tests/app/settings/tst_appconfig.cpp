#include "app/settings/AppConfigHelper.h"
#include "app/settings/AppSecretBox.h"
#include "platform/os/KtAutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

// Each case works on a fresh data folder and a fresh program folder.
class TstAppConfig : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString dataDir() const { return m_root->path() + "/data"; }
    QString programDir() const { return m_root->path() + "/program"; }
    std::unique_ptr<AppConfigHelper> makeStore() const
    {
        return std::make_unique<AppConfigHelper>(dataDir(), programDir());
    }
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int fileMode(const QString &path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    // A look at the file from outside the store (what a new process would read).
    QVariant onDisk(const QString &key) const
    {
        QSettings s(dataDir() + "/config.ini", QSettings::IniFormat);
        s.setIniCodec("GBK");
        return s.value(key);
    }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        QVERIFY(QDir().mkpath(dataDir()));
        QVERIFY(QDir().mkpath(programDir()));
    }

    void defaultDataFolderFollowsStandardPaths()
    {
        // main() pointed XDG_CONFIG_HOME at a temporary folder.
        const QString path = AppConfigHelper::defaultAppDataPath();
        QCOMPARE(path, qEnvironmentVariable("XDG_CONFIG_HOME") + "/tst_appconfig");
        QVERIFY(QFileInfo(path).isDir());
    }

    void firstStartProvisionsBothFiles_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("built-in defaults") << false;
        QTest::newRow("copies beside the executable") << true;
    }
    void firstStartProvisionsBothFiles()
    {
        QFETCH(bool, installed);
        if (installed) {
            writeFile(programDir() + "/config.ini", "[loginSettings]\nserverIp=10.0.0.9\n");
            writeFile(programDir() + "/CU.ini", "[Global]\nVersion=V9\n");
            QFile::setPermissions(programDir() + "/config.ini", QFileDevice::ReadOwner);
        }
        auto store = makeStore();
        QVERIFY(store->isProvisioned());
        QCOMPARE(store->getConfigFilePath(), dataDir() + "/config.ini");
        QVERIFY(QFile::exists(dataDir() + "/CU.ini"));
        QCOMPARE(fileMode(store->getConfigFilePath()), 0600);
        if (installed) {
            QCOMPARE(store->getLoginConfig().serverIp, QString("10.0.0.9"));
            QCOMPARE(store->getGlobalConfig().Version, QString("V9"));
        } else {
            const AppConfigLogin login = store->getLoginConfig();
            QCOMPARE(login.serverIp, QString("127.0.0.1"));
            QVERIFY(login.username.isEmpty());
            QVERIFY(login.password.isEmpty());
            QCOMPARE(store->getGlobalConfig().Version, QString("V1.4_202002"));
            QCOMPARE(store->getShortcutConfig().Recording, QString("Ctrl+R"));
            QCOMPARE(onDisk("Log/LogFileName").toString(), QString("cu.log"));
            QCOMPARE(onDisk("Log/Level").toString(), QString("CU:3,ZRP:3"));
        }
        // The default folders exist and are stored.
        QCOMPARE(store->getFilePathConfig().PictureSavePath, dataDir() + "/snap");
        QVERIFY(QFileInfo(dataDir() + "/record").isDir());
        QVERIFY(QFileInfo(dataDir() + "/sound").isDir());
    }

    void existingConfigBecomesOwnerWritable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only") << 0444;
        QTest::newRow("world readable") << 0666;
    }
    void existingConfigBecomesOwnerWritable()
    {
        QFETCH(int, mode);
        writeFile(dataDir() + "/config.ini", "[loginSettings]\nserverIp=10.1.2.3\nLanguageID=31\n");
        QCOMPARE(::chmod(QFile::encodeName(dataDir() + "/config.ini").constData(), mode_t(mode)),
                 0);
        auto store = makeStore();
        QCOMPARE(fileMode(store->getConfigFilePath()), 0600);
        QCOMPARE(store->getLoginConfig().serverIp, QString("10.1.2.3"));
        QCOMPARE(store->getLoginConfig().LanguageID, 31);
        // A later write keeps the owner-only mode.
        store->setAlarmConfig(store->getAlarmConfig());
        QCOMPARE(fileMode(store->getConfigFilePath()), 0600);
    }

    void cuFileFollowsInstalledCopy()
    {
        writeFile(programDir() + "/CU.ini",
                  "[Global]\nVersion=V1\nVender=Long vendor label\n[OEM]\nServerIpHide=1\n");
        makeStore();
        writeFile(programDir() + "/CU.ini", "[Global]\nVersion=V2\n");
        auto store = makeStore();
        QCOMPARE(readFile(dataDir() + "/CU.ini"), QByteArray("[Global]\nVersion=V2\n"));
        QCOMPARE(store->getGlobalConfig().Version, QString("V2"));
        QCOMPARE(store->getOEMConfig().ServerIpHide, 0);
        // User settings survive the update.
        store->setPopupBackupWndFlag(true);
        auto again = makeStore();
        QVERIFY(again->getPopupBackupWndFlag());
    }

    void unusableDataFolderFallsBackToDefaults()
    {
        // A file where the data folder should be: nothing can be created there.
        const QString blocked = m_root->path() + "/blocked";
        writeFile(blocked, "x");
        AppConfigHelper store(blocked + "/data", programDir());
        QVERIFY(!store.isProvisioned());
        QCOMPARE(store.getLoginConfig().serverIp, QString("127.0.0.1"));
        AppConfigAlarm alarm = store.getAlarmConfig();
        alarm.AlarmType = 2;
        store.setAlarmConfig(alarm);
        QCOMPARE(store.getAlarmConfig().AlarmType, 2);
        QCOMPARE(store.getAttendanceConfig().periodStranger, 1);
    }

    void pageDisplayDefaultsWrittenOnlyWhenMissing()
    {
        writeFile(dataDir() + "/config.ini", "[AttendanceSettings]\ncardSize=2\n");
        auto store = makeStore();
        // An existing group with a key is left alone.
        const AppConfigAttendance attendance = store->getAttendanceConfig();
        QCOMPARE(attendance.cardSize, 2);
        QVERIFY(!attendance.Stranger);
        QVERIFY(attendance.signInSuffixStr.isEmpty());
        // Missing groups get their defaults on disk.
        QCOMPARE(onDisk("IntelligentConfigSettings/AllCheck").toBool(), true);
        QVERIFY(onDisk("IntelligentConfigSettings/channel_uid63").isValid());
        QCOMPARE(onDisk("AIPreviewFullScreenParam/speech").toBool(), true);
        QCOMPARE(onDisk("AIPreviewFullScreenParam/displayMode").toInt(), 0);

        QFile::remove(dataDir() + "/config.ini");
        auto fresh = makeStore();
        const AppConfigAttendance defaults = fresh->getAttendanceConfig();
        QVERIFY(defaults.Stranger);
        QCOMPARE(defaults.periodStranger, 1);
        QCOMPARE(defaults.signInSuffixStr, QString("TK_AttendanceSuccess"));
        QCOMPARE(defaults.strangerSuffixStr, QString("TK_Welcome"));
        QVERIFY(!onDisk("AttendanceSettings/displayModeType").isValid());
        QCOMPARE(defaults.displayModeType, 0);
    }

    void groupRoundTripsAndSignals()
    {
        auto store = makeStore();

        AppConfigAlarm alarm;
        alarm.FlickerWidget = false;
        alarm.MaxWidget = true;
        alarm.DelayWidget = true;
        alarm.AlarmType = 1;
        alarm.OpenDialog = true;
        alarm.PlaySound = 1;
        QSignalSpy alarmSpy(store.get(), &AppConfigHelper::signalAlarmConfigChanged);
        store->setAlarmConfig(alarm);
        QCOMPARE(alarmSpy.count(), 1);
        QCOMPARE(alarmSpy.at(0).at(0).value<AppConfigAlarm>().AlarmType, 1);

        AppConfigLiveStream live;
        live.OriginalProportion = false;
        live.FullScreenProportion = true;
        live.CaptureInterval = 3;
        live.CaptureCycle = 30;
        QSignalSpy liveSpy(store.get(), &AppConfigHelper::signalLiveStreamConfigChanged);
        store->setLiveStreamConfig(live);
        QCOMPARE(liveSpy.count(), 1);

        AppConfigShortcut keys = store->getShortcutConfig();
        QCOMPARE(keys.HelpDocumentation, QString("F1"));
        keys.Capture = "Ctrl+Shift+S";
        QSignalSpy keySpy(store.get(), &AppConfigHelper::signalShortcutConfigChanged);
        store->setShortcutConfig(keys);
        QCOMPARE(keySpy.count(), 1);

        AppConfigLogin login = store->getLoginConfig();
        login.username = QString::fromUtf8("操作员");
        login.serverIp = "192.168.1.20";
        login.LanguageID = 25;
        login.InitialPageID = 2;
        login.HardwareAcceleration = true;
        login.DefaultStream = 2;
        QSignalSpy loginSpy(store.get(), &AppConfigHelper::signalLoginConfigChanged);
        QSignalSpy hwSpy(store.get(), &AppConfigHelper::hardwareAcceleration);
        store->setLoginConfig(login);
        QCOMPARE(loginSpy.count(), 1);
        QCOMPARE(hwSpy.count(), 1);

        // Everything is on disk: a new store (a new process) reads the same values.
        auto reread = makeStore();
        const AppConfigAlarm a = reread->getAlarmConfig();
        QVERIFY(!a.FlickerWidget && a.MaxWidget && a.DelayWidget && a.OpenDialog);
        QCOMPARE(a.AlarmType, 1);
        QCOMPARE(a.PlaySound, 1);
        const AppConfigLiveStream l = reread->getLiveStreamConfig();
        QVERIFY(!l.OriginalProportion && l.FullScreenProportion);
        QCOMPARE(l.CaptureInterval, 3);
        QCOMPARE(l.CaptureCycle, 30);
        QCOMPARE(reread->getShortcutConfig().Capture, QString("Ctrl+Shift+S"));
    }

    void loginPasswordKeptOnlyWhenRemembered()
    {
        auto store = makeStore();
        AppConfigLogin login = store->getLoginConfig();
        login.username = "admin";
        login.password = "transformed-secret";
        login.loginRememberPass = false;
        QSignalSpy spy(store.get(), &AppConfigHelper::signalLoginConfigChanged);
        store->setLoginConfig(login);
        QCOMPARE(onDisk("loginSettings/password").toString(), QString());
        QCOMPARE(spy.at(0).at(0).value<AppConfigLogin>().password, QString("transformed-secret"));

        login.loginRememberPass = true;
        store->setLoginConfig(login);
        const QString stored = onDisk("loginSettings/password").toString();
        QVERIFY(AppSecretBox::isSealed(stored));
        QVERIFY(!readFile(dataDir() + "/config.ini").contains("transformed-secret"));
        QCOMPARE(fileMode(dataDir() + "/cu.key"), 0600);
        QCOMPARE(store->getLoginConfig().password, QString("transformed-secret"));
        // Another process of the same user opens it with the same key.
        QCOMPARE(makeStore()->getLoginConfig().password, QString("transformed-secret"));
        // Without the key the password is gone, not garbage.
        QVERIFY(QFile::remove(dataDir() + "/cu.key"));
        QCOMPARE(makeStore()->getLoginConfig().password, QString());
    }

    // What the login window offers after a restart: the last server with its port, and
    // for each remembered user the server and port of that user's last login; no password
    // in clear on disk.
    void lastServersAndPortsSurviveARestart()
    {
        {
            auto store = makeStore();
            AppConfigLogin login = store->getLoginConfig();
            login.loginRememberPass = true;
            for (const auto &account : {std::make_tuple("alice", "10.0.0.1", 10200, "alice-secret"),
                                        std::make_tuple("bob", "10.0.0.9", 23130, "bob-secret")}) {
                login.username = QString::fromLatin1(std::get<0>(account));
                login.serverIp = QString::fromLatin1(std::get<1>(account));
                login.serverPort = std::get<2>(account);
                login.password = QString::fromLatin1(std::get<3>(account));
                store->setLoginConfig(login);
                store->addHistoryLogin(login);
            }
        }
        auto restarted = makeStore();
        const AppConfigLogin last = restarted->getLoginConfig();
        QCOMPARE(last.username, QString("bob"));
        QCOMPARE(last.serverIp, QString("10.0.0.9"));
        QCOMPARE(last.serverPort, 23130);
        QCOMPARE(last.password, QString("bob-secret"));
        const AppConfigHistoryLogin history = restarted->getHistoryLogins();
        QCOMPARE(history.users, (QStringList {"bob", "alice"}));
        QCOMPARE(history.userServers, (QStringList {"10.0.0.9", "10.0.0.1"}));
        QCOMPARE(history.userPorts, (QList<int> {23130, 10200}));
        const QByteArray content = readFile(dataDir() + "/config.ini");
        QVERIFY(!content.contains("secret"));
    }

    void legacyPasswordsAreSealedOrDropped_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    void legacyPasswordsAreSealedOrDropped()
    {
        QFETCH(bool, remember);
        writeFile(dataDir() + "/config.ini",
                  QByteArray("[loginSettings]\nloginRememberPass=") +
                          (remember ? "true" : "false") +
                          "\npassword=oldform\n[HistoryLoginInfo]\nuser0=u\npassword0=oldhist\n");
        auto store = makeStore();
        const QByteArray content = readFile(dataDir() + "/config.ini");
        QVERIFY(!content.contains("oldform"));
        QVERIFY(!content.contains("oldhist"));
        QCOMPARE(store->getLoginConfig().password, remember ? QString("oldform") : QString());
        QCOMPARE(store->getHistoryLogins().passwords, QStringList {"oldhist"});
    }

    void showVideoTitleDefaultsFromOEM()
    {
        writeFile(programDir() + "/CU.ini", "[OEM]\nVideoTitleShow=true\n");
        writeFile(dataDir() + "/config.ini", "[loginSettings]\nserverIp=1.2.3.4\n");
        auto store = makeStore();
        QVERIFY(store->getLoginConfig().ShowVideoTitle);
        // Written through at once: the process may end by termination.
        QCOMPARE(onDisk("loginSettings/ShowVideoTitle").toBool(), true);
        // The user's choice wins afterwards.
        AppConfigLogin login = store->getLoginConfig();
        login.ShowVideoTitle = false;
        store->setLoginConfig(login);
        QVERIFY(!makeStore()->getLoginConfig().ShowVideoTitle);
    }

    void filePathsAreUsableFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << "empty";
        QTest::newRow("missing") << "missing";
        QTest::newRow("read-only") << "readonly";
        QTest::newRow("writable") << "writable";
    }
    void filePathsAreUsableFolders()
    {
        QFETCH(QString, kind);
        if (kind == "readonly" && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        auto store = makeStore();
        const QString folder = m_root->path() + "/pictures";
        QString given;
        if (kind == "missing")
            given = folder;
        if (kind == "readonly" || kind == "writable") {
            QVERIFY(QDir().mkpath(folder));
            given = folder;
        }
        if (kind == "readonly")
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(QDir(dataDir() + "/snap").removeRecursively());

        AppConfigFilePath paths = store->getFilePathConfig();
        paths.PictureSavePath = given;
        QSignalSpy spy(store.get(), &AppConfigHelper::signalFilePathConfigChanged);
        store->setFilePathConfig(paths);
        const QString expected = kind == "writable" ? folder : dataDir() + "/snap";
        QCOMPARE(store->getFilePathConfig().PictureSavePath, expected);
        QVERIFY(QFileInfo(expected).isDir());
        // Listeners hear the folder in use.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<AppConfigFilePath>().PictureSavePath, expected);
        QCOMPARE(spy.at(0).at(0).value<AppConfigFilePath>().VideoSavePath, dataDir() + "/record");
    }

    void temperatureUnit()
    {
        QVERIFY(AppConfigHelper::isFahrenheitCountry(QLocale::UnitedStates));
        QVERIFY(AppConfigHelper::isFahrenheitCountry(QLocale::PuertoRico));
        QVERIFY(AppConfigHelper::isFahrenheitCountry(QLocale::UnitedStatesVirginIslands));
        QVERIFY(!AppConfigHelper::isFahrenheitCountry(QLocale::Canada));
        QVERIFY(!AppConfigHelper::isFahrenheitCountry(QLocale::China));

        auto store = makeStore();
        const bool fahrenheitHere =
                AppConfigHelper::isFahrenheitCountry(QLocale::system().country());
        QCOMPARE(store->getTemperatureUnitConfig().TemperatureUnit, fahrenheitHere ? 1 : 0);
        QVERIFY(store->getTemperatureUnitConfig().DefaultFlag);

        AppConfigTemperatureUnit unit;
        unit.TemperatureUnit = 1;
        QSignalSpy spy(store.get(), &AppConfigHelper::signalTemperatureUnitConfigChanged);
        store->setTemperatureUnitConfig(unit);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(store->readTemperatureUnitConfig().TemperatureUnit, 1);
        QVERIFY(!store->readTemperatureUnitConfig().DefaultFlag);
        // The cached value holds until the next start.
        QCOMPARE(store->getTemperatureUnitConfig().TemperatureUnit, fahrenheitHere ? 1 : 0);
        unit.TemperatureUnit = 0;
        store->setTemperatureUnitConfig(unit);
        // Once chosen, the locale no longer matters.
        QCOMPARE(makeStore()->getTemperatureUnitConfig().TemperatureUnit, 0);
    }

    void openGLSwitch_data()
    {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<bool>("useable");
        QTest::newRow("missing group is created") << QByteArray() << true;
        QTest::newRow("switched off") << QByteArray("[OpenGL]\nUseable=0\n") << false;
    }
    void openGLSwitch()
    {
        QFETCH(QByteArray, group);
        QFETCH(bool, useable);
        writeFile(dataDir() + "/config.ini", "[loginSettings]\nserverIp=1.1.1.1\n" + group);
        auto store = makeStore();
        QVERIFY(store->isOpenGLUseable());
        store->loadOpenGLConfig();
        QCOMPARE(store->isOpenGLUseable(), useable);
        QCOMPARE(onDisk("OpenGL/Useable").toInt(), useable ? 1 : 0);
    }

    void playSoundReadsOnlyNumbers()
    {
        writeFile(dataDir() + "/config.ini", "[AlarmSettings]\nPlaySound=true\n");
        QCOMPARE(makeStore()->getAlarmConfig().PlaySound, 0);
    }

    void historyLogins()
    {
        auto store = makeStore();
        auto login = [](const QString &user, const QString &password, const QString &ip,
                        bool remember) {
            AppConfigLogin l;
            l.username = user;
            l.password = password;
            l.serverIp = ip;
            l.loginRememberPass = remember;
            return l;
        };
        store->addHistoryLogin(login("u0", "p0", "10.0.0.1", true));
        QCOMPARE(onDisk("HistoryLoginInfo/user0").toString(), QString("u0"));
        QCOMPARE(onDisk("HistoryLoginInfo/serverip0").toString(), QString("10.0.0.1"));
        QVERIFY(AppSecretBox::isSealed(onDisk("HistoryLoginInfo/password0").toString()));

        for (int i = 1; i <= 5; ++i)
            store->addHistoryLogin(
                    login(QString("u%1").arg(i), QString("p%1").arg(i), "10.0.0.1", true));
        AppConfigHistoryLogin h = makeStore()->getHistoryLogins();
        QCOMPARE(h.users, (QStringList {"u5", "u4", "u3", "u2", "u1"}));
        QCOMPARE(h.passwords, (QStringList {"p5", "p4", "p3", "p2", "p1"}));
        QCOMPARE(h.serverIps, QStringList {"10.0.0.1"});

        // A known user moves to the front with the new password; without "remember" none is kept.
        store->addHistoryLogin(login("u2", "new", "10.0.0.2", true));
        store->addHistoryLogin(login("u3", "secret", "10.0.0.1", false));
        h = store->getHistoryLogins();
        QCOMPARE(h.users, (QStringList {"u3", "u2", "u5", "u4", "u1"}));
        QCOMPARE(h.passwords, (QStringList {"", "new", "p5", "p4", "p1"}));
        // An address already listed keeps its place.
        QCOMPARE(h.serverIps, (QStringList {"10.0.0.2", "10.0.0.1"}));
        QVERIFY(!readFile(dataDir() + "/config.ini").contains("secret"));

        for (int i = 3; i <= 7; ++i)
            store->addHistoryLogin(login("u1", "p1", QString("10.0.0.%1").arg(i), true));
        QCOMPARE(store->getHistoryLogins().serverIps,
                 (QStringList {"10.0.0.7", "10.0.0.6", "10.0.0.5", "10.0.0.4", "10.0.0.3"}));
    }

    void attendanceRoundTrip()
    {
        auto store = makeStore();
        AppConfigAttendance c = store->getAttendanceConfig();
        c.displayModeType = 2;
        c.cardSize = 1;
        c.Stranger = false;
        c.period = 30;
        c.signInTime = true;
        c.signOutSuffixStr = QString::fromUtf8("签退成功");
        c.otherName = true;
        c.periodStranger = 5;
        c.strangerSuffix = true;
        c.strangerSuffixStr = "Hi";
        store->setAttendanceConfig(c);
        const AppConfigAttendance b = makeStore()->getAttendanceConfig();
        QCOMPARE(b.displayModeType, 2);
        QCOMPARE(b.cardSize, 1);
        QVERIFY(!b.Stranger && b.signInTime && b.otherName && b.strangerSuffix);
        QCOMPARE(b.period, 30);
        QCOMPARE(b.periodStranger, 5);
        QCOMPARE(b.signOutSuffixStr, QString::fromUtf8("签退成功"));
        QCOMPARE(b.strangerSuffixStr, QString("Hi"));
        QCOMPARE(b.signInSuffixStr, c.signInSuffixStr);
    }

    void intelligentSnapChannels()
    {
        auto store = makeStore();
        IntelligentSnapConfigParam full;
        for (int i = 0; i < 64; ++i)
            full.channelUids << QString("001#%1#1").arg(i);
        store->setIntelligentSnapConfig(full);
        IntelligentSnapConfigParam three;
        three.ShowCar = true;
        three.channelUids = QStringList {"001#1#1", "001#2#1", "001#2#2"};
        store->setIntelligentSnapConfig(three);
        const IntelligentSnapConfigParam back = makeStore()->getIntelligentSnapConfig();
        QCOMPARE(back.channelUids, three.channelUids);
        QVERIFY(back.ShowCar && !back.ShowPerson && !back.AllCheck);
        QCOMPARE(onDisk("IntelligentConfigSettings/channel_uid3").toString(), QString());
        QCOMPARE(onDisk("IntelligentConfigSettings/channel_uid63").toString(), QString());
    }

    void intelligentSnapBeyond64()
    {
        // 70 cameras survive a restart whole; a shorter list later leaves no stale key behind.
        IntelligentSnapConfigParam seventy;
        seventy.ShowPerson = true;
        for (int i = 0; i < 70; ++i)
            seventy.channelUids << QString("KT%1_001").arg(i, 10, 10, QLatin1Char('0'));
        makeStore()->setIntelligentSnapConfig(seventy);
        QCOMPARE(makeStore()->getIntelligentSnapConfig().channelUids, seventy.channelUids);
        QCOMPARE(onDisk("IntelligentConfigSettings/channel_uid69").toString(),
                 seventy.channelUids.last());
        IntelligentSnapConfigParam two;
        two.channelUids = QStringList {"KT0000000018_001", "KT0000000016_001"};
        makeStore()->setIntelligentSnapConfig(two);
        QCOMPARE(makeStore()->getIntelligentSnapConfig().channelUids, two.channelUids);
        QVERIFY(!onDisk("IntelligentConfigSettings/channel_uid64").isValid());
        QVERIFY(!onDisk("IntelligentConfigSettings/channel_uid69").isValid());
        QCOMPARE(onDisk("IntelligentConfigSettings/channel_uid63").toString(), QString());
    }

    void autoStartEntry()
    {
        const QString entry =
                qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/wirtepad.desktop";
        AppConfigHelper::setAutoStart(true);
        QVERIFY(KtAutoStart::isEnabled("wirtepad"));
        QVERIFY(readFile(entry).contains(
                QFile::encodeName(QCoreApplication::applicationFilePath())));
        // Switched off, the entry stays and starts nothing.
        AppConfigHelper::setAutoStart(false);
        QVERIFY(QFile::exists(entry));
        QVERIFY(!KtAutoStart::isEnabled("wirtepad"));
    }

    void gbkTextsSurviveEveryGroup()
    {
        auto store = makeStore();
        const QString name = QString::fromUtf8("张三");
        AppConfigLogin l = store->getLoginConfig();
        l.username = name;
        l.password = "x";
        l.loginRememberPass = true;
        store->setLoginConfig(l);
        store->addHistoryLogin(l);
        const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(name);
        QVERIFY(readFile(dataDir() + "/config.ini").contains(gbk));
        auto reread = makeStore();
        QCOMPARE(reread->getLoginConfig().username, name);
        QCOMPARE(reread->getHistoryLogins().users.value(0), name);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir xdg;
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString());
    TstAppConfig tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_appconfig.moc"
