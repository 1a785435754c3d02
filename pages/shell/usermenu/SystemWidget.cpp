#include "pages/shell/usermenu/SystemWidget.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/shell/core/ShellServerLink.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/helpers/ZipAndUnzip.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shortcut rows: edit name, label name, label key.
struct ShortcutRow
{
    const char *edit;
    const char *label;
    const char *key;
};
const ShortcutRow kShortcutRows[] = {
        {"lineEditHelpDocumentation", "labelHelpDocumentation", "TK_HelpDocumentation"},
        {"lineEditPreviewFullScreen", "labelPreviewFullScreen", "TK_PreviewFullScreen"},
        {"lineEditPreview", "labelPreview", "TK_Preview"},
        {"lineEditPlayback", "labelPlayback", "TK_PlayBack"},
        {"lineEditRealtimeAlarm", "labelRealtimeAlarm", "TK_RealtimeAlarm"},
        {"lineEditSystemConfiguration", "labelSystemConfiguration", "TK_SystemConfiguration"},
        {"lineEditUserManagement", "labelUserManagement", "TK_UserManagement"},
        {"lineEditDeviceManagement", "labelDeviceManagement", "TK_DeviceManagement"},
        {"lineEditCapture", "labelCapture", "TK_Capture"},
        {"lineEditLockScreen", "labelLockScreen", "TK_LockScreen"},
        {"lineEditSwitchUsers", "labelSwitchUsers", "TK_SwitchUsers"},
        {"lineEditAlarmSound", "labelAlarmSound", "TK_On/Off AlarmSound"},
        {"lineEditRecording", "labelRecording", "TK_Start/Stop Recording"},
};
const int kShortcutCount = int(sizeof(kShortcutRows) / sizeof(kShortcutRows[0]));

SystemWidget::FolderChooser &folderChooser()
{
    static SystemWidget::FolderChooser chooser;
    return chooser;
}

SystemWidget::SaveFileChooser &saveFileChooser()
{
    static SystemWidget::SaveFileChooser chooser;
    return chooser;
}

QString settingsText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString settingsText(const QString &key)
{
    return AppLanguageTr::text(key);
}

QString helpFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
}

QString normalisedShortcut(const QString &text)
{
    return QKeySequence(text).toString(QKeySequence::NativeText);
}

// A combo box index from a stored number: a value outside the entries shows the first.
int boxIndex(const QComboBox *box, int stored)
{
    return stored >= 0 && stored < box->count() ? stored : 0;
}
} // namespace

SystemWidget::SystemWidget(QWidget *parent)
    : KtDialog(parent)
{
    m_pTipTimer = new QTimer(this);
    buildForm();
    initForm();
}

SystemWidget::~SystemWidget()
{
    if (m_pExportThread && m_pExportThread->isRunning()) {
        m_pExportThread->quit();
        m_pExportThread->wait();
    }
    for (const QString &copy : qAsConst(m_listDumpCopies))
        QFile::remove(copy);
}

void SystemWidget::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

void SystemWidget::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

QString SystemWidget::dataPath() const
{
    return AppConfigHelper::instance()->getAppDataPath();
}

// ---- form -----------------------------------------------------------------------------

QWidget *SystemWidget::makeGroup(QWidget *page, const char *name, const char *titleName,
                                 const char *lineName, QLabel *&title, QGridLayout *&grid)
{
    auto *group = new QWidget(page);
    group->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 10);
    auto *head = new QHBoxLayout();
    title = new QLabel(group);
    title->setObjectName(QLatin1String(titleName));
    QFont font = title->font();
    font.setPointSize(12);
    title->setFont(font);
    title->setMinimumHeight(30);
    head->addWidget(title);
    head->addStretch(1);
    layout->addLayout(head);
    auto *line = new QFrame(group);
    line->setObjectName(QLatin1String(lineName));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    grid = new QGridLayout();
    grid->setHorizontalSpacing(20);
    layout->addLayout(grid);
    m_mapTexts.insert(title->objectName(), title);
    return group;
}

void SystemWidget::buildForm()
{
    setObjectName(QStringLiteral("SystemWidget"));
    resize(1068, 625);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(15);

    auto *titleRow = new QHBoxLayout();
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("label_6"));
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/main/set.png")));
    m_pLabelSystem = new QLabel(this);
    m_pLabelSystem->setObjectName(QStringLiteral("labelSystem"));
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pPushButtonClose->setFocusPolicy(Qt::NoFocus);
    titleRow->addWidget(m_pLabelIcon);
    titleRow->addWidget(m_pLabelSystem);
    titleRow->addStretch(1);
    titleRow->addWidget(m_pPushButtonClose);
    outer->addLayout(titleRow);

    auto *body = new QHBoxLayout();
    m_pWidgetLeft = new QWidget(this);
    m_pWidgetLeft->setObjectName(QStringLiteral("widgetLeft"));
    m_pWidgetLeft->setMaximumWidth(200);
    auto *left = new QVBoxLayout(m_pWidgetLeft);
    left->setContentsMargins(0, 0, 0, 0);
    m_pSystemListWidget = new QListWidget(m_pWidgetLeft);
    left->addWidget(m_pSystemListWidget);
    body->addWidget(m_pWidgetLeft);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_pPage = new QWidget();
    m_pPage->setObjectName(QStringLiteral("widget"));
    auto *pageLayout = new QVBoxLayout(m_pPage);
    pageLayout->addWidget(buildBaseGroup(m_pPage));
    pageLayout->addWidget(buildFileSaveGroup(m_pPage));
    pageLayout->addWidget(buildHotKeyGroup(m_pPage));
    pageLayout->addWidget(buildCaptureGroup(m_pPage));
    pageLayout->addWidget(buildLogExportGroup(m_pPage));
    pageLayout->addStretch(1);
    m_pPage->adjustSize();
    body->addWidget(m_pScrollArea, 1);
    outer->addLayout(body, 1);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_pPushButtonDefault = new QPushButton(this);
    m_pPushButtonDefault->setObjectName(QStringLiteral("pushButton_default"));
    m_pPushButtonApply = new QPushButton(this);
    m_pPushButtonApply->setObjectName(QStringLiteral("pushButtonApply"));
    m_pPushButtonSave = new QPushButton(this);
    m_pPushButtonSave->setObjectName(QStringLiteral("pushButtonSave"));
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b :
         {m_pPushButtonDefault, m_pPushButtonApply, m_pPushButtonSave, m_pPushButtonCancel}) {
        b->setMinimumSize(80, 30);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
}

