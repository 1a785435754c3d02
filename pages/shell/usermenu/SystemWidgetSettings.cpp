#include "pages/shell/usermenu/SystemWidget.h"

#include "pages/shell/usermenu/SystemWidgetSupport.h"

#include "app/core/AppContext.h"
#include "app/settings/AppConfigHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/shell/core/ShellServerLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

// Reading the settings into the form and storing the form again.

using namespace SystemWidgetSupport;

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
        refuseInput(m_pEditCaptureInterval, error);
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
