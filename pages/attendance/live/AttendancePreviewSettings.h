#pragma once

#include "app/settings/AppConfigRecords.h"
#include "widgets/dialog/KtDialog.h"

#include <QMetaType>

class KtSwitchControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The live attendance page's settings record, as it travels in signals.
using AttendancePreviewParm = AppConfigAttendance;
Q_DECLARE_METATYPE(AttendancePreviewParm)

// The settings of the live attendance page: the full-screen display mode, the card size,
// whether strangers are shown, and what is said when a registered person signs in, signs out
// or is seen otherwise, and when a stranger is seen. Every showing reads the stored settings;
// OK stores them and hands them to the page, which applies them at once.
class AttendancePreviewSettings : public KtDialog
{
    Q_OBJECT
public:
    explicit AttendancePreviewSettings(QWidget *parent = nullptr);
    ~AttendancePreviewSettings() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override;
    void doCancel() override;

    void loadPreviewParm();
    /// The stored settings with every choice out of its range (a hand-edited or damaged
    /// file) replaced by its default: display mode 0-2 (0), card size 0-2 (0), greeting
    /// period 0-2 (0), stranger period 0-2 (1).
    static AttendancePreviewParm storedPreviewParm();
    void showPreviewParm(const AttendancePreviewParm &parm);
    void savePreviewParm();
    // The page locks the card size while its body is full screen.
    void setCardSizeDisabled(bool disabled);

    const AttendancePreviewParm &previewParm() const { return m_objParm; }
    QComboBox *fullScreenModeCombo() const { return m_ui.comboBoxFullScreenMode; }
    QComboBox *cardSizeCombo() const { return m_ui.comboBoxCardSize; }
    KtSwitchControl *strangerSwitch() const { return m_ui.widgetStranger; }
    QComboBox *periodCombo() const { return m_ui.comboBoxPeriod; }
    QComboBox *strangerPeriodCombo() const { return m_ui.comboBoxPeriodStranger; }
    QLineEdit *signInEdit() const { return m_ui.lineEditIn; }
    QLineEdit *strangerEdit() const { return m_ui.lineEditVoiceStranger; }
    QCheckBox *signInNameBox() const { return m_ui.checkBoxNameIn; }
    QPushButton *okButton() const { return m_ui.pushButtonOK; }

signals:
    void ParmChanged(AttendancePreviewParm parm);

public slots:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_fullScreenModeChange(int index);

private:
    void setupForm();
    void fillFullScreenModes();

    struct Ui
    {
        QLabel *labelTitle = nullptr;
        QPushButton *pushButtonClose = nullptr;
        QLabel *labelFullScreenMode = nullptr;
        QComboBox *comboBoxFullScreenMode = nullptr;
        QLabel *label = nullptr;
        QComboBox *comboBoxCardSize = nullptr;
        QLabel *labelStranger = nullptr;
        KtSwitchControl *widgetStranger = nullptr;
        QTabWidget *tabWidget = nullptr;
        QLabel *labelMsrPeriod = nullptr;
        QComboBox *comboBoxPeriod = nullptr;
        QLabel *labelMsrSignIn = nullptr;
        QCheckBox *checkBoxNameIn = nullptr;
        QCheckBox *checkBoxTimeIn = nullptr;
        QCheckBox *checkBoxIn = nullptr;
        QLineEdit *lineEditIn = nullptr;
        QLabel *labelMsrSignOut = nullptr;
        QCheckBox *checkBoxNameOut = nullptr;
        QCheckBox *checkBoxTimeOut = nullptr;
        QCheckBox *checkBoxOut = nullptr;
        QLineEdit *lineEditOut = nullptr;
        QLabel *labelMsrOther = nullptr;
        QCheckBox *checkBoxNameOther = nullptr;
        QCheckBox *checkBoxTimeOther = nullptr;
        QCheckBox *checkBoxOther = nullptr;
        QLineEdit *lineEditOther = nullptr;
        QLabel *labelPeriod = nullptr;
        QComboBox *comboBoxPeriodStranger = nullptr;
        QLabel *labelVoice = nullptr;
        QCheckBox *checkBoxVoiceStrange = nullptr;
        QLineEdit *lineEditVoiceStranger = nullptr;
        QFrame *line = nullptr;
        QPushButton *pushButtonOK = nullptr;
        QPushButton *pushButtonCancel = nullptr;
    };
    Ui m_ui;
    AttendancePreviewParm m_objParm;
};
