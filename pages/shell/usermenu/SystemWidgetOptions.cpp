/*
 * Handles the reactions to single controls, some of which change only the form while others write
 * to AppConfigHelper without waiting for Save. The language, the alarm sound key and the video
 * title default are stored at once; they read the whole record, change one field and write it
 * back, so the other fields survive. The login boxes and the folder choosers change the form only.
 * slot_RestoreDefault puts defaults into the controls and then calls applyAllConfig.
 */
#include "pages/shell/usermenu/SystemWidget.h"

#include "pages/shell/usermenu/SystemWidgetSupport.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "widgets/dialog/KtMessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

// What the controls of the form do at once: the login check boxes, the language, the
// temperature unit, the alarm sound key, the save folders and the defaults.

using namespace SystemWidgetSupport;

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
    // With no entry selected the data is invalid and the id becomes 0; an id that is not in
    // m_listLanguages ends the slot before anything is changed.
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
    // Compares with the stored language, so it has to come before LanguageID is overwritten below.
    // Choosing the language already in use skips the costly restyling, while font and translator
    // are set again.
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
    // The QPointer turns null when the message dialog is destroyed, so a new one is made then;
    // otherwise the same one is reused.
    if (!m_pUnitMessage)
        m_pUnitMessage = new KtMessageDialog(this);
    // Notifies only on a change: starting from 0, a click on id 1 shows the notice, a second click
    // on 1 does not, and going back to 0 shows it again.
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
        // Loads the shortcuts before each comparison instead of relying on what the context loaded
        // earlier.
        context->loadShortcutConfig();
        if (text == context->getAlarmSoundShortcut()) {
            event->accept();
            AppConfigHelper *config = AppConfigHelper::instance();
            AppConfigAlarm alarm = config->getAlarmConfig();
            // The combo index is also the stored value. A stored 0 or less becomes 1, anything
            // above 0 becomes 0, so the key switches between the first two entries.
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

// Starts from the stored folder, not from the text in the edit, and changes only the edit.
void SystemWidget::chooseFolder(bool picture)
{
    const AppConfigFilePath paths = AppConfigHelper::instance()->getFilePathConfig();
    const QString start = picture ? paths.PictureSavePath : paths.VideoSavePath;
    QDir dir(start);
    // mkdir creates a single level, so an empty path or one whose parent is missing too ends here
    // without a chooser.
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
    // The edit gets exactly one closing slash: D:/snap becomes D:/snap/, while D:/ stays as it is.
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    (picture ? m_pEditPicture : m_pEditVideo)->setText(text);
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
    // findData returns -1 when the system language is not offered; the current choice is kept
    // then.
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
    // This default comes from the OEM settings, not from a fixed value.
    login.ShowVideoTitle = config->getOEMConfig().VideoTitleShow;
    config->setLoginConfig(login);
    m_pCheckShowTitle->setChecked(login.ShowVideoTitle);

    m_pEditPicture->setText(dataPath() + QStringLiteral("/snap"));
    m_pEditVideo->setText(dataPath() + QStringLiteral("/record"));
    m_pEditCaptureInterval->setText(QStringLiteral("10"));
    m_pEditCaptureCycle->setText(QStringLiteral("60"));
    m_pEditExportPath->setText(defaultExportFile(dataPath(), QDateTime::currentDateTime()));

    slot_setDefaulHotKey();
    // Comes after the controls and shortcuts have been reset, so that it works on the defaults and
    // not on the earlier entries.
    applyAllConfig();
    setTips(settingsText("TK_RetoreDefault"), 1);
}
