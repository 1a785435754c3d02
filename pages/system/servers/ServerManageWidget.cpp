/*
 * Runs a page with a tree of domains and servers and, for the chosen server, an information panel
 * and tabs that depend on its type code. creatServerTree() builds the rows, a click or the refresh
 * timer picks one, updateServInfo() fills the panel, and the serverUIDChanged signals hand the
 * server to the tabs. m_pCurItem and m_mapItemServer tie rows to server records. Requests run the
 * event loop, so rows can be freed during a call, and code that goes on afterwards finds its row
 * again by uid. Editing stops the timer; saving or cancelling starts it again.
 */
#include "pages/system/servers/ServerManageWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/system/servers/DevInServWidget.h"
#include "pages/system/servers/DispenseVideoInServWidget.h"
#include "pages/system/servers/PerformanceInServWidget.h"
#include "pages/system/servers/ServerOtherParamSetDlg.h"
#include "pages/system/servers/SnapInfoInServWidget.h"
#include "pages/system/servers/UserInServWidget.h"
#include "serverlink/WaitingState.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <limits>

namespace {

// Server type codes that this page treats in a special way. They have to agree with
// getServTypeText(), where code 2 is the second name, and they decide the tabs, the backup and
// restore buttons and the save-days field.
constexpr int kCentralKind = 2;
constexpr int kMediaKind = 3;
constexpr int kAnalysisKind = 5;
// Upper limit for the days typed into lineEditDataSaveDay; checkServInfoInput() pairs it with a
// lower limit of 1.
constexpr int kMaxReserveDays = 3285;

QString smText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// A field's caption with the colon; texts that bring their own keep only theirs.
QString caption(const char *key)
{
    // Strips trailing colons, plain or full-width (U+FF1A), before the common one is added, so
    // "Type:" and "Type" both end as "Type" plus TK_SpaceColon instead of one of them showing two
    // colons.
    QString text = smText(key).trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text + smText("TK_SpaceColon");
}

// The opener lives in a function-local static: it is created on first use, shared by all instances
// of the page, and can be set before a page exists. It is empty until set, and callers test for
// that before they show the button or make the call.
ServerManageWidget::DialogOpener &backupOpener()
{
    static ServerManageWidget::DialogOpener s_opener;
    return s_opener;
}

ServerManageWidget::DialogOpener &restoreOpener()
{
    static ServerManageWidget::DialogOpener s_opener;
    return s_opener;
}

} // namespace

// Button visibility is worked out when a server row is selected and when editing ends, so an
// opener set later shows its button only from the next of these on.
void ServerManageWidget::setBackupDialogOpener(DialogOpener opener)
{
    backupOpener() = std::move(opener);
}

void ServerManageWidget::setRestoreDialogOpener(DialogOpener opener)
{
    restoreOpener() = std::move(opener);
}

// m_pLink has to exist before the body runs, because initForm() ends in retranslateTexts(), which
// already asks for the server tree. buildForm() comes first because initForm() works on the
// widgets it makes.
ServerManageWidget::ServerManageWidget(QWidget *parent)
    : BaseWidget(parent)
    , m_pLink(ServerPageLink::create())
{
    buildForm();
    initForm();
}

ServerManageWidget::~ServerManageWidget()
{
    if (m_pRefreshTimer)
        m_pRefreshTimer->stop();
}

// ---- texts ----

QString ServerManageWidget::formatRunTime(int seconds)
{
    // Hours are not folded into days: 3725 seconds give 1 hour, 2 minutes and 5 seconds, and 90000
    // seconds give 25 hours.
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    return QString::number(hours) + smText("TK_Hour") + QLatin1Char(' ') +
            QString::number(minutes) + smText("TK_Minute") + QLatin1Char(' ') +
            QString::number(rest) + smText("TK_SecondUnit");
}

void ServerManageWidget::showRunTime()
{
    // Between answers the time is counted locally: the seconds the server reported plus those
    // since the answer came. With 3600 reported and 2500 ms elapsed it shows 3602 seconds. The sum
    // is held between 0 and the int maximum before the cast, since a larger value would not fit.
    const qint64 since = m_runTimeClock.isValid() ? m_runTimeClock.elapsed() / 1000 : 0;
    labelRunTimeValue->setText(formatRunTime(
            int(qBound<qint64>(0, m_nRunTimeAnswered + since, std::numeric_limits<int>::max()))));
}

QString ServerManageWidget::replaceLogLevel(const QString &logLevel, int level)
{
    // Writes the new level into every comma-separated part by replacing its last character, so
    // "a:3,b:4" with level 7 becomes "a:7,b:7". This relies on each part ending in a one-digit
    // level with nothing after it.
    QStringList parts = logLevel.split(QLatin1Char(','));
    for (QString &part : parts) {
        part.chop(1);
        part += QString::number(level);
    }
    return parts.join(QLatin1Char(','));
}

int ServerManageWidget::logLevelOf(const QString &logLevel)
{
    // Reads the first level only, the number between the first colon and the next comma or the
    // end: "a:3,b:4" gives 3. No colon or no integer gives -1, which updateServInfo() shows as
    // Error.
    const int colon = logLevel.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return -1;
    const int comma = logLevel.indexOf(QLatin1Char(','), colon);
    const QString level = logLevel.mid(colon + 1, comma < 0 ? -1 : comma - colon - 1).trimmed();
    bool ok = false;
    const int value = level.toInt(&ok);
    return ok ? value : -1;
}

// The current value comes first, because the caller selects index 0, followed by the fixed choices
// that differ from it: "15" gives 15, 7, 30, 1 and "30" gives 30, 7, 1. Text that is no integer
// gives an empty list, and the caller then leaves the parameter out.
QList<QPair<QString, int>> ServerManageWidget::logReserveItems(const QString &value)
{
    bool ok = false;
    const int days = value.trimmed().toInt(&ok);
    if (!ok)
        return {};
    const QString unit = QLatin1Char(' ') + smText("TK_Day");
    QList<QPair<QString, int>> items {{value + unit, days}};
    for (const int choice : {7, 30, 1})
        if (value != QString::number(choice))
            items << qMakePair(QString::number(choice) + unit, choice);
    return items;
}

QString ServerManageWidget::getServTypeText(int kind)
{
    static const char *const keys[] = {"TK_CUServer", "TK_CMUServer", "TK_MDUServer",
                                       "TK_NRUServer", "TK_IAUServer"};
    // The table starts at code 1, so the index is one less: code 3 reads keys[2], TK_MDUServer.
    // Codes outside 1 to 5 get the unknown text instead of reading past the table.
    return kind >= 1 && kind <= 5 ? smText(keys[kind - 1]) : smText("TK_UnknownServer");
}

QString ServerManageWidget::runEnvKey(int code)
{
    static const char *const keys[] = {"TK_Unknown",          "TK_GPU",        "TK_CPU",
                                       "TK_CPUOKAndGPUError", "TK_GPUPartsOK", "TK_CPUPartsOK",
                                       "TK_GPUError",         "TK_CPUError",   "TK_GPUAndCPUError"};
    // Here the code is the index itself, from 0 to 8. Other codes give an empty key, which
    // iauRunEnvUpdate() shows as a blank field.
    return code >= 0 && code <= 8 ? QLatin1String(keys[code]) : QString();
}

// An empty list means that the kind has no tabs, and the click and refresh code tests it for just
// that. The kinds and their order have to match the switch in slotServTreeItemClicked(), which
// adds the real pages.
QStringList ServerManageWidget::tabKeysOfKind(int kind)
{
    switch (kind) {
    case kCentralKind:
        return {QStringLiteral("TK_Performance"), QStringLiteral("TK_User"),
                QStringLiteral("TK_Device")};
    case kMediaKind:
        return {QStringLiteral("TK_Performance"), QStringLiteral("TK_DispenseVideo")};
    case kAnalysisKind:
        return {QStringLiteral("TK_Performance"), QStringLiteral("TK_SnapInfo")};
    default:
        return {};
    }
}

