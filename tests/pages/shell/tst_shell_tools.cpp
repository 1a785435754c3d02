// Local settings, lock screen, password change checks, about box and the load panel,
// without a platform: settings in a temporary data folder.
#include "ShellTestMain.h"

#include "app/core/AppContext.h"
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/SystemLoadSource.h"
#include "pages/shell/core/ShellCredential.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/tabs/KtSystem.h"
#include "pages/shell/usermenu/About.h"
#include "pages/shell/usermenu/LockScreen.h"
#include "pages/shell/usermenu/ModifyPwd.h"
#include "pages/shell/usermenu/SystemWidget.h"
#include "platform/utility/ParlexFileZipPath.h"
#include "platform/zrp/ZrpSdk.h"
#include "tests/common/FirstShow.h"
#include "tests/common/RingFigure.h"
#include "widgets/controls/CircleWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QThread>

namespace {
// One message caught by the presenter that initTestCase installs. type is the number handed to the
// presenter, unchanged; a refused password change is expected to arrive with 2.
struct Tip
{
    QString text;
    int type;
};

// The list lives for the whole run because the presenter appends to it from any dialog. init()
// clears it, so hasTip() finds only tips raised since the current row began. A test that waits
// twice for the same tip has to clear it in between.
QList<Tip> &tips()
{
    static QList<Tip> list;
    return list;
}

// The hash is slow by design: the same sign-in password is hashed only once in a row.
void signIn(const QString &password)
{
    // Both statics outlive the test that set them, so they describe the last password given to
    // signIn(), not necessarily the one the credential holds now. A test that changes the
    // credential by another path has to call forget() before it ends.
    static QString last;
    static bool valid = false;
    // The isSet() part notices a credential that was forgotten meanwhile: after signIn("old_pw")
    // and forget(), isSet() is false while a non-empty password expects true, so the password is
    // hashed again. For an empty password both sides are false, and a repeated call returns early.
    if (valid && last == password && ShellCredential::instance()->isSet() == !password.isEmpty())
        return;
    ShellCredential::instance()->remember(password);
    last = password;
    valid = true;
}

// Compares only the start, because some messages carry a detail after the translated text, such as
// the "(-9)" of a refused password change.
bool hasTip(const char *key)
{
    const QString text = AppLanguageTr::text(QLatin1String(key));
    for (const Tip &tip : tips()) {
        if (tip.text.startsWith(text))
            return true;
    }
    return false;
}

// Missing parent folders are created first. QVERIFY leaves only this helper when the open fails:
// the test is marked failed, but its caller carries on. The destructor of file closes it, so the
// data can be read by others once the call returns.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A missing or unreadable file gives an empty array, which a comparison with real content then
// reports as a mismatch.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stands in for the system's load figures through SystemLoadSource::setInstance(). Tests change
// the public figures directly between reads, and the two counters show whether the panel pairs
// each init() with an unInit(). The object sits on the test's stack, so declare it before the
// widget that owns the panel: it is then destroyed after it.
class FakeLoad : public SystemLoadSource
{
public:
    void init() override { ++inits; }
    void unInit() override { ++unInits; }
    void getSystemCpuInfo(unsigned &cpuLoad) override { cpuLoad = cpu; }
    void getSystemMemoryInfo(unsigned &t, unsigned &u) override
    {
        t = total;
        u = used;
    }
    unsigned cpu = 0;
    unsigned total = 0;
    unsigned used = 0;
    int inits = 0;
    int unInits = 0;
};
} // namespace

// The class is declared in a .cpp file, so the moc output has to be included at the end of the
// file for Q_OBJECT to link. Each private slot is a test, except the three set-up slots and the
// _data slots, which fill the rows of the test with the same name.
class TestShellTools : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before all tests, while init() and cleanup() run around every test
    // and every data row. State that a test may alter therefore belongs in init().
    void initTestCase();
    void init();
    void cleanup();

    void saveWritesEveryGroupAndCloses();
    void applyKeepsTheDialogOpen();
    void restoreDefaultsWritesAtOnce();
    void captureInterval_data();
    void captureInterval();
    void missingFoldersFallBackAtShow();
    void unusableFolders();
    void baseGroupRules();
    void storedValuesOutsideTheBoxes();
    void shortcutText_data();
    void shortcutText();
    void shortcutCaptureAndConflict();
    void saveDuringATipStoresTheShortcut();
    void logExportZipsLogsAndFreshDumps();
    void logExportFailures_data();
    void logExportFailures();

    void lockScreenUnlock_data();
    void lockScreenUnlock();
    void lockBlocksEveryWindow();
    void modifyPasswordLocalChecks_data();
    void modifyPasswordLocalChecks();
    void modifyPasswordWithoutTheRequestFailsCleanly();
    void adoptedPasswordReachesLockAndRemembered();

    void aboutTexts();
    void loadPanel();
    void loadPanelFiguresReadWhole_data();
    void loadPanelFiguresReadWhole();

private:
    void showAndLoad(SystemWidget &dialog);
    // The helper is a shared instance, so files placed here outlast the test that wrote them.
    // Tests that depend on the content of this folder remove or rebuild it themselves.
    QString dataPath() const { return AppConfigHelper::instance()->getAppDataPath(); }
};

void TestShellTools::initTestCase()
{
    // Tips go into the list instead of onto the screen. The presenter captures no locals, so it
    // can stay installed for the whole run. A tip may be presented only after the triggering call
    // has returned, which is why the tests mostly wait for it with QTRY_VERIFY.
    WidgetKitHooks::setTipsPresenter(
            [](QWidget *, const QString &text, int type) {
                tips().append({text, type});
            },
            [](QWidget *) {});
}

// Gives every row the same starting settings, whatever the previous row stored. The expected
// values further down rely on them: interval 10, cycle 60, and the "snap" and "record" folders.
void TestShellTools::init()
{
    tips().clear();
    // Drops the user name and password change functions a previous test installed.
    // modifyPasswordWithoutTheRequestFailsCleanly depends on this, since it needs the request to
    // be absent.
    ShellServerLink::instance()->reset();
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login;
    login.loginRememberPass = true;
    login.RestoreLayout = true;
    login.InitialPageID = 1;
    config->setLoginConfig(login);
    config->setAlarmConfig(AppConfigAlarm());
    AppConfigLiveStream stream;
    stream.OriginalProportion = true;
    stream.CaptureInterval = 10;
    stream.CaptureCycle = 60;
    config->setLiveStreamConfig(stream);
    AppConfigFilePath paths;
    paths.PictureSavePath = dataPath() + QStringLiteral("/snap");
    paths.VideoSavePath = dataPath() + QStringLiteral("/record");
    // The folders have to exist, because the dialog replaces a stored picture folder that is
    // missing as soon as it is shown. missingFoldersFallBackAtShow checks that replacement on
    // purpose.
    QDir().mkpath(paths.PictureSavePath);
    QDir().mkpath(paths.VideoSavePath);
    config->setFilePathConfig(paths);
    AppConfigShortcut shortcuts;
    config->setShortcutConfig(shortcuts); // empty: the dialog puts the defaults back
    // The choosers set by tests capture local variables by reference. Clearing them here keeps a
    // later dialog from calling one whose test has already returned.
    SystemWidget::setFolderChooser(nullptr);
    SystemWidget::setSaveFileChooser(nullptr);
}

