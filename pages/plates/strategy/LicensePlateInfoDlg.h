#pragma once

#include "media/strategy/CompareStrategyTab.h"

class QComboBox;
class QLabel;

// One tab of the plate strategy editor: the strategy of one camera for the plates found in
// the libraries checked on it (a library page), or for the plates found in none of them (the
// no-library page, the editor's first tab). The editor gives it the camera's alarm output
// count, the user's mail strategies and the stored strategy, and reads it back with
// getStrategy (false, nothing written, when the shown duration is no number from 1 to
// 999999); the page sends nothing itself.
class LicensePlateInfoDlg : public CompareStrategyTab
{
    Q_OBJECT
public:
    explicit LicensePlateInfoDlg(QWidget *parent = nullptr);
    ~LicensePlateInfoDlg() override;

    void setUnregisteredPage(bool unregistered) { setNoLibraryTab(unregistered); }
    bool isUnregisteredPage() const { return isNoLibraryTab(); }
    // Shows output cells 1 to n (at most the 16 there are) and hides the others.
    void setAlarmOutCount(int count) { setOutputCount(count); }
    int getStrategyId() const { return storedStrategyId(); }
    void refreshLibraryStates(QVector<Node> nodes, QVector<int> taken, QVector<int> free)
    {
        updateLibraryStates(std::move(nodes), std::move(taken), std::move(free));
    }

    ScheduleTimeParam scheduleTime() const { return defenceTime(); }

    // For the editor and tests.
    int alarmOutCount() const { return outputCount(); }
    QCheckBox *alarmBox() const { return m_pCheckBoxLibAlarm; }
    QComboBox *alarmCombo() const { return m_pComboBoxAlm; }
    ScheduleTimeWidget *scheduleDialog() const { return defenceTimeDialog(); }

protected:
    void initForm() override;
    void retranslateTexts() override;
    QVector<Node> libraryNodes() const override;
    void expandLibraryTree() override;
    void showNoLibraryTab(bool unregistered) override;
    void showStrategyFields(const ParlexAiCompareStrategy &s) override;
    bool readStrategyFields(ParlexAiCompareStrategy &s) override;

private:
    void buildForm();

    // form
    QLabel *m_pLabelLicensePlate = nullptr;
    QCheckBox *m_pCheckBoxLibAlarm = nullptr;
    QComboBox *m_pComboBoxAlm = nullptr;
};
