/*
 * Runs a scrolling page of setting groups beside a list that follows the scroll position. The
 * constructor calls buildForm() and then initForm(), which styles the widgets, puts the page into
 * the scroll area, fills the texts and makes the connections; the stored settings are loaded
 * later, after the dialog is shown. The list and the scroll bar drive each other, and
 * m_bNavigationClick tells the scroll handler which side began the move. Log files are zipped by
 * an object living on its own thread, which the destructor stops before cleaning up.
 */
#include "pages/shell/usermenu/SystemWidget.h"

#include "pages/shell/usermenu/SystemWidgetSupport.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "widgets/helpers/ZipAndUnzip.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

// The settings dialog itself: building and styling, texts, the navigation beside the groups,
// showing and closing. The groups, the settings, the shortcuts and the log export have
// files of their own.

using namespace SystemWidgetSupport;

SystemWidget::SystemWidget(QWidget *parent)
    : KtDialog(parent)
{
    // Created first because initForm() connects its timeout signal.
    m_pTipTimer = new QTimer(this);
    buildForm();
    initForm();
}

SystemWidget::~SystemWidget()
{
    // quit() only ends the thread's event loop and does not interrupt a zip in progress, so wait()
    // blocks until that has returned. Destroying a QThread that still runs would abort the
    // program. m_pZip, being a member, is destroyed after this body, when its thread has stopped.
    if (m_pExportThread && m_pExportThread->isRunning()) {
        m_pExportThread->quit();
        m_pExportThread->wait();
    }
    // Comes after the wait, so the export thread is no longer at work when the copies go. A copy
    // that is already gone does no harm: remove() just returns false.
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

void SystemWidget::initForm()
{
    // These widgets are hidden, not left out, because code below still styles and connects some of
    // them. Both label names must be in m_mapTexts: value() returns null for a missing name, and
    // the loop calls hide() on the result.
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

    // The groups are created once only. They keep the two pairs independent: radio buttons that
    // share a parent would otherwise exclude each other across the pairs. The ids 0 for Celsius
    // and 1 for Fahrenheit are what idClicked passes to the slot.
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
    // Position i means the same shortcut in kShortcutRows, in the defaults and in
    // m_listShortcutEdits, so the three must keep one order and length. Each name in the table
    // must exist under m_pWidgetHotKey, as the edit found is used unchecked.
    for (int i = 0; i < kShortcutCount; ++i) {
        auto *edit = m_pWidgetHotKey->findChild<QLineEdit *>(QLatin1String(kShortcutRows[i].edit));
        // Lets the dialog see the edit's key, mouse and focus events before the edit handles them.
        edit->installEventFilter(this);
        m_listShortcutEdits.append(edit);
        // Keyed by object name; until settings are loaded, the remembered value is the default.
        m_mapRememberedShortcuts.insert(edit->objectName(), defaults.at(i));
    }

    // Read-only, so the path cannot be typed, only set by code such as the browse action's slot.
    // The default name uses the time at which the form is built.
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
    // clicked, unlike toggled, is not emitted by setChecked(), so ticking these boxes from code
    // does not run the slots.
    connect(m_pCheckAutoLogin, &QCheckBox::clicked, this, &SystemWidget::slotAutoLogin);
    connect(m_pCheckRemember, &QCheckBox::clicked, this, &SystemWidget::slotRemember);
    connect(m_pButtonLogExport, &QPushButton::clicked, this, &SystemWidget::slot_logExport);
    connect(m_pComboInitialPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SystemWidget::on_comboBoxInitialPage_currentIndexChanged);

    m_pExportThread = new QThread(this);
    // Has no parent, because an object with one cannot be moved to another thread; the unique_ptr
    // owns it instead.
    m_pZip = std::make_unique<ZipAndUnzip>();
    // Starting the thread starts the zip: started is emitted in the new thread, where the object
    // lives after moveToThread() below, so the work runs there and not in the user interface.
    connect(m_pExportThread, &QThread::started, m_pZip.get(), &ZipAndUnzip::zipFileToDirectory);
    // Queued, so logExportFinished() runs in the dialog's own thread, where widgets may be
    // touched.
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
        // The names have to be tested because QLabel, QListWidget and QScrollArea are QFrames too
        // and turn up in the search. "line" and "line_2" match, while "labelSystem" does not.
        if (line->objectName() == QLatin1String("line") ||
            line->objectName().startsWith(QLatin1String("line_")))
            BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    }
}

