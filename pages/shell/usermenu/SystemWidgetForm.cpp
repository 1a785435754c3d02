/*
 * Builds the widget tree of the settings dialog and fills the widget members that the other
 * methods work on. buildForm lays out the frame and calls one build method per group; each takes a
 * titled box and an empty grid from makeGroup, fills the grid and returns the box for the page. No
 * caption is set here: labels, check boxes, radio buttons and two of the push buttons are entered
 * in m_mapTextKeys as object name to text key, so these names must stay unique within the dialog.
 * Combo boxes stay empty and no signal is connected, which leaves both to be done after buildForm.
 */
#include "pages/shell/usermenu/SystemWidget.h"

#include "pages/shell/usermenu/SystemWidgetSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The form of the settings dialog: a title row, the navigation list beside the page of five
// groups, and the buttons.

using namespace SystemWidgetSupport;

// Hands back two things: the group widget as the result and its empty grid through the reference
// parameter, so a caller can pass a null pointer and use it right after the call. The vertical
// layout always holds the title row, the line and the grid in that order; buildHotKeyGroup relies
// on the title row being item 0.
QWidget *SystemWidget::makeGroup(QWidget *page, const char *name, const char *titleName,
                                 const char *titleKey, const char *lineName, QGridLayout *&grid)
{
    auto *group = new QWidget(page);
    group->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(group);
    // No margin at the sides, so titles and lines of all groups align on the page; the 10 pixels
    // at the bottom separate a group from the next one.
    layout->setContentsMargins(0, 0, 0, 10);
    auto *head = new QHBoxLayout();
    auto *title = new QLabel(group);
    title->setObjectName(QLatin1String(titleName));
    QFont font = title->font();
    font.setPointSize(12);
    title->setFont(font);
    title->setMinimumHeight(30);
    head->addWidget(title);
    // The stretch keeps the title at the left and pushes whatever is added to this row later to
    // the right edge.
    head->addStretch(1);
    layout->addLayout(head);
    auto *line = new QFrame(group);
    line->setObjectName(QLatin1String(lineName));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    grid = new QGridLayout();
    grid->setHorizontalSpacing(20);
    layout->addLayout(grid);
    // The maps are joined by the object name: one gives the label, the other its text key. The
    // label belongs to the group through its parent, so the map holds a plain pointer that must
    // not be used once the group is deleted.
    m_mapTexts.insert(title->objectName(), title);
    m_mapTextKeys.insert(title->objectName(), QLatin1String(titleKey));
    return group;
}

// Only creates and registers the label; the caller still has to place it in a grid. The name is
// the map key, so a second label with the same name would replace the first in m_mapTexts, and the
// first would no longer be found there. Text keys may repeat, as TK_Second does for labelSecond
// and labelSecond_2.
QLabel *SystemWidget::makeTextLabel(QWidget *parent, const char *name, const char *key)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumHeight(30);
    m_mapTexts.insert(l->objectName(), l);
    m_mapTextKeys.insert(l->objectName(), QLatin1String(key));
    return l;
}

// Must run once, before any method that touches a widget member, because these members are null
// until then. A second call would add another set of widgets and leave the members pointing to the
// new one.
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
    // Without a focus policy the button is skipped by the Tab key, and a click on it does not take
    // the focus away from the field being edited.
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
    // The page has no parent at this point and this method does not put it into the scroll area.
    // QScrollArea::setWidget takes over the ownership when the page is handed to it.
    m_pPage = new QWidget();
    m_pPage->setObjectName(QStringLiteral("widget"));
    auto *pageLayout = new QVBoxLayout(m_pPage);
    // The order of these calls is the order of the groups from top to bottom. Qt also chains the
    // Tab key by order of creation, so moving a call changes both.
    pageLayout->addWidget(buildBaseGroup(m_pPage));
    pageLayout->addWidget(buildFileSaveGroup(m_pPage));
    pageLayout->addWidget(buildHotKeyGroup(m_pPage));
    pageLayout->addWidget(buildCaptureGroup(m_pPage));
    pageLayout->addWidget(buildLogExportGroup(m_pPage));
    pageLayout->addStretch(1);
    // Gives the page the size its layout asks for. A scroll area that does not resize its widget
    // shows it at exactly this size, so the call has to come after the last group is added.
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
    // These four buttons are not entered in m_mapTextKeys, unlike the buttons for the default
    // shortcuts and the export, so going through that map does not reach their captions.
    for (QPushButton *b :
         {m_pPushButtonDefault, m_pPushButtonApply, m_pPushButtonSave, m_pPushButtonCancel}) {
        b->setMinimumSize(80, 30);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
}