QWidget *SystemWidget::buildBaseGroup(QWidget *page)
{
    QLabel *title = nullptr;
    QGridLayout *grid = nullptr;
    QWidget *group = makeGroup(page, "widgetBase", "labelBaseSetting", "line_2", title, grid);
    group->setMinimumWidth(780);
    m_mapTextKeys.insert(title->objectName(), QStringLiteral("TK_BaseSetting"));
    auto check = [&](const char *name, const char *key) {
        auto *box = new QCheckBox(group);
        box->setObjectName(QLatin1String(name));
        m_mapTextKeys.insert(box->objectName(), QLatin1String(key));
        return box;
    };
    auto radio = [&](const char *name, const char *key) {
        auto *button = new QRadioButton(group);
        button->setObjectName(QLatin1String(name));
        m_mapTextKeys.insert(button->objectName(), QLatin1String(key));
        return button;
    };
    auto label = [&](const char *name, const char *key) {
        auto *l = new QLabel(group);
        l->setObjectName(QLatin1String(name));
        l->setMinimumHeight(30);
        m_mapTexts.insert(l->objectName(), l);
        m_mapTextKeys.insert(l->objectName(), QLatin1String(key));
        return l;
    };
    auto combo = [&](const char *name) {
        auto *box = new QComboBox(group);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(200);
        return box;
    };
    auto line = [&](const char *name, int row) {
        auto *frame = new QFrame(group);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::HLine);
        grid->addWidget(frame, row, 0, 1, 3);
    };
    m_pCheckRemember = check("checkBoxRememberPassword", "TK_RememberPassword");
    m_pCheckAutoLogin = check("checkBoxAutomaticLogin", "TK_AutoLogin");
    m_pCheckAutoStart = check("checkBoxAutomaticStartUp", "TK_AutomaticStartUp");
    grid->addWidget(m_pCheckRemember, 0, 0);
    grid->addWidget(m_pCheckAutoLogin, 0, 1);
    grid->addWidget(m_pCheckAutoStart, 0, 2);
    line("line_3", 1);
    grid->addWidget(label("labelAlarmMessage", "TK_AlarmMessage"), 2, 0);
    m_pComboAlarmMessage = combo("comboBoxAlarmMessage");
    grid->addWidget(m_pComboAlarmMessage, 2, 1);
    m_pCheckFlicker = check("checkBoxFlickerWidget", "TK_FlickerWidget");
    m_pCheckMax = check("checkBoxMaxWidget", "TK_MaxWidget");
    m_pCheckDelay = check("checkBoxDelayWidget", "TK_DelayWidget");
    grid->addWidget(m_pCheckFlicker, 3, 0);
    grid->addWidget(m_pCheckMax, 3, 1);
    grid->addWidget(m_pCheckDelay, 3, 2);
    m_pCheckOpenDialog = check("checkBoxAlarmOpenDialog", "TK_OpenDialog");
    m_pCheckPlaySound = check("checkBoxAlarmPlaySound", "TK_Speech");
    grid->addWidget(m_pCheckOpenDialog, 4, 0);
    grid->addWidget(m_pCheckPlaySound, 4, 1);
    grid->addWidget(label("labelAlarmSound_2", "TK_AlarmSound"), 5, 0);
    m_pComboAlarmSound = combo("comboBoxAlarmSound");
    grid->addWidget(m_pComboAlarmSound, 5, 1);
    line("line_5", 6);
    grid->addWidget(label("labelLanguage", "TK_Language"), 7, 0);
    m_pComboLanguage = combo("comboBoxLanguage");
    grid->addWidget(m_pComboLanguage, 7, 1);
    line("line_6", 8);
    grid->addWidget(label("labelInitialPage", "TK_InitialPage"), 9, 0);
    m_pComboInitialPage = combo("comboBoxInitialPage");
    grid->addWidget(m_pComboInitialPage, 9, 1);
    m_pCheckRestoreLayout = check("checkBoxRestoreLayout", "TK_RestoreLayout");
    grid->addWidget(m_pCheckRestoreLayout, 9, 2);
    line("line_7", 10);
    grid->addWidget(label("labelVideoProportion", "TK_VideoProportion"), 11, 0);
    m_pRadioOriginal = radio("radioButtonOriginalProportion", "TK_DefultRatio");
    m_pRadioFullScreen = radio("radioButtonFullScreenProportion", "TK_StretchFull");
    grid->addWidget(m_pRadioOriginal, 11, 1);
    grid->addWidget(m_pRadioFullScreen, 11, 2);
    grid->addWidget(label("labelDecodingmethod", "TK_Decodingmethod"), 12, 0);
    m_pCheckHardware = check("checkBoxHardwareAcceleration", "TK_HardwareAcceleration");
    grid->addWidget(m_pCheckHardware, 12, 1);
    grid->addWidget(label("labelShowTitle", "TK_VideoWndTitle"), 13, 0);
    m_pCheckShowTitle = check("checkBoxShowTitle", "TK_Show");
    grid->addWidget(m_pCheckShowTitle, 13, 1);
    grid->addWidget(label("labelDefaultStream", "TK_DefaultStream"), 14, 0);
    m_pComboStream = combo("comboBoxStreamSet");
    grid->addWidget(m_pComboStream, 14, 1);
    line("line", 15);
    grid->addWidget(label("labelTemperatureUnit", "TK_TemperatureUint"), 16, 0);
    m_pRadioCelsius = radio("radioButtonCelsius", "TK_Celsius");
    m_pRadioCelsius->setChecked(true);
    m_pRadioFahrenheit = radio("radioButtonFahrenheit", "TK_FahrenheitUnit");
    grid->addWidget(m_pRadioCelsius, 16, 1);
    grid->addWidget(m_pRadioFahrenheit, 16, 2);
    return group;
}

