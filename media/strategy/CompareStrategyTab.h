#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class CellWidget;
class KtTreeViewSimplify;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class ScheduleTimeWidget;

// One tab of a comparison strategy editor: one strategy of the chosen camera, either for what
// is found in the libraries checked on the tab (a library tab) or for what is found in none
// of them (the no-library tab, the editor's first). The tab holds the library tree, the
// linkage outputs with their durations, the mail strategy and the defence time; a subclass
// adds its own fields and the texts of its page. The editor feeds the tab the camera's alarm
// output count, the user's mail strategies and the stored strategy, and reads it back with
// getStrategy; the tab sends nothing itself.
class CompareStrategyTab : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int OutputCells = 16;
    static constexpr int MaxDuration = 999999;

    explicit CompareStrategyTab(QWidget *parent = nullptr);
    ~CompareStrategyTab() override;

    // The tab of the strategy for what is in no library: its libraries are shown, not chosen.
    void setNoLibraryTab(bool noLibrary);
    bool isNoLibraryTab() const { return m_bNoLibraryTab; }
    // Shows output cells 1 to n (at most the 16 there are), hides and clears the others; the
    // port list of the durations follows the cells shown, durations already set stay.
    void setOutputCount(int count);
    int outputCount() const { return m_nOutputCount; }
    void setMailStrategies(std::vector<ST_MSGMailStrategy> strategies);
    void setStrategy(ParlexArchiveCompareParam param);
    // False (nothing written) when a shown field holds no valid value; inputErrors() names
    // every such field. The camera map of the record is the caller's.
    bool getStrategy(bool &isNew, ParlexArchiveCompareParam &param);
    // Translation keys of the fields the last getStrategy refused, in the order of the form.
    QStringList inputErrors() const { return m_listInputErrors; }
    int storedStrategyId() const { return m_nStrategyId; }
    bool isNewStrategy() const { return m_bNewStrategy; }
    // After a successful add the platform's id: the tab then edits that strategy.
    void markStored(int id);

    void getCheckedLibraryIds(std::vector<int> &ids);
    void getUncheckedLibraryIds(QVector<int> &ids);
    void getAllLibraryNodes(QVector<Node> &nodes);
    // Shows `nodes` with what the other tabs hold (see CompareStrategyEditing).
    void updateLibraryStates(QVector<Node> nodes, QVector<int> taken, QVector<int> released);

    // The weekly defence time (every day from 0 to 86400 s by default).
    ScheduleTimeParam defenceTime() const { return m_objDefenceTime; }
    ScheduleTimeWidget *defenceTimeDialog() const { return m_pScheduleTimeWidget; }

    // For the editor and tests.
    CellWidget *outputCell(int port) const { return m_vecOutputCells.value(port - 1); }
    QCheckBox *compareResultBox() const { return m_pCheckBoxLibCompareResult; }
    QCheckBox *mailBox() const { return m_pCheckBoxMail; }
    QComboBox *mailCombo() const { return m_pComboBoxMail; }
    QCheckBox *outputBox() const { return m_pCheckBoxIOOutput; }
    QComboBox *durationCombo() const { return m_pComboBoxDuration; }
    QLineEdit *durationEdit() const { return m_pLineEditDuration; }
    KtTreeViewSimplify *libraryTree() const { return m_pTreeLibraries; }

public slots:
    void on_pushButtonDefenceTime_clicked();
    void slot_SaveTime(ScheduleTimeParam schedule);
    void slot_ioDurationComboxChanged(const QString &port);
    void slot_ioDurationLineEditFinished();

protected:
    // Object names of the shared controls, as each page has them.
    struct ControlNames
    {
        QString mailBox;
        QString mailCombo;
        QString outputBox;
        QString cellFormat; // with %1 for the port
    };

    // The libraries the tree offers.
    virtual QVector<Node> libraryNodes() const = 0;
    // Unfolds the tree once filled.
    virtual void expandLibraryTree() = 0;
    // The page's own fields of a stored strategy.
    virtual void showStrategyFields(const ParlexAiCompareStrategy &strategy) = 0;
    // Writes the page's own fields; false (with an input error added for each field holding
    // no valid value) when one is refused. Every field is read, so all are named at once.
    virtual bool readStrategyFields(ParlexAiCompareStrategy &strategy) = 0;

    // The page's own controls for the kind of tab set.
    virtual void showNoLibraryTab(bool) { }
    void addInputError(const QString &key) { m_listInputErrors << key; }
    // The library label and tree, in one row.
    QLayout *buildLibraryRow(QLabel *label, const QString &treeName);
    // The tip under the tree.
    QLabel *buildTip();
    // Mail, output cells and durations on `grid` from `row` on (four rows); `mailRow` holds
    // the mail list and what the page puts beside it (null: the list alone).
    void buildLinkageGrid(QGridLayout *grid, int row, const ControlNames &names,
                          QLayout *mailRow = nullptr);
    // The defence time label and button, in one row.
    QLayout *buildDefenceTimeRow();
    // What every tab starts with, and its texts; called by the page's initForm and
    // retranslateTexts.
    void initSharedForm();
    void retranslateSharedTexts();
    void loadLibraryTree();

    // form
    QLabel *m_pLabelTip = nullptr;
    KtTreeViewSimplify *m_pTreeLibraries = nullptr;
    QLabel *m_pLabelLinkageScheme = nullptr;
    QCheckBox *m_pCheckBoxLibCompareResult = nullptr;
    QCheckBox *m_pCheckBoxMail = nullptr;
    QComboBox *m_pComboBoxMail = nullptr;
    QCheckBox *m_pCheckBoxIOOutput = nullptr;
    QVector<CellWidget *> m_vecOutputCells;
    QSpacerItem *m_pCellSpacer = nullptr;
    QLabel *m_pLabelDuration = nullptr;
    QComboBox *m_pComboBoxDuration = nullptr;
    QLineEdit *m_pLineEditDuration = nullptr;
    QLabel *m_pLabelMillisecond = nullptr;
    QLabel *m_pLabelDefenceTime = nullptr;
    QPushButton *m_pButtonDefenceTime = nullptr;

    // state
    ParlexAiCompareStrategy m_objStrategy; // the stored one being edited

private:
    void connectDurations(bool on);
    void showDurationControls(bool show);
    void selectCellsOfMask(int mask);
    void showDurations(const std::vector<IoOutputParam> &outputs);
    bool readDurations();

    bool m_bNewStrategy = true;
    bool m_bNoLibraryTab = false;
    std::vector<int> m_vecLibraryIds;
    ScheduleTimeWidget *m_pScheduleTimeWidget = nullptr;
    ScheduleTimeParam m_objDefenceTime;
    int m_nStrategyId = 0;
    QMap<int, QString> m_mapPortDurations;
    int m_nOutputCount = 0;
    QStringList m_listInputErrors;
};