void TestShellTools::cleanup()
{
    // The load source was a local of the test that just ended, so the pointer to it must not reach
    // the next test.
    SystemLoadSource::setInstance(nullptr);
    ShellServerLink::instance()->reset();
}

// Shows the dialog and runs its first-show work at once instead of waiting for it. Without this
// the boxes would still be unfilled, and values set by a test could be overwritten when the
// settings arrive. It is also used on a closed dialog, which then reads the settings again.
void TestShellTools::showAndLoad(SystemWidget &dialog)
{
    dialog.show();
    // The settings are read by the first-show work.
    QVERIFY(runFirstShowNow(&dialog));
    QVERIFY(!dialog.isFirstShow());
}

// ---- local settings -------------------------------------------------------------------

void TestShellTools::saveWritesEveryGroupAndCloses()
{
    SystemWidget dialog;
    showAndLoad(dialog);
    // init() stored empty shortcuts, so F3 can only come from the defaults the dialog wrote while
    // loading. No Save has happened yet.
    QCOMPARE(AppConfigHelper::instance()->getShortcutConfig().Preview, QStringLiteral("F3"));
    // The boxes carry their texts from the first show on.
    for (const char *name : {"checkBoxMaxWidget", "checkBoxHardwareAcceleration"})
        QVERIFY2(!dialog.findChild<QCheckBox *>(QLatin1String(name))->text().isEmpty(), name);

    // The spies are created after loading, so whatever the dialog emits while it fills its boxes
    // is not counted.
    QSignalSpy saved(&dialog, &SystemWidget::signalSaved);
    QSignalSpy alarmChanged(&dialog, &SystemWidget::AlarmconfigChanged);
    QSignalSpy loginChanged(&dialog, &SystemWidget::loginconfigChanged);
    QSignalSpy pathChanged(&dialog, &SystemWidget::FilePathconfigChanged);
    QSignalSpy streamChanged(&dialog, &SystemWidget::LiveStreamconfigChanged);

    dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxMaxWidget"))->setChecked(true);
    // The index in the box is the stored number: entry 2 is read back below as PlaySound 2.
    dialog.findChild<QComboBox *>(QStringLiteral("comboBoxAlarmSound"))->setCurrentIndex(2);
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxHardwareAcceleration"))->setChecked(true);
    dialog.findChild<QRadioButton *>(QStringLiteral("radioButtonFahrenheit"))->setChecked(true);
    const QString typed = dataPath() + QStringLiteral("/new/pictures");
    // The spaces around the path test trimming, and the folder does not exist yet. Save has to
    // store the bare path and create the folder, since the test itself never makes it.
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPictureSave"))
            ->setText(QStringLiteral("  ") + typed + QStringLiteral(" "));
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditCaptureInterval"))
            ->setText(QStringLiteral("25"));
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();

    QCOMPARE(saved.count(), 1);
    QVERIFY(!dialog.isVisible());
    AppConfigHelper *config = AppConfigHelper::instance();
    QVERIFY(config->getAlarmConfig().MaxWidget);
    QCOMPARE(config->getAlarmConfig().PlaySound, 2);
    QVERIFY(config->getLoginConfig().HardwareAcceleration);
    QCOMPARE(config->readTemperatureUnitConfig().TemperatureUnit, 1);
    QCOMPARE(config->getFilePathConfig().PictureSavePath, typed);
    QVERIFY(QFileInfo(typed).isDir());
    QCOMPARE(config->getLiveStreamConfig().CaptureInterval, 25);
    // One signal per changed group, apart from signalSaved, which reports the Save as a whole.
    QCOMPARE(alarmChanged.count(), 1);
    QCOMPARE(loginChanged.count(), 1);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(streamChanged.count(), 1);

    // A second Save with nothing changed writes again, emits no change signal, closes.
    showAndLoad(dialog);
    QVERIFY(dialog.isVisible());
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSave"))->click();
    // The dialog has just reloaded what it saved, so every group equals its stored value. saved
    // goes from 1 to 2, while the four change counters stay at 1.
    QCOMPARE(saved.count(), 2);
    QCOMPARE(alarmChanged.count(), 1);
    QCOMPARE(loginChanged.count(), 1);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(streamChanged.count(), 1);
}

void TestShellTools::applyKeepsTheDialogOpen()
{
    SystemWidget dialog;
    showAndLoad(dialog);
    QSignalSpy saved(&dialog, &SystemWidget::signalSaved);
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxFlickerWidget"))->setChecked(true);
    dialog.slot_applyConfig();
    QVERIFY(AppConfigHelper::instance()->getAlarmConfig().FlickerWidget);
    // Apply stores the groups as Save does, but neither emits signalSaved nor closes the dialog.
    QCOMPARE(saved.count(), 0);
    QVERIFY(dialog.isVisible());

    // Unsaved edits are forgotten: the next show reads the settings again.
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxFlickerWidget"))->setChecked(false);
    dialog.close();
    showAndLoad(dialog);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxFlickerWidget"))->isChecked());
}

void TestShellTools::restoreDefaultsWritesAtOnce()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigAlarm alarm;
    // Values that differ from the defaults, so the checks below can tell that the restore really
    // wrote the alarm group.
    alarm.MaxWidget = true;
    alarm.AlarmType = 2;
    config->setAlarmConfig(alarm);
    SystemWidget dialog;
    showAndLoad(dialog);
    // An edit that was never saved. The restore has to ignore it and store the default folder, not
    // the text in the field.
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPictureSave"))
            ->setText(QStringLiteral("/elsewhere"));
    dialog.slot_RestoreDefault();
    // Closing before the checks shows that the restore stored its values itself and that neither
    // Save nor Apply is needed.
    dialog.close();
    QVERIFY(!config->getAlarmConfig().MaxWidget);
    QVERIFY(config->getAlarmConfig().FlickerWidget);
    QCOMPARE(config->getAlarmConfig().AlarmType, 0);
    QCOMPARE(config->getFilePathConfig().PictureSavePath, dataPath() + QStringLiteral("/snap"));
    QCOMPARE(config->getLiveStreamConfig().CaptureInterval, 10);
    QCOMPARE(config->getShortcutConfig().Recording, QStringLiteral("Ctrl+R"));
    QCOMPARE(config->getLoginConfig().InitialPageID, 1);
    QVERIFY(config->getLoginConfig().loginRememberPass);
    QTRY_VERIFY(hasTip("TK_RetoreDefault"));
}

