#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include <QVector>

#include <functional>

class KtSwitchControl;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class SpeechConfigWidget;
class WaitingState;

// The preview settings: the full-screen display mode, the card size, whether strangers are
// shown, and the greeting rules, one tab for strangers and up to four for registered persons.
// Everything is stored on the platform as the user's voice-broadcast strategies; after a save
// of every tab the dialog emits ParmChanged, the previews read the strategies again and the
// dialog closes (the page that opened it says the rules were saved); a refused save keeps it
// open with the reason. The rules show all at once, once the person groups they name have
// come; until then, and while a save waits, the rules area shows that it waits and OK takes
// nothing.
class PreviewSettings : public KtDialog
{
    Q_OBJECT
public:
    explicit PreviewSettings(QWidget *parent = nullptr);
    ~PreviewSettings() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override;
    void doCancel() override;
    // Shown like every tip; also kept for the opener and tests.
    void setTips(const QString &str, int type) override;
    QString lastTip() const { return m_strLastTip; }
    int lastTipType() const { return m_nLastTipType; }

    void loadStrategies();

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    SpeechConfigWidget *strangerPage() const { return m_pStrangerPage; }
    SpeechConfigWidget *pageAt(int index) const;
    QWidget *addTab() const { return m_pTabAdd; }
    QComboBox *fullScreenModeCombo() const { return m_pComboFullScreenMode; }
    QComboBox *cardSizeCombo() const { return m_pComboCardSize; }
    KtSwitchControl *strangerSwitch() const { return m_pSwitchStranger; }
    QPushButton *deleteButton() const { return m_pDeleteButton; }
    QPushButton *okButton() const { return m_pButtonOK; }
    // Over the rules while they load or are saved.
    WaitingState *rulesWait() const { return m_pRulesWait; }

    static constexpr int kMaxPages = 5;

signals:
    void ParmChanged();

public slots:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void on_comboBoxFullScreenMode_currentIndexChanged(int index);
    void slot_tabChanged(int index);
    void slot_deleteTab();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupForm();
    SpeechConfigWidget *insertRegisteredPage();
    void removeRegisteredPages();
    // The rule of a page: what it shows when its text check passes, else the rule it keeps.
    ST_MSGVoiceBroadcastStrategy ruleOf(SpeechConfigWidget *page);

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pLabelFullScreenMode = nullptr;
    QComboBox *m_pComboFullScreenMode = nullptr;
    QLabel *m_pLabelCardSize = nullptr;
    QComboBox *m_pComboCardSize = nullptr;
    QLabel *m_pLabelStranger = nullptr;
    KtSwitchControl *m_pSwitchStranger = nullptr;
    QLabel *m_pLabelSpeech = nullptr;
    KtSwitchControl *m_pSwitchSpeech = nullptr;
    QLabel *m_pLabelSpeechSetting = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    SpeechConfigWidget *m_pStrangerPage = nullptr;
    QWidget *m_pTabAdd = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pButtonOK = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    QVector<Node> m_vecPersonGroups;
    WaitingState *m_pRulesWait = nullptr;
    bool m_bLoading = false;
    QString m_strLastTip;
    int m_nLastTipType = 0;
};
