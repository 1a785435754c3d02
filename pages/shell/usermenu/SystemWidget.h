#pragma once

#include "app/i18n/LanguageInfo.h"
#include "app/settings/AppConfigRecords.h"
#include "widgets/dialog/KtDialog.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class KtMessageDialog;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QThread;
class QTimer;
class ZipAndUnzip;

// The local settings of this computer (config.ini): login behaviour, alarm display and
// sound, language, start page, video display, default stream, temperature unit, the
// save folders, the snapshot interval and the keyboard shortcuts; it also exports the
// log folder with copies of the crash dumps to a zip file. Every show reads the settings
// again, so edits closed without Save are forgotten.
class SystemWidget : public KtDialog
{
    Q_OBJECT
public:
    // Choosers of a folder and of a file to save (tests replace them).
    using FolderChooser =
            std::function<QString(QWidget *parent, const QString &caption, const QString &start)>;
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &caption,
                                                  const QString &proposal, const QString &filter)>;

    explicit SystemWidget(QWidget *parent = nullptr);
    ~SystemWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override;
    void doCancel() override;

    void loadConfig();
    void applyAllConfig();

    // The shortcut text of a key with its modifiers; empty for a key that cannot serve
    // as a shortcut or a modifier alone.
    static QString shortcutText(int key, Qt::KeyboardModifiers modifiers);
    // The default export file: <data>/CU_<yyyy-MM-dd hh-mm-ss>.zip.
    static QString defaultExportFile(const QString &dataPath, const QDateTime &time);
    static void setFolderChooser(FolderChooser chooser);
    static void setSaveFileChooser(SaveFileChooser chooser);

    QStringList shortcutEditNames() const;
    bool isExporting() const;

signals:
    void loginconfigChanged(const AppConfigLogin &config);
    void AlarmconfigChanged(const AppConfigAlarm &config);
    void LiveStreamconfigChanged(const AppConfigLiveStream &config);
    void FilePathconfigChanged(const AppConfigFilePath &config);
    void ShortcutconfigChanged(const AppConfigShortcut &config);
    void signalSaved();

public slots:
    void on_pushButtonClose_clicked();
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int value);
    void slot_saveConfig();
    void slot_applyConfig();
    void slot_RestoreDefault();
    void slot_closeShortCutTips();
    void slot_setDefaulHotKey();
    void slot_setPicturePath();
    void slot_setVideoPath();
    void slotSetlanguage();
    void slotAutoLogin();
    void slotRemember();
    void on_comboBoxInitialPage_currentIndexChanged(int index);
    void slot_temperatureUnitButtonClicked(int id);
    void slot_logExport();
    void showFileSelectDlg(bool checked);
    void logExportFinished(bool ok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    QWidget *buildBaseGroup(QWidget *page);
    QWidget *buildFileSaveGroup(QWidget *page);
    QWidget *buildHotKeyGroup(QWidget *page);
    QWidget *buildCaptureGroup(QWidget *page);
    QWidget *buildLogExportGroup(QWidget *page);
    // A group of the page: its title (text by key), a line, and the grid for its rows.
    QWidget *makeGroup(QWidget *page, const char *name, const char *titleName, const char *titleKey,
                       const char *lineName, QGridLayout *&grid);
    // A label whose text follows the language.
    QLabel *makeTextLabel(QWidget *parent, const char *name, const char *key);
    void initNavigationList();
    void initScrollArea();
    void initStyle();
    void fillComboBoxes();
    void fillAlarmSoundBox();
    void clearNavigationSelection();
    void saveLoginConfig();
    void saveShortcutConfig();
    bool checkCaptureInterval();
    void loadFolders();
    void loadShortcuts();
    void chooseFolder(bool picture);
    void showShortcutTip(QLineEdit *edit, const char *key);
    bool handleShortcutKey(QLineEdit *edit, QKeyEvent *event);
    QLineEdit *shortcutEdit(int row) const;
    static QStringList shortcutTexts(const AppConfigShortcut &config);
    static AppConfigShortcut shortcutRecord(const QStringList &texts);
    static QStringList defaultShortcuts();
    QString dataPath() const;

    // Form
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelSystem = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QWidget *m_pWidgetLeft = nullptr;
    QListWidget *m_pSystemListWidget = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pPage = nullptr;
    QPushButton *m_pPushButtonDefault = nullptr; // "pushButton_default"
    QPushButton *m_pPushButtonApply = nullptr;
    QPushButton *m_pPushButtonSave = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    QList<QWidget *> m_listGroups;
    QMap<QString, QLabel *> m_mapTexts; // label or title object name -> widget
    QMap<QString, QString> m_mapTextKeys; // object name -> TK_ key

    // Base group
    QCheckBox *m_pCheckRemember = nullptr;
    QCheckBox *m_pCheckAutoLogin = nullptr;
    QCheckBox *m_pCheckAutoStart = nullptr;
    QComboBox *m_pComboAlarmMessage = nullptr;
    QCheckBox *m_pCheckFlicker = nullptr;
    QCheckBox *m_pCheckMax = nullptr;
    QCheckBox *m_pCheckDelay = nullptr;
    QCheckBox *m_pCheckOpenDialog = nullptr;
    QCheckBox *m_pCheckPlaySound = nullptr;
    QComboBox *m_pComboAlarmSound = nullptr;
    QComboBox *m_pComboLanguage = nullptr;
    QComboBox *m_pComboInitialPage = nullptr;
    QCheckBox *m_pCheckRestoreLayout = nullptr;
    QRadioButton *m_pRadioOriginal = nullptr;
    QRadioButton *m_pRadioFullScreen = nullptr;
    QCheckBox *m_pCheckHardware = nullptr;
    QCheckBox *m_pCheckShowTitle = nullptr;
    QComboBox *m_pComboStream = nullptr;
    QRadioButton *m_pRadioCelsius = nullptr;
    QRadioButton *m_pRadioFahrenheit = nullptr;
    QButtonGroup *m_pProportionGroup = nullptr;
    QButtonGroup *m_pUnitGroup = nullptr;
    QPointer<KtMessageDialog> m_pUnitMessage;
    int m_nUnitShown = 0;
    LanguageInfoList m_listLanguages;

    // Folders and snapshots
    QLineEdit *m_pEditPicture = nullptr;
    QLineEdit *m_pEditVideo = nullptr;
    QPushButton *m_pButtonPicture = nullptr;
    QPushButton *m_pButtonVideo = nullptr;
    QLineEdit *m_pEditCaptureInterval = nullptr;
    QLineEdit *m_pEditCaptureCycle = nullptr;
    bool m_bLastApply = true;

    // Shortcuts
    QWidget *m_pWidgetHotKey = nullptr;
    QPushButton *m_pPushButtonHotKeyDefault = nullptr; // "pushButtonDefault"
    QList<QLineEdit *> m_listShortcutEdits;
    QPointer<QLineEdit> m_pCurrentEdit;
    QPointer<QLineEdit> m_pTipEdit; // the edit that shows a tip
    QMap<QString, QString> m_mapRememberedShortcuts;
    QTimer *m_pTipTimer = nullptr;

    // Log export
    QLineEdit *m_pEditExportPath = nullptr;
    QPushButton *m_pButtonLogExport = nullptr;
    QThread *m_pExportThread = nullptr;
    std::unique_ptr<ZipAndUnzip> m_pZip;
    QStringList m_listDumpCopies;

    bool m_bNavigationClick = false;
};