// The range is 1 to 60 with both ends included, so 0 and 61 are the nearest refused values. Text
// that is no number gets the same range message as a number outside it; only an empty field has
// its own. Accepted rows leave the key empty because no message is looked up for them.
void TestShellTools::captureInterval_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("placeholderKey");
    QTest::newRow("0") << QStringLiteral("0") << false << QStringLiteral("TK_NumberRand");
    QTest::newRow("1") << QStringLiteral("1") << true << QString();
    QTest::newRow("60") << QStringLiteral("60") << true << QString();
    QTest::newRow("61") << QStringLiteral("61") << false << QStringLiteral("TK_NumberRand");
    QTest::newRow("empty") << QString() << false << QStringLiteral("TK_CaptureEmpty");
    QTest::newRow("text") << QStringLiteral("ten") << false << QStringLiteral("TK_NumberRand");
}

void TestShellTools::captureInterval()
{
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(QString, placeholderKey);
    SystemWidget dialog;
    showAndLoad(dialog);
    QSignalSpy saved(&dialog, &SystemWidget::signalSaved);
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditCaptureInterval"));
    edit->setText(typed);
    // This box belongs to the alarm group and serves as a witness: a refused interval must stop
    // the whole Save. With "61" typed, DelayWidget stays false and the stored interval stays 10;
    // with "60" both are written.
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxDelayWidget"))->setChecked(true);
    dialog.slot_saveConfig();
    AppConfigHelper *config = AppConfigHelper::instance();
    QCOMPARE(saved.count(), stored ? 1 : 0);
    QCOMPARE(config->getAlarmConfig().DelayWidget, stored);
    QCOMPARE(config->getLiveStreamConfig().CaptureInterval, stored ? typed.toInt() : 10);
    if (!stored) {
        QVERIFY(dialog.isVisible());
        // The refused interval stays as typed; the field says why (an empty one also in it).
        QCOMPARE(edit->text(), typed);
        // A placeholder can be seen only while the field is empty, so it carries the reason for
        // the empty case. With "61" still in the field, the reason is in the tool tip.
        const QString reason = typed.isEmpty() ? edit->placeholderText() : edit->toolTip();
        QVERIFY(reason.startsWith(AppLanguageTr::text(placeholderKey)));
        // The limits are appended to the translated text, so they are compared separately from it.
        if (placeholderKey == QLatin1String("TK_NumberRand"))
            QVERIFY(reason.endsWith(QStringLiteral(" 1-60")));
    }
}

void TestShellTools::missingFoldersFallBackAtShow()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    QTemporaryDir gone;
    AppConfigFilePath paths = config->getFilePathConfig();
    paths.PictureSavePath = gone.path() + QStringLiteral("/pictures");
    // The folder exists while its path is stored and is removed only afterwards, which leaves a
    // setting that was valid once.
    QDir().mkpath(paths.PictureSavePath);
    config->setFilePathConfig(paths);
    AppConfigLiveStream stream = config->getLiveStreamConfig();
    stream.CaptureCycle = 0;
    config->setLiveStreamConfig(stream);
    QDir(paths.PictureSavePath).removeRecursively();
    // The fallback folder is removed too, so the dialog has to create it and not merely point at
    // it.
    QDir(dataPath() + QStringLiteral("/snap")).removeRecursively();

    SystemWidget dialog;
    showAndLoad(dialog);
    const QString fallback = dataPath() + QStringLiteral("/snap");
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPictureSave"))->text(),
             fallback);
    QVERIFY(QFileInfo(fallback).isDir());
    // Stored at once, without Save.
    QCOMPARE(config->getFilePathConfig().PictureSavePath, fallback);
    // The stored cycle of 0 has been replaced as well, again by the show alone.
    QCOMPARE(config->getLiveStreamConfig().CaptureCycle, 60);
}