QWidget *SystemWidget::buildFileSaveGroup(QWidget *page)
{
    QLabel *title = nullptr;
    QGridLayout *grid = nullptr;
    QWidget *group =
            makeGroup(page, "widgetFileSave", "labelFileSaveSetting", "line_10", title, grid);
    m_mapTextKeys.insert(title->objectName(), QStringLiteral("TK_FileSaveSetting"));
    auto row = [&](int r, const char *labelName, const char *key, const char *editName,
                   const char *buttonName, QLineEdit *&edit, QPushButton *&button) {
        auto *l = new QLabel(group);
        l->setObjectName(QLatin1String(labelName));
        l->setMinimumHeight(30);
        m_mapTexts.insert(l->objectName(), l);
        m_mapTextKeys.insert(l->objectName(), QLatin1String(key));
        edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(editName));
        edit->setMinimumHeight(30);
        button = new QPushButton(group);
        button->setObjectName(QLatin1String(buttonName));
        button->setIcon(QIcon(QStringLiteral(":/images/default/sys/file_16.png")));
        grid->addWidget(l, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(button, r, 2);
    };
    row(0, "labelPictureSave", "TK_PictureSavePath", "lineEditPictureSave", "pushButtonPictureSave",
        m_pEditPicture, m_pButtonPicture);
    row(1, "labelVideoSave", "TK_VideoSavePath", "lineEditVideoSave", "pushButtonVideoSave",
        m_pEditVideo, m_pButtonVideo);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *SystemWidget::buildHotKeyGroup(QWidget *page)
{
    QLabel *title = nullptr;
    QGridLayout *grid = nullptr;
    m_pWidgetHotKey = makeGroup(page, "widgetHotKey", "labelHotKeySetting", "line_4", title, grid);
    m_mapTextKeys.insert(title->objectName(), QStringLiteral("TK_ShortcutKey"));
    m_pPushButtonHotKeyDefault = new QPushButton(m_pWidgetHotKey);
    m_pPushButtonHotKeyDefault->setObjectName(QStringLiteral("pushButtonDefault"));
    m_mapTextKeys.insert(m_pPushButtonHotKeyDefault->objectName(),
                         QStringLiteral("TK_RetoreDefault"));
    title->parentWidget()->layout()->itemAt(0)->layout()->addWidget(m_pPushButtonHotKeyDefault);
    auto label = [&](const char *name, const char *key) {
        auto *l = new QLabel(m_pWidgetHotKey);
        l->setObjectName(QLatin1String(name));
        l->setMinimumHeight(30);
        m_mapTexts.insert(l->objectName(), l);
        m_mapTextKeys.insert(l->objectName(), QLatin1String(key));
        return l;
    };
    grid->addWidget(label("labelFunction", "TK_Function"), 0, 0);
    grid->addWidget(label("labelShortcutKey", "TK_ShortcutKey"), 0, 1);
    for (int i = 0; i < kShortcutCount; ++i) {
        grid->addWidget(label(kShortcutRows[i].label, kShortcutRows[i].key), i + 1, 0);
        auto *edit = new QLineEdit(m_pWidgetHotKey);
        edit->setObjectName(QLatin1String(kShortcutRows[i].edit));
        edit->setMinimumHeight(30);
        grid->addWidget(edit, i + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    return m_pWidgetHotKey;
}

QWidget *SystemWidget::buildCaptureGroup(QWidget *page)
{
    QLabel *title = nullptr;
    QGridLayout *grid = nullptr;
    QWidget *group =
            makeGroup(page, "widgetCapture", "labelCaptureSettings", "line_8", title, grid);
    m_mapTextKeys.insert(title->objectName(), QStringLiteral("TK_CaptureSetting"));
    auto label = [&](const char *name, const char *key) {
        auto *l = new QLabel(group);
        l->setObjectName(QLatin1String(name));
        l->setMinimumHeight(30);
        m_mapTexts.insert(l->objectName(), l);
        m_mapTextKeys.insert(l->objectName(), QLatin1String(key));
        return l;
    };
    m_pEditCaptureInterval = new QLineEdit(group);
    m_pEditCaptureInterval->setObjectName(QStringLiteral("lineEditCaptureInterval"));
    m_pEditCaptureCycle = new QLineEdit(group);
    m_pEditCaptureCycle->setObjectName(QStringLiteral("lineEditCaptureCycle"));
    grid->addWidget(label("labelCaptureInterval", "TK_CaptureInterval"), 0, 0);
    grid->addWidget(m_pEditCaptureInterval, 0, 1);
    grid->addWidget(label("labelSecond", "TK_Second"), 0, 2);
    grid->addWidget(label("labelCaptureCycle", "TK_CaptureCycle"), 1, 0);
    grid->addWidget(m_pEditCaptureCycle, 1, 1);
    grid->addWidget(label("labelSecond_2", "TK_Second"), 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *SystemWidget::buildLogExportGroup(QWidget *page)
{
    QLabel *title = nullptr;
    QGridLayout *grid = nullptr;
    QWidget *group = makeGroup(page, "widgetLogExport", "labelLogExport", "line_11", title, grid);
    m_mapTextKeys.insert(title->objectName(), QStringLiteral("TK_LogExport"));
    auto *l = new QLabel(group);
    l->setObjectName(QStringLiteral("labelExportPath"));
    l->setMinimumHeight(30);
    m_mapTexts.insert(l->objectName(), l);
    m_mapTextKeys.insert(l->objectName(), QStringLiteral("TK_ExportPath"));
    m_pEditExportPath = new QLineEdit(group);
    m_pEditExportPath->setObjectName(QStringLiteral("lineEditExportPath"));
    m_pEditExportPath->setMinimumHeight(30);
    m_pButtonLogExport = new QPushButton(group);
    m_pButtonLogExport->setObjectName(QStringLiteral("pushButtonLogExport"));
    m_mapTextKeys.insert(m_pButtonLogExport->objectName(), QStringLiteral("TK_Export"));
    grid->addWidget(l, 0, 0);
    grid->addWidget(m_pEditExportPath, 0, 1);
    grid->addWidget(m_pButtonLogExport, 0, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

void SystemWidget::initForm()
{
    const QList<QWidget *> hidden = {m_pPushButtonApply,
                                     m_pPushButtonHotKeyDefault,
                                     m_pCheckPlaySound,
                                     m_pEditCaptureCycle,
                                     m_mapTexts.value(QStringLiteral("labelCaptureCycle")),
                                     m_mapTexts.value(QStringLiteral("labelSecond_2"))};
    for (QWidget *w : hidden)
        w->hide();
    initStyle();
    // The page joins the dialog in the scroll area; only then can the texts find its widgets.
    initScrollArea();
    retranslateTexts();

    if (!m_pProportionGroup) {
        m_pProportionGroup = new QButtonGroup(this);
        m_pProportionGroup->setExclusive(true);
        m_pProportionGroup->addButton(m_pRadioOriginal);
        m_pProportionGroup->addButton(m_pRadioFullScreen);
        m_pUnitGroup = new QButtonGroup(this);
        m_pUnitGroup->addButton(m_pRadioCelsius, 0);
        m_pUnitGroup->addButton(m_pRadioFahrenheit, 1);
        connect(m_pUnitGroup, &QButtonGroup::idClicked, this,
                &SystemWidget::slot_temperatureUnitButtonClicked);
    }
    connect(m_pButtonPicture, &QPushButton::clicked, this, &SystemWidget::slot_setPicturePath,
            Qt::UniqueConnection);
    connect(m_pButtonVideo, &QPushButton::clicked, this, &SystemWidget::slot_setVideoPath,
            Qt::UniqueConnection);
    connect(m_pPushButtonHotKeyDefault, &QPushButton::clicked, this,
            &SystemWidget::slot_setDefaulHotKey, Qt::UniqueConnection);

    // Shortcut edits in row order; capture follows the edit last clicked or focused.
    m_listShortcutEdits.clear();
    const QStringList defaults = defaultShortcuts();
    for (int i = 0; i < kShortcutCount; ++i) {
        auto *edit = m_pWidgetHotKey->findChild<QLineEdit *>(QLatin1String(kShortcutRows[i].edit));
        edit->installEventFilter(this);
        m_listShortcutEdits.append(edit);
        m_mapRememberedShortcuts.insert(edit->objectName(), defaults.at(i));
    }

    m_pEditExportPath->setReadOnly(true);
    m_pEditExportPath->setText(defaultExportFile(dataPath(), QDateTime::currentDateTime()));
    QAction *browse = m_pEditExportPath->addAction(
            QIcon(QStringLiteral(":/images/default/sys/file_16.png")), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, &SystemWidget::showFileSelectDlg);

    connect(m_pPushButtonDefault, &QPushButton::clicked, this, &SystemWidget::slot_RestoreDefault);
    connect(m_pTipTimer, &QTimer::timeout, this, &SystemWidget::slot_closeShortCutTips);
    connect(m_pPushButtonApply, &QPushButton::clicked, this, &SystemWidget::slot_applyConfig);
    connect(m_pPushButtonSave, &QPushButton::clicked, this, &SystemWidget::slot_saveConfig);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this,
            &SystemWidget::on_pushButtonClose_clicked);
    connect(m_pPushButtonClose, &QPushButton::clicked, this,
            &SystemWidget::on_pushButtonClose_clicked);
    connect(m_pCheckAutoLogin, &QCheckBox::clicked, this, &SystemWidget::slotAutoLogin);
    connect(m_pCheckRemember, &QCheckBox::clicked, this, &SystemWidget::slotRemember);
    connect(m_pButtonLogExport, &QPushButton::clicked, this, &SystemWidget::slot_logExport);
    connect(m_pComboInitialPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SystemWidget::on_comboBoxInitialPage_currentIndexChanged);

    m_pExportThread = new QThread(this);
    m_pZip = std::make_unique<ZipAndUnzip>();
    connect(m_pExportThread, &QThread::started, m_pZip.get(), &ZipAndUnzip::zipFileToDirectory);
    connect(m_pZip.get(), &ZipAndUnzip::signalFinished, this, &SystemWidget::logExportFinished,
            Qt::QueuedConnection);
    m_pZip->moveToThread(m_pExportThread);
}

void SystemWidget::initStyle()
{
    BaseHelper::setWidgetStyle(m_pLabelIcon, BaseHelper::StyleTitleLevel2);
    BaseHelper::setWidgetStyle(m_pLabelSystem, BaseHelper::StyleTitleLevel2);
    for (const char *name : {"labelBaseSetting", "labelFileSaveSetting", "labelHotKeySetting",
                             "labelCaptureSettings", "labelLogExport"})
        BaseHelper::setWidgetStyle(m_mapTexts.value(QLatin1String(name)),
                                   BaseHelper::StyleTitleLevel2);
    for (QPushButton *b : {m_pPushButtonSave, m_pPushButtonCancel, m_pPushButtonDefault,
                           m_pPushButtonApply, m_pPushButtonHotKeyDefault, m_pButtonLogExport})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    const QList<QFrame *> lines = findChildren<QFrame *>();
    for (QFrame *line : lines) {
        if (line->objectName() == QLatin1String("line") ||
            line->objectName().startsWith(QLatin1String("line_")))
            BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    }
}

void SystemWidget::retranslateTexts()
{
    disconnect(m_pComboLanguage, &QComboBox::currentTextChanged, this,
               &SystemWidget::slotSetlanguage);
    initNavigationList();
    fillComboBoxes();
    connect(m_pComboLanguage, &QComboBox::currentTextChanged, this, &SystemWidget::slotSetlanguage,
            Qt::UniqueConnection);
    fillAlarmSoundBox();

    m_pLabelSystem->setText(settingsText("TK_SystemConfig"));
    for (auto it = m_mapTextKeys.constBegin(); it != m_mapTextKeys.constEnd(); ++it) {
        QWidget *w = findChild<QWidget *>(it.key());
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(settingsText(it.value()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(settingsText(it.value()));
    }
    m_pPushButtonDefault->setText(settingsText("TK_RetoreDefault"));
    m_pPushButtonApply->setText(settingsText("TK_Apply"));
    m_pPushButtonSave->setText(settingsText("TK_Save"));
    m_pPushButtonCancel->setText(settingsText("TK_Cancel"));
}

void SystemWidget::initNavigationList()
{
    m_pSystemListWidget->setFocusPolicy(Qt::NoFocus);
    m_pSystemListWidget->setMovement(QListView::Static);
    m_pSystemListWidget->setSpacing(10);
    m_pSystemListWidget->setObjectName(QStringLiteral("listWidget_SystemWidget"));
    m_pSystemListWidget->setIconSize(QSize(30, 30));
    m_pSystemListWidget->clear();
    const struct
    {
        const char *key;
        const char *icon;
    } rows[] = {{"TK_BaseSetting", ":/images/default/ai/setting.svg"},
                {"TK_FileSaveSetting", ":/images/default/ai/file.svg"},
                {"TK_ShortcutKey", ":/images/default/ai/key.svg"},
                {"TK_CaptureSetting", ":/images/default/ai/svg_about.svg"},
                {"TK_LogExport", ":/images/default/ai/export.svg"}};
    for (const auto &row : rows) {
        auto *item = new QListWidgetItem(QIcon(QLatin1String(row.icon)), settingsText(row.key),
                                         m_pSystemListWidget);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(36, 36));
    }
    m_pSystemListWidget->setCurrentRow(0);
    connect(m_pSystemListWidget, &QListWidget::itemClicked, this, &SystemWidget::slot_itemClicked,
            Qt::UniqueConnection);
}

void SystemWidget::initScrollArea()
{
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(false);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->installEventFilter(this);
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SystemWidget::slot_valueChanged, Qt::UniqueConnection);
    m_pScrollArea->setWidget(m_pPage);
    m_listGroups.clear();
    for (const char *name :
         {"widgetBase", "widgetFileSave", "widgetHotKey", "widgetCapture", "widgetLogExport"})
        m_listGroups.append(m_pPage->findChild<QWidget *>(QLatin1String(name)));
}

void SystemWidget::fillComboBoxes()
{
    const int alarm = m_pComboAlarmMessage->currentIndex();
    const int page = m_pComboInitialPage->currentIndex();
    const int stream = m_pComboStream->currentIndex();
    m_pComboAlarmMessage->clear();
    m_pComboInitialPage->clear();
    m_pComboStream->clear();
    m_pComboLanguage->clear();
    m_pComboAlarmMessage->addItems({settingsText("TK_AlarmMessage"),
                                    settingsText("TK_AlarmQuantity"),
                                    settingsText("TK_IgnoreAlarmMessages")});
    m_pComboInitialPage->addItems({settingsText("TK_NewFuncPage"), settingsText("TK_PreviewPage")});
    m_pComboStream->addItems({settingsText("TK_Adaptive"), settingsText("TK_Mainstream"),
                              settingsText("TK_Secondarystream")});
    m_listLanguages = AppTranslationHelper::instance()->getLanguageList();
    const int stored = AppConfigHelper::instance()->getLoginConfig().LanguageID;
    int selected = 0;
    for (int i = 0; i < m_listLanguages.size(); ++i) {
        m_pComboLanguage->addItem(m_listLanguages.at(i).languageName,
                                  m_listLanguages.at(i).languageId);
        if (m_listLanguages.at(i).languageId == stored)
            selected = i;
    }
    m_pComboLanguage->setCurrentIndex(m_pComboLanguage->count() > 0 ? selected : -1);
    m_pComboAlarmMessage->setCurrentIndex(qMax(alarm, 0));
    m_pComboInitialPage->setCurrentIndex(qMax(page, 0));
    m_pComboStream->setCurrentIndex(qMax(stream, 0));
}

void SystemWidget::fillAlarmSoundBox()
{
    const int current = m_pComboAlarmSound->currentIndex();
    m_pComboAlarmSound->clear();
    for (const char *key : {"TK_Ignore", "TK_Speech", "TK_Buzzer"})
        m_pComboAlarmSound->addItem(QIcon(), settingsText(key));
    m_pComboAlarmSound->setCurrentIndex(qMax(current, 0));
}

// ---- navigation -----------------------------------------------------------------------

void SystemWidget::clearNavigationSelection()
{
    const QList<QListWidgetItem *> selected = m_pSystemListWidget->selectedItems();
    for (QListWidgetItem *item : selected)
        item->setSelected(false);
}

void SystemWidget::slot_itemClicked(QListWidgetItem *item)
{
    m_bNavigationClick = true;
    clearNavigationSelection();
    const int row = m_pSystemListWidget->row(item);
    if (row >= 0 && row < m_listGroups.size()) {
        m_pScrollArea->verticalScrollBar()->setValue(m_listGroups.at(row)->y());
        item->setSelected(true);
    }
}

void SystemWidget::slot_valueChanged(int value)
{
    clearNavigationSelection();
    if (!m_bNavigationClick) {
        QScrollBar *bar = m_pScrollArea->verticalScrollBar();
        int row = -1;
        if (value == bar->minimum()) {
            row = 0;
        } else if (value == bar->maximum()) {
            row = m_listGroups.size() - 1;
        } else {
            for (int i = m_listGroups.size() - 1; i >= 0; --i) {
                if (!m_listGroups.at(i)->visibleRegion().isEmpty()) {
                    row = i;
                    break;
                }
            }
        }
        if (QListWidgetItem *item = m_pSystemListWidget->item(row))
            item->setSelected(true);
    }
    m_bNavigationClick = false;
}

// ---- showing, closing -----------------------------------------------------------------

void SystemWidget::doAfterWidgetShow()
{
    KtDialog::doAfterWidgetShow();
    const bool help = QFileInfo(helpFolder()).isDir();
    findChild<QLabel *>(QStringLiteral("labelHelpDocumentation"))->setVisible(help);
    m_listShortcutEdits.value(0)->setVisible(help);
    loadConfig();
    connect(m_pComboLanguage, &QComboBox::currentTextChanged, this, &SystemWidget::slotSetlanguage,
            Qt::UniqueConnection);
}

void SystemWidget::doAfterWidgetHide()
{
    // Every show reads the settings again.
    m_bFirstShow = true;
    m_pTipTimer->stop();
}

void SystemWidget::doConfirm()
{
    // Return and Enter do nothing here (they would end a shortcut capture otherwise).
}

void SystemWidget::doCancel()
{
    on_pushButtonClose_clicked();
}

void SystemWidget::on_pushButtonClose_clicked()
{
    close();
}

// ---- loading --------------------------------------------------------------------------

void SystemWidget::loadConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigLogin login = config->getLoginConfig();
    m_pCheckRemember->setChecked(login.loginRememberPass);
    m_pCheckAutoLogin->setChecked(login.loginAuto);
    m_pCheckAutoStart->setChecked(login.AutomaticStartUp);
    m_pCheckHardware->setChecked(login.HardwareAcceleration);
    m_pCheckShowTitle->setChecked(login.ShowVideoTitle);
    m_pCheckRestoreLayout->setChecked(login.RestoreLayout);
    m_pComboInitialPage->setCurrentIndex(boxIndex(m_pComboInitialPage, login.InitialPageID));
    on_comboBoxInitialPage_currentIndexChanged(m_pComboInitialPage->currentIndex());
    m_pComboStream->setCurrentIndex(boxIndex(m_pComboStream, login.DefaultStream));

    const AppConfigAlarm alarm = config->getAlarmConfig();
    m_pCheckFlicker->setChecked(alarm.FlickerWidget);
    m_pCheckMax->setChecked(alarm.MaxWidget);
    m_pCheckDelay->setChecked(alarm.DelayWidget);
    m_pCheckOpenDialog->setChecked(alarm.OpenDialog);
    m_pComboAlarmMessage->setCurrentIndex(boxIndex(m_pComboAlarmMessage, alarm.AlarmType));
    m_pComboAlarmSound->setCurrentIndex(boxIndex(m_pComboAlarmSound, alarm.PlaySound));

    AppConfigLiveStream stream = config->getLiveStreamConfig();
    m_pRadioOriginal->setChecked(stream.OriginalProportion);
    m_pRadioFullScreen->setChecked(stream.FullScreenProportion);
    if (!m_pRadioOriginal->isChecked() && !m_pRadioFullScreen->isChecked())
        m_pRadioOriginal->setChecked(true);

    const AppConfigTemperatureUnit unit = config->readTemperatureUnitConfig();
    if (unit.TemperatureUnit != 0)
        m_pRadioFahrenheit->setChecked(true);
    else
        m_pRadioCelsius->setChecked(true);
    m_nUnitShown = unit.TemperatureUnit != 0 ? 1 : 0;

    loadFolders();

    bool replaced = false;
    if (stream.CaptureInterval < 1) {
        stream.CaptureInterval = 10;
        replaced = true;
    }
    if (stream.CaptureCycle < 1) {
        stream.CaptureCycle = 60;
        replaced = true;
    }
    m_pEditCaptureInterval->setText(QString::number(stream.CaptureInterval));
    m_pEditCaptureCycle->setText(QString::number(stream.CaptureCycle));
    if (replaced) {
        AppConfigLiveStream stored = config->getLiveStreamConfig();
        stored.CaptureInterval = stream.CaptureInterval;
        stored.CaptureCycle = stream.CaptureCycle;
        config->setLiveStreamConfig(stored);
    }

    loadShortcuts();
}

void SystemWidget::loadFolders()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    auto show = [&](QLineEdit *edit, const QString &stored, const char *fallbackName,
                    bool picture) {
        if (!stored.isEmpty() && QFileInfo(stored).isDir()) {
            edit->setText(stored);
            return;
        }
        const QString fallback = dataPath() + QLatin1Char('/') + QLatin1String(fallbackName);
        QDir().mkpath(fallback);
        edit->setText(fallback);
        AppConfigFilePath paths = config->getFilePathConfig();
        (picture ? paths.PictureSavePath : paths.VideoSavePath) = fallback;
        config->setFilePathConfig(paths);
    };
    const AppConfigFilePath paths = config->getFilePathConfig();
    show(m_pEditPicture, paths.PictureSavePath, "snap", true);
    show(m_pEditVideo, paths.VideoSavePath, "record", false);
    AppContext::instance()->setRecordPath(m_pEditVideo->text());
}

void SystemWidget::loadShortcuts()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    QStringList texts = shortcutTexts(config->getShortcutConfig());
    const QStringList defaults = defaultShortcuts();
    bool replaced = false;
    for (int i = 0; i < kShortcutCount; ++i) {
        if (texts.at(i).trimmed().isEmpty()) {
            texts[i] = defaults.at(i);
            replaced = true;
        }
        QLineEdit *edit = m_listShortcutEdits.at(i);
        edit->setText(texts.at(i));
        m_mapRememberedShortcuts.insert(edit->objectName(), texts.at(i));
    }
    if (replaced)
        config->setShortcutConfig(shortcutRecord(texts));
    m_pCurrentEdit = nullptr;
    m_pTipTimer->stop();
}

// ---- saving ---------------------------------------------------------------------------

bool SystemWidget::checkCaptureInterval()
{
    const QString text = m_pEditCaptureInterval->text();
    if (text.isEmpty()) {
        m_pEditCaptureInterval->setPlaceholderText(settingsText("TK_CaptureEmpty"));
        return false;
    }
    bool ok = false;
    int value = text.toInt(&ok, 10);
    if (!ok)
        value = 0;
    QString error;
    if (!checkNumberRange(1, 60, value, error)) {
        m_pEditCaptureInterval->clear();
        m_pEditCaptureInterval->setPlaceholderText(error);
        return false;
    }
    return true;
}

void SystemWidget::slot_saveConfig()
{
    if (!checkCaptureInterval())
        return;
    applyAllConfig();
    if (!m_bLastApply)
        return;
    emit signalSaved();
    close();
}

void SystemWidget::slot_applyConfig()
{
    if (!checkCaptureInterval())
        return;
    applyAllConfig();
}

void SystemWidget::applyAllConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigAlarm storedAlarm = config->getAlarmConfig();
    const AppConfigLiveStream storedStream = config->getLiveStreamConfig();
    const AppConfigFilePath storedPaths = config->getFilePathConfig();
    const AppConfigTemperatureUnit storedUnit = config->readTemperatureUnitConfig();

    AppConfigAlarm alarm = storedAlarm;
    alarm.FlickerWidget = m_pCheckFlicker->isChecked();
    alarm.MaxWidget = m_pCheckMax->isChecked();
    alarm.DelayWidget = m_pCheckDelay->isChecked();
    alarm.OpenDialog = m_pCheckOpenDialog->isChecked();
    alarm.PlaySound = qMax(m_pComboAlarmSound->currentIndex(), 0);
    alarm.AlarmType = qMax(m_pComboAlarmMessage->currentIndex(), 0);
    const bool alarmChanged = alarm.FlickerWidget != storedAlarm.FlickerWidget ||
            alarm.MaxWidget != storedAlarm.MaxWidget ||
            alarm.DelayWidget != storedAlarm.DelayWidget ||
            alarm.OpenDialog != storedAlarm.OpenDialog ||
            alarm.PlaySound != storedAlarm.PlaySound || alarm.AlarmType != storedAlarm.AlarmType;

    AppConfigLiveStream stream = storedStream;
    stream.OriginalProportion = m_pRadioOriginal->isChecked();
    stream.FullScreenProportion = m_pRadioFullScreen->isChecked();
    stream.CaptureInterval = m_pEditCaptureInterval->text().toInt();
    stream.CaptureCycle = m_pEditCaptureCycle->text().toInt();
    const bool streamChanged = stream.OriginalProportion != storedStream.OriginalProportion ||
            stream.FullScreenProportion != storedStream.FullScreenProportion ||
            stream.CaptureInterval != storedStream.CaptureInterval ||
            stream.CaptureCycle != storedStream.CaptureCycle;

    AppConfigTemperatureUnit unit = storedUnit;
    unit.TemperatureUnit = m_pRadioCelsius->isChecked() ? 0 : 1;

    const QString picture = m_pEditPicture->text().trimmed();
    const QString video = m_pEditVideo->text().trimmed();
    if (picture.isEmpty() || video.isEmpty() || !QDir().mkpath(picture) || !QDir().mkpath(video)) {
        m_bLastApply = false;
        setTips(settingsText("TK_PicPathInvalid"), 2);
        return;
    }
    m_bLastApply = true;
    const bool pathChanged =
            picture != storedPaths.PictureSavePath || video != storedPaths.VideoSavePath;
    if (video != storedPaths.VideoSavePath)
        AppContext::instance()->setRecordPath(video);
    AppConfigFilePath paths = storedPaths;
    paths.PictureSavePath = picture;
    paths.VideoSavePath = video;

    config->setAlarmConfig(alarm);
    config->setLiveStreamConfig(stream);
    config->setFilePathConfig(paths);
    config->setTemperatureUnitConfig(unit);

    if (pathChanged)
        emit FilePathconfigChanged(config->getFilePathConfig());
    if (streamChanged)
        emit LiveStreamconfigChanged(stream);
    if (alarmChanged)
        emit AlarmconfigChanged(alarm);
    saveLoginConfig();
    saveShortcutConfig();
}

void SystemWidget::saveLoginConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigLogin stored = config->getLoginConfig();
    AppConfigLogin login = stored;
    if (m_pCheckRemember->isChecked()) {
        const QString user = ShellServerLink::instance()->currentUserName();
        if (!user.isEmpty())
            login.username = user;
    }
    login.loginRememberPass = m_pCheckRemember->isChecked();
    login.loginAuto = m_pCheckAutoLogin->isChecked();
    login.AutomaticStartUp = m_pCheckAutoStart->isChecked();
    login.RestoreLayout = m_pCheckRestoreLayout->isChecked();
    if (m_pComboLanguage->currentIndex() >= 0)
        login.LanguageID = m_pComboLanguage->currentData().toInt();
    login.InitialPageID = qMax(m_pComboInitialPage->currentIndex(), 0);
    login.HardwareAcceleration = m_pCheckHardware->isChecked();
    login.ShowVideoTitle = m_pCheckShowTitle->isChecked();
    login.DefaultStream = qMax(m_pComboStream->currentIndex(), 0);
    const bool changed = login.loginRememberPass != stored.loginRememberPass ||
            login.loginAuto != stored.loginAuto ||
            login.AutomaticStartUp != stored.AutomaticStartUp ||
            login.RestoreLayout != stored.RestoreLayout || login.LanguageID != stored.LanguageID ||
            login.InitialPageID != stored.InitialPageID ||
            login.HardwareAcceleration != stored.HardwareAcceleration ||
            login.ShowVideoTitle != stored.ShowVideoTitle ||
            login.DefaultStream != stored.DefaultStream;
    if (login.AutomaticStartUp != stored.AutomaticStartUp)
        AppConfigHelper::setAutoStart(login.AutomaticStartUp);
    config->setLoginConfig(login);
    if (changed)
        emit loginconfigChanged(login);
}

// ---- base group -----------------------------------------------------------------------

void SystemWidget::slotAutoLogin()
{
    if (m_pCheckAutoLogin->isChecked())
        m_pCheckRemember->setChecked(true);
}

void SystemWidget::slotRemember()
{
    if (!m_pCheckRemember->isChecked())
        m_pCheckAutoLogin->setChecked(false);
}

void SystemWidget::on_comboBoxInitialPage_currentIndexChanged(int index)
{
    m_pCheckRestoreLayout->setVisible(index == 1);
}

void SystemWidget::slotSetlanguage()
{
    const int id = m_pComboLanguage->currentData().toInt();
    qDebug() << "slotSetlanguage" << id;
    const auto found = std::find_if(m_listLanguages.cbegin(), m_listLanguages.cend(),
                                    [id](const LanguageInfo &l) { return l.languageId == id; });
    if (found == m_listLanguages.cend())
        return;
    const LanguageInfo language = *found;
    AppTranslationHelper::instance()->setAppFont(id);
    AppTranslationHelper::instance()->installTranslator(language);
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    if (id != login.LanguageID) {
        const QString sheet = BaseHelper::itemSizeSheetFor(id);
        if (sheet.isEmpty())
            BaseHelper::applyDefaultStyle();
        else
            BaseHelper::applyStyleWithItemSize(sheet);
    }
    login.LanguageID = id;
    config->setLoginConfig(login);
}

void SystemWidget::slot_temperatureUnitButtonClicked(int id)
{
    if (!m_pUnitMessage)
        m_pUnitMessage = new KtMessageDialog(this);
    if (id == m_nUnitShown)
        return;
    m_nUnitShown = id;
    m_pUnitMessage->showMessage(settingsText("TK_AddDeviceTip"),
                                settingsText("TK_TemperatureUnitChangeTips"),
                                KtMessageDialog::Notice);
}

void SystemWidget::keyPressEvent(QKeyEvent *event)
{
    if (!isActiveWindow() || !isVisible()) {
        KtDialog::keyPressEvent(event);
        return;
    }
    const QString text = AppContext::keyEventToText(event);
    if (!text.isEmpty()) {
        AppContext *context = AppContext::instance();
        context->loadShortcutConfig();
        if (text == context->getAlarmSoundShortcut()) {
            event->accept();
            AppConfigHelper *config = AppConfigHelper::instance();
            AppConfigAlarm alarm = config->getAlarmConfig();
            const int index = alarm.PlaySound <= 0 ? 1 : 0;
            m_pComboAlarmSound->setCurrentIndex(index);
            alarm.PlaySound = index;
            config->setAlarmConfig(alarm);
            return;
        }
    }
    KtDialog::keyPressEvent(event);
}

// ---- save folders ---------------------------------------------------------------------

void SystemWidget::slot_setPicturePath()
{
    chooseFolder(true);
}

void SystemWidget::slot_setVideoPath()
{
    chooseFolder(false);
}

void SystemWidget::chooseFolder(bool picture)
{
    const AppConfigFilePath paths = AppConfigHelper::instance()->getFilePathConfig();
    const QString start = picture ? paths.PictureSavePath : paths.VideoSavePath;
    QDir dir(start);
    if (start.isEmpty() || (!dir.exists() && !dir.mkdir(start)))
        return;
    const QString caption = settingsText("TK_OpenDirectory");
    const QString chosen = folderChooser()
            ? folderChooser()(this, caption, start)
            : QFileDialog::getExistingDirectory(this, caption, start,
                                                QFileDialog::ShowDirsOnly |
                                                        QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    if (!AppConfigHelper::isDirWritable(chosen)) {
        setTips(settingsText("TK_WriteWithoutpermission"), 2);
        return;
    }
    QString text = QDir::fromNativeSeparators(chosen);
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    (picture ? m_pEditPicture : m_pEditVideo)->setText(text);
}

// ---- shortcuts ------------------------------------------------------------------------

QStringList SystemWidget::defaultShortcuts()
{
    QStringList list;
    for (int i = 1; i < kShortcutCount; ++i)
        list.append(QStringLiteral("F%1").arg(i));
    list.append(QStringLiteral("Ctrl+R"));
    return list;
}

QStringList SystemWidget::shortcutTexts(const AppConfigShortcut &c)
{
    return {c.HelpDocumentation, c.PreviewFullScreen,   c.Preview,        c.Playback,
            c.RealtimeAlarm,     c.SystemConfiguration, c.UserManagement, c.DeviceManagement,
            c.Capture,           c.LockScreen,          c.SwitchUsers,    c.AlarmSound,
            c.Recording};
}

AppConfigShortcut SystemWidget::shortcutRecord(const QStringList &t)
{
    AppConfigShortcut c;
    c.HelpDocumentation = t.value(0);
    c.PreviewFullScreen = t.value(1);
    c.Preview = t.value(2);
    c.Playback = t.value(3);
    c.RealtimeAlarm = t.value(4);
    c.SystemConfiguration = t.value(5);
    c.UserManagement = t.value(6);
    c.DeviceManagement = t.value(7);
    c.Capture = t.value(8);
    c.LockScreen = t.value(9);
    c.SwitchUsers = t.value(10);
    c.AlarmSound = t.value(11);
    c.Recording = t.value(12);
    return c;
}

QStringList SystemWidget::shortcutEditNames() const
{
    QStringList names;
    for (const QLineEdit *edit : m_listShortcutEdits)
        names.append(edit->objectName());
    return names;
}

QLineEdit *SystemWidget::shortcutEdit(int row) const
{
    return m_listShortcutEdits.value(row);
}

QString SystemWidget::shortcutText(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    return AppContext::keyEventToText(&event);
}

void SystemWidget::showShortcutTip(QLineEdit *edit, const char *key)
{
    m_pTipEdit = edit;
    edit->setText(settingsText(key));
    m_pTipTimer->start(1000);
}

bool SystemWidget::handleShortcutKey(QLineEdit *edit, QKeyEvent *event)
{
    if (m_pTipTimer->isActive()) {
        slot_closeShortCutTips();
        m_pTipTimer->stop();
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Enter:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        showShortcutTip(edit, "TK_HotKeyNoSupport");
        // Tab still moves the focus.
        return event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        return true;
    default:
        break;
    }
    const QString text = AppContext::keyEventToText(event);
    if (text.isEmpty()) {
        showShortcutTip(edit, "TK_HotKeyNoSupport");
        return true;
    }
    for (const QLineEdit *other : qAsConst(m_listShortcutEdits)) {
        if (other != edit && other->text() == text) {
            showShortcutTip(edit, "TK_HotKeyConflicted");
            return true;
        }
    }
    edit->setText(text);
    m_mapRememberedShortcuts.insert(edit->objectName(), text);
    return true;
}

bool SystemWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool isShortcutEdit = edit && m_listShortcutEdits.contains(edit);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_pTipTimer->isActive()) {
            slot_closeShortCutTips();
            m_pTipTimer->stop();
        }
        m_pCurrentEdit = isShortcutEdit ? edit : nullptr;
        break;
    case QEvent::FocusIn:
        // Keyboard focus counts like a click, so keys are never typed in as plain text.
        if (isShortcutEdit)
            m_pCurrentEdit = edit;
        break;
    case QEvent::KeyPress:
        if (isShortcutEdit && m_pCurrentEdit == edit)
            return handleShortcutKey(edit, static_cast<QKeyEvent *>(event));
        if (isShortcutEdit)
            return true;
        break;
    default:
        break;
    }
    return KtDialog::eventFilter(watched, event);
}