// The grid has three columns, and the row numbers are written out by hand: a new row in the middle
// means renumbering all rows below it, separator lines included. Rows 0 to 16 are in use, with
// lines in rows 1, 6, 8, 10 and 15.
QWidget *SystemWidget::buildBaseGroup(QWidget *page)
{
    QGridLayout *grid = nullptr;
    QWidget *group =
            makeGroup(page, "widgetBase", "labelBaseSetting", "TK_BaseSetting", "line_2", grid);
    // The dialog opens 1068 wide and the navigation list takes at most 200, which leaves about 868
    // before margins and scroll bar, so a group of 780 fits without scrolling sideways.
    group->setMinimumWidth(780);
    // Check boxes and radio buttons go into m_mapTextKeys only, since m_mapTexts holds QLabel
    // pointers. Code that sets their text has to find the widget by its object name.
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
    auto label = [&](const char *name, const char *key) { return makeTextLabel(group, name, key); };
    auto combo = [&](const char *name) {
        auto *box = new QComboBox(group);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(200);
        return box;
    };
    // Spans all three columns of the given row. The name goes into no map, as a line has no text.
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
    // Shares the row with the start page box because it belongs to one of its entries:
    // on_comboBoxInitialPage_currentIndexChanged shows it for index 1 and hides it for the others.
    m_pCheckRestoreLayout = check("checkBoxRestoreLayout", "TK_RestoreLayout");
    grid->addWidget(m_pCheckRestoreLayout, 9, 2);
    line("line_7", 10);
    grid->addWidget(label("labelVideoProportion", "TK_VideoProportion"), 11, 0);
    // Qt makes radio buttons with the same parent exclude each other, and this pair has the same
    // parent as the temperature pair below. Each pair needs a QButtonGroup of its own; without
    // one, choosing a temperature unit would clear the video proportion.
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
    // Gives the pair a defined choice from the start, so one unit is selected even before any
    // setting is loaded.
    m_pRadioCelsius->setChecked(true);
    m_pRadioFahrenheit = radio("radioButtonFahrenheit", "TK_FahrenheitUnit");
    grid->addWidget(m_pRadioCelsius, 16, 1);
    grid->addWidget(m_pRadioFahrenheit, 16, 2);
    return group;
}