void TestShellTools::unusableFolders()
{
    SystemWidget dialog;
    showAndLoad(dialog);
    auto *picture = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPictureSave"));
    const QString before = picture->text();

    // A chosen folder that cannot be written (here: one that cannot exist): a tip, the
    // edit unchanged.
    QTemporaryDir temp;
    // No account can create a folder below a plain file, so the refusal does not depend on the
    // rights of the user running the tests.
    writeFile(temp.filePath(QStringLiteral("plain")), "not a folder");
    const QString locked = temp.filePath(QStringLiteral("plain/sub"));
    QString start;
    SystemWidget::setFolderChooser([&](QWidget *, const QString &, const QString &from) {
        start = from;
        return locked;
    });
    // The typed text differs from the stored folder. One value thus answers two questions: where
    // the chooser starts, and whether a refused choice leaves the edit alone.
    picture->setText(QStringLiteral("/typed/by/hand"));
    dialog.slot_setPicturePath();
    // The chooser starts in the stored folder, not in the typed one.
    QCOMPARE(start, AppConfigHelper::instance()->getFilePathConfig().PictureSavePath);
    QTRY_VERIFY(hasTip("TK_WriteWithoutpermission"));
    QCOMPARE(picture->text(), QStringLiteral("/typed/by/hand"));

    // A writable choice ends with "/".
    const QString usable = temp.filePath(QStringLiteral("usable"));
    QDir().mkpath(usable);
    SystemWidget::setFolderChooser(
            [&](QWidget *, const QString &, const QString &) { return usable; });
    dialog.slot_setPicturePath();
    // The chooser returned the path without a slash at the end; the dialog added it.
    QCOMPARE(picture->text(), usable + QStringLiteral("/"));

    // An empty folder on Save: a tip, nothing stored, the dialog stays open.
    QSignalSpy saved(&dialog, &SystemWidget::signalSaved);
    picture->setText(QStringLiteral("   "));
    // The witness from another group again: the blank picture path has to keep the alarm settings
    // from being stored too.
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxMaxWidget"))->setChecked(true);
    dialog.slot_saveConfig();
    QCOMPARE(saved.count(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(!AppConfigHelper::instance()->getAlarmConfig().MaxWidget);
    QCOMPARE(AppConfigHelper::instance()->getFilePathConfig().PictureSavePath, before);
    QTRY_VERIFY(hasTip("TK_PicPathInvalid"));
}

void TestShellTools::baseGroupRules()
{
    SystemWidget dialog;
    showAndLoad(dialog);
    auto *remember = dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxRememberPassword"));
    auto *autoLogin = dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxAutomaticLogin"));
    // setChecked() only sets the state, while click() acts like the user and also emits clicked.
    // Starting with both boxes off, the first click on automatic login turns both on, the second
    // turns only automatic login off, and the third turns it on again. Switching off remember
    // password then clears both, because automatic login needs a remembered password.
    remember->setChecked(false);
    autoLogin->click();
    QVERIFY(autoLogin->isChecked());
    QVERIFY(remember->isChecked());
    autoLogin->click();
    QVERIFY(remember->isChecked());
    autoLogin->click();
    remember->click();
    QVERIFY(!remember->isChecked());
    QVERIFY(!autoLogin->isChecked());

    auto *page = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxInitialPage"));
    auto *restore = dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxRestoreLayout"));
    page->setCurrentIndex(0);
    // isVisible() is true only when all parents are shown as well, so this check needs the dialog
    // opened by showAndLoad().
    QVERIFY(!restore->isVisible());
    page->setCurrentIndex(1);
    QVERIFY(restore->isVisible());

    // Language 0 (automatic) shows the first entry, and Save stores that entry's id.
    auto *language = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxLanguage"));
    const LanguageInfoList languages = AppTranslationHelper::instance()->getLanguageList();
    QVERIFY(!languages.isEmpty());
    QCOMPARE(language->currentIndex(), 0);
    // The entry's data holds the language id, which need not be equal to its index. Save has to
    // store the id.
    QCOMPARE(language->currentData().toInt(), languages.first().languageId);
    dialog.slot_saveConfig();
    QCOMPARE(AppConfigHelper::instance()->getLoginConfig().LanguageID,
             languages.first().languageId);
}

void TestShellTools::storedValuesOutsideTheBoxes()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    // Each of these numbers has no entry in its box; -3 lies below every index and 9 beyond the
    // last sound. Loading has to select entry 0 for all four instead of leaving a box without a
    // selection.
    login.InitialPageID = 2;
    login.DefaultStream = 7;
    config->setLoginConfig(login);
    AppConfigAlarm alarm;
    alarm.AlarmType = -3;
    alarm.PlaySound = 9;
    config->setAlarmConfig(alarm);
    SystemWidget dialog;
    showAndLoad(dialog);
    for (const char *name :
         {"comboBoxInitialPage", "comboBoxStreamSet", "comboBoxAlarmMessage", "comboBoxAlarmSound"})
        QCOMPARE(dialog.findChild<QComboBox *>(QLatin1String(name))->currentIndex(), 0);
    dialog.slot_applyConfig();
    // Apply stores what the boxes show, so the unusable 2 and 9 become 0 in the settings.
    QCOMPARE(config->getLoginConfig().InitialPageID, 0);
    QCOMPARE(config->getAlarmConfig().PlaySound, 0);
}

// A single Shift or Ctrl is kept in the text. Meta, or Ctrl, Shift and Alt together, are dropped
// and leave the bare key. The keypad flag is ignored for a digit. An empty result means the key
// cannot be a shortcut, as with Shift alone or the keypad's Enter, which is a different key from
// Return.
void TestShellTools::shortcutText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // The expected text is built with QKeySequence in its native form, because modifier names are
    // written differently on different platforms.
    QTest::newRow("Shift+F5")
            << int(Qt::Key_F5) << int(Qt::ShiftModifier)
            << QKeySequence(Qt::SHIFT + Qt::Key_F5).toString(QKeySequence::NativeText);
    QTest::newRow("Ctrl+Shift+Alt+F5")
            << int(Qt::Key_F5) << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)
            << QStringLiteral("F5");
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier)
                                  << QStringLiteral("7");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << QStringLiteral("Return");
    QTest::newRow("Ctrl+R")
            << int(Qt::Key_R) << int(Qt::ControlModifier)
            << QKeySequence(Qt::CTRL + Qt::Key_R).toString(QKeySequence::NativeText);
    QTest::newRow("Meta+F5") << int(Qt::Key_F5) << int(Qt::MetaModifier) << QStringLiteral("F5");
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString();
}

void TestShellTools::shortcutText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QCOMPARE(SystemWidget::shortcutText(key, Qt::KeyboardModifiers(modifiers)), text);
}

void TestShellTools::shortcutCaptureAndConflict()
{
    AppConfigShortcut stored;
    // Only the preview key is stored; the other shortcuts stay empty so that loading has to fill
    // them in.
    stored.Preview = QStringLiteral("Ctrl+P");
    AppConfigHelper::instance()->setShortcutConfig(stored);
    SystemWidget dialog;
    showAndLoad(dialog);
    auto *preview = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPreview"));
    auto *playback = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPlayback"));
    // Empty stored texts were replaced by the defaults and written back at once.
    QCOMPARE(AppConfigHelper::instance()->getShortcutConfig().Playback, QStringLiteral("F4"));
    QCOMPARE(preview->text(), QStringLiteral("Ctrl+P"));

    QTest::mouseClick(playback, Qt::LeftButton);
    QTest::keyClick(playback, Qt::Key_F9, Qt::ShiftModifier);
    const QString shiftF9 = QKeySequence(Qt::SHIFT + Qt::Key_F9).toString(QKeySequence::NativeText);
    QCOMPARE(playback->text(), shiftF9);

    // The preview key is taken: a tip, then the previous key again.
    QTest::keyClick(playback, Qt::Key_P, Qt::ControlModifier);
    // The tip is shown in the edit itself, in place of the key. It has to be compared directly,
    // before the wait on the next line lets it run out.
    QCOMPARE(playback->text(), AppLanguageTr::text(QStringLiteral("TK_HotKeyConflicted")));
    // The key that returns is Shift+F9, the last one accepted in this edit, although it has not
    // been saved. It is not the stored F4.
    QTRY_COMPARE(playback->text(), shiftF9);

    // A key that cannot be a shortcut in the preview edit brings its stored key back.
    QTest::mouseClick(preview, Qt::LeftButton);
    QTest::keyClick(preview, Qt::Key_Pause);
    QCOMPARE(preview->text(), AppLanguageTr::text(QStringLiteral("TK_HotKeyNoSupport")));
    // A click ends the tip at once.
    QTest::mouseClick(playback, Qt::LeftButton);
    // A plain comparison without waiting, because the click has to bring the key back immediately
    // and not when the tip runs out.
    QCOMPARE(preview->text(), QStringLiteral("Ctrl+P"));
}