void SystemWidget::slot_closeShortCutTips()
{
    // The edit that shows the tip, even when the focus moved on since (Tab).
    QLineEdit *edit = m_pTipEdit ? m_pTipEdit.data() : m_pCurrentEdit.data();
    if (!edit)
        return;
    edit->setText(normalisedShortcut(m_mapRememberedShortcuts.value(edit->objectName())));
}

void SystemWidget::slot_setDefaulHotKey()
{
    m_pTipTimer->stop();
    const QStringList defaults = defaultShortcuts();
    for (int i = 0; i < kShortcutCount; ++i) {
        m_listShortcutEdits.at(i)->setText(defaults.at(i));
        m_mapRememberedShortcuts.insert(m_listShortcutEdits.at(i)->objectName(), defaults.at(i));
    }
    saveShortcutConfig();
    setTips(settingsText("TK_RestoreShortcut"), 1);
}

void SystemWidget::saveShortcutConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const QStringList stored = shortcutTexts(config->getShortcutConfig());
    const QStringList defaults = defaultShortcuts();
    QStringList texts = stored;
    bool changed = false;
    for (int i = 0; i < kShortcutCount; ++i) {
        // The remembered shortcut, never the edit's text: a tip may be showing there.
        const QString text =
                m_mapRememberedShortcuts.value(m_listShortcutEdits.at(i)->objectName()).trimmed();
        if (text != stored.at(i)) {
            changed = true;
            texts[i] = text.isEmpty() ? defaults.at(i) : text;
        }
    }
    const AppConfigShortcut record = shortcutRecord(texts);
    config->setShortcutConfig(record);
    if (changed)
        emit ShortcutconfigChanged(record);
}

