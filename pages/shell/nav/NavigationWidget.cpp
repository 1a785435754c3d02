/*
 * Acts as a shell window that turns user actions and server notices into page requests. Title,
 * tabs, shortcuts, saved pages and server operations lead to the clickedItem signal, which carries
 * this window along; a listener then opens pages through methods such as addFunctionPage(), which
 * hand over to the tab widget. The main flag decides who owns the tray icon, logout countdown and
 * quit dialog, so setMainFlag() has to come before initForm(). Quitting takes two passes through
 * slot_appQuitAction(): the first writes the logout entry and saves, the second ends the program
 * once the entry is reported or a timeout expires.
 */
#include "pages/shell/nav/NavigationWidget.h"

#include "app/core/AppContext.h"
#include "app/core/ShellWidgetRegistry.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/startup/AppExit.h"
#include "app/style/BaseHelper.h"
#include "app/ui/FramelessHelper.h"
#include "app/ui/TrayIcon.h"
#include "pages/shell/core/ShellMeta.h"
#include "pages/shell/nav/FormTitleWidget.h"
#include "pages/shell/tabs/TabWidget.h"
#include "pages/shell/usermenu/LockScreen.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// Shared by all navigation windows: the first restore from the maximised state in the process
// centres that window, and later restores in whichever window use showNormal() alone.
bool NavigationWidget::s_bFirstRestore = true;

namespace {
// Holds the replaceable quit action in a function-local static, which is built on first use and
// therefore works even if setQuitFunction() is called during static initialisation.
NavigationWidget::ProcessFn &quitFunction()
{
    static NavigationWidget::ProcessFn fn = [] { quitApplication(); };
    return fn;
}

NavigationWidget::ProcessFn &restartFunction()
{
    static NavigationWidget::ProcessFn fn = [] { restartApplication(); };
    return fn;
}

// Shows a dialog of the user menu centred on the navigation window that opened it (the menu
// that had the focus is gone by then).
void showCentred(QWidget *widget, QWidget *over)
{
    // Null is accepted because some callers pass a registry widget without testing it first, for
    // example slot_ModifyPwd() and slot_downloadClicked().
    if (!widget)
        return;
    QWidget *reference = over->window();
    // A widget that was never shown can still be smaller than its layout needs. Taking the larger
    // of the two sizes keeps it centred after the layout has grown it.
    const QSize size = widget->size().expandedTo(widget->minimumSizeHint());
    widget->move(KtDialog::centredPosition(reference->mapToGlobal(QPoint(0, 0)), reference->size(),
                                           size));
    widget->show();
    widget->raise();
    widget->activateWindow();
}

// The quit sequence waits this long for the operation log to report the logout entry.
const int kQuitFallbackMs = 3000;
} // namespace

void NavigationWidget::setQuitFunction(ProcessFn fn)
{
    // An empty function puts the default back, so the stored action can be called in
    // slot_appQuitAction() without a test.
    quitFunction() = fn ? std::move(fn) : ProcessFn([] { quitApplication(); });
}

void NavigationWidget::setRestartFunction(ProcessFn fn)
{
    // Same rule as for the quit action: slot_SwitchAct() calls the stored function unchecked, so
    // it must not become empty.
    restartFunction() = fn ? std::move(fn) : ProcessFn([] { restartApplication(); });
}

NavigationWidget::NavigationWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // These four pages come from a registry and are held as plain widgets that may be null. A null
    // page means the feature is absent: its menu entry is left out or its slot does nothing.
    m_pModifyPwd = ShellWidgetRegistry::create(ShellWidgetRegistry::ModifyPwd, this);
    m_pLockScreen = ShellWidgetRegistry::create(ShellWidgetRegistry::LockScreen, this);
    m_pAbout = ShellWidgetRegistry::create(ShellWidgetRegistry::About, this);
    m_pSystemWidget = ShellWidgetRegistry::create(ShellWidgetRegistry::SystemWidget, this);

    setObjectName(QStringLiteral("NavigationWidget"));
    resize(1024, 720);
    m_pHorizontalLayout = new QHBoxLayout(this);
    m_pHorizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pHorizontalLayout->setSpacing(0);
    m_pHorizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_pVerticalLayout = new QVBoxLayout();
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(5, 5, 5, 5);
    m_pTitleWidget = new FormTitleWidget(this);
    m_pTitleWidget->setObjectName(QStringLiteral("widgetTitle"));
    m_pTabWidget = new TabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tableWidget"));
    m_pVerticalLayout->addWidget(m_pTitleWidget);
    m_pVerticalLayout->addWidget(m_pTabWidget, 1);
    m_pLabelAdvertisement = new QLabel(this);
    m_pLabelAdvertisement->setObjectName(QStringLiteral("labelAdvertisement"));
    m_pLabelAdvertisement->setMinimumSize(100, 160);
    m_pHorizontalLayout->addLayout(m_pVerticalLayout, 2);
    m_pHorizontalLayout->addWidget(m_pLabelAdvertisement, 1);

    // The image is loaded only to learn whether the picture can be used; the label itself draws it
    // through the style sheet. The path is relative, so it depends on the working directory.
    QImage advertisement;
    const QString adPath = QStringLiteral("image/logo/rightAD.png");
    // The second attempt hands over the raw bytes, so the format is judged by content alone, with
    // no file name as a hint.
    if (!advertisement.load(adPath)) {
        QFile file(adPath);
        if (file.open(QIODevice::ReadOnly))
            advertisement.loadFromData(file.readAll());
    }
    // A hidden label takes no room in the layout, so the title and tabs then get the full width
    // instead of sharing it 2 to 1.
    if (advertisement.isNull())
        m_pLabelAdvertisement->hide();
    else
        setStyleSheet(QStringLiteral("QLabel#labelAdvertisement{border:none;background:transparent;"
                                     "border-image:url(image/logo/rightAD.png);}"));

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1280, 720);

    // One dialog serves both the close question and the logout countdown. Confirming leads to
    // slot_appQuitAction() in both cases, and each user sets the cancel button anew before showing
    // it.
    m_pQuitDialog = new KtMessageDialog(this);
    connect(m_pQuitDialog, &KtMessageDialog::signalConfirmed, this,
            &NavigationWidget::slot_appQuitAction);

    ShellServerLink *link = ShellServerLink::instance();
    connect(link, &ShellServerLink::signalLogoutNotifyReceived, this,
            &NavigationWidget::slotLogoutNotifyReceived);
    // Queued on purpose: if the log reports from inside addUserLog(), the slot waits for the event
    // loop, and the first quit pass can still emit saveAllConfigParam() before the program ends.
    connect(link, &ShellServerLink::loginoutfinished, this, &NavigationWidget::slotLogoutLogged,
            Qt::QueuedConnection);
    connect(link, &ShellServerLink::signalUserOperateNotifyMessage, this,
            &NavigationWidget::slot_userOperateNotify);

    // The login time is the moment this window was built, so a window opened later shows a later
    // time in its user label.
    m_strLoginTime = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm:ss"));
    m_strRoleName = link->roleName();
    // The untranslated role name is kept beside its text, since only the name can be translated
    // again after a language change.
    m_strRoleText = m_strRoleName.isEmpty() ? QString() : AppLanguageTr::text(m_strRoleName);
}