void SystemWidget::retranslateTexts()
{
    // Refilling the language box emits currentTextChanged, which would reach slotSetlanguage() as
    // if the user had picked a language. The connection is therefore taken off during the fill and
    // restored after it; on the first call there is simply nothing to remove.
    disconnect(m_pComboLanguage, &QComboBox::currentTextChanged, this,
               &SystemWidget::slotSetlanguage);
    initNavigationList();
    fillComboBoxes();
    connect(m_pComboLanguage, &QComboBox::currentTextChanged, this, &SystemWidget::slotSetlanguage,
            Qt::UniqueConnection);
    fillAlarmSoundBox();

    m_pLabelSystem->setText(settingsText("TK_SystemConfig"));
    // Maps object names to text keys. A name not found gives null, both casts then give null as
    // well, and the entry is skipped. QAbstractButton covers check boxes and radio buttons along
    // with push buttons.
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
    // The row order must match the group names in initScrollArea(), since a row number is used
    // directly as an index into m_listGroups. Row 1, for instance, is the file settings in both.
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
        // Passing the list as parent appends the item and hands over its ownership, so clear()
        // above deletes the old items on each refill.
        auto *item = new QListWidgetItem(QIcon(QLatin1String(row.icon)), settingsText(row.key),
                                         m_pSystemListWidget);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(36, 36));
    }
    m_pSystemListWidget->setCurrentRow(0);
    // This method runs again at each change of texts; without the unique flag one click would call
    // the slot several times.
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
    // The scroll area takes ownership of the page and makes it its child.
    m_pScrollArea->setWidget(m_pPage);
    // Emptied first, so that a repeated call does not append the groups a second time.
    m_listGroups.clear();
    for (const char *name :
         {"widgetBase", "widgetFileSave", "widgetHotKey", "widgetCapture", "widgetLogExport"})
        m_listGroups.append(m_pPage->findChild<QWidget *>(QLatin1String(name)));
}

void SystemWidget::fillComboBoxes()
{
    // The choices are saved as positions because clear() drops them and the item texts may change
    // language. The item order is fixed, so position 2 still means the same choice afterwards. A
    // box that was empty reports -1, which qMax() below turns into the first item.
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
    // The language is found by its stored id, not by position. With ids 5, 7, 9 and 7 stored,
    // index 1 is selected; an id not in the list falls back to index 0, and an empty list gives
    // -1.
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
    // Set before scrolling because setValue() calls slot_valueChanged() at once. Suppose a group
    // lies at 700 but the bar ends at 600: the bar stops at its maximum, which that slot would
    // take for the last row. The flag keeps it from choosing, and the clicked row is selected
    // after the scroll, since the slot clears the selection.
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
        // The two ends are decided by position, as several groups may be in view there and the
        // visibility search could pick a different row.
        if (value == bar->minimum()) {
            row = 0;
        } else if (value == bar->maximum()) {
            row = m_listGroups.size() - 1;
        } else {
            // Searches from the bottom, so the lowest group in view wins: with groups 1 and 2 both
            // partly visible, row 2 is selected. A group scrolled out of view has an empty visible
            // region.
            for (int i = m_listGroups.size() - 1; i >= 0; --i) {
                if (!m_listGroups.at(i)->visibleRegion().isEmpty()) {
                    row = i;
                    break;
                }
            }
        }
        // With no group found, row is still -1, item() returns null and nothing is selected.
        if (QListWidgetItem *item = m_pSystemListWidget->item(row))
            item->setSelected(true);
    }
    m_bNavigationClick = false;
}

// ---- showing, closing -----------------------------------------------------------------

void SystemWidget::doAfterWidgetShow()
{
    KtDialog::doAfterWidgetShow();
    // The help label and the first shortcut edit appear only if the help folder exists. This ties
    // index 0 of the shortcut rows to the help shortcut.
    const bool help = QFileInfo(helpFolder()).isDir();
    findChild<QLabel *>(QStringLiteral("labelHelpDocumentation"))->setVisible(help);
    m_listShortcutEdits.value(0)->setVisible(help);
    loadConfig();
    // retranslateTexts() makes the same connection; the unique flag turns a repeat into a no-op.
    connect(m_pComboLanguage, &QComboBox::currentTextChanged, this, &SystemWidget::slotSetlanguage,
            Qt::UniqueConnection);
}

void SystemWidget::doAfterWidgetHide()
{
    // Every show reads the settings again.
    m_bFirstShow = true;
    // Keeps the tip timeout from firing while the dialog is hidden.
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

// The close button, the Cancel button and doCancel() all come here. Nothing is written on this
// path, and the next show loads the stored settings again.
void SystemWidget::on_pushButtonClose_clicked()
{
    close();
}

#include "moc_SystemWidget.cpp"