// ---- restore defaults -----------------------------------------------------------------

void SystemWidget::slot_RestoreDefault()
{
    m_pCheckRemember->setChecked(true);
    m_pCheckAutoLogin->setChecked(false);
    m_pCheckAutoStart->setChecked(false);
    m_pCheckRestoreLayout->setChecked(true);
    m_pComboInitialPage->setCurrentIndex(1);

    const int languageId = AppTranslationHelper::instance()->getSystemLanguageId();
    qDebug() << "SystemWidget::slot_RestoreDefault languageid " << languageId;
    const int index = m_pComboLanguage->findData(languageId);
    if (index >= 0)
        m_pComboLanguage->setCurrentIndex(index);

    m_pComboStream->setCurrentIndex(0);
    m_pCheckFlicker->setChecked(true);
    m_pCheckMax->setChecked(false);
    m_pCheckDelay->setChecked(false);
    m_pComboAlarmMessage->setCurrentIndex(0);
    m_pCheckOpenDialog->setChecked(false);
    m_pComboAlarmSound->setCurrentIndex(0);
    m_pRadioOriginal->setChecked(true);

    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    login.ShowVideoTitle = config->getOEMConfig().VideoTitleShow;
    config->setLoginConfig(login);
    m_pCheckShowTitle->setChecked(login.ShowVideoTitle);

    m_pEditPicture->setText(dataPath() + QStringLiteral("/snap"));
    m_pEditVideo->setText(dataPath() + QStringLiteral("/record"));
    m_pEditCaptureInterval->setText(QStringLiteral("10"));
    m_pEditCaptureCycle->setText(QStringLiteral("60"));
    m_pEditExportPath->setText(defaultExportFile(dataPath(), QDateTime::currentDateTime()));

    slot_setDefaulHotKey();
    applyAllConfig();
    setTips(settingsText("TK_RetoreDefault"), 1);
}