NavigationWidget::~NavigationWidget() = default;

// Call this before initForm(), which reads the flag to decide on the tray icon. The flag also
// limits logout notices, server operations and the quit question to the main window.
void NavigationWidget::setMainFlag(const bool &mainFlag)
{
    m_bMainFlag = mainFlag;
    m_pTabWidget->setMainFlag(mainFlag);
    if (mainFlag)
        m_pTitleWidget->slotMainFlag(true);
    else
        m_pTitleWidget->hideMainControls();
}

// Meant to run once per window: most connections below are made without a uniqueness check, so a
// second call would run their slots twice for one signal.
void NavigationWidget::initForm()
{
    if (m_bMainFlag)
        createTrayIcon();
    auto *frameless = new FramelessHelper(this);
    frameless->watchWindow(this);
    frameless->setTitleHeight(m_pTitleWidget->height());
    // The helper only resizes. Moving goes through the title's moveDistance signal and
    // slot_moveDistance(), which must first restore a maximised window.
    frameless->setMovable(false);
    frameless->setResizable(true);
    frameless->setMoveRubberBand(false);
    frameless->setResizeRubberBand(true);
    m_pTitleWidget->initForm();

    // The download window is optional and known only as a plain widget, hence the string-based
    // connection and the check that its slot exists. Without that check Qt would print a warning
    // and connect nothing.
    if (!m_pDownloadWindow) {
        m_pDownloadWindow = ShellWidgetRegistry::create(ShellWidgetRegistry::DownloadWindow, this);
        if (m_pDownloadWindow) {
            if (ShellMeta::hasMethod(m_pDownloadWindow,
                                     "slot_download(QString,QString,QString,int)"))
                connect(this, SIGNAL(download(QString, QString, QString, int)), m_pDownloadWindow,
                        SLOT(slot_download(QString, QString, QString, int)));
            m_pDownloadWindow->hide();
        }
    }

    connect(m_pTitleWidget, &FormTitleWidget::minimum, this, &NavigationWidget::slot_minimum);
    connect(m_pTitleWidget, &FormTitleWidget::maximize, this, &NavigationWidget::slot_maximize);
    connect(m_pTitleWidget, &FormTitleWidget::close, this, &NavigationWidget::slot_close);
    connect(m_pTitleWidget, &FormTitleWidget::alarmLamp, this,
            &NavigationWidget::slot_alarmLampClicked);
    connect(m_pTitleWidget, &FormTitleWidget::signalDownload, this,
            &NavigationWidget::slot_downloadClicked);
    connect(m_pTitleWidget, &FormTitleWidget::signalOperate, this,
            &NavigationWidget::slot_OperateClicked);
    connect(m_pTitleWidget, &FormTitleWidget::signalSetting, this,
            &NavigationWidget::slot_SettingClicked);
    connect(m_pTitleWidget, &FormTitleWidget::moveDistance, this,
            &NavigationWidget::slot_moveDistance);
    // The password page is also a plain widget, so its signal is looked up by signature before the
    // string-based connect.
    if (m_pModifyPwd && m_pModifyPwd->metaObject()->indexOfSignal("signalModifySuccess()") >= 0)
        connect(m_pModifyPwd, SIGNAL(signalModifySuccess()), this, SLOT(slotShowModifySuccess()));

    connect(m_pTabWidget, &TabWidget::starDrag, this, &NavigationWidget::slot_starDrag);
    connect(m_pTabWidget, &TabWidget::endDrag, this, &NavigationWidget::slot_endDrag);
    // slot_clickedItem has two overloads; the int one is picked here and opens the page with an
    // empty record.
    connect(m_pTabWidget, &TabWidget::clickedItem, this,
            QOverload<int>::of(&NavigationWidget::slot_clickedItem));
    connect(m_pTabWidget, &TabWidget::gotoFunctionCard, this,
            &NavigationWidget::slot_gotoFunctionCard);
    connect(m_pTabWidget, &TabWidget::closePreviewWindow, this,
            &NavigationWidget::closePreviewWindow);
    connect(m_pTabWidget, &TabWidget::newTab, this, &NavigationWidget::slot_newTab);
    connect(m_pTabWidget, &TabWidget::signalEnterSystemWidget, this,
            &NavigationWidget::slotEnterSystemWidget);
    connect(m_pTabWidget, &TabWidget::signalLeaveSystemWidget, this,
            &NavigationWidget::slotLeaveSystemWidget);
    connect(m_pTabWidget, &TabWidget::signalEnterUserWidget, this,
            &NavigationWidget::slotEnterUserWidget);
    connect(m_pTabWidget, &TabWidget::signalLeaveUserWidget, this,
            &NavigationWidget::slotLeaveUserWidget);
    connect(m_pTabWidget, &TabWidget::download, this, &NavigationWidget::slot_download);
    connect(m_pTabWidget, &TabWidget::lockscreen, this, &NavigationWidget::slot_Lockscreen);

    // These four run the other way, from window to tabs: resizes and the full-screen, capture and
    // recording shortcuts reach the pages through them.
    connect(this, &BaseWidget::wndChanged, m_pTabWidget, &TabWidget::wndChanged);
    connect(this, &NavigationWidget::fullScreen, m_pTabWidget, &TabWidget::fullScreen);
    connect(this, &NavigationWidget::snapshoot, m_pTabWidget, &TabWidget::snapshoot);
    connect(this, &NavigationWidget::ctrlRecord, m_pTabWidget, &TabWidget::ctrlRecord);
}