void TestShellTools::saveDuringATipStoresTheShortcut()
{
    SystemWidget dialog;
    showAndLoad(dialog);
    auto *playback = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditPlayback"));
    QTest::mouseClick(playback, Qt::LeftButton);
    // Taken by the preview edit, so the playback edit now holds the conflict message instead of a
    // key.
    QTest::keyClick(playback, Qt::Key_F3); // the preview's key
    QCOMPARE(playback->text(), AppLanguageTr::text(QStringLiteral("TK_HotKeyConflicted")));
    QSignalSpy changed(&dialog, &SystemWidget::ShortcutconfigChanged);
    dialog.slot_saveConfig();
    // Save has to store the key behind the tip and never the message in the field. That key is the
    // unchanged F4, so no change signal is expected either.
    QCOMPARE(AppConfigHelper::instance()->getShortcutConfig().Playback, QStringLiteral("F4"));
    QCOMPARE(changed.count(), 0);

    // The same with a key that was accepted before the tip.
    showAndLoad(dialog);
    QTest::mouseClick(playback, Qt::LeftButton);
    // Alt+F11 is accepted but not saved, then Print brings up the other tip. Apply during that tip
    // must store Alt+F11. It differs from F4, so the change counter goes from 0 to 1.
    QTest::keyClick(playback, Qt::Key_F11, Qt::AltModifier);
    QTest::keyClick(playback, Qt::Key_Print);
    QCOMPARE(playback->text(), AppLanguageTr::text(QStringLiteral("TK_HotKeyNoSupport")));
    dialog.slot_applyConfig();
    QCOMPARE(AppConfigHelper::instance()->getShortcutConfig().Playback,
             QKeySequence(Qt::ALT + Qt::Key_F11).toString(QKeySequence::NativeText));
    QCOMPARE(changed.count(), 1);
}

void TestShellTools::logExportZipsLogsAndFreshDumps()
{
    const QString log = dataPath() + QStringLiteral("/log");
    QDir(log).removeRecursively();
    writeFile(log + QStringLiteral("/cu.log"), "log line\n");
    // The export copies the dump into the log folder as "crash.dmp", without the number, and zips
    // it from there. The different contents, "fresh dump" here and "stale copy" below, show which
    // file ended up in the zip.
    writeFile(dataPath() + QStringLiteral("/crash.1.dmp"), "fresh dump");
    // A copy left by an interrupted export is stale and must not be zipped.
    writeFile(log + QStringLiteral("/crash.dmp"), "stale copy");

    SystemWidget dialog;
    auto *path = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditExportPath"));
    // The dialog is not shown in this test, so the proposed target has to be set by its
    // construction.
    QVERIFY(path->text().startsWith(dataPath() + QStringLiteral("/CU_")));
    QVERIFY(path->text().endsWith(QStringLiteral(".zip")));
    QVERIFY(!path->text().contains(QLatin1Char('\\')));
    // A target far longer than any fixed buffer.
    QString deep = dataPath() + QStringLiteral("/export");
    // Each round adds 27 bytes, and the loop ends at 400 or more. A data path that makes deep 60
    // bytes long at first needs 13 rounds and ends at 411. The length is measured in UTF-8 because
    // that is the form handed to the zip code below.
    while (deep.toUtf8().size() < 400)
        deep += QStringLiteral("/folder_of_a_long_path_name");
    QVERIFY(QDir().mkpath(deep));
    const QString target = deep + QStringLiteral("/logs.zip");
    SystemWidget::setSaveFileChooser(
            [&](QWidget *, const QString &, const QString &, const QString &) { return target; });
    dialog.showFileSelectDlg(false);
    QCOMPARE(path->text(), target);

    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonLogExport"));
    button->click();
    // The button is disabled while the export runs and enabled again at its end. A very quick
    // export may be over before this line, in which case the success tip has to be there already.
    QVERIFY(!button->isEnabled() || hasTip("TK_ExportSuccess"));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QTRY_VERIFY(hasTip("TK_ExportSuccess"));
    QVERIFY(QFileInfo(target).isFile());
    // The copies are gone, the dump stays.
    QVERIFY(!QFile::exists(log + QStringLiteral("/crash.dmp")));
    QVERIFY(QFile::exists(dataPath() + QStringLiteral("/crash.1.dmp")));

    QTemporaryDir out;
    ParlexFileZipPath unzip;
    // The two arrays are named variables because the zip call gets raw pointers into them, which
    // have to stay valid until it returns. The folder argument needs a writable pointer, hence
    // data().
    QByteArray source = target.toUtf8();
    QByteArray folder = out.path().toUtf8();
    QCOMPARE(unzip.unzipFileToDirectory(source.constData(), folder.data()), 0);
    // The files lie at the top of the zip, without a "log" folder around them.
    QCOMPARE(readFile(out.filePath(QStringLiteral("cu.log"))), QByteArray("log line\n"));
    QCOMPARE(readFile(out.filePath(QStringLiteral("crash.dmp"))), QByteArray("fresh dump"));

    // Without dumps the zip holds the log folder alone.
    QFile::remove(dataPath() + QStringLiteral("/crash.1.dmp"));
    // The old zip and the old success tip both have to go. Otherwise the wait below would be
    // satisfied by the first export, and the second zip would not be proven new.
    QFile::remove(target);
    tips().clear();
    button->click();
    QTRY_VERIFY(hasTip("TK_ExportSuccess"));
    QTemporaryDir out2;
    folder = out2.path().toUtf8();
    QCOMPARE(unzip.unzipFileToDirectory(source.constData(), folder.data()), 0);
    // The complete list is compared, so a leftover "crash.dmp" would fail the test as well.
    QCOMPARE(QDir(out2.path()).entryList(QDir::Files), QStringList {QStringLiteral("cu.log")});
    QFile::remove(log + QStringLiteral("/cu.log"));
}

void TestShellTools::logExportFailures_data()
{
    QTest::addColumn<bool>("withLogFolder");
    QTest::addColumn<QString>("target");
    // "@data" is replaced by the data folder in the test. This row has nothing to zip; the next
    // has a log, but its zip cannot be created because the parent of the target is a plain file.
    QTest::newRow("no log folder") << false << QStringLiteral("@data/out.zip");
    QTest::newRow("target under a plain file") << true << QStringLiteral("@data/plain.txt/out.zip");
}