// ---- log export -----------------------------------------------------------------------

QString SystemWidget::defaultExportFile(const QString &dataPath, const QDateTime &time)
{
    return dataPath + QStringLiteral("/CU_") +
            time.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + QStringLiteral(".zip");
}

bool SystemWidget::isExporting() const
{
    return m_pExportThread && m_pExportThread->isRunning();
}

void SystemWidget::showFileSelectDlg(bool checked)
{
    Q_UNUSED(checked)
    const QString proposal = defaultExportFile(dataPath(), QDateTime::currentDateTime());
    const QString caption = settingsText("TK_SavePath");
    const QString filter = QStringLiteral("*.zip");
    const QString chosen = saveFileChooser()
            ? saveFileChooser()(this, caption, proposal, filter)
            : QFileDialog::getSaveFileName(this, caption, proposal, filter);
    if (!chosen.isEmpty())
        m_pEditExportPath->setText(QDir::fromNativeSeparators(chosen));
}

void SystemWidget::slot_logExport()
{
    if (isExporting())
        return;
    m_pButtonLogExport->setEnabled(false);
    const QString data = dataPath();
    if (!QFileInfo(data).isDir()) {
        logExportFinished(false);
        return;
    }
    const QString logFolder = data + QStringLiteral("/log");
    const QFileInfoList dumps =
            QDir(data).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files | QDir::NoSymLinks);
    m_listDumpCopies.clear();
    for (const QFileInfo &dump : dumps) {
        const QString copy =
                logFolder + QLatin1Char('/') + dump.baseName() + QStringLiteral(".dmp");
        // A copy left by an interrupted export is stale: the dump is copied afresh.
        if (QFileInfo::exists(copy))
            QFile::remove(copy);
        if (QFile::copy(dump.absoluteFilePath(), copy))
            m_listDumpCopies.append(copy);
        else
            qWarning() << "SystemWidget::slot_logExport cannot copy" << dump.fileName();
    }
    qDebug() << "main thread id = " << QThread::currentThreadId();
    m_pZip->setPath(logFolder, m_pEditExportPath->text());
    m_pExportThread->start(QThread::InheritPriority);
}

void SystemWidget::logExportFinished(bool ok)
{
    m_pButtonLogExport->setEnabled(true);
    // Says where the archive went, or that the one already there was left as it was.
    const QString archive = QDir::toNativeSeparators(m_pEditExportPath->text());
    if (ok)
        setTips(settingsText("TK_ExportSuccess") + QStringLiteral(": ") + archive, 1);
    else
        setTips(settingsText("TK_ExportFailed") + QStringLiteral(": ") + archive, 2);
    if (m_pExportThread->isRunning()) {
        m_pExportThread->quit();
        m_pExportThread->wait();
    }
    for (const QString &copy : qAsConst(m_listDumpCopies))
        QFile::remove(copy);
    m_listDumpCopies.clear();
}

#include "moc_SystemWidget.cpp"
