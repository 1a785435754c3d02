#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QVector>

#include <vector>

class CellWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpacerItem;
class KtTreeViewSimplify;
class ScheduleTimeWidget;

// One tab of the face-comparison deployment dialog: one strategy of the chosen camera, for
// strangers (the dialog's first tab) or for registered persons of the libraries checked. The
// dialog feeds it the camera's alarm outputs, the user's mail strategies and the strategy to
// edit, and reads it back with getStrategy.
class FaceCompareInfoDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceCompareInfoDlg(QWidget *parent = nullptr);

    void setIOOutputCount(int count);
    void setMailStrategies(std::vector<ST_MSGMailStrategy> strategies);
    void setStrategy(ParlexArchiveCompareParam param);
    // False (nothing written) when a shown field holds no valid value; inputError() names it.
    bool getStrategy(bool &isNew, ParlexArchiveCompareParam &param);
    // Translation key of the field getStrategy refused last ("TK_InvalidDuration",
    // "TK_InvalidSimilarity").
    QString inputError() const { return m_strInputError; }
    void setStrangerStrategy(bool stranger);
    bool isStrangerStrategy() const { return m_bStrangerStrategy; }
    void setTemperatureMode(bool on);
    bool isTemperatureMode() const { return m_bTemperatureMode; }
    void getCheckedLibraryIds(std::vector<int> &ids);
    void getUncheckedLibraryNodes(QVector<int> &ids);
    void getAllLibraryNodes(QVector<Node> &nodes);
    void updateLibraryStates(QVector<Node> nodes, QVector<int> takenIds, QVector<int> releasedIds);
    int strategyId() const { return m_nStrategyId; }
    // After a successful add the platform's id: the page then edits that strategy.
    void markStored(int id);
    bool isNewStrategy() const { return m_bNewStrategy; }

    // The weekly defence time (every day from 0 to 86400 s by default).
    ScheduleTimeParam defenceTime() const { return m_objDefenceTime; }
    ScheduleTimeWidget *defenceTimeDialog() const { return m_pScheduleTimeWidget; }

    // For the dialog and tests.
    QSlider *similaritySlider() const { return m_pSlider; }
    QLineEdit *similarityEdit() const { return m_pLineEditSimilary; }
    QCheckBox *showResultBox() const { return m_pCheckBoxLibCompareResult; }
    QCheckBox *alarmBox() const { return m_pCheckBoxStrAlarmDlg; }
    QCheckBox *appBox() const { return m_pCheckBoxAppSubscribe; }
    QCheckBox *mailBox() const { return m_pCheckBoxMail; }
    QCheckBox *outputBox() const { return m_pCheckBoxIOOutput; }
    QComboBox *mailCombo() const { return m_pComboBoxMail; }
    QComboBox *appTemperatureCombo() const { return m_pComboBoxAppPushTemp; }
    QComboBox *mailTemperatureCombo() const { return m_pComboBoxMailTemp; }
    QComboBox *durationCombo() const { return m_pComboBoxDuration; }
    QLineEdit *durationEdit() const { return m_pLineEditDuration; }
    CellWidget *portCell(int port) const { return m_listIOPortCells.value(port - 1); }
    KtTreeViewSimplify *libraryTree() const { return m_pTreeViewPersonGroup; }
    QPushButton *defenceTimeButton() const { return m_pButtonDefenceTime; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private slots:
    void on_pushButtonDefenceTime_clicked();
    void slot_similarySliderChanged(int value);
    void slot_lineEditSimilaryEditingFinished();
    void slot_ioDurationComboxChanged(const QString &port);
    void slot_ioDurationLineEditFinished();
    void slot_SaveTime(ScheduleTimeParam schedule);

private:
    void buildForm();
    void loadLibraryTree();
    void showDurationControls(bool show);
    void connectDurations(bool on);

    // form
    QLabel *m_pLabelGroupPerson = nullptr;
    KtTreeViewSimplify *m_pTreeViewPersonGroup = nullptr;
    QLabel *m_pLabelTip = nullptr;
    QLabel *m_pLabelSimilary = nullptr;
    QSlider *m_pSlider = nullptr;
    QLineEdit *m_pLineEditSimilary = nullptr;
    QLabel *m_pLabelUnit = nullptr;
    QLabel *m_pLabelLinkageScheme = nullptr;
    QCheckBox *m_pCheckBoxLibCompareResult = nullptr;
    QCheckBox *m_pCheckBoxStrAlarmDlg = nullptr;
    QCheckBox *m_pCheckBoxAppSubscribe = nullptr;
    QComboBox *m_pComboBoxAppPushTemp = nullptr;
    QCheckBox *m_pCheckBoxMail = nullptr;
    QComboBox *m_pComboBoxMail = nullptr;
    QComboBox *m_pComboBoxMailTemp = nullptr;
    QCheckBox *m_pCheckBoxIOOutput = nullptr;
    QLabel *m_pLabelDuration = nullptr;
    QComboBox *m_pComboBoxDuration = nullptr;
    QLineEdit *m_pLineEditDuration = nullptr;
    QLabel *m_pLabelMillisecond = nullptr;
    QLabel *m_pLabelDefenceTime = nullptr;
    QPushButton *m_pButtonDefenceTime = nullptr;
    QSpacerItem *m_pCellSpacer = nullptr;
    QGridLayout *m_pLinkageGrid = nullptr;

    // state
    bool m_bNewStrategy = true;
    QList<int> m_listLibraryIds;
    ScheduleTimeWidget *m_pScheduleTimeWidget = nullptr;
    ScheduleTimeParam m_objDefenceTime;
    int m_nStrategyId = 0;
    QList<CellWidget *> m_listIOPortCells;
    bool m_bStrangerStrategy = false;
    ParlexAiCompareStrategy m_objEditStrategy;
    QMap<int, QString> m_mapPortDurations;
    bool m_bTemperatureMode = false;
    QString m_strInputError;
};
