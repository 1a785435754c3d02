#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/system/servers/ServerPageLink.h"
#include "platform/parlex/generated/ParlexAll.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QSet>

class DevInServWidget;
class DispenseVideoInServWidget;
class KtMessageDialog;
class PerformanceInServWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTimer;
class QTreeView;
class ServerOtherParamSetDlg;
class SnapInfoInServWidget;
class UserInServWidget;
class WaitingState;

// The platform's servers by domain, the information panel of the selected server with its
// edit mode, the tabs of its load and activity, and the delete, backup, restore and
// parameter actions. The page of function ids 5 and 17.
class ServerManageWidget : public BaseWidget
{
    Q_OBJECT
public:
    // Opens the backup or the restore dialog over the page. Unset: the button stays hidden.
    // The dialog calls the page's slotBeginAutoRefresh when it is closed by its cancel path.
    using DialogOpener = std::function<void(QWidget *parent)>;
    static void setBackupDialogOpener(DialogOpener opener);
    static void setRestoreDialogOpener(DialogOpener opener);

    static constexpr int ShowRefreshMs = 30000;
    static constexpr int ResumeRefreshMs = 15000;

    explicit ServerManageWidget(QWidget *parent = nullptr);
    ~ServerManageWidget() override;

    // Texts of the panel, pure.
    static QString formatRunTime(int seconds);
    static QString replaceLogLevel(const QString &logLevel, int level);
    // The level digit of the first entry of a "LogLevel" value (after the first ":", up to
    // the first ","); -1 when it is no number.
    static int logLevelOf(const QString &logLevel);
    // The items of the log-reserve box for a "LogReserve" value: (days, data) pairs, the
    // value first; empty when the value is no decimal integer.
    static QList<QPair<QString, int>> logReserveItems(const QString &value);
    static QString getServTypeText(int kind);
    static QString runEnvKey(int code);
    // The tab titles (translation keys) a click on a server of the kind shows.
    static QStringList tabKeysOfKind(int kind);

    // State read by tests.
    bool isRefreshRunning() const;
    int refreshInterval() const;
    QString currentServerUID() const { return getCurServUID(); }
    bool isCurrentDomainRow() const;
    bool isEditMode() const;
    WaitingState *infoWait() const { return m_pInfoWait; }

signals:
    void serverUIDChanged(QString strServName, QString strUID);
    void serverUIDChanged(QString strUID);

public slots:
    // The backup and restore dialogs' stopAutoRefresh().
    void slotBeginAutoRefresh();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetHide() override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slotServTreeItemClicked(const QModelIndex &index);
    void on_pushButtonDelete_clicked();
    void slot_confirmDelete();
    void on_pushButtonCancel_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonEdit_clicked();
    void showTabChanged(int nIndex);
    void on_pushButtonBack_clicked();
    void on_pushButtonRecover_clicked();
    void on_pushButtonRefresh_clicked();
    void slotUpdateServerTree();
    void iauRunEnvUpdate(int value);
    void slotStartTimer();
    void slotSettingFinished();
    void on_pushButtonSetting_clicked();

private:
    void buildForm();
    // Rebuilds the tree, the first server current; returns the uid of the server that was
    // current once the build's answers had come (empty: none, or the build failed).
    QString creatServerTree();
    bool isDomainItem(QStandardItem *item) const;
    static QIcon getServStateIcon(int kind, bool online);
    QString getCurServUID() const;
    void initWidgetStyle();
    void refreshPerformance();
    void updateServInfo(QStandardItem *item);
    // Nothing of a server shows in the panel.
    void clearServInfo();
    void showRunTime();
    void showIauRunEnv(bool show);
    bool checkServInfoInput();
    bool modifyServInfo(QStandardItem *item, const QMap<QString, QString> &params);
    void leaveEditMode();
    void startRefresh(int intervalMs);
    void resetParamControls();
    void showError(const QString &text);
    void showToast(const QString &text, int type);
    // Marks a refused field with its reason and says it; the typed text stays.
    void refuseField(QLineEdit *field, const QString &reason);
    QStandardItem *domainOf(QStandardItem *serverItem) const;
    // The row of the server with that uid in the tree as it is now (null: none). A request
    // runs the event loop, and a rebuild of the tree meanwhile frees every row: what a
    // function had before a request it looks up again by the server's uid after it.
    QStandardItem *serverItem(const QString &uid) const;

