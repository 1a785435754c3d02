#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <vector>

class CellWidget;
class KtTreeViewSimplify;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class ScheduleTimeWidget;

// One tab of the plate strategy editor: the strategy of one camera for the plates found in
// the libraries checked on it (a library page), or for the plates found in none of them (the
// no-library page, the editor's first tab). The editor gives it the camera's alarm output
// count, the user's mail strategies and the stored strategy, and reads it back with
// getStrategy; the page sends nothing itself.
class LicensePlateInfoDlg : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int OutputCells = 16;
    static constexpr int MaxDuration = 999999;

    explicit LicensePlateInfoDlg(QWidget *parent = nullptr);
    ~LicensePlateInfoDlg() override;

    void setUnregisteredPage(bool unregistered);
    bool isUnregisteredPage() const { return m_bUnregistered; }
    // Shows output cells 1 to n (at most the 16 there are) and hides the others.
    void setAlarmOutCount(int count);
    void setMailStrategies(std::vector<ST_MSGMailStrategy> strategies);
    void setStrategy(ParlexArchiveCompareParam strategy);
    // False, nothing written, when the shown duration is no number from 1 to 999999. The
    // camera map of the record is the caller's.
    bool getStrategy(bool &isNew, ParlexArchiveCompareParam &strategy);
    int getStrategyId() const { return m_nStrategyId; }
    bool isNewStrategy() const { return m_bNewStrategy; }
    // After a successful add: the page now edits the stored strategy.
    void markStored(int id);
    void getCheckedLibraryIds(std::vector<int> &ids);
    void getUncheckedLibraryIds(QVector<int> &ids);
    void getAllLibraryNodes(QVector<Node> &nodes);
    void refreshLibraryStates(QVector<Node> nodes, QVector<int> taken, QVector<int> free);

    ScheduleTimeParam scheduleTime() const { return m_objScheduleTime; }

    // For the editor and tests.
    int alarmOutCount() const { return m_nAlarmOutCount; }
    CellWidget *outputCell(int port) const { return m_vecOutputCells.value(port - 1); }
    QCheckBox *compareResultBox() const { return m_pCheckBoxLibCompareResult; }
    QCheckBox *alarmBox() const { return m_pCheckBoxLibAlarm; }
    QComboBox *alarmCombo() const { return m_pComboBoxAlm; }
    QCheckBox *mailBox() const { return m_pCheckBoxMail; }
    QComboBox *mailCombo() const { return m_pComboBoxMail; }
    QCheckBox *outputBox() const { return m_pCheckBoxIOOutput; }
    QComboBox *durationCombo() const { return m_pComboBoxDuration; }
    QLineEdit *durationEdit() const { return m_pLineEditDuration; }
    KtTreeViewSimplify *libraryTree() const { return m_pTreeViewLicensePlateGroup; }
    ScheduleTimeWidget *scheduleDialog() const { return m_pScheduleTimeWidget; }

public slots:
    void on_pushButtonDefenceTime_clicked();
    void slot_SaveTime(ScheduleTimeParam schedule);
    void slot_ioDurationComboxChanged(const QString &port);
    void slot_ioDurationLineEditFinished();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    void buildForm();
    void loadLibraryTree();
    void initOutputCells();
    void connectDurations(bool on);
    void showDurationControls(bool show);
    void selectCellsOfMask(int mask);

    // form
    QLabel *m_pLabelLicensePlate = nullptr;
    KtTreeViewSimplify *m_pTreeViewLicensePlateGroup = nullptr;
    QLabel *m_pLabelTip = nullptr;
    QLabel *m_pLabelLinkageScheme = nullptr;
    QCheckBox *m_pCheckBoxLibCompareResult = nullptr;
    QCheckBox *m_pCheckBoxLibAlarm = nullptr;
    QComboBox *m_pComboBoxAlm = nullptr;
    QCheckBox *m_pCheckBoxMail = nullptr;
    QComboBox *m_pComboBoxMail = nullptr;
    QCheckBox *m_pCheckBoxIOOutput = nullptr;
    QSpacerItem *m_pCellSpacer = nullptr;
    QLabel *m_pLabelDuration = nullptr;
    QComboBox *m_pComboBoxDuration = nullptr;
    QLineEdit *m_pLineEditDuration = nullptr;
    QLabel *m_pLabelMillisecond = nullptr;
    QLabel *m_pLabelDefenceTime = nullptr;
    QPushButton *m_pButtonDefenceTime = nullptr;

    // state
    bool m_bNewStrategy = true;
    std::vector<int> m_vecLibraryIds;
    ScheduleTimeWidget *m_pScheduleTimeWidget = nullptr;
    ScheduleTimeParam m_objScheduleTime;
    int m_nStrategyId = 0;
    bool m_bUnregistered = false;
    QVector<CellWidget *> m_vecOutputCells;
    ParlexAiCompareStrategy m_objStrategy;
    QMap<int, QString> m_mapOutputDuration;
    int m_nAlarmOutCount = 0;
};
