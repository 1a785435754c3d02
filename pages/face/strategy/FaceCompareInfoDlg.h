#pragma once

#include "media/strategy/CompareStrategyTab.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// One tab of the face-comparison deployment dialog: one strategy of the chosen camera, for
// strangers (the dialog's first tab) or for registered persons of the libraries checked. The
// dialog feeds it the camera's alarm outputs, the user's mail strategies and the strategy to
// edit, and reads it back with getStrategy (a refused read names every bad field in
// inputErrors(): "TK_InvalidDuration", "TK_InvalidSimilarity").
class FaceCompareInfoDlg : public CompareStrategyTab
{
    Q_OBJECT
public:
    explicit FaceCompareInfoDlg(QWidget *parent = nullptr);

    void setIOOutputCount(int count) { setOutputCount(count); }
    void setStrangerStrategy(bool stranger);
    bool isStrangerStrategy() const { return isNoLibraryTab(); }
    void setTemperatureMode(bool on);
    bool isTemperatureMode() const { return m_bTemperatureMode; }
    void getUncheckedLibraryNodes(QVector<int> &ids) { getUncheckedLibraryIds(ids); }
    int strategyId() const { return storedStrategyId(); }

    // For the dialog and tests.
    QSlider *similaritySlider() const { return m_pSlider; }
    QLineEdit *similarityEdit() const { return m_pLineEditSimilary; }
    QCheckBox *showResultBox() const { return m_pCheckBoxLibCompareResult; }
    QCheckBox *alarmBox() const { return m_pCheckBoxStrAlarmDlg; }
    QCheckBox *appBox() const { return m_pCheckBoxAppSubscribe; }
    QComboBox *appTemperatureCombo() const { return m_pComboBoxAppPushTemp; }
    QComboBox *mailTemperatureCombo() const { return m_pComboBoxMailTemp; }
    CellWidget *portCell(int port) const { return outputCell(port); }
    QPushButton *defenceTimeButton() const { return m_pButtonDefenceTime; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    QVector<Node> libraryNodes() const override;
    void expandLibraryTree() override;
    void showNoLibraryTab(bool stranger) override;
    void showStrategyFields(const ParlexAiCompareStrategy &s) override;
    bool readStrategyFields(ParlexAiCompareStrategy &s) override;

private slots:
    void slot_similarySliderChanged(int value);
    void slot_lineEditSimilaryEditingFinished();

private:
    void buildForm();

    // form
    QLabel *m_pLabelGroupPerson = nullptr;
    QLabel *m_pLabelSimilary = nullptr;
    QSlider *m_pSlider = nullptr;
    QLineEdit *m_pLineEditSimilary = nullptr;
    QLabel *m_pLabelUnit = nullptr;
    QCheckBox *m_pCheckBoxStrAlarmDlg = nullptr;
    QCheckBox *m_pCheckBoxAppSubscribe = nullptr;
    QComboBox *m_pComboBoxAppPushTemp = nullptr;
    QComboBox *m_pComboBoxMailTemp = nullptr;

    // state
    bool m_bTemperatureMode = false;
};