    std::unique_ptr<ServerPageLink> m_pLink;
    QStandardItemModel *m_pItemModel = nullptr;
    QMap<int, std::vector<ParlexServer>> m_mapDomainServers;
    QMap<QStandardItem *, ParlexServer> m_mapItemServer;
    QList<QStandardItem *> m_listDomainItem;
    std::vector<ParlexDomain> m_domainList;
    DispenseVideoInServWidget *m_pDispenseVideoWidget = nullptr;
    QStandardItem *m_pCurItem = nullptr;
    KtMessageDialog *m_pDeleteDialog = nullptr;
    // The server the delete question asks about.
    QString m_strDeleteUID;
    // A tree build is waiting for its answers: another one does not start meanwhile.
    bool m_bBuildingTree = false;
    QString m_strLogLevel;
    QString m_strShownUid; // the server whose values the panel shows (or waits for)
    QWidget *m_pInfoPanel = nullptr;
    WaitingState *m_pInfoWait = nullptr;
    int m_nServType = 0;
    SnapInfoInServWidget *m_pSnapInfoWidget = nullptr;
    QTimer *m_pRefreshTimer = nullptr;
    // The shown server's run time goes on from the platform's answer, a second at a time.
    QTimer *m_pRunTimeTimer = nullptr;
    QElapsedTimer m_runTimeClock;
    int m_nRunTimeAnswered = 0;
    bool m_bFirstShow = true;
    ServerOtherParamSetDlg *m_pParamSetDlg = nullptr;
    // Parameter keys the last information answer carried: only their controls are edited
    // and only they are saved.
    QSet<QString> m_readKeys;

    // form
    QLabel *labelServer = nullptr;
    QTreeView *treeView = nullptr;
    QLabel *labelBaseInfo = nullptr;
    QPushButton *pushButtonSetting = nullptr;
    QPushButton *pushButtonRefresh = nullptr;
    QPushButton *pushButtonBack = nullptr;
    QPushButton *pushButtonRecover = nullptr;
    QPushButton *pushButtonSave = nullptr;
    QPushButton *pushButtonCancel = nullptr;
    QPushButton *pushButtonEdit = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    QFrame *line = nullptr;
    QLabel *labelServName = nullptr;
    QLineEdit *lineEditServName = nullptr;
    QLabel *labelRunSta = nullptr;
    QLabel *labelRunStaValue = nullptr;
    QLabel *labelLogType = nullptr;
    QComboBox *comboBoxLogLevel = nullptr;
    QLabel *labelRemoteIp = nullptr;
    QLineEdit *lineEditRemoteIp = nullptr;
    QLineEdit *lineEditRemotePort = nullptr;
    QLabel *labelType = nullptr;
    QLabel *labelTypeValue = nullptr;
    QLabel *labelRunTime = nullptr;
    QLabel *labelRunTimeValue = nullptr;
    QLabel *labelDataSaveDay = nullptr;
    QLineEdit *lineEditDataSaveDay = nullptr;
    QLabel *labelDomain = nullptr;
    QComboBox *comboBoxDomain = nullptr;
    QLabel *labelIp = nullptr;
    QLineEdit *lineEditIp = nullptr;
    QLabel *labelLogSaveDay = nullptr;
    QComboBox *comboBoxLogSaveDay = nullptr;
    QLabel *labelStartupTime = nullptr;
    QLabel *labelStartupTimeValue = nullptr;
    QLabel *labelVersion = nullptr;
    QLabel *labelVersionValue = nullptr;
    QLabel *labelIauRunEnv = nullptr;
    QLabel *labelIauRunEnvValue = nullptr;
    QTabWidget *tabWidget = nullptr;
    PerformanceInServWidget *tabPerformance = nullptr;
    UserInServWidget *tabUser = nullptr;
    DevInServWidget *tabDevice = nullptr;
};