void NavigationWidget::createTrayIcon()
{
    // Without a system tray the pointer stays null, which is why retranslateTexts() and
    // slot_appQuitAction() test it.
    if (m_pTrayIcon || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_pTrayIcon = new TrayIcon(this);
    m_pTrayIcon->setToolTip(AppConfigHelper::instance()->getGlobalConfig().Vender);
    m_pTrayIcon->setIconState(1);
    m_pTrayIcon->setVisible(true);
    connect(m_pTrayIcon, &TrayIcon::showWindow, this, &NavigationWidget::slot_showWindow);
    // Quitting from the tray takes the same route as the title's close button, so the user is
    // asked here too.
    connect(m_pTrayIcon, &TrayIcon::quitApp, this, &NavigationWidget::slot_close);
}

void NavigationWidget::retranslateTexts()
{
    if (m_pTrayIcon)
        m_pTrayIcon->setToolTip(AppConfigHelper::instance()->getGlobalConfig().Vender);
    m_pTabWidget->retranslateTabs();
    // The text is derived again from the stored name; translating the old text would not work,
    // because it is no longer a key.
    if (!m_strRoleName.isEmpty())
        m_strRoleText = AppLanguageTr::text(m_strRoleName);
}

// ---- operations of the window manager ----

void NavigationWidget::addFunctionPage(int functionId, int previewId,
                                       const PreviewConfigParam &record, const ParamMap &params)
{
    m_pTabWidget->addFunctionPage(functionId, previewId, record, params);
    // This runs for every added page. The unique connection keeps it to one link; otherwise, after
    // three pages, a single window move would call the tab slot three times.
    connect(this, &NavigationWidget::moveNavigatiomWidget, m_pTabWidget,
            &TabWidget::slot_moveNavigatiomWidget, Qt::UniqueConnection);
}

void NavigationWidget::replaceHomePage(int functionId, int previewId,
                                       const PreviewConfigParam &record, const ParamMap &params)
{
    // Both ids must be zero or more; if either is negative the home page stays as it is.
    if (functionId >= 0 && previewId >= 0)
        m_pTabWidget->replaceHomePage(functionId, previewId, record, params);
}

int NavigationWidget::showFunctionPage(int functionId, const ParamMap &params,
                                       const PreviewConfigParam &record)
{
    // A negative id gives -1 without asking the tab widget.
    return functionId >= 0 ? m_pTabWidget->showFunctionPage(functionId, params, record) : -1;
}

bool NavigationWidget::findHomePage(int &index) const
{
    return m_pTabWidget->findHomePage(index);
}

int NavigationWidget::getPreviewWinIds(QList<int> &ids) const
{
    return m_pTabWidget->getPreviewWinIds(ids);
}

void NavigationWidget::takePageFrom(int index, NavigationWidget *source)
{
    // The page comes out of the other window's tab widget. A null source or a negative index
    // changes nothing and is only logged.
    if (source && index >= 0)
        m_pTabWidget->takePageFrom(index, source->getTabWidget());
    else
        qDebug() << "The index of added page is " << index;
}

bool NavigationWidget::restoreCurrentAfterDrag()
{
    return m_pTabWidget->restoreCurrentAfterDrag();
}

int NavigationWidget::getPageCount() const
{
    return m_pTabWidget->getPageCount();
}

void NavigationWidget::saveOpenPages()
{
    m_pTabWidget->saveOpenPages();
}

bool NavigationWidget::dropPage(QDropEvent *event)
{
    return event ? m_pTabWidget->dropPage(event) : false;
}

// ---- restoring saved pages ----

bool NavigationWidget::restoreTarget(const QString &uuid, int *pageId, int *privilege)
{
    // Maps a saved id to a page and the privilege it needs, which are the same number. Positive
    // ids all give page 1, negative ones go through the table, and zero, text or an unlisted id
    // fails. For example "12" gives 1, "-3" gives 46 and "-7" returns false.
    bool ok = false;
    const int id = uuid.toInt(&ok);
    if (!ok || id == 0)
        return false;
    // Each key here needs its own case in restoreSavedPages(). A key without one would fall into
    // the default branch there and open page 1.
    static const QMap<int, int> pages = {{-1, 14}, {-2, 7}, {-3, 46}, {-4, 23}, {-5, 25}, {-6, 39}};
    int page = 1;
    if (id < 0) {
        if (!pages.contains(id))
            return false;
        page = pages.value(id);
    }
    // Both outputs are optional, and they are written only on success.
    if (pageId)
        *pageId = page;
    if (privilege)
        *privilege = page;
    return true;
}

void NavigationWidget::restoreSavedPages()
{
    const AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    const QVector<PreviewConfigParam> records = m_pTabWidget->readSavedPages();
    ShellServerLink *link = ShellServerLink::instance();
    AppContext *context = AppContext::instance();
    for (const PreviewConfigParam &record : records) {
        int pageId = 0;
        int privilege = 0;
        // A saved page that the current user may not open is skipped, and the remaining records
        // are still restored.
        if (!restoreTarget(record.UUID, &pageId, &privilege) || !link->hasMenuPrivilege(privilege))
            continue;
        // The conversion cannot fail here, as restoreTarget() has already accepted the id. For
        // negative ids the record goes into the application context before the page is requested,
        // because the request below carries only an empty record.
        switch (record.UUID.toInt()) {
        case -1:
            context->setAIPreviewSaveInfo(record);
            break;
        case -2:
            context->setMapSaveInfo(record);
            break;
        case -3:
            context->setEpidemicPreviewSaveInfo(record);
            break;
        case -4:
            context->setIntelligentPreviewSaveInfo(record);
            break;
        case -5:
            context->setLicensePlateRecognitionSaveInfo(record);
            break;
        case -6:
            context->setAttendanceVideoSaveInfo(record);
            break;
        default:
            // Positive ids pass their record along with the request, or an empty one when layouts
            // are not to be restored. The continue skips the shared request below, which would ask
            // for a second page.
            slot_clickedItem(1, login.RestoreLayout ? record : PreviewConfigParam());
            continue;
        }
        slot_clickedItem(pageId, PreviewConfigParam());
    }
}

// ---- keyboard shortcuts ----

bool NavigationWidget::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return BaseWidget::event(event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const QString text = AppContext::keyEventToText(keyEvent);
    // A key press without a text form ends here as handled and does not reach the base class.
    if (text.trimmed().isEmpty())
        return true;
    if (handleShortcut(text, keyEvent->key())) {
        event->accept();
        return true;
    }
    // Only keys that match no shortcut get here, so normal key handling still works for them.
    return BaseWidget::event(event);
}

bool NavigationWidget::handleShortcut(const QString &keyText, int key)
{
    // While the client is locked no window acts on its keys.
    if (LockScreen::isAnyLocked())
        return true;
    AppContext *context = AppContext::instance();
    // The configuration is loaded before the getters are read, on each key press that gets this
    // far.
    context->loadShortcutConfig();
    ShellServerLink *link = ShellServerLink::instance();
    // An unset shortcut is an empty string and must never match.
    auto matches = [&keyText](const QString &configured) {
        return !configured.isEmpty() && configured == keyText;
    };
    // The first match wins. A shortcut whose privilege is missing does not stop the chain: the key
    // is compared with the later entries and, if none fits, is reported as unhandled.
    if (matches(context->getPreviewShortcut()) && link->hasMenuPrivilege(1)) {
        slot_clickedItem(1, PreviewConfigParam());
    } else if (matches(context->getPlaybackShortcut()) && link->hasMenuPrivilege(2)) {
        slot_clickedItem(2, PreviewConfigParam());
    } else if (matches(context->getRealtimeAlarmShortcut()) && link->hasMenuPrivilege(8)) {
        slot_clickedItem(8, PreviewConfigParam());
    } else if (matches(context->getSystemConfigurationShortcut())) {
        slot_SettingClicked();
    } else if (matches(context->getUserManagementShortcut()) && link->hasMenuPrivilege(10)) {
        slot_clickedItem(10, PreviewConfigParam());
    } else if (matches(context->getDeviceManagementShortcut()) && link->hasMenuPrivilege(3)) {
        slot_clickedItem(3, PreviewConfigParam());
    } else if (matches(context->getPreviewFullScreenShortcut())) {
        emit fullScreen();
    } else if (matches(context->getCaptureShortcut())) {
        emit snapshoot();
    } else if (matches(context->getRecordingShortcut())) {
        emit ctrlRecord();
    } else if (matches(context->getLockScreenShortcut())) {
        slot_Lockscreen();
    } else if (matches(context->getSwitchUsersShortcut())) {
        slot_SwitchAct();
    } else if (matches(context->getAlarmSoundShortcut())) {
        AppConfigAlarm alarm = AppConfigHelper::instance()->getAlarmConfig();
        // Toggles the sound: zero or a negative value becomes 1, and a positive value becomes 0.
        alarm.PlaySound = alarm.PlaySound <= 0 ? 1 : 0;
        AppConfigHelper::instance()->setAlarmConfig(alarm);
    } else if (key == Qt::Key_Escape) {
        // Escape is tested by key code and counts as handled even when nothing is in full screen.
        // It stands after most configured shortcuts, so one of those bound to Escape takes
        // precedence.
        doCancel();
    } else if (matches(context->getHelpDocumentationShortcut())) {
        slot_Help();
    } else {
        return false;
    }
    return true;
}

void NavigationWidget::doCancel()
{
    // The full-screen shortcut sends the same signal. The test lets Escape send it only while full
    // screen is on, so Escape cannot switch it on.
    if (AppContext::instance()->isFullScreen())
        emit fullScreen();
}

// ---- user menu and dialogs ----

bool NavigationWidget::helpFolderHasPdf()
{
    // Looks beside the executable rather than in the working directory. A missing folder counts as
    // having no help, and the menu then drops its entry.
    const QDir dir(QDir::fromNativeSeparators(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/help")));
    return dir.exists() && !dir.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty();
}

// Builds the menu anew on each click, so its texts, shortcuts and language mark match the current
// settings. Entries whose page or help file is absent are left out.
void NavigationWidget::slot_OperateClicked()
{
    const AppConfigShortcut shortcuts = AppConfigHelper::instance()->getShortcutConfig();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuOperate"));
    auto icon = [](const char *theme, const char *file) {
        // An icon of the current theme is preferred, with the built-in picture as the fallback.
        return QIcon::fromTheme(QLatin1String(theme), QIcon(QLatin1String(file)));
    };
    QMenu *account = menu.addMenu(icon("Administrator", ":/images/default/sys/drop_user.png"),
                                  AppLanguageTr::text(QStringLiteral("TK_Administrator")));
    QAction *switchUser =
            account->addAction(icon("Switchuser", ":/images/default/sys/drop_exit.png"),
                               AppLanguageTr::text(QStringLiteral("TK_SwitchUsers")));
    switchUser->setCheckable(true);
    connect(switchUser, &QAction::triggered, this, &NavigationWidget::slot_SwitchAct);
    if (m_pModifyPwd) {
        QAction *modify =
                account->addAction(icon("Modifypassword", ":/images/default/sys/drop_edit.png"),
                                   AppLanguageTr::text(QStringLiteral("TK_Modifypassword")));
        modify->setCheckable(true);
        connect(modify, &QAction::triggered, this, &NavigationWidget::slot_ModifyPwd);
    }
    if (m_pLockScreen) {
        QAction *lock = menu.addAction(icon("Lockscreen", ":/images/default/sys/drop_lock.png"),
                                       AppLanguageTr::text(QStringLiteral("TK_LockScreen")));
        // This action dies with the menu, so it mainly shows the key to the user. While the menu
        // is closed, handleShortcut() acts on the key.
        lock->setShortcut(QKeySequence(shortcuts.LockScreen));
        connect(lock, &QAction::triggered, this, &NavigationWidget::slot_Lockscreen);
    }
    QMenu *languages = menu.addMenu(icon("Language", ":/images/default/sys/drop_language.png"),
                                    AppLanguageTr::text(QStringLiteral("TK_Language")));
    // Kept in a member because slot_SwitchAppTranslation() searches this same list for the chosen
    // name.
    m_listLanguages = AppTranslationHelper::instance()->getLanguageList();
    const int current = AppTranslationHelper::instance()->currentLanguageId();
    for (const LanguageInfo &language : qAsConst(m_listLanguages)) {
        QAction *action = languages->addAction(
                QIcon::fromTheme(language.languageName,
                                 QIcon(QStringLiteral(":/images/default/sys/drop_language.png"))),
                language.languageName);
        // The slot identifies the language by this text. It is set explicitly because the default
        // icon text is derived from the action text with some characters stripped.
        action->setIconText(language.languageName);
        action->setCheckable(true);
        action->setChecked(language.languageId == current);
        connect(action, &QAction::triggered, this, &NavigationWidget::slot_SwitchAppTranslation);
    }
    if (helpFolderHasPdf()) {
        QAction *help = menu.addAction(icon("Help", ":/images/default/sys/drop_help.png"),
                                       AppLanguageTr::text(QStringLiteral("TK_Help")));
        help->setShortcut(QKeySequence(shortcuts.HelpDocumentation));
        connect(help, &QAction::triggered, this, &NavigationWidget::slot_Help);
    }
    if (m_pAbout) {
        QAction *about = menu.addAction(icon("About", ":/images/default/sys/drop_about.png"),
                                        AppLanguageTr::text(QStringLiteral("TK_About")));
        connect(about, &QAction::triggered, this, &NavigationWidget::slot_About);
    }
    // The menu opens below the title, 290 pixels left of its right edge: a title 1200 wide gives x
    // = 910.
    const QPoint at(m_pTitleWidget->width() - 290, m_pTitleWidget->y() + m_pTitleWidget->height());
    // exec() blocks until the menu closes, so the menu can live on the stack.
    menu.exec(m_pTitleWidget->mapToGlobal(at));
}

void NavigationWidget::slot_SettingClicked()
{
    if (!m_pSystemWidget)
        return;
    // The link is removed before it is made again, because this slot runs each time the page is
    // opened. Otherwise the third opening would show the success tip three times per save.
    if (m_pSystemWidget->metaObject()->indexOfSignal("signalSaved()") >= 0) {
        disconnect(m_pSystemWidget, SIGNAL(signalSaved()), this, SLOT(slotSavedSysconfig()));
        connect(m_pSystemWidget, SIGNAL(signalSaved()), this, SLOT(slotSavedSysconfig()));
    }
    showCentred(m_pSystemWidget, this);
}

void NavigationWidget::slotSavedSysconfig()
{
    setTips(AppLanguageTr::text(QStringLiteral("TK_SaveSuccess")), 1);
}

void NavigationWidget::slot_ModifyPwd()
{
    showCentred(m_pModifyPwd, this);
}

void NavigationWidget::slotShowModifySuccess()
{
    setTips(AppLanguageTr::text(QStringLiteral("TK_ModifyPwdSuccess")), 1);
}

void NavigationWidget::slot_Lockscreen()
{
    // One lock for the whole client.
    if (m_pLockScreen && !LockScreen::isAnyLocked())
        showCentred(m_pLockScreen, this);
}

void NavigationWidget::slot_About()
{
    if (m_pAbout)
        showCentred(m_pAbout, this);
}

void NavigationWidget::slot_Help()
{
    qDebug() << "NavigationWidget::slot_Help";
    const QString path = AppTranslationHelper::instance()->getHelpFilePath();
    // An empty path means no help file was found; the user gets a tip instead of an attempt to
    // open nothing.
    if (path.isEmpty()) {
        setTips(AppLanguageTr::text(QStringLiteral("TK_HelpDocumentNotFound")), 2);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Several ids can share one sheet. An empty result is a valid answer and tells the caller to apply
// the default style.
QString NavigationWidget::itemSizeSheet(int languageId)
{
    switch (languageId) {
    case 31:
    case 59:
        return QStringLiteral(":qss/itemsize/en.css");
    case 37:
        return QStringLiteral(":qss/itemsize/french.css");
    case 42:
    case 96:
        return QStringLiteral(":qss/itemsize/rus.css");
    case 58:
        return QStringLiteral(":qss/itemsize/it.css");
    case 111:
        return QStringLiteral(":qss/itemsize/spain.css");
    case 120:
        return QStringLiteral(":qss/itemsize/thai.css");
    default:
        return QString();
    }
}

void NavigationWidget::slot_SwitchAppTranslation()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const LanguageInfo *chosen = nullptr;
    for (const LanguageInfo &language : qAsConst(m_listLanguages)) {
        if (language.languageName == action->iconText()) {
            chosen = &language;
            break;
        }
    }
    if (!chosen)
        return;
    // A copy, since the pointer refers into m_listLanguages and would dangle if that list were
    // refilled during the calls below.
    const LanguageInfo language = *chosen;
    AppTranslationHelper::instance()->setAppFont(language.languageId);
    AppTranslationHelper::instance()->installTranslator(language);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    // The style is applied again only when the language differs from the stored one, so the
    // comparison has to come before the new id is written to login.
    if (language.languageId != login.LanguageID) {
        const QString sheet = itemSizeSheet(language.languageId);
        if (sheet.isEmpty())
            BaseHelper::applyDefaultStyle();
        else
            BaseHelper::applyStyleWithItemSize(sheet);
    }
    login.LanguageID = language.languageId;
    AppConfigHelper::instance()->setLoginConfig(login);
}

void NavigationWidget::slot_SwitchAct()
{
    hide();
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    // Automatic login is switched off and stored before the restart, as the process may end inside
    // the restart function. The same holds for the save signal below.
    if (login.loginAuto) {
        login.loginAuto = false;
        AppConfigHelper::instance()->setLoginConfig(login);
    }
    emit saveAllConfigParam();
    restartFunction()();
}

// ---- logout and operation notifications ----

QString NavigationWidget::logoutReasonKey(int reason)
{
    // An unknown code still gets a message, the one for a new login, so the countdown dialog never
    // lacks a reason.
    switch (reason) {
    case -6201:
        return QStringLiteral("TK_LogoutUserInfoChange");
    case -6202:
        return QStringLiteral("TK_LogoutOrgChange");
    case -6203:
        return QStringLiteral("TK_LogoutMapChange");
    case -6204:
        return QStringLiteral("TK_LogoutUserDeviceChange");
    case -6206:
        return QStringLiteral("TK_LogoutBackuping");
    case -6225:
        return QStringLiteral("TK_LogoutRestoring");
    default:
        return QStringLiteral("TK_LogoutUserReLogin");
    }
}

void NavigationWidget::slotLogoutNotifyReceived(int reason)
{
    // Several windows may receive this notice; only the main one counts down, so the user sees one
    // dialog.
    if (!m_bMainFlag)
        return;
    activateWindow();
    raise();
    // Dialogs are raised after the window; in the opposite order the window would cover them.
    KtDialog::raiseDialogsOf(this);
    m_strLogoutMessage = AppLanguageTr::text(logoutReasonKey(reason));
    // A further notice during a countdown changes the message but keeps the seconds left, so
    // repeated notices cannot put off the logout.
    if (m_nLogoutCountdown == 0)
        m_nLogoutCountdown = 10;
    m_nLogoutTimerId = startTimer(1000, Qt::CoarseTimer);
}

void NavigationWidget::timerEvent(QTimerEvent *event)
{
    // Other timers of this object go to the base class. Zero means no countdown was started.
    if (event->timerId() == m_nLogoutTimerId && m_nLogoutTimerId != 0)
        logoutTick();
    else
        BaseWidget::timerEvent(event);
}

void NavigationWidget::logoutTick()
{
    // The timer is not stopped at zero, so later ticks must end here. From 10, the first tick
    // shows 9, the ninth shows 1 and the tenth quits.
    if (m_nLogoutCountdown <= 0)
        return;
    --m_nLogoutCountdown;
    if (m_nLogoutCountdown == 0) {
        slot_appQuitAction();
        return;
    }
    // A forced logout cannot be cancelled, only confirmed early. slot_close() shows the button
    // again for its own question.
    m_pQuitDialog->setCancelButtonHidden(true);
    m_pQuitDialog->showMessage(AppLanguageTr::text(QStringLiteral("TK_LogoutTitle")),
                               m_strLogoutMessage + QStringLiteral("(") +
                                       QString::number(m_nLogoutCountdown) + QStringLiteral(")"),
                               KtMessageDialog::Warning);
}

// Picks a mode by the smallest range that holds the channel count. The codes do not grow with the
// count: 5 channels give 2, 7 give 4, 9 give 5 and 26 give 7. Counts above 64 return 0, like a
// single channel.
int NavigationWidget::splitModeForChannels(int channels)
{
    if (channels <= 1)
        return 0;
    if (channels == 2)
        return 12;
    if (channels <= 4)
        return 1;
    if (channels <= 6)
        return 2;
    if (channels <= 8)
        return 4;
    if (channels == 9)
        return 5;
    if (channels <= 16)
        return 6;
    if (channels <= 25)
        return 10;
    if (channels <= 32)
        return 7;
    if (channels <= 36)
        return 11;
    if (channels <= 64)
        return 8;
    return 0;
}

PreviewConfigParam NavigationWidget::operationRecord(const ST_MSGOperationInfo &info)
{
    // Turns a server operation into a record for page 1. Windows are numbered from 1 in list
    // order, so channels 101 and 205 become the pairs (101, 1) and (205, 2), with split mode 12.
    PreviewConfigParam record;
    record.UUID = QStringLiteral("1");
    record.LayoutId = QStringLiteral("-1");
    int window = 0;
    for (int channel : info.channel_list)
        record.LayoutInfo.append(qMakePair(channel, ++window));
    ShellPreview::setPreviewRequest(record, 1);
    ShellPreview::setRequestValue(record, info.value);
    // Only operation type 1 may open the page when it is absent; type 2 is passed on without that
    // permission.
    ShellPreview::setOpenIfAbsent(record, info.operation_type == 1);
    record.LayoutMode = QString::number(splitModeForChannels(int(info.channel_list.size())));
    return record;
}

void NavigationWidget::slot_userOperateNotify(const ST_MSGOperationInfo &info)
{
    // Every window is connected to this signal, so without the main flag test each of them would
    // request the page.
    if (!m_bMainFlag || (info.operation_type != 1 && info.operation_type != 2))
        return;
    slot_clickedItem(1, operationRecord(info));
}

// ---- closing and quitting ----

void NavigationWidget::slot_close()
{
    // A secondary window does not close itself but asks the listener of closeWnd to do it. Nothing
    // is quit and no question is asked.
    if (!m_bMainFlag) {
        emit closeWnd(this);
        return;
    }
    // While the lock screen is up, a close request only brings the window back.
    if (m_pLockScreen && m_pLockScreen->isVisible()) {
        slot_showWindow();
        return;
    }
    // An earlier countdown may have hidden the cancel button of this shared dialog.
    m_pQuitDialog->setCancelButtonHidden(false);
    m_pQuitDialog->showMessage(AppLanguageTr::text(QStringLiteral("TK_LogoutTitle")),
                               AppLanguageTr::text(QStringLiteral("TK_ConfirmToLogout")),
                               KtMessageDialog::Question);
}

void NavigationWidget::closeEvent(QCloseEvent *event)
{
    slot_close();
    // Ignored in every case: an accepted event would hide the window before the user has answered.
    // The real end comes through the dialog or the closeWnd listener.
    event->ignore();
}

void NavigationWidget::slot_appQuitAction()
{
    if (m_pTrayIcon) {
        m_pTrayIcon->setIconState(0);
        m_pTrayIcon->hide();
    }
    hide();
    // The first call logs, saves and leaves; a later one ends the program. If the log reports
    // after 200 ms, that call quits, and the timer at 3000 ms finds the work done.
    if (!m_bQuitting) {
        m_bQuitting = true;
        ShellServerLink::instance()->addUserLog(2, QString());
        emit saveAllConfigParam();
        // The log worker reports the logout entry; quit anyway when it never does.
        QTimer::singleShot(kQuitFallbackMs, this, &NavigationWidget::slot_appQuitAction);
        return;
    }
    // The log report and the fallback timer can both arrive, and the quit action must run only
    // once.
    if (m_bQuitDone)
        return;
    m_bQuitDone = true;
    quitFunction()();
}

void NavigationWidget::slotLogoutLogged()
{
    // Only the window that queued the logout entry goes on quitting.
    if (m_bQuitting)
        slot_appQuitAction();
}

// ---- window state ----

void NavigationWidget::slot_minimum()
{
    showMinimized();
}

void NavigationWidget::slot_maximize()
{
    // The state is tracked here rather than read from Qt, so it survives minimising and hiding;
    // slot_showWindow() relies on that. 1 means maximised, and the title button gets the opposite
    // value.
    if (m_nMaximizeState == 0) {
        m_nMaximizeState = 1;
        m_pTitleWidget->setMaximizeButtonState(0);
        showMaximized();
        return;
    }
    m_nMaximizeState = 0;
    m_pTitleWidget->setMaximizeButtonState(1);
    if (s_bFirstRestore) {
        s_bFirstRestore = false;
        // Centres the window in the area free of task bars. An area of 1920 x 1040 at the origin
        // gives x = 320 and y = 160. The fixed rectangle stands in when there is no primary
        // screen.
        const QRect available = QGuiApplication::primaryScreen()
                ? QGuiApplication::primaryScreen()->availableGeometry()
                : QRect(0, 0, 1280, 720);
        showNormal();
        setGeometry(available.x() + (available.width() - 1280) / 2,
                    available.y() + (available.height() - 720) / 2, 1280, 720);
    } else {
        showNormal();
    }
}

void NavigationWidget::slot_moveDistance(const QPoint &globalPos, const QPoint &distance)
{
    Q_UNUSED(globalPos)
    emit moveNavigatiomWidget();
    // A maximised window is restored first, so the button and the stored state stay in step with
    // what is on screen.
    if (m_nMaximizeState == 1)
        slot_maximize();
    // Despite its name, the value is used as the new top-left position and not as an offset.
    move(distance);
}

void NavigationWidget::slot_showWindow()
{
    // Brings the window back in the state it had before it was hidden or minimised, instead of
    // always at normal size.
    if (m_nMaximizeState == 1)
        showMaximized();
    else if (m_nMaximizeState == 0)
        showNormal();
    else
        show();
    activateWindow();
    raise();
    KtDialog::raiseDialogsOf(this);
}

void NavigationWidget::focusInEvent(QFocusEvent *event)
{
    // No raise here: the window gains the focus back from its own dialogs as they close or
    // while another opens, and raising it then buried the dialog that was opening.
    BaseWidget::focusInEvent(event);
}

void NavigationWidget::resizeEvent(QResizeEvent *event)
{
    // Forwarded to the tab widget on each resize through the connection made in initForm().
    emit wndChanged();
    BaseWidget::resizeEvent(event);
}

// ---- pop-ups ----

void NavigationWidget::slotEnterSystemWidget()
{
    // Created on first use. If the registry has none, the pointer stays null and the next hover
    // tries again.
    if (!m_pKtSystem) {
        m_pKtSystem = ShellWidgetRegistry::create(ShellWidgetRegistry::KtSystem, this);
        if (!m_pKtSystem)
            return;
    }
    // The cursor position is global and is converted to this window's coordinates. With the cursor
    // at (300, 100) in the window, the pop-up goes to (220, 120).
    m_pKtSystem->move(mapFromGlobal(QCursor::pos() + QPoint(-80, 20)));
    // The content is refreshed before the widget is shown. The slot is called by name because only
    // the plain widget type is known here.
    if (ShellMeta::hasMethod(m_pKtSystem, "slotGetSys()"))
        QMetaObject::invokeMethod(m_pKtSystem, "slotGetSys");
    m_pKtSystem->show();
}

void NavigationWidget::slotLeaveSystemWidget()
{
    if (m_pKtSystem)
        m_pKtSystem->hide();
}

QString NavigationWidget::userInfoText() const
{
    // Without a role the text is empty as a whole, so the label shows no half-filled lines.
    if (m_strRoleText.isEmpty())
        return QString();
    const QString userName = ShellServerLink::instance()->currentUserName();
    const QString serverIp = AppConfigHelper::instance()->getLoginConfig().serverIp;
    return QStringLiteral("\n\r") + QStringLiteral(" ") + m_strRoleText + QStringLiteral(" : ") +
            userName + QStringLiteral("\n\r") + QStringLiteral("\n\r") + QStringLiteral(" ") +
            AppLanguageTr::text(QStringLiteral("TK_LoginTime")) + QStringLiteral(": ") +
            m_strLoginTime + QStringLiteral("\n\r") + QStringLiteral("\n\r") + QStringLiteral(" ") +
            AppLanguageTr::text(QStringLiteral("TK_ServerIP")) + QStringLiteral(": ") + serverIp +
            QStringLiteral("\n\r");
}

void NavigationWidget::slotEnterUserWidget()
{
    if (!m_pUserLabel) {
        m_pUserLabel = new QLabel(this);
        m_pUserLabel->setObjectName(QStringLiteral("userLabel"));
        m_pUserLabel->setMinimumSize(180, 80);
    }
    // Translated again on each hover, so the label follows a language change even if
    // retranslateTexts() has not run.
    if (!m_strRoleName.isEmpty())
        m_strRoleText = AppLanguageTr::text(m_strRoleName);
    m_pUserLabel->setText(userInfoText());
    // Sized to the new text, but not below 180 x 80. The raise below puts the label above the
    // tabs, which share its parent.
    m_pUserLabel->adjustSize();
    m_pUserLabel->move(mapFromGlobal(QCursor::pos() + QPoint(-40, 20)));
    m_pUserLabel->raise();
    m_pUserLabel->show();
}

void NavigationWidget::slotLeaveUserWidget()
{
    if (m_pUserLabel)
        m_pUserLabel->hide();
}

// ---- download window ----

void NavigationWidget::showDownloadWindowIfWanted()
{
    // A true flag suppresses the automatic pop-up. The download button in the title ignores the
    // flag and shows the window regardless.
    if (m_pDownloadWindow && !AppConfigHelper::instance()->getPopupBackupWndFlag())
        showCentred(m_pDownloadWindow, this);
}

void NavigationWidget::slot_downloadClicked()
{
    showCentred(m_pDownloadWindow, this);
}

void NavigationWidget::slot_download(const QString &channelUid, const QString &beginTime,
                                     const QString &endTime, int streamId)
{
    showDownloadWindowIfWanted();
    // Sent whether or not the window was shown. It reaches the download window through the link
    // made in initForm(), so a hidden window still receives the request.
    emit download(channelUid, beginTime, endTime, streamId);
}

// ---- opening pages ----

void NavigationWidget::slot_clickedItem(int index, const PreviewConfigParam &record)
{
    // Most page requests pass through here, and a negative index is dropped. The window sends
    // itself along so the listener knows where the page belongs.
    if (index >= 0)
        emit clickedItem(index, this, record, ParamMap());
}

void NavigationWidget::slot_clickedItem(int index)
{
    slot_clickedItem(index, PreviewConfigParam());
}

void NavigationWidget::slot_gotoFunctionCard(FunctionWidget functionId, ParamMap params)
{
    // Bypasses slot_clickedItem() because that one sends empty parameters, while a function card
    // brings its own.
    emit clickedItem(functionId, this, PreviewConfigParam(), params);
}

void NavigationWidget::slot_alarmLampClicked()
{
    // Requests the same page as the real-time alarm shortcut.
    slot_clickedItem(8, PreviewConfigParam());
}

void NavigationWidget::slot_newTab()
{
    emit newTab(this);
}

void NavigationWidget::slot_starDrag(int index)
{
    // A negative index means no tab was grabbed, so no drag is announced.
    if (index >= 0)
        emit starDrag(index, this);
}

void NavigationWidget::slot_endDrag(int index, const QPoint &pos)
{
    // Negative coordinates are treated like a missing tab: the drop is not reported to the
    // listener.
    if (index >= 0 && pos.x() >= 0 && pos.y() >= 0)
        emit endDrag(index, pos, this);
}

#include "moc_NavigationWidget.cpp"
