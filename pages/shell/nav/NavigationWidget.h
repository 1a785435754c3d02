#pragma once

#include "app/i18n/LanguageInfo.h"
#include "app/ui/BaseWidget.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/core/ShellTypes.h"

#include <QPointer>

#include <functional>

class FormTitleWidget;
class KtMessageDialog;
class QDropEvent;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class TabWidget;
class TrayIcon;

// The operator's top-level window after login: the title bar above the function-page
// tabs, with an optional advertisement picture at its right. The main window alone owns
// the tray icon and reacts to logout and operation notifications; every window offers the
// user menu, the settings dialog, the download window, the keyboard shortcuts, moving and
// maximizing, and the closing and quitting sequence.
class NavigationWidget : public BaseWidget
{
    Q_OBJECT

public:
    using ProcessFn = std::function<void()>;

    explicit NavigationWidget(QWidget *parent = nullptr);
    ~NavigationWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

    void setMainFlag(const bool &mainFlag);
    bool isMainFlag() const { return m_bMainFlag; }
    void restoreSavedPages();
    void addFunctionPage(int functionId, int previewId,
                         const PreviewConfigParam &record = PreviewConfigParam(),
                         const ParamMap &params = ParamMap());
    void replaceHomePage(int functionId, int previewId,
                         const PreviewConfigParam &record = PreviewConfigParam(),
                         const ParamMap &params = ParamMap());
    int showFunctionPage(int functionId, const ParamMap &params,
                         const PreviewConfigParam &record = PreviewConfigParam());
    bool findHomePage(int &index) const;
    int getPreviewWinIds(QList<int> &ids) const;
    void takePageFrom(int index, NavigationWidget *source);
    bool restoreCurrentAfterDrag();
    int getPageCount() const;
    void saveOpenPages();
    TabWidget *getTabWidget() const { return m_pTabWidget; }
    FormTitleWidget *titleWidget() const { return m_pTitleWidget; }
    bool dropPage(QDropEvent *event);

    int maximizeState() const { return m_nMaximizeState; }
    int logoutCountdown() const { return m_nLogoutCountdown; }
    QString logoutMessage() const { return m_strLogoutMessage; }
    QString roleText() const { return m_strRoleText; }
    QString userInfoText() const;
    KtMessageDialog *quitDialog() const { return m_pQuitDialog; }
    TrayIcon *trayIcon() const { return m_pTrayIcon; }
    bool isQuitting() const { return m_bQuitting; }
    // One tick of the logout countdown (what the logout timer runs every second).
    void logoutTick();

    static int splitModeForChannels(int channels);
    static QString logoutReasonKey(int reason);
    // The live-view request an operation notification of type 1 or 2 makes.
    static PreviewConfigParam operationRecord(const ST_MSGOperationInfo &info);
    // The page and the menu privilege of a saved record's id; false for ids not restored.
    static bool restoreTarget(const QString &uuid, int *pageId, int *privilege);
    // The item-size sheet applied with the default style for a language.
    static QString itemSizeSheet(int languageId);

    // How the process ends (tests replace them).
    static void setQuitFunction(ProcessFn fn);
    static void setRestartFunction(ProcessFn fn);

signals:
    void starDrag(int index, NavigationWidget *source);
    void endDrag(int index, const QPoint &pos, NavigationWidget *target);
    void closeWnd(NavigationWidget *window);
    void clickedItem(int functionId, NavigationWidget *window, const PreviewConfigParam &record,
                     const ParamMap &params);
    void newTab(NavigationWidget *window);
    void closePreviewWindow(int previewId);
    void moveNavigatiomWidget();
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  int streamId);
    void saveAllConfigParam();

public slots:
    void slot_minimum();
    void slot_close();
    void slot_showWindow();
    void slot_starDrag(int index);
    void slot_endDrag(int index, const QPoint &pos);
    void slot_appQuitAction();
    void slot_clickedItem(int index, const PreviewConfigParam &record);
    void slot_clickedItem(int index);
    void slot_gotoFunctionCard(FunctionWidget functionId, ParamMap params);
    void slot_newTab();
    void slot_alarmLampClicked();
    void slot_OperateClicked();
    void slot_downloadClicked();
    void slot_SettingClicked();
    void slot_maximize();
    void slot_moveDistance(const QPoint &globalPos, const QPoint &distance);
    void slotLogoutNotifyReceived(int reason);
    void slot_download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                       int streamId);
    void slot_SwitchAct();
    void slot_SwitchAppTranslation();
    void slot_About();
    void slot_Help();
    void slot_Lockscreen();
    void slot_ModifyPwd();
    void slotShowModifySuccess();
    void slotEnterUserWidget();
    void slotLeaveUserWidget();
    void slotEnterSystemWidget();
    void slotLeaveSystemWidget();
    void slot_userOperateNotify(const ST_MSGOperationInfo &info);

private slots:
    void slotSavedSysconfig();
    void slotLogoutLogged();

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool handleShortcut(const QString &keyText, int key);
    void createTrayIcon();
    void showDownloadWindowIfWanted();
    static bool helpFolderHasPdf();

    QHBoxLayout *m_pHorizontalLayout = nullptr;
    QVBoxLayout *m_pVerticalLayout = nullptr;
    QLabel *m_pLabelAdvertisement = nullptr;
    FormTitleWidget *m_pTitleWidget = nullptr;
    TabWidget *m_pTabWidget = nullptr;
    QWidget *m_pModifyPwd = nullptr;
    QWidget *m_pLockScreen = nullptr;
    QWidget *m_pAbout = nullptr;
    QWidget *m_pSystemWidget = nullptr;
    QWidget *m_pDownloadWindow = nullptr;
    QWidget *m_pKtSystem = nullptr;
    QLabel *m_pUserLabel = nullptr;
    TrayIcon *m_pTrayIcon = nullptr;
    KtMessageDialog *m_pQuitDialog = nullptr;
    int m_nMaximizeState = 1;
    bool m_bMainFlag = false;
    bool m_bQuitting = false;
    bool m_bQuitDone = false;
    QString m_strLogoutMessage;
    int m_nLogoutTimerId = 0;
    int m_nLogoutCountdown = 0;
    QString m_strLoginTime;
    QString m_strRoleText;
    QString m_strRoleName;
    LanguageInfoList m_listLanguages;
    static bool s_bFirstRestore;
};