QWidget *SystemWidget::buildFileSaveGroup(QWidget *page)
{
    QGridLayout *grid = nullptr;
    QWidget *group = makeGroup(page, "widgetFileSave", "labelFileSaveSetting", "TK_FileSaveSetting",
                               "line_10", grid);
    // The edit and the button are references to pointers, so each call sets the two members named
    // in it. Passing the wrong member would still compile and leave the right one null.
    auto row = [&](int r, const char *labelName, const char *key, const char *editName,
                   const char *buttonName, QLineEdit *&edit, QPushButton *&button) {
        QLabel *l = makeTextLabel(group, labelName, key);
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
    // All spare width goes to the path edits; labels and buttons keep the width they need.
    grid->setColumnStretch(1, 1);
    return group;
}

// Builds one row per entry of kShortcutRows, so a shortcut added to that table, with
// kShortcutCount raised to match, appears here without a change to this method.
QWidget *SystemWidget::buildHotKeyGroup(QWidget *page)
{
    QGridLayout *grid = nullptr;
    m_pWidgetHotKey =
            makeGroup(page, "widgetHotKey", "labelHotKeySetting", "TK_ShortcutKey", "line_4", grid);
    m_pPushButtonHotKeyDefault = new QPushButton(m_pWidgetHotKey);
    m_pPushButtonHotKeyDefault->setObjectName(QStringLiteral("pushButtonDefault"));
    m_mapTextKeys.insert(m_pPushButtonHotKeyDefault->objectName(),
                         QStringLiteral("TK_RetoreDefault"));
    // Reaches into the layout made by makeGroup: item 0 is the title row, and the button lands at
    // its right end behind the stretch. If a widget were put in front of that row, layout() on the
    // item would return null and this line would crash.
    m_pWidgetHotKey->layout()->itemAt(0)->layout()->addWidget(m_pPushButtonHotKeyDefault);
    auto label = [&](const char *name, const char *key) {
        return makeTextLabel(m_pWidgetHotKey, name, key);
    };
    grid->addWidget(label("labelFunction", "TK_Function"), 0, 0);
    grid->addWidget(label("labelShortcutKey", "TK_ShortcutKey"), 0, 1);
    // Row 0 holds the column headings, so entry i goes to row i + 1: entry 0 stands in row 1 and
    // the last entry in row kShortcutCount. No member is set for the edits in this loop; the
    // object name from the table tells them apart.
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

// The fields accept any text at this stage, as no validator or range is set on them here. Both
// values are in seconds, as the label behind each field says.
QWidget *SystemWidget::buildCaptureGroup(QWidget *page)
{
    QGridLayout *grid = nullptr;
    QWidget *group = makeGroup(page, "widgetCapture", "labelCaptureSettings", "TK_CaptureSetting",
                               "line_8", grid);
    auto label = [&](const char *name, const char *key) { return makeTextLabel(group, name, key); };
    m_pEditCaptureInterval = new QLineEdit(group);
    m_pEditCaptureInterval->setObjectName(QStringLiteral("lineEditCaptureInterval"));
    m_pEditCaptureCycle = new QLineEdit(group);
    m_pEditCaptureCycle->setObjectName(QStringLiteral("lineEditCaptureCycle"));
    grid->addWidget(label("labelCaptureInterval", "TK_CaptureInterval"), 0, 0);
    grid->addWidget(m_pEditCaptureInterval, 0, 1);
    grid->addWidget(label("labelSecond", "TK_Second"), 0, 2);
    grid->addWidget(label("labelCaptureCycle", "TK_CaptureCycle"), 1, 0);
    grid->addWidget(m_pEditCaptureCycle, 1, 1);
    // Same text as in the row above but a name of its own, because the name is the key in both
    // maps.
    grid->addWidget(label("labelSecond_2", "TK_Second"), 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

// The path edit made here is the only place where the export target is kept: showFileSelectDlg and
// slot_RestoreDefault write it, slot_logExport and logExportFinished read it.
QWidget *SystemWidget::buildLogExportGroup(QWidget *page)
{
    QGridLayout *grid = nullptr;
    QWidget *group =
            makeGroup(page, "widgetLogExport", "labelLogExport", "TK_LogExport", "line_11", grid);
    QLabel *l = makeTextLabel(group, "labelExportPath", "TK_ExportPath");
    m_pEditExportPath = new QLineEdit(group);
    m_pEditExportPath->setObjectName(QStringLiteral("lineEditExportPath"));
    m_pEditExportPath->setMinimumHeight(30);
    m_pButtonLogExport = new QPushButton(group);
    m_pButtonLogExport->setObjectName(QStringLiteral("pushButtonLogExport"));
    // A push button has no entry in m_mapTexts either, so only its text key is registered, like
    // that of a check box.
    m_mapTextKeys.insert(m_pButtonLogExport->objectName(), QStringLiteral("TK_Export"));
    grid->addWidget(l, 0, 0);
    grid->addWidget(m_pEditExportPath, 0, 1);
    grid->addWidget(m_pButtonLogExport, 0, 2);
    grid->setColumnStretch(1, 1);
    return group;
}