void TestShellTools::logExportFailures()
{
    QFETCH(bool, withLogFolder);
    QFETCH(QString, target);
    const QString log = dataPath() + QStringLiteral("/log");
    QDir(log).removeRecursively();
    if (withLogFolder)
        writeFile(log + QStringLiteral("/cu.log"), "x");
    // This dump is the original and has to survive a failed export. A copy under the same name in
    // the log folder must not remain.
    writeFile(dataPath() + QStringLiteral("/crash.dmp"), "dump");
    target.replace(QStringLiteral("@data"), dataPath());
    writeFile(dataPath() + QStringLiteral("/plain.txt"), "a file, not a folder");
    SystemWidget dialog;
    SystemWidget::setSaveFileChooser(
            [&](QWidget *, const QString &, const QString &, const QString &) { return target; });
    dialog.showFileSelectDlg(true);
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonLogExport"));
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QTRY_VERIFY(hasTip("TK_ExportFailed"));
    QVERIFY(!QFile::exists(target));
    QVERIFY(QFile::exists(dataPath() + QStringLiteral("/crash.dmp")));
    QVERIFY(!QFile::exists(log + QStringLiteral("/crash.dmp")));
    QFile::remove(dataPath() + QStringLiteral("/crash.dmp"));
    QDir(log).removeRecursively();
}

// ---- lock screen and password change --------------------------------------------------

void TestShellTools::lockScreenUnlock_data()
{
    // Spaces around the typed password are ignored, but its case counts. Input of spaces alone is
    // treated as empty and has its own tip. With nobody signed in, no password unlocks, and the
    // tip is the ordinary one for a wrong password.
    QTest::addColumn<QString>("signInPassword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unlocks");
    QTest::addColumn<QString>("tipKey");
    QTest::newRow("the sign-in password") << "Secret_1"
                                          << "Secret_1" << true << QString();
    QTest::newRow("with spaces around") << "Secret_1"
                                        << "  Secret_1 " << true << QString();
    QTest::newRow("other case") << "Secret_1"
                                << "secret_1" << false << "TK_WrongPwd";
    QTest::newRow("wrong") << "Secret_1"
                           << "Secret_2" << false << "TK_WrongPwd";
    QTest::newRow("empty") << "Secret_1"
                           << "   " << false << "TK_PasswordEmpty";
    QTest::newRow("nobody signed in") << ""
                                      << "anything" << false << "TK_WrongPwd";
}

void TestShellTools::lockScreenUnlock()
{
    QFETCH(QString, signInPassword);
    QFETCH(QString, typed);
    QFETCH(bool, unlocks);
    QFETCH(QString, tipKey);
    signIn(signInPassword);
    // The link takes a function, not a name. It has to be set before the lock screen is built,
    // because the label is checked right after construction.
    ShellServerLink::instance()->setCurrentUserName([] { return QStringLiteral("alice"); });
    QWidget owner;
    LockScreen lock(&owner);
    QVERIFY(lock.findChild<QLabel *>(QStringLiteral("loginUserLab"))
                    ->text()
                    .endsWith(QStringLiteral(": alice")));
    // The lock picture is drawn at least as large as it is shown: never a small icon blown up.
    const QSize drawn = QPixmap(QStringLiteral(":/images/default/sys/lock_bg.png")).size();
    QVERIFY2(drawn.width() >= 82 && drawn.height() >= 82,
             qPrintable(QString::number(drawn.width())));
    QCOMPARE(lock.findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).size(),
             QSize(82, 82));
    lock.show();
    // Escape must not dismiss the lock; only the password may.
    QTest::keyClick(&lock, Qt::Key_Escape);
    QVERIFY(lock.isVisible());
    lock.passwordEdit()->setText(typed);
    QTest::keyClick(&lock, Qt::Key_Return);
    QCOMPARE(lock.isVisible(), !unlocks);
    if (unlocks) {
        // A successful unlock empties the field, so the password is not waiting there at the next
        // lock. A refused one stays as typed, spaces included, so it can be corrected.
        QVERIFY(lock.passwordEdit()->text().isEmpty());
        QVERIFY(lock.tipText().isEmpty());
    } else {
        QCOMPARE(lock.tipText(), AppLanguageTr::text(tipKey));
        QCOMPARE(lock.passwordEdit()->text(), typed);
        // Typing clears the tip.
        QTest::keyClick(lock.passwordEdit(), Qt::Key_A);
        QVERIFY(lock.tipText().isEmpty());
    }
}

void TestShellTools::lockBlocksEveryWindow()
{
    signIn(QStringLiteral("pw1"));
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    LockScreen lock(&first);
    // Building the lock screen does not lock anything; the state follows showing and unlocking it.
    QVERIFY(!LockScreen::isAnyLocked());
    lock.show();
    QVERIFY(LockScreen::isAnyLocked());
    // second is not a parent of the lock screen, so modality limited to the parent window would
    // leave it usable. Only application modality blocks it too.
    QCOMPARE(lock.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &lock);
    lock.passwordEdit()->setText(QStringLiteral("pw1"));
    lock.doConfirm();
    QVERIFY(!LockScreen::isAnyLocked());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestShellTools::modifyPasswordLocalChecks_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("tipLabel");
    QTest::addColumn<QString>("tip");
    const QString empty = AppLanguageTr::text(QStringLiteral("TK_PasswordEmpty"));
    const QString format = AppLanguageTr::text(QStringLiteral("TK_InvalidNormalStringFormat"));
    // The limits, 3 and 20, are appended to the translated texts, so they appear here as plain
    // strings.
    const QString less = AppLanguageTr::text(QStringLiteral("TK_StrCanNotLessThen")) + "3";
    const QString more = AppLanguageTr::text(QStringLiteral("TK_StrCanNotMoreThen")) + "20";
    // The rows also fix the order of the checks. A wrong current password is reported even when
    // the new ones differ, and an empty repeat is reported as empty although it differs from "abc"
    // too. Each row names the one label that has to carry the tip.
    QTest::newRow("current empty") << ""
                                   << "abc"
                                   << "abc"
                                   << "CurTiplab" << empty;
    QTest::newRow("current wrong, new differ")
            << "nope"
            << "abc"
            << "abd"
            << "CurTiplab" << AppLanguageTr::text(QStringLiteral("TK_WrongPwd"));
    QTest::newRow("new empty") << "old_pw"
                               << ""
                               << "abc"
                               << "NewPwdTiplab" << empty;
    QTest::newRow("repeat empty") << "old_pw"
                                  << "abc"
                                  << ""
                                  << "RepeatTiplab" << empty;
    QTest::newRow("differ") << "old_pw"
                            << "abc"
                            << "abd"
                            << "RepeatTiplab"
                            << AppLanguageTr::text(QStringLiteral("TK_InconsistentPwd"));
    QTest::newRow("2 characters") << "old_pw"
                                  << "ab"
                                  << "ab"
                                  << "RepeatTiplab" << less;
    QTest::newRow("21 characters")
            << "old_pw" << QString(21, 'a') << QString(21, 'a') << "RepeatTiplab" << more;
    QTest::newRow("space inside") << "old_pw"
                                  << "ab cd"
                                  << "ab cd"
                                  << "RepeatTiplab" << format;
    QTest::newRow("hyphen") << "old_pw"
                            << "ab-cd"
                            << "ab-cd"
                            << "RepeatTiplab" << format;
    // A letter in the Unicode sense but not between A and Z, so a general letter test would let it
    // through. fromUtf8 reads it as four characters, long enough that only the format can refuse
    // it.
    QTest::newRow("letter outside A-Z") << "old_pw" << QString::fromUtf8("abcé")
                                        << QString::fromUtf8("abcé") << "RepeatTiplab" << format;
    // Passing the local checks: the request is asked.
    QTest::newRow("3 characters") << "old_pw"
                                  << "abc"
                                  << " abc "
                                  << ""
                                  << "";
    // 20 is the longest accepted length, next to the refused 21 above. The current password has
    // spaces around it and still has to match.
    QTest::newRow("20 characters") << " old_pw " << QString(20, 'a') << QString(20, 'a') << ""
                                   << "";
}

