#pragma once

#include "pages/system/servers/ServerPageLink.h"
#include "platform/parlex/generated/ParlexAll.h"
#include "widgets/dialog/KtDialog.h"

#include <memory>
#include <QMap>
#include <QSet>

class KtMessageDialog;
class KtSwitchControl;
class QComboBox;
class QFrame;
class QIntValidator;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegExpValidator;
class QSlider;

class SubmitWait;

// The snapshot and face-analysis parameters a management server keeps: time sync of its
// devices, snapshot folder, recognition of snapshots, repeat interval, algorithm mode and the
// snapshot filter. Read from the server on every opening and written back on OK; only the
// parameters the server reported are edited and sent.
class ServerOtherParamSetDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit ServerOtherParamSetDlg(QWidget *parent = nullptr);
    ~ServerOtherParamSetDlg() override;

    // Opens the dialog for the server and reads its parameters.
    void setData(ParlexServer server);

    // Mapping of values, pure.
    static QString sliderToText(int value);
    static int textToSlider(const QString &text);
    static QString tipLines(const QString &text);
    // The question before a save (translation key), empty when nothing asks one.
    static QString questionKey(bool pathChanged, bool modeChanged);

    // The parameters OK would send now (key order).
    QMap<QString, QString> currentParams() const;
    QSet<QString> readKeys() const { return m_readKeys; }

signals:
    void settingFinished();

protected:
    void initForm() override;
    void retranslateTexts() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slotSliderValueChanged(int value);
    void slotEditValueChanged();
    void slotFaceAlgoChangeConfirmed();
    void slotCurrentIndexChanged(int index);
    void slotSnapPathChanged(int index);
    void slotSnapRecognitionSettingChanged(bool on);

private:
    void buildForm();
    void syncEditsToSliders();
    void fillAlgoModes();
    void resetControls();
    void applyParam(const QString &key, const QString &value);
    void enableKeyControls();
    QString pathToSend() const;
    void attachAlgo(bool attach);
    void attachSnapPath(bool attach);
    void showError(const QString &text);

    std::unique_ptr<ServerPageLink> m_pLink;
    QRegExpValidator *m_pConfidenceValidator = nullptr;
    QIntValidator *m_pSizeValidator = nullptr;
    ParlexServer m_server;
    KtMessageDialog *m_pSnapPathTipDialog = nullptr;
    KtMessageDialog *m_pAlgoTipDialog = nullptr;
    KtMessageDialog *m_pConfirmDialog = nullptr;
    int m_nFaceAlgoMode = 1;
    QString m_strSnapPath;
    bool m_bSnapPathTipShown = false;
    QSet<QString> m_readKeys;
    bool m_bSyncOn = true;
    bool m_bRecognitionOn = false;

    // form
    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelSynDevTimeSet = nullptr;
    QFrame *line_4 = nullptr;
    QLabel *labelSynDevTime = nullptr;
    KtSwitchControl *widgetSynDevTime = nullptr;
    QLabel *labelSnapSetting = nullptr;
    QFrame *line = nullptr;
    QLabel *labelSnapPath = nullptr;
    QComboBox *comboBoxSnapMode = nullptr;
    QLineEdit *lineEditSnapDefault = nullptr;
    QLineEdit *lineEditSnapDesPath = nullptr;
    QLabel *labelSnapRecognitionSetting = nullptr;
    KtSwitchControl *widgetSnapRecognitionSetting = nullptr;
    QPushButton *pushButtonTips = nullptr;
    QLabel *labelRemoveRepeatTime = nullptr;
    QComboBox *comboBox = nullptr;
    QLabel *labelFaceAlgoMode = nullptr;
    QComboBox *comboBoxFaceAlgoMode = nullptr;
    QLabel *labelSnapFilterSetting = nullptr;
    QFrame *line_2 = nullptr;
    QLabel *labelVague = nullptr;
    QSlider *horizontalSliderVague = nullptr;
    QLineEdit *lineEditVague = nullptr;
    QLabel *labelZhixindu = nullptr;
    QSlider *horizontalSliderZhixindu = nullptr;
    QLineEdit *lineEditZhixindu = nullptr;
    QLabel *labelFaceHeight = nullptr;
    QSlider *horizontalSliderFaceHeight = nullptr;
    QLineEdit *lineEditFaceHeight = nullptr;
    QLabel *labelFaceWidth = nullptr;
    QSlider *horizontalSliderFaceWidth = nullptr;
    QLineEdit *lineEditFaceWidth = nullptr;
    QLabel *labelTip = nullptr;
    QFrame *line_3 = nullptr;
    QPushButton *pushButtonOk = nullptr;
    QPushButton *pushButtonCancel = nullptr;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