// ---- state for tests ----

bool ServerManageWidget::isRefreshRunning() const
{
    // The timer is null until late in initForm(), so this getter and the next one check it first.
    return m_pRefreshTimer && m_pRefreshTimer->isActive();
}

int ServerManageWidget::refreshInterval() const
{
    return m_pRefreshTimer ? m_pRefreshTimer->interval() : 0;
}

bool ServerManageWidget::isCurrentDomainRow() const
{
    return m_pCurItem && isDomainItem(m_pCurItem);
}

bool ServerManageWidget::isEditMode() const
{
    // Edit mode has no flag of its own: it is on exactly while the Edit button is hidden.
    // isHidden() reads the button's own state, so it stays false when the whole page is merely off
    // screen. Hiding the button for another reason would switch the page into editing.
    return pushButtonEdit->isHidden();
}

// ---- form ----

void ServerManageWidget::buildForm()
{
    setObjectName(QStringLiteral("ServerManageWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1289, 498);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    // Only the left and top margins are set; right and bottom keep the values the layout already
    // has.
    outer->setContentsMargins(2, 5, outer->contentsMargins().right(),
                              outer->contentsMargins().bottom());
    auto *split = new QHBoxLayout;
    split->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->addLayout(split);

    auto *treeWidget = new QWidget(this);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    auto *treeLayout = new QVBoxLayout(treeWidget);
    treeLayout->setSpacing(0);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleBar = new QWidget(treeWidget);
    titleBar->setObjectName(QStringLiteral("widget_2"));
    titleBar->setFixedHeight(36);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(8, 0, 0, 0);
    labelServer = new QLabel(titleBar);
    labelServer->setObjectName(QStringLiteral("labelServer"));
    titleLayout->addWidget(labelServer);
    treeView = new QTreeView(treeWidget);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeLayout->addWidget(titleBar);
    treeLayout->addWidget(treeView);
    split->addWidget(treeWidget, 1);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout"));
    split->addLayout(right, 5);
    auto *toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("widget"));
    auto *tools = new QHBoxLayout(toolBar);
    tools->setSpacing(8);
    labelBaseInfo = new QLabel(toolBar);
    labelBaseInfo->setObjectName(QStringLiteral("labelBaseInfo"));
    tools->addWidget(labelBaseInfo);
    tools->addStretch();
    // Stores the new button in the member passed by reference and appends it, so the order of the
    // calls below is the order on the tool bar. The object name also ties the button to its slot
    // at the end of this method.
    auto button = [&](QPushButton *&b, const char *name) {
        b = new QPushButton(toolBar);
        b->setObjectName(QLatin1String(name));
        tools->addWidget(b);
    };
    button(pushButtonSetting, "pushButtonSetting");
    button(pushButtonRefresh, "pushButtonRefresh");
    button(pushButtonBack, "pushButtonBack");
    button(pushButtonRecover, "pushButtonRecover");
    button(pushButtonSave, "pushButtonSave");
    button(pushButtonCancel, "pushButtonCancel");
    button(pushButtonEdit, "pushButtonEdit");
    button(pushButtonDelete, "pushButtonDelete");
    right->addWidget(toolBar);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    right->addWidget(line);

    auto *panel = new QHBoxLayout;
    panel->setObjectName(QStringLiteral("horizontalLayout_2"));
    // This helper and the two after it store the new widget in a member and return it, so that it
    // can go straight into a grid. The parent given here is the page, and it changes once the
    // panel takes the layout.
    auto label = [&](QLabel *&l, const char *name) {
        l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [&](QLineEdit *&e, const char *name) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto combo = [&](QComboBox *&c, const char *name) {
        c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(label(labelServName, "labelServName"), 0, 0);
    grid->addWidget(edit(lineEditServName, "lineEditServName"), 0, 1, 1, 2);
    lineEditServName->setMinimumWidth(150);
    grid->addWidget(label(labelRunSta, "labelRunSta"), 1, 0);
    grid->addWidget(label(labelRunStaValue, "labelRunStaValue"), 1, 1, 1, 2);
    grid->addWidget(label(labelLogType, "labelLogType"), 2, 0);
    grid->addWidget(combo(comboBoxLogLevel, "comboBoxLogLevel"), 2, 1, 1, 2);
    grid->addWidget(label(labelRemoteIp, "labelRemoteIp"), 3, 0);
    grid->addWidget(edit(lineEditRemoteIp, "lineEditRemoteIp"), 3, 1);
    grid->addWidget(edit(lineEditRemotePort, "lineEditRemotePort"), 3, 2);
    lineEditRemotePort->setMaximumWidth(50);
    auto *grid3 = new QGridLayout;
    grid3->setObjectName(QStringLiteral("gridLayout_3"));
    grid3->setSpacing(6);
    grid3->addWidget(label(labelType, "labelType"), 0, 0);
    grid3->addWidget(label(labelTypeValue, "labelTypeValue"), 0, 1);
    grid3->addWidget(label(labelRunTime, "labelRunTime"), 1, 0);
    grid3->addWidget(label(labelRunTimeValue, "labelRunTimeValue"), 1, 1);
    grid3->addWidget(label(labelDataSaveDay, "labelDataSaveDay"), 2, 0);
    grid3->addWidget(edit(lineEditDataSaveDay, "lineEditDataSaveDay"), 2, 1);
    auto *grid2 = new QGridLayout;
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->addWidget(label(labelDomain, "labelDomain"), 0, 0);
    grid2->addWidget(combo(comboBoxDomain, "comboBoxDomain"), 0, 1);
    grid2->addWidget(label(labelIp, "labelIp"), 1, 0);
    grid2->addWidget(edit(lineEditIp, "lineEditIp"), 1, 1);
    lineEditIp->setMinimumWidth(150);
    grid2->addWidget(label(labelLogSaveDay, "labelLogSaveDay"), 2, 0);
    grid2->addWidget(combo(comboBoxLogSaveDay, "comboBoxLogSaveDay"), 2, 1);
    auto *grid4 = new QGridLayout;
    grid4->setObjectName(QStringLiteral("gridLayout_4"));
    grid4->addWidget(label(labelStartupTime, "labelStartupTime"), 0, 0);
    grid4->addWidget(label(labelStartupTimeValue, "labelStartupTimeValue"), 0, 1);
    grid4->addWidget(label(labelVersion, "labelVersion"), 1, 0);
    grid4->addWidget(label(labelVersionValue, "labelVersionValue"), 1, 1);
    grid4->addWidget(label(labelIauRunEnv, "labelIauRunEnv"), 2, 0);
    grid4->addWidget(label(labelIauRunEnvValue, "labelIauRunEnvValue"), 2, 1);
    panel->addLayout(grid);
    panel->addSpacing(20);
    panel->addLayout(grid3);
    panel->addSpacing(20);
    panel->addLayout(grid2);
    panel->addSpacing(20);
    panel->addLayout(grid4);
    panel->addStretch();
    // The panel is a part of its own: it shows that it waits for the chosen server's values.
    m_pInfoPanel = new QWidget(this);
    m_pInfoPanel->setObjectName(QStringLiteral("widgetServerInfo"));
    panel->setContentsMargins(0, 0, 0, 0);
    // setLayout() makes the panel the parent of the fields laid out above, which were created as
    // children of the page. The waiting state is given the panel only after that.
    m_pInfoPanel->setLayout(panel);
    m_pInfoWait = new WaitingState(m_pInfoPanel);
    right->addWidget(m_pInfoPanel);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The pages of a central server fill the tabs at first. The pages of the other kinds are made
    // in initForm() and become tabs only when such a server is selected.
    tabPerformance = new PerformanceInServWidget(tabWidget);
    tabPerformance->setObjectName(QStringLiteral("tabPerformance"));
    tabUser = new UserInServWidget(tabWidget);
    tabUser->setObjectName(QStringLiteral("tabUser"));
    tabDevice = new DevInServWidget(tabWidget);
    tabDevice->setObjectName(QStringLiteral("tabDevice"));
    tabWidget->addTab(tabPerformance, smText("TK_Performance"));
    tabWidget->addTab(tabUser, smText("TK_User"));
    tabWidget->addTab(tabDevice, smText("TK_Device"));
    right->addWidget(tabWidget, 1);
    pushButtonSetting->setText(smText("TK_Setting"));
    // Connects on_pushButtonEdit_clicked() and its like by object name, so it has to come after
    // all buttons are created and named. A button renamed without its slot would no longer react.
    QMetaObject::connectSlotsByName(this);
}

void ServerManageWidget::initWidgetStyle()
{
    BaseHelper::setWidgetStyle(labelBaseInfo, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {pushButtonSetting, pushButtonRefresh, pushButtonBack, pushButtonRecover,
                           pushButtonSave, pushButtonCancel, pushButtonEdit, pushButtonDelete})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleLightButton);
    for (QLineEdit *e :
         {lineEditServName, lineEditIp, lineEditRemoteIp, lineEditRemotePort, lineEditDataSaveDay})
        BaseHelper::setWidgetStyle(e, BaseHelper::StyleLineEditDisable);
    for (QComboBox *c : {comboBoxLogLevel, comboBoxDomain, comboBoxLogSaveDay})
        BaseHelper::setWidgetStyle(c, BaseHelper::StyleComboBoxDisable);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(labelServer, BaseHelper::StyleToolBoxTitle);
}

void ServerManageWidget::initForm()
{
    initWidgetStyle();
    setTitle(smText("TK_ServerManage"));
    pushButtonDelete->setIcon(QIcon(QStringLiteral(":images/default/devmanage/delete_16.png")));
    pushButtonEdit->setIcon(QIcon(QStringLiteral(":images/default/devmanage/edit_16.png")));
    pushButtonRecover->setIcon(
            QIcon(QStringLiteral(":images/default/servermanager/recover_16.png")));
    pushButtonBack->setIcon(QIcon(QStringLiteral(":images/default/servermanager/backups_16.png")));
    pushButtonSave->setIcon(QIcon(QStringLiteral(":images/default/servermanager/save.svg")));
    pushButtonCancel->setIcon(QIcon(QStringLiteral(":images/default/organization/cancel.svg")));
    pushButtonRefresh->setIcon(
            QIcon(QStringLiteral(":images/default/servermanager/refresh_16.png")));
    pushButtonSetting->setIcon(QIcon(QStringLiteral(":images/default/main/set.png")));
    tabWidget->setCurrentIndex(0);
    for (QPushButton *b : {pushButtonRefresh, pushButtonBack, pushButtonRecover, pushButtonDelete})
        b->setFocusPolicy(Qt::NoFocus);

    // All fields start read-only. Editing enables only some of them later: comboBoxDomain and
    // lineEditIp stay disabled throughout. The list type is written out because the pointers are
    // of different classes.
    for (QWidget *w : std::initializer_list<QWidget *> {
                 lineEditServName, lineEditDataSaveDay, comboBoxLogLevel, comboBoxLogSaveDay,
                 comboBoxDomain, lineEditIp, lineEditRemoteIp, lineEditRemotePort})
        w->setEnabled(false);
    // Save and Cancel belong to edit mode; Back and Recover wait until a central server is
    // selected and an opener is set.
    for (QWidget *w : std::initializer_list<QWidget *> {pushButtonCancel, pushButtonSave,
                                                        pushButtonRecover, pushButtonBack})
        w->hide();
    labelIauRunEnv->clear();
    labelIauRunEnvValue->clear();

    // Both pages are children of the tab widget but not yet tabs, so they are hidden to keep them
    // from being drawn on top of it.
    m_pDispenseVideoWidget = new DispenseVideoInServWidget(tabWidget);
    m_pDispenseVideoWidget->hide();
    m_pSnapInfoWidget = new SnapInfoInServWidget(tabWidget);
    m_pSnapInfoWidget->hide();

    connect(treeView, &QTreeView::clicked, this, &ServerManageWidget::slotServTreeItemClicked);
    // tabBarClicked comes from a click and not from setCurrentIndex(), so switching tabs from code
    // sends no list query.
    connect(tabWidget, &QTabWidget::tabBarClicked, this, &ServerManageWidget::showTabChanged);
    connect(this, QOverload<QString, QString>::of(&ServerManageWidget::serverUIDChanged),
            tabPerformance, &PerformanceInServWidget::slotServerUIDChanged);
    // The signal has two overloads: the performance page takes name and uid, the lists take the
    // uid alone. A page added later needs a connection to one of them, or it does not learn which
    // server was chosen.
    auto uidChanged = QOverload<QString>::of(&ServerManageWidget::serverUIDChanged);
    connect(this, uidChanged, tabDevice, &ServerActivityListBase::slotServerUIDChanged);
    connect(this, uidChanged, tabUser, &ServerActivityListBase::slotServerUIDChanged);
    connect(this, uidChanged, m_pDispenseVideoWidget,
            &ServerActivityListBase::slotServerUIDChanged);
    connect(this, uidChanged, m_pSnapInfoWidget, &ServerActivityListBase::slotServerUIDChanged);
    connect(tabPerformance, &PerformanceInServWidget::iauRunEnvUpdate, this,
            &ServerManageWidget::iauRunEnvUpdate);
    // The timer is only created here; slotStartTimer() starts it once the page is shown.
    // retranslateTexts() reads a null timer as an unfinished form and returns, so this has to come
    // before the call at the end.
    m_pRefreshTimer = new QTimer(this);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &ServerManageWidget::slotUpdateServerTree);
    m_pRunTimeTimer = new QTimer(this);
    m_pRunTimeTimer->setInterval(1000);
    connect(m_pRunTimeTimer, &QTimer::timeout, this, &ServerManageWidget::showRunTime);
    retranslateTexts();
}

// Runs at the end of construction as well, so the first tree request is sent from here. The fixed
// texts are set first, the tree rebuild then refreshes the server's values, and the last check
// puts back the placeholders that still apply.
void ServerManageWidget::retranslateTexts()
{
    if (!m_pRefreshTimer)
        return; // the base's language handling before the form is complete
    m_pRefreshTimer->stop();
    labelServer->setText(smText("TK_Server"));
    labelBaseInfo->setText(isEditMode() ? smText("TK_ServInfoEdit") : smText("TK_OrgaInfo"));
    labelIp->setText(QStringLiteral("IP:Port") + smText("TK_SpaceColon"));
    pushButtonBack->setText(smText("TK_Back"));
    pushButtonCancel->setText(smText("TK_Cancel"));
    pushButtonDelete->setText(smText("TK_Delete"));
    pushButtonEdit->setText(smText("TK_Edit"));
    pushButtonRecover->setText(smText("TK_Recover"));
    pushButtonSetting->setText(smText("TK_Set"));
    pushButtonRefresh->setText(smText("TK_Refresh"));
    pushButtonSave->setText(smText("TK_Save"));
    labelServName->setText(caption("TK_ServName"));
    labelRunSta->setText(caption("TK_RunSta"));
    labelLogType->setText(caption("TK_LogType"));
    labelRemoteIp->setText(caption("TK_RemoteIPPort"));
    labelType->setText(caption("TK_Type"));
    labelRunTime->setText(caption("TK_RunTime"));
    labelDataSaveDay->setText(caption("TK_DataSaveDay"));
    labelDomain->setText(caption("TK_Domain"));
    labelLogSaveDay->setText(caption("TK_LogSaveDay"));
    labelStartupTime->setText(caption("TK_StartupTime"));
    labelVersion->setText(caption("TK_Version"));
    if (!labelIauRunEnv->text().isEmpty())
        labelIauRunEnv->setText(caption("TK_IAURunEnV"));
    // Tabs are matched by page and not by index, since the set changes with the server's kind:
    // index 1 may be the users, the video or the snapshot page.
    for (int i = 0; i < tabWidget->count(); ++i) {
        QWidget *page = tabWidget->widget(i);
        QString key = page == tabPerformance     ? QStringLiteral("TK_Performance")
                : page == tabUser                ? QStringLiteral("TK_User")
                : page == tabDevice              ? QStringLiteral("TK_Device")
                : page == m_pDispenseVideoWidget ? QStringLiteral("TK_DispenseVideo")
                                                 : QStringLiteral("TK_SnapInfo");
        tabWidget->setTabText(i, AppLanguageTr::text(key));
    }
    // refuseField() may have left a reason in the previous language here, so the placeholders are
    // emptied before checkServInfoInput() writes them anew.
    for (QLineEdit *e :
         {lineEditDataSaveDay, lineEditServName, lineEditRemoteIp, lineEditRemotePort})
        e->setPlaceholderText(QString());
    setTitle(smText("TK_ServerManage"));
    slotUpdateServerTree();
    checkServInfoInput();
}

// ---- tree ----

bool ServerManageWidget::isDomainItem(QStandardItem *item) const
{
    return m_listDomainItem.contains(item);
}

QIcon ServerManageWidget::getServStateIcon(int, bool online)
{
    return QIcon(online ? QStringLiteral(":images/default/servermanager/server.png")
                        : QStringLiteral(":images/default/liveview/dvr_offline.png"));
}

QString ServerManageWidget::getCurServUID() const
{
    // The result is empty when no row is current, when a domain row is, and when the row has no
    // record. serverItem() answers an empty uid with null, so such a result can be passed on
    // without a check.
    if (!m_pCurItem || !m_mapItemServer.contains(m_pCurItem))
        return QString();
    return QString::fromStdString(m_mapItemServer.value(m_pCurItem).get_server_uid());
}

QStandardItem *ServerManageWidget::domainOf(QStandardItem *serverItem) const
{
    return serverItem ? serverItem->parent() : nullptr;
}

QStandardItem *ServerManageWidget::serverItem(const QString &uid) const
{
    if (uid.isEmpty())
        return nullptr;
    // A linear search over the rows. The uid is used as the key because it outlives a rebuild,
    // while the row objects are made anew each time.
    for (auto it = m_mapItemServer.cbegin(); it != m_mapItemServer.cend(); ++it)
        if (QString::fromStdString(it.value().get_server_uid()) == uid)
            return it.key();
    return nullptr;
}

void ServerManageWidget::showToast(const QString &text, int type)
{
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void ServerManageWidget::showError(const QString &text)
{
    showToast(text, KtMessageBoxFlowDownWidget::MessageError);
}

// Rebuilds the rows from fresh answers and returns the uid that was chosen before, so that the
// caller can restore it. It selects nothing in the view, but leaves m_pCurItem on the first server
// found. An empty result can mean a build already running, a failure, or that no server was
// chosen.
QString ServerManageWidget::creatServerTree()
{
    // The answers of a build run the event loop; a refresh meanwhile waits for the next turn.
    if (m_bBuildingTree)
        return QString();
    // Each return below resets the flag through this object. Were it reset by hand, one forgotten
    // return would block all later builds.
    QScopedValueRollback<bool> building(m_bBuildingTree, true);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!m_pItemModel)
        m_pItemModel = new QStandardItemModel(treeView);
    treeView->setHeaderHidden(true);
    tabWidget->tabBar()->setAutoHide(false);

    std::vector<ParlexDomain> domains;
    std::map<int, std::vector<ParlexServer>> servers;
    const bool listed = m_pLink->getDomainServer(domains, servers);
    // Every server's state is asked before the tree is touched: the rows of the tree on
    // screen stay whole while the answers come.
    QSet<QString> online;
    if (listed) {
        for (const ParlexDomain &domain : domains) {
            const auto found = servers.find(domain.get_id());
            if (found == servers.end())
                continue;
            // One request per server of a listed domain, each waiting for its answer. A server
            // counts as online here only if the request succeeds with run_state 1; a failed
            // request leaves it with the offline icon and does not stop the build.
            for (const ParlexServer &srv : found->second) {
                ParlexGetServerParamRequestMessage request;
                request.setUID(srv.get_server_uid());
                ParlexGetServerParamResponseMessage response;
                if (m_pLink->sendRequest(request, response) && response.run_state == 1)
                    online.insert(QString::fromStdString(srv.get_server_uid()));
            }
        }
    }
    // The server chosen once the answers are in: the operator may have chosen another while
    // they came.
    const QString chosen = getCurServUID();
    // The keys are row pointers, so the map is emptied before the model frees the rows.
    m_mapItemServer.clear();
    // The rows of the previous build go with it: no pointer to them may stay current.
    m_pCurItem = nullptr;
    if (!listed) {
        qWarning() << "ServerManageWidget::creatServerTree getDomainServer error";
        showError(m_pLink->getErrorString());
        return QString();
    }
    m_domainList = domains;
    m_mapDomainServers.clear();
    for (const auto &entry : servers)
        m_mapDomainServers.insert(entry.first, entry.second);
    if (m_domainList.empty() || m_mapDomainServers.isEmpty()) {
        qWarning() << "ServerManageWidget::creatServerTree m_domainList empty";
        showError(QStringLiteral("data error"));
        return QString();
    }
    // Clearing the model deletes the row objects, so the list of domain rows goes with it.
    // isDomainItem() would otherwise compare with freed addresses, which a new server row could
    // happen to reuse.
    m_listDomainItem.clear();
    m_pItemModel->clear();
    for (int i = 0; i < int(m_domainList.size()); ++i) {
        const ParlexDomain &domain = m_domainList.at(size_t(i));
        auto *domainItem =
                new QStandardItem(QIcon(QStringLiteral(":images/default/servermanager/server.png")),
                                  AppTranslationHelper::recordText(domain.get_node_name()));
        domainItem->setEditable(false);
        m_listDomainItem << domainItem;
        m_pItemModel->setItem(i, domainItem);
        // A domain without servers gives an empty list here and shows as a bare row. Servers filed
        // under an id that is not in the domain list do not appear in the tree.
        for (const ParlexServer &srv : m_mapDomainServers.value(domain.get_id())) {
            const bool up = online.contains(QString::fromStdString(srv.get_server_uid()));
            auto *item = new QStandardItem(getServStateIcon(srv.get_server_type_code(), up),
                                           QString::fromStdString(srv.get_server_name()));
            item->setEditable(false);
            domainItem->appendRow(item);
            m_mapItemServer.insert(item, srv);
            if (!m_pCurItem)
                m_pCurItem = item; // the first server of the tree
        }
    }
    treeView->setModel(m_pItemModel);
    // The rows are new, so none of them is expanded yet.
    treeView->expandAll();
    return chosen;
}

// Makes the clicked row current and, for a server, swaps the tabs, announces the server to them
// and fills the panel. A domain row becomes current too, which is what stops Edit, Delete and
// Refresh, while panel and tabs stay as they were. QTreeView::setCurrentIndex() emits no click, so
// code that selects a row calls this itself.
void ServerManageWidget::slotServTreeItemClicked(const QModelIndex &index)
{
    QStandardItem *item = m_pItemModel ? m_pItemModel->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    m_pCurItem = item;
    if (isDomainItem(item) || !m_mapItemServer.contains(item))
        return;
    // A copy, because the signals below can run requests, and a rebuild during one of them frees
    // the row and its map entry.
    const ParlexServer srv = m_mapItemServer.value(item);
    m_nServType = srv.get_server_type_code();
    // clear() takes the pages out without deleting them, so the same objects can be added again
    // below.
    tabWidget->clear();
    const bool editMode = isEditMode();
    switch (m_nServType) {
    case kCentralKind:
        tabWidget->addTab(tabPerformance, smText("TK_Performance"));
        tabWidget->addTab(tabUser, smText("TK_User"));
        tabWidget->addTab(tabDevice, smText("TK_Device"));
        // Besides the central kind, each button needs two more things: the page is not in edit
        // mode, and its opener is installed.
        pushButtonBack->setVisible(!editMode && static_cast<bool>(backupOpener()));
        pushButtonRecover->setVisible(!editMode && static_cast<bool>(restoreOpener()));
        showIauRunEnv(false);
        break;
    case kMediaKind:
        tabWidget->addTab(tabPerformance, smText("TK_Performance"));
        tabWidget->addTab(m_pDispenseVideoWidget, smText("TK_DispenseVideo"));
        pushButtonBack->hide();
        pushButtonRecover->hide();
        showIauRunEnv(false);
        break;
    case kAnalysisKind:
        tabWidget->addTab(tabPerformance, smText("TK_Performance"));
        tabWidget->addTab(m_pSnapInfoWidget, smText("TK_SnapInfo"));
        pushButtonBack->hide();
        pushButtonRecover->hide();
        showIauRunEnv(true);
        break;
    default:
        // Kinds without load or lists here: the panel shows the server, with no tab.
        pushButtonBack->hide();
        pushButtonRecover->hide();
        showIauRunEnv(false);
        break;
    }
    tabWidget->setCurrentIndex(0);
    // The settings button is tied to the central kind alone and, unlike Back and Recover, does not
    // depend on edit mode.
    pushButtonSetting->setVisible(m_nServType == kCentralKind);
    const QString uid = QString::fromStdString(srv.get_server_uid());
    // Kinds without tabs have no page to inform. The row's text is read for the first signal only;
    // after that signal the row may be gone, so the second one uses the copied uid.
    if (!tabKeysOfKind(m_nServType).isEmpty()) {
        emit serverUIDChanged(item->text(), uid);
        emit serverUIDChanged(uid);
    }
    // The tabs ask the server: the row is looked up again, and one that went is left alone.
    if (QStandardItem *row = serverItem(uid))
        updateServInfo(row);
}

void ServerManageWidget::showEvent(QShowEvent *event)
{
    // Each show schedules the start 300 ms later. With the page as the receiver, the call is
    // dropped if the page is destroyed before then.
    QTimer::singleShot(300, this, &ServerManageWidget::slotStartTimer);
    QWidget::showEvent(event);
}

void ServerManageWidget::slotStartTimer()
{
    // start() on a running timer begins its interval anew, so without this test repeated shows
    // would keep pushing the next refresh back.
    if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start(ShowRefreshMs);
    // The first show builds the tree and opens the first server as if it had been clicked; the uid
    // returned by the build is not needed for that. Later shows leave the row alone and wait for
    // the timer.
    if (m_bFirstShow) {
        creatServerTree();
        if (m_pCurItem) {
            treeView->setCurrentIndex(m_pCurItem->index());
            slotServTreeItemClicked(m_pCurItem->index());
        }
        m_bFirstShow = false;
    }
}

void ServerManageWidget::doAfterWidgetHide()
{
    // A hidden page sends no periodic requests; the next show starts the timer again through
    // slotStartTimer().
    m_pRefreshTimer->stop();
}

void ServerManageWidget::startRefresh(int intervalMs)
{
    // A timer that is already running keeps its interval, so the argument counts only when the
    // timer is stopped.
    if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start(intervalMs);
}

void ServerManageWidget::slotBeginAutoRefresh()
{
    startRefresh(ResumeRefreshMs);
}

// Rebuilds the tree and restores the choice. If the chosen server is still there, only its values
// and the open tab are refreshed, so the operator stays on that tab. If it has gone, or a domain
// row was current and the uid is empty, the first server is opened as if clicked, which goes back
// to the first tab.
void ServerManageWidget::slotUpdateServerTree()
{
    if (m_bBuildingTree)
        return; // the build on its way shows the servers
    const QString uid = creatServerTree();
    if (QStandardItem *found = serverItem(uid)) {
        treeView->setCurrentIndex(found->index());
        m_pCurItem = found;
        on_pushButtonRefresh_clicked();
        return;
    }
    if (m_pCurItem) {
        treeView->setCurrentIndex(m_pCurItem->index());
        slotServTreeItemClicked(m_pCurItem->index());
    }
}

void ServerManageWidget::on_pushButtonRefresh_clicked()
{
    if (!m_pCurItem || isDomainItem(m_pCurItem))
        return;
    updateServInfo(m_pCurItem);
    // After the panel, only the open tab is refreshed. Without tabs currentIndex() is -1, and
    // neither branch below runs.
    const int tab = tabWidget->currentIndex();
    if (tab == 0 && !tabKeysOfKind(m_nServType).isEmpty()) {
        refreshPerformance();
        return;
    }
    QWidget *page = tabWidget->currentWidget();
    if (tab > 0) {
        if (auto *list = qobject_cast<ServerActivityListBase *>(page))
            list->refreshCurrentPage();
    }
}

void ServerManageWidget::refreshPerformance()
{
    if (!m_pCurItem)
        return;
    // Name and uid are sent again before the update, so the performance page works on the row that
    // is current now, which may have changed during the panel's request.
    emit serverUIDChanged(m_pCurItem->text(), getCurServUID());
    tabPerformance->updatePerformance();
}

void ServerManageWidget::showTabChanged(int nIndex)
{
    // Index 0 is the performance page, which is not a list, and a click beside the tabs reports
    // -1.
    if (nIndex <= 0 || tabKeysOfKind(m_nServType).isEmpty())
        return;
    if (auto *list = qobject_cast<ServerActivityListBase *>(tabWidget->widget(nIndex)))
        list->refreshCurrentPage();
}

void ServerManageWidget::on_pushButtonDelete_clicked()
{
    if (!m_pCurItem || isDomainItem(m_pCurItem))
        return;
    // The server named by getCMUID() is refused before the state is looked at, so that rule holds
    // even while its state is unknown.
    if (getCurServUID() == m_pLink->getCMUID()) {
        showToast(smText("TK_CurCmuCanNotDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // A server whose state has not come (yet) may be online.
    if (m_pInfoWait->isWaiting() || m_pInfoWait->isMessageShown())
        return;
    // The panel's text serves as the state here. updateServInfo() writes it from the same key, so
    // the two match as long as both are in the same language.
    if (labelRunStaValue->text() == smText("TK_Online")) {
        showToast(smText("TK_OnlineServCanNotDelete"), KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    m_strDeleteUID = getCurServUID();
    // The dialog is made and connected once. Connecting on each click would send several delete
    // requests for a single confirmation.
    if (!m_pDeleteDialog) {
        m_pDeleteDialog = new KtMessageDialog(this);
        connect(m_pDeleteDialog, &KtMessageDialog::signalConfirmed, this,
                &ServerManageWidget::slot_confirmDelete);
    }
    m_pDeleteDialog->showMessage(getTitle(), smText("TK_ServerDeleteConfim"),
                                 KtMessageDialog::Question);
}

void ServerManageWidget::slot_confirmDelete()
{
    // The server the question was about, whichever row is current now (the tree may have been
    // rebuilt while the question was open).
    const QString uid = m_strDeleteUID;
    // If a rebuild dropped the server while the question was open, nothing is sent.
    QStandardItem *asked = serverItem(uid);
    if (!asked)
        return;
    const ParlexServer srv = m_mapItemServer.value(asked);
    ST_ParlexServerDel del;
    del.id = srv.get_id();
    del.uid = srv.get_server_uid();
    ParlexDeleteServerRequestMessage request;
    request.setList({del});
    ParlexDeleteServerResponseMessage response;
    if (!m_pLink->sendRequest(request, response)) {
        showError(m_pLink->getErrorString());
        return;
    }
    // The answer came through the event loop: the row is looked up again.
    if (QStandardItem *removed = serverItem(uid)) {
        // The parent is read and the map entry removed while the row still exists, because
        // removeRow() deletes it. If the row was current, its domain takes its place, so
        // m_pCurItem does not point at freed memory.
        QStandardItem *domain = domainOf(removed);
        m_mapItemServer.remove(removed);
        if (m_pCurItem == removed) {
            m_pCurItem = domain;
            if (domain)
                treeView->setCurrentIndex(domain->index());
        }
        if (domain)
            domain->removeRow(removed->row());
    }
    showToast(smText("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

void ServerManageWidget::on_pushButtonBack_clicked()
{
    // The periodic refresh stops before the opener runs. slotBeginAutoRefresh(), the next show or
    // the end of editing starts it again.
    m_pRefreshTimer->stop();
    if (backupOpener())
        backupOpener()(this);
}

void ServerManageWidget::on_pushButtonRecover_clicked()
{
    m_pRefreshTimer->stop();
    if (restoreOpener())
        restoreOpener()(this);
}

void ServerManageWidget::on_pushButtonSetting_clicked()
{
    // The dialog is made and connected on first use and then reused. With a domain row current it
    // gets no data.
    if (!m_pParamSetDlg) {
        m_pParamSetDlg = new ServerOtherParamSetDlg(this);
        connect(m_pParamSetDlg, &ServerOtherParamSetDlg::settingFinished, this,
                &ServerManageWidget::slotSettingFinished);
    }
    if (m_pCurItem && !isDomainItem(m_pCurItem) && m_mapItemServer.contains(m_pCurItem))
        m_pParamSetDlg->setData(m_mapItemServer.value(m_pCurItem));
}

void ServerManageWidget::slotSettingFinished()
{
    showToast(smText("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
}

// ---- information panel ----

void ServerManageWidget::showIauRunEnv(bool show)
{
    // iauRunEnvUpdate() and retranslateTexts() read a non-empty caption as the sign of an analysis
    // server, so hiding means clearing the text; making the label invisible would not be enough.
    // The value itself arrives later, through the performance page's signal.
    if (show) {
        labelIauRunEnv->setText(caption("TK_IAURunEnV"));
    } else {
        labelIauRunEnv->clear();
        labelIauRunEnvValue->clear();
    }
}

void ServerManageWidget::iauRunEnvUpdate(int value)
{
    if (labelIauRunEnv->text().isEmpty())
        return; // only analysis servers show their run environment
    // A code outside the table clears the field, so the value of an earlier signal does not stay
    // in it.
    const QString key = runEnvKey(value);
    labelIauRunEnvValue->setText(key.isEmpty() ? QString() : AppLanguageTr::text(key));
}

void ServerManageWidget::resetParamControls()
{
    // These are cleared together because m_readKeys tells which controls hold a value from the
    // server, and editing and saving go by it. With the keys left in place, a save could send
    // blanks for parameters that are no longer shown.
    comboBoxLogLevel->clear();
    comboBoxLogSaveDay->clear();
    lineEditDataSaveDay->clear();
    m_strLogLevel.clear();
    m_readKeys.clear();
}

void ServerManageWidget::clearServInfo()
{
    for (QLineEdit *e : {lineEditServName, lineEditRemoteIp, lineEditRemotePort, lineEditIp})
        e->clear();
    for (QLabel *l : {labelRunStaValue, labelTypeValue, labelRunTimeValue, labelStartupTimeValue,
                      labelVersionValue})
        l->clear();
    // Without this, the next tick of showRunTime() would write a run time back into the cleared
    // label.
    m_pRunTimeTimer->stop();
    comboBoxDomain->clear();
    resetParamControls();
}

// Asks for one server's parameters and fills the panel if that server is still the chosen one when
// the answer comes; otherwise at most its tree icon changes. The order matters: mark the wait,
// send, check that page, row and ticket still hold, and only then write. Selecting, refreshing,
// cancelling and a failed save all come through here, and a null or domain row returns early.
void ServerManageWidget::updateServInfo(QStandardItem *item)
{
    if (!item) {
        qWarning() << "ServerManageWidget::updateServInfo item null";
        return;
    }
    if (!m_mapItemServer.contains(item))
        return; // a domain row carries no server
    // The state is the answer's: nothing is claimed (offline or online) before it came.
    labelRunStaValue->clear();
    // The days field is shown for central and analysis servers only. m_nServType is the type of
    // the server last opened by slotServTreeItemClicked().
    const bool withDays = m_nServType == kCentralKind || m_nServType == kAnalysisKind;
    labelDataSaveDay->setVisible(withDays);
    lineEditDataSaveDay->setVisible(withDays);
    const ParlexServer srv = m_mapItemServer.value(item);
    const QString uid = QString::fromStdString(srv.get_server_uid());
    // The panel of the server chosen shows that it waits; another server's values never stay
    // in it meanwhile. A server chosen while this one's answer waits takes over the panel.
    WaitingState::Ticket ticket = 0;
    // Ticket 0 stands for a row that is not the chosen one, so no wait is shown for it. Refreshing
    // the server already on display keeps its values during the wait, while a change from server A
    // to B clears them first, so that A's data cannot be taken for B's.
    if (uid == getCurServUID()) {
        if (uid != m_strShownUid)
            clearServInfo();
        m_strShownUid = uid;
        // The callback holds the uid and not the row, since the row may be freed before it runs.
        // Once another server is chosen it does nothing.
        ticket = m_pInfoWait->begin([this, uid] {
            if (uid == getCurServUID())
                updateServInfo(serverItem(uid));
        });
    }
    // The page itself can be destroyed while the request runs the event loop, so the guard is
    // tested before a member is touched again.
    QPointer<ServerManageWidget> self(this);
    ParlexGetServerParamRequestMessage request;
    request.setUID(srv.get_server_uid());
    ParlexGetServerParamResponseMessage response;
    const bool ok = m_pLink->sendRequest(request, response);
    if (!self)
        return;
    if (!ok) {
        qWarning() << "ServerManageWidget::updateServInfo getServerParam error";
        if (m_pInfoWait->fail(ticket, m_pLink->getErrorString()))
            showError(m_pLink->getErrorString());
        return;
    }
    // The wait ran the event loop: a rebuild of the tree meanwhile freed the row given, and
    // another server may have been chosen. The server's row of now takes its state; the panel
    // shows the answer only while the server is still the one chosen.
    item = serverItem(uid);
    if (!item)
        return;
    // Comparing the uid alone is not enough: going from A to B and back to A leaves two requests
    // for A with the same uid, and the ticket tells them apart. An answer that may not fill the
    // panel still updates its row's icon.
    if (getCurServUID() != uid || (ticket != 0 && !m_pInfoWait->isCurrent(ticket))) {
        item->setIcon(getServStateIcon(srv.get_server_type_code(), response.run_state != 0));
        return;
    }
    m_pInfoWait->finish(ticket);
    lineEditServName->setText(QString::fromStdString(response.name));
    // Without a remote address the port field stays blank, whatever number the answer carries.
    const QString remoteIp = QString::fromStdString(response.remote_ip);
    lineEditRemoteIp->setText(remoteIp);
    lineEditRemotePort->setText(remoteIp.isEmpty() ? QString()
                                                   : QString::number(response.remote_port));
    // A run state other than 0 or 1 leaves the label empty, as it was cleared at the start.
    if (response.run_state == 0)
        labelRunStaValue->setText(smText("TK_Offline"));
    else if (response.run_state == 1)
        labelRunStaValue->setText(smText("TK_Online"));
    item->setIcon(getServStateIcon(srv.get_server_type_code(), response.run_state != 0));
    labelTypeValue->setText(getServTypeText(srv.get_server_type_code()));
    // The reported seconds and the clock are a pair that showRunTime() adds up. Setting one
    // without restarting the other would count the time since the previous answer twice.
    m_nRunTimeAnswered = response.run_time;
    m_runTimeClock.restart();
    if (response.run_state == 1) {
        m_pRunTimeTimer->start();
        // Called at once, because the timer's first tick comes only a second later.
        showRunTime();
    } else {
        m_pRunTimeTimer->stop();
        labelRunTimeValue->clear();
    }
    // Names from the platform: shown as they are.
    labelStartupTimeValue->setTextFormat(Qt::PlainText);
    labelStartupTimeValue->setText(QString::fromStdString(response.start_up_time));
    // QLabel's automatic format would interpret a text with tags as rich text; plain text keeps
    // every character visible.
    labelVersionValue->setTextFormat(Qt::PlainText);
    labelVersionValue->setText(QString::fromStdString(response.version));
    // The domain the server sits under in the tree.
    comboBoxDomain->clear();
    if (QStandardItem *domain = domainOf(item))
        comboBoxDomain->addItem(domain->text());
    lineEditIp->setText(QString::fromStdString(srv.get_server_ip()) + QStringLiteral(" : ") +
                        QString::number(srv.get_server_port()));

    // A parameter the answer lacks shows nothing and is neither edited nor saved.
    resetParamControls();
    // Only known keys are taken, and a key enters m_readKeys only after its control was filled. A
    // LogReserve that is no integer therefore leaves its box empty, disabled in editing and out of
    // the save.
    for (const auto &pair : response.getParamPairList()) {
        const QString key = QString::fromStdString(pair.first);
        const QString value = QString::fromStdString(pair.second);
        if (key == QLatin1String("LogReserve")) {
            const QList<QPair<QString, int>> items = logReserveItems(value);
            if (items.isEmpty()) {
                qWarning() << "ServerManageWidget::updateServInfo skips LogReserve, no integer:"
                           << value;
                continue;
            }
            for (const auto &i : items)
                comboBoxLogSaveDay->addItem(i.first, i.second);
            // Index 0 is the server's current value, which logReserveItems() puts first.
            comboBoxLogSaveDay->setCurrentIndex(0);
        } else if (key == QLatin1String("LogLevel")) {
            comboBoxLogLevel->addItems(
                    {smText("TK_Error"), smText("TK_Debug"), smText("TK_Warning")});
            const int level = logLevelOf(value);
            // The index follows the order in which the texts were added: Error 0, Debug 1, Warning
            // 2. Level 7 selects Debug, 4 selects Warning, and the rest, -1 included, select
            // Error.
            comboBoxLogLevel->setCurrentIndex(level == 7 ? 1 : level == 4 ? 2 : 0);
            // The whole string is kept because a save changes only the levels in it and sends the
            // other text back as it came.
            m_strLogLevel = value;
        } else if (key == QLatin1String("DataReserve") || key == QLatin1String("SnapReserve")) {
            // One field serves both keys; on saving, the server's kind decides which of the two is
            // sent.
            lineEditDataSaveDay->setText(value);
        } else {
            continue;
        }
        m_readKeys.insert(key);
    }
    // An answer can arrive during editing, for example after a click on another server. That
    // server may send other parameters, so the enabled state is worked out again.
    if (isEditMode()) {
        comboBoxLogLevel->setEnabled(m_readKeys.contains(QStringLiteral("LogLevel")));
        comboBoxLogSaveDay->setEnabled(m_readKeys.contains(QStringLiteral("LogReserve")));
        lineEditDataSaveDay->setEnabled(m_readKeys.contains(QStringLiteral("DataReserve")) ||
                                        m_readKeys.contains(QStringLiteral("SnapReserve")));
    }
}

// Stops at the first refused field, so one reason is reported at a time. A save depends on the
// result; retranslateTexts() calls it only for the placeholders and ignores the result.
bool ServerManageWidget::checkServInfoInput()
{
    QString error;
    // Each check starts from unmarked fields; a refused one keeps its text (refuseField).
    for (QLineEdit *field :
         {lineEditServName, lineEditDataSaveDay, lineEditRemoteIp, lineEditRemotePort})
        BaseWidget::markRefusedInput(field, QString());
    const QString name = lineEditServName->text();
    if (name.isEmpty()) {
        refuseField(lineEditServName, smText("TK_NameEmpty"));
        return false;
    }
    if (name.contains(QLatin1Char(' '))) {
        refuseField(lineEditServName, smText("TK_IllegalCharacters"));
        return false;
    }
    if (!checkStringLength(name, error, 0, 20)) {
        refuseField(lineEditServName, error);
        return false;
    }
    // The days count only for the kinds that show the field, and only while it is enabled, which
    // means editing with the key read. Otherwise a server that sent no such value could not be
    // saved at all.
    if ((m_nServType == kCentralKind || m_nServType == kAnalysisKind) &&
        lineEditDataSaveDay->isEnabled()) {
        const QString days = lineEditDataSaveDay->text();
        if (days.isEmpty()) {
            refuseField(lineEditDataSaveDay, smText("TK_SaveDayEmptyTip"));
            return false;
        }
        // toInt() ignores spaces around a number, so " 30" would get through the range check if it
        // were not refused here.
        if (days.contains(QLatin1Char(' '))) {
            refuseField(lineEditDataSaveDay, smText("TK_IllegalCharacters"));
            return false;
        }
        // Text that is no number turns into 0 and falls below the lower bound, so "12a" is refused
        // just as "0" is.
        if (!checkNumberRange(1, kMaxReserveDays, days.toInt(), error)) {
            refuseField(lineEditDataSaveDay, error);
            return false;
        }
    }
    // Remote address and port are optional, and each is checked on its own and only when filled
    // in.
    if (!lineEditRemoteIp->text().isEmpty() && !checkIpAddress(lineEditRemoteIp->text(), error)) {
        refuseField(lineEditRemoteIp, error);
        return false;
    }
    if (!lineEditRemotePort->text().isEmpty() && !checkPort(lineEditRemotePort->text(), error)) {
        refuseField(lineEditRemotePort, error);
        return false;
    }
    return true;
}

void ServerManageWidget::refuseField(QLineEdit *field, const QString &reason)
{
    // A refused save never wipes what was typed: the field keeps its text, is marked and says
    // why, and the reason is also shown as a toast.
    if (field->text().isEmpty())
        field->setPlaceholderText(reason);
    if (!isEditMode())
        return; // a check outside editing (after a language change) only shows placeholders
    BaseWidget::markRefusedInput(field, reason);
    showToast(reason, KtMessageBoxFlowDownWidget::MessageError);
    field->setFocus();
}

void ServerManageWidget::on_pushButtonEdit_clicked()
{
    if (!m_pCurItem || isDomainItem(m_pCurItem))
        return;
    // Until the chosen server's values came there is nothing of it to edit.
    if (m_pInfoWait->isWaiting() || m_pInfoWait->isMessageShown())
        return;
    // A periodic refresh would write the server's values over what is being typed.
    m_pRefreshTimer->stop();
    labelBaseInfo->setText(smText("TK_ServInfoEdit"));
    // Only parameters that the server sent can be changed. Name, remote address and remote port do
    // not depend on the keys read.
    comboBoxLogLevel->setEnabled(m_readKeys.contains(QStringLiteral("LogLevel")));
    lineEditDataSaveDay->setEnabled(m_readKeys.contains(QStringLiteral("DataReserve")) ||
                                    m_readKeys.contains(QStringLiteral("SnapReserve")));
    comboBoxLogSaveDay->setEnabled(m_readKeys.contains(QStringLiteral("LogReserve")));
    lineEditServName->setEnabled(true);
    lineEditRemoteIp->setEnabled(true);
    lineEditRemotePort->setEnabled(true);
    // Hiding the Edit button along with the others is what makes isEditMode() true.
    for (QPushButton *b :
         {pushButtonRefresh, pushButtonBack, pushButtonRecover, pushButtonDelete, pushButtonEdit})
        b->hide();
    pushButtonCancel->show();
    pushButtonSave->show();
}

// Takes back what on_pushButtonEdit_clicked() did to the widgets, but neither reloads the fields
// nor starts the timer; the callers see to both.
void ServerManageWidget::leaveEditMode()
{
    for (QWidget *w : std::initializer_list<QWidget *> {comboBoxLogLevel, lineEditDataSaveDay,
                                                        comboBoxLogSaveDay, lineEditServName,
                                                        lineEditRemoteIp, lineEditRemotePort})
        w->setEnabled(false);
    // For the other kinds slotServTreeItemClicked() has already hidden these two buttons, and they
    // stay hidden.
    if (m_nServType == kCentralKind) {
        pushButtonBack->setVisible(static_cast<bool>(backupOpener()));
        pushButtonRecover->setVisible(static_cast<bool>(restoreOpener()));
    }
    pushButtonDelete->show();
    pushButtonEdit->show();
    pushButtonRefresh->show();
    pushButtonCancel->hide();
    pushButtonSave->hide();
    labelBaseInfo->setText(smText("TK_OrgaInfo"));
}

void ServerManageWidget::on_pushButtonCancel_clicked()
{
    // Edit mode ends first, so that updateServInfo(), which replaces the typed texts with the
    // server's, finds isEditMode() false and does not enable the fields again.
    leaveEditMode();
    updateServInfo(m_pCurItem);
    startRefresh(ResumeRefreshMs);
}

void ServerManageWidget::on_pushButtonSave_clicked()
{
    if (!m_pCurItem || isDomainItem(m_pCurItem))
        return;
    if (!checkServInfoInput())
        return;
    // The save's requests run the event loop: its row is found again by the server's uid.
    const QString uid = getCurServUID();
    QMap<QString, QString> params;
    // The number stored with the entry is sent and not its text, so an entry for 30 days sends
    // "30". As with the other parameters, a key that was not read is not sent.
    if (m_readKeys.contains(QStringLiteral("LogReserve")) && comboBoxLogSaveDay->count() > 0)
        params.insert(QStringLiteral("LogReserve"),
                      QString::number(comboBoxLogSaveDay->currentData().toInt()));
    if (m_readKeys.contains(QStringLiteral("LogLevel"))) {
        const QString text = comboBoxLogLevel->currentText();
        // The reverse of the choice made in updateServInfo(): Error is 3, Debug 7, Warning 4. The
        // level then goes into the string as it was read, so "a:4,b:4" saved with Debug becomes
        // "a:7,b:7".
        const int level = text == smText("TK_Error") ? 3
                : text == smText("TK_Debug")         ? 7
                : text == smText("TK_Warning")       ? 4
                                                     : 0;
        params.insert(QStringLiteral("LogLevel"),
                      level ? replaceLogLevel(m_strLogLevel, level) : QString());
    }
    // Going through an int drops leading zeros: "007" is sent as "7".
    const QString days = QString::number(lineEditDataSaveDay->text().toInt());
    if (m_nServType == kCentralKind && m_readKeys.contains(QStringLiteral("DataReserve")))
        params.insert(QStringLiteral("DataReserve"), days);
    if (m_nServType == kAnalysisKind && m_readKeys.contains(QStringLiteral("SnapReserve")))
        params.insert(QStringLiteral("SnapReserve"), days);

    // Kept before the requests, because the field may show another server's name by the time they
    // are answered.
    const QString name = lineEditServName->text();
    if (modifyServInfo(m_pCurItem, params)) {
        std::vector<ParlexDomain> domains;
        std::map<int, std::vector<ParlexServer>> servers;
        if (m_pLink->getDomainServer(domains, servers)) {
            m_domainList = domains;
            m_mapDomainServers.clear();
            for (const auto &entry : servers)
                m_mapDomainServers.insert(entry.first, entry.second);
            // The tree is not rebuilt after a save; the saved server's row just gets the new name,
            // in its record and in its text.
            if (QStandardItem *item = serverItem(uid)) {
                m_mapItemServer[item].set_server_name(name.toStdString());
                item->setText(name);
            }
            // If another server was chosen during the save, the performance page must not be given
            // this one's name and uid.
            if (getCurServUID() == uid) {
                emit serverUIDChanged(name, uid);
                tabPerformance->updatePerformance();
            }
        } else {
            qWarning() << "ServerManageWidget::on_pushButtonSave_clicked getDomainServer error";
            showError(m_pLink->getErrorString());
        }
    } else if (QStandardItem *item = serverItem(uid)) {
        // When the request fails, the panel is loaded again with the values the server holds.
        updateServInfo(item);
    }
    // Edit mode ends whether the request succeeded or failed. Refused input returned earlier, so
    // there the page stays in editing.
    leaveEditMode();
    startRefresh(ResumeRefreshMs);
}

// Sends name, remote address and parameters in one request and reports the outcome as a toast.
// Name and address are read straight from the fields, so checkServInfoInput() has to pass first. A
// row without a record or an empty params map is refused before anything is sent.
bool ServerManageWidget::modifyServInfo(QStandardItem *item, const QMap<QString, QString> &params)
{
    if (!item || !m_mapItemServer.contains(item) || params.isEmpty()) {
        qWarning() << "ServerManageWidget::modifyServInfo param error";
        return false;
    }
    const ParlexServer srv = m_mapItemServer.value(item);
    ParlexModifyServerParamRequestMessage request;
    request.setName(lineEditServName->text().toStdString());
    request.setUID(srv.get_server_uid());
    request.setRemoteIP(lineEditRemoteIp->text().toStdString());
    request.remote_port = lineEditRemotePort->text().toInt(); // 0 when empty or no number
    request.integer_field_that_follows_the_remote_port = 1;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        request.addServerParam(it.key().toStdString(), it.value().toStdString());
    ParlexModifyServerParamResponseMessage response;
    if (!m_pLink->sendRequest(request, response)) {
        qWarning() << "ServerManageWidget::modifyServInfo modifyServParam error";
        showError(m_pLink->getErrorString());
        return false;
    }
    showToast(smText("TK_ModifySuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
    return true;
}

#include "moc_ServerManageWidget.cpp"