void TestShellTools::modifyPasswordLocalChecks()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, repeat);
    QFETCH(QString, tipLabel);
    QFETCH(QString, tip);
    signIn(QStringLiteral("old_pw"));
    QStringList asked;
    // Stands in for the server: it notes what it was asked, then refuses with an error text. The
    // list stays empty when a local check has stopped the change earlier.
    ShellServerLink::instance()->setModifyPassword(
            [&](const QString &c, const QString &f, QString &error) {
                asked << c << f;
                error = QStringLiteral("(-9)");
                return false;
            });
    ModifyPwd dialog;
    dialog.show();
    dialog.currentEdit()->setText(current);
    dialog.newEdit()->setText(fresh);
    dialog.repeatEdit()->setText(repeat);
    QTest::keyClick(&dialog, Qt::Key_Return);
    if (tipLabel.isEmpty()) {
        // Exactly two entries mean exactly one request, and both passwords arrive trimmed. For "
        // old_pw " the request gets "old_pw".
        QCOMPARE(asked, QStringList({QStringLiteral("old_pw"), fresh.trimmed()}));
        QTRY_VERIFY(hasTip("TK_ModifyPwdFailed"));
        QVERIFY(tips().last().text.endsWith(QStringLiteral("(-9)")));
        QCOMPARE(tips().last().type, 2);
        // A failure keeps the dialog and its inputs.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.newEdit()->text(), fresh);
        return;
    }
    QVERIFY(asked.isEmpty());
    for (const char *name : {"CurTiplab", "NewPwdTiplab", "RepeatTiplab"}) {
        const QString shown = dialog.findChild<QLabel *>(QLatin1String(name))->text();
        // The named label shows the tip and the other two have to be empty, so only one complaint
        // is visible at a time.
        QCOMPARE(shown, tipLabel == QLatin1String(name) ? tip : QString());
    }
    QCOMPARE(dialog.currentEdit()->text(), current);
    // Cancel clears the fields and tips and puts the field names as placeholders.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.currentEdit()->text().isEmpty());
    QVERIFY(dialog.findChild<QLabel *>(tipLabel)->text().isEmpty());
    QCOMPARE(dialog.currentEdit()->placeholderText(),
             AppLanguageTr::text(QStringLiteral("TK_CurrentPwd")));
}

void TestShellTools::modifyPasswordWithoutTheRequestFailsCleanly()
{
    signIn(QStringLiteral("old_pw"));
    ModifyPwd dialog;
    QSignalSpy success(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    dialog.currentEdit()->setText(QStringLiteral("old_pw"));
    dialog.newEdit()->setText(QStringLiteral("new_pw"));
    dialog.repeatEdit()->setText(QStringLiteral("new_pw"));
    // init() has reset the link, so no request function is installed. The change has to end in a
    // failure that says why, not in a success or a crash.
    dialog.on_pushBtnOK_clicked();
    QCOMPARE(success.count(), 0);
    QTRY_VERIFY(hasTip("TK_ModifyPwdFailed"));
    QVERIFY(tips().last().text.endsWith(
            AppLanguageTr::text(QStringLiteral("TK_ModifyPwdUnavailable"))));
    // Nothing changed: the old password still unlocks.
    QVERIFY(ShellCredential::instance()->verify(QStringLiteral("old_pw")));
}

void TestShellTools::adoptedPasswordReachesLockAndRemembered()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    login.username = QStringLiteral("alice");
    login.loginRememberPass = true;
    // A placeholder for the remembered password, used only to see that it is replaced. The same
    // login goes into the history, because both places have to follow the change.
    login.password = QStringLiteral("old-transformed");
    login.serverIp = QStringLiteral("127.0.0.1");
    config->setLoginConfig(login);
    config->addHistoryLogin(login);
    ShellServerLink::instance()->setCurrentUserName([] { return QStringLiteral("alice"); });
    signIn(QStringLiteral("old_pw"));
    ShellServerLink::instance()->setModifyPassword(
            [](const QString &, const QString &, QString &) { return true; });

    ModifyPwd dialog;
    QSignalSpy success(&dialog, &ModifyPwd::signalModifySuccess);
    dialog.show();
    dialog.currentEdit()->setText(QStringLiteral("old_pw"));
    // The spaces are on the new password only. Trimming has to make it equal to the repeat, and
    // the trimmed form is what the lock and the settings receive.
    dialog.newEdit()->setText(QStringLiteral(" new_pw "));
    dialog.repeatEdit()->setText(QStringLiteral("new_pw"));
    dialog.on_pushBtnOK_clicked();
    QCOMPARE(success.count(), 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(ShellCredential::instance()->verify(QStringLiteral("new_pw")));
    QVERIFY(!ShellCredential::instance()->verify(QStringLiteral("old_pw")));
    const QString remembered = config->getLoginConfig().password;
    QVERIFY(remembered != QStringLiteral("old-transformed"));
    // The stored text is turned back instead of being compared with a fixed transformed string, so
    // the test does not depend on the exact form of the transformation.
    QCOMPARE(QString::fromStdString(ZRP_TransDecrypt(remembered.toStdString())),
             QStringLiteral("new_pw"));
    const AppConfigHistoryLogin history = config->getHistoryLogins();
    // users and passwords are parallel lists joined by index. If "alice" were missing, indexOf()
    // would give -1 and value() an empty string, which then differs from remembered.
    QCOMPARE(history.passwords.value(history.users.indexOf(QStringLiteral("alice"))), remembered);
    // On disk the remembered password is sealed.
    QVERIFY(!readFile(config->getConfigFilePath()).contains(remembered.toUtf8()));
    // signIn() still believes "old_pw" is set, while the credential now holds "new_pw". Without
    // this call the next signIn("old_pw") would see a set credential and return early, leaving the
    // wrong password in place.
    ShellCredential::instance()->forget();
}

// ---- about and load panel -------------------------------------------------------------

void TestShellTools::aboutTexts()
{
    const AppConfigGlobal global = AppConfigHelper::instance()->getGlobalConfig();
    About about;
    QCOMPARE(about.versionText(),
             AppLanguageTr::text(QStringLiteral("TK_Version")) + global.Version);
    QCOMPARE(about.summaryText(), global.Vender);
    QVERIFY(about.copyrightText().contains(QString::number(QDate::currentDate().year())));
    QVERIFY(about.copyrightText().contains(global.Manufactor.toHtmlEscaped()));
    // A fixed year and a name with an ampersand test the text apart from the settings. The name
    // has to be escaped as HTML, and the year has to come before it.
    const QString notice = About::copyrightNotice(QStringLiteral("2031"), QStringLiteral("A&B"));
    QVERIFY(notice.indexOf(QStringLiteral("2031")) < notice.indexOf(QStringLiteral("A&amp;B")));
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
}

void TestShellTools::loadPanel()
{
    FakeLoad load;
    load.cpu = 37;
    load.total = 4000000000u; // the use times 100 does not fit 32 bits
    load.used = 3000000000u;
    SystemLoadSource::setInstance(&load);
    QWidget owner;
    auto *panel = new KtSystem(&owner);
    // The figures are there before the panel is shown, so the constructor reads the source once
    // itself.
    QCOMPARE(panel->cpuRing()->value(), 37);
    // 3000000000 * 100 / 4000000000 is 75, but the product of 300000000000 is far above the 32-bit
    // limit of 4294967295. Arithmetic in unsigned would give another figure.
    QCOMPARE(panel->memoryRing()->value(), 75);
    QCOMPARE(panel->cpuRing()->mode(), int(CircleWidget::ModeGauge));
    QCOMPARE(panel->cpuRing()->bottomText(), AppLanguageTr::text(QStringLiteral("TK_CPU")));
    // Every init() of the source has been matched by an unInit() once the reading is done.
    QCOMPARE(load.inits, load.unInits);

    // Total memory 0: the memory ring keeps its figure, the CPU ring still follows.
    load.cpu = 80;
    // A total of 0 leaves nothing to divide by. The panel has to skip the memory figure, so the
    // ring keeps its 75 while the CPU ring moves to 80.
    load.total = 0;
    panel->slotGetSys();
    QCOMPARE(panel->cpuRing()->value(), 80);
    QCOMPARE(panel->memoryRing()->value(), 75);
    // The fixed colour is only the fallback, so it is compared only when the loaded style gives no
    // valid colour under this name.
    if (!QssFormatHelper::instance()
                 ->getColor(QStringLiteral("$background_cpuinfo_Circle"))
                 .isValid())
        QCOMPARE(KtSystem::ringColor(), QColor(42, 43, 49));

    // The timer runs while shown, stops on hide, and starts again on the next show.
    QVERIFY(!panel->isTimerRunning());
    // A child widget becomes visible only together with its parent, so the owner has to be shown
    // too.
    owner.show();
    panel->show();
    QVERIFY(runFirstShowNow(panel));
    QTRY_VERIFY(panel->isTimerRunning());
    QVERIFY(panel->isTimerConnected());
    panel->hide();
    // Hiding has to stop the timer and also cut its connection, so that no refresh reaches a
    // hidden panel. The next show has to restore it.
    QVERIFY(!panel->isTimerRunning());
    QVERIFY(!panel->isTimerConnected());
    panel->show();
    QVERIFY(runFirstShowNow(panel));
    QTRY_VERIFY(panel->isTimerRunning());
    // Nothing calls slotGetSys() from here on, so 12 can reach the ring only through the running
    // timer.
    load.cpu = 12;
    QTRY_COMPARE_WITH_TIMEOUT(panel->cpuRing()->value(), 12, 5000);
}

void TestShellTools::loadPanelFiguresReadWhole_data()
{
    QTest::addColumn<unsigned>("cpu");
    // Out of 1000, so the percentage is the number divided by 10: 130 gives 13 and 750 gives 75.
    // The CPU rows 60 and 61 lie on either side of the colour change.
    QTest::addColumn<unsigned>("memoryUsed"); // of 1000
    QTest::newRow("idle") << 0u << 0u;
    QTest::newRow("low") << 7u << 130u;
    QTest::newRow("at the colour change") << 60u << 600u;
    QTest::newRow("above it") << 61u << 750u;
    QTest::newRow("full") << 100u << 1000u;
}

void TestShellTools::loadPanelFiguresReadWhole()
{
    QFETCH(unsigned, cpu);
    QFETCH(unsigned, memoryUsed);
    FakeLoad load;
    load.cpu = cpu;
    load.total = 1000;
    load.used = memoryUsed;
    SystemLoadSource::setInstance(&load);
    QWidget owner;
    auto *panel = new KtSystem(&owner);
    panel->slotGetSys();
    QCOMPARE(panel->memoryRing()->value(), int(memoryUsed / 10));
    // grab() draws the panel without it being shown, so the check needs no visible window.
    const QImage image = panel->grab().toImage();
    // When this variable names a folder, each row leaves a picture there for checking by eye, for
    // example "load-7-13.png" for the row "low". Unset, it has no effect on the test.
    const QString shots = qEnvironmentVariable("KT_SHELL_SHOTS");
    if (!shots.isEmpty())
        image.save(shots + QStringLiteral("/load-%1-%2.png").arg(cpu).arg(memoryUsed / 10));

    for (CircleWidget *ring : {panel->cpuRing(), panel->memoryRing()}) {
        const CircleWidget::Face face = ring->face();
        QCOMPARE(face.text, QString::number(ring->value()) + QStringLiteral("%"));
        // Whole: inside the inner disc; readable: not shrunk to a speck.
        QVERIFY2(ringFigureInsideInnerDisc(face), qPrintable(face.text));
        QVERIFY2(QFontInfo(face.font).pixelSize() >= 10, qPrintable(face.text));
        // Filled: the figure's pixels stand out from the disc behind it.
        const QColor disc = image.pixelColor(ring->pos() + face.inner.topLeft() +
                                             QPoint(face.inner.width() / 2, 2));
        const int inked = ringFigureInk(image, face, disc, ring->pos());
        // Counts the pixels that differ from the disc colour. A figure drawn in the colour of the
        // disc would pass the size checks above and fail only here.
        QVERIFY2(inked > 20, qPrintable(ring->objectName() + QLatin1Char(' ') + face.text));
    }
}

SHELL_TEST_MAIN(TestShellTools)

#include "tst_shell_tools.moc"
