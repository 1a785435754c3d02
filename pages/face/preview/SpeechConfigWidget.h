#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/tree/Node.h"

#include <QVector>

#include <vector>

class KtTreeViewSimplify;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ScheduleTimeWidget;

// The editor of one greeting rule: the person groups it covers, what the greeting says
// (name, time, temperature, a text of its own), which temperatures it mentions and its weekly
// windows. The preview settings keep one page in stranger mode for the stranger rule and one
// page per rule of registered persons; the page never talks to the server.
class SpeechConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit SpeechConfigWidget(QWidget *parent = nullptr);
    ~SpeechConfigWidget() override;

    // Runs the speech-text check and, when it passes, fills `out` from the page.
    bool getStrategy(ST_MSGVoiceBroadcastStrategy &out);
    // Shows a rule, keeps it as the stored rule and sets the group states for the mode
    // (0: the rule's groups are those used elsewhere; 1: the rule's own groups).
    void setStrategy(const ST_MSGVoiceBroadcastStrategy &rule, int mode);
    void setStrangerMode(bool stranger);
    bool isStrangerMode() const { return m_bStranger; }
    void setPersonGroups(const QVector<Node> &groups);
    void setUsedGroupIds(const std::vector<int> &ids) { m_vecUsedGroupIds = ids; }
    void setStoredStrategy(const ST_MSGVoiceBroadcastStrategy &rule) { m_objStored = rule; }
    const ST_MSGVoiceBroadcastStrategy &storedStrategy() const { return m_objStored; }
    void appendCheckedGroupIds(std::vector<int> &ids);

    // The checked and enabled state of every group node for the ids, the mode, the page kind
    // and the groups used on other pages.
    static void applyGroupStates(QVector<Node> &nodes, const std::vector<int> &ids, int mode,
                                 bool stranger, const std::vector<int> &used);

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

    KtTreeViewSimplify *groupTree() const { return m_ui.treeViewPersonGroup; }
    QLineEdit *speechEdit() const { return m_ui.lineEdit; }
    QCheckBox *contentCheckBox() const { return m_ui.contentCheckBox; }
    QCheckBox *nameCheckBox() const { return m_ui.nameCheckBox; }
    QCheckBox *timeCheckBox() const { return m_ui.timeCheckBox; }
    QCheckBox *tempCheckBox() const { return m_ui.tempCheckBox; }
    QCheckBox *strangerTempCheckBox() const { return m_ui.tempCheckBox_2; }
    QComboBox *tempComboBox() const { return m_ui.tempComboBox; }
    QComboBox *strangerTempComboBox() const { return m_ui.tempComboBox_2; }
    ScheduleTimeWidget *timeDialog() const { return m_pTimeDialog; }

    static constexpr int kMaxSpeechLength = 40;

public slots:
    void on_timePushButton_clicked();

private:
    void setupForm();
    void applyGroupChecks(const std::vector<int> &ids, int mode);
    QString shownSpeech(const std::string &content) const;

    struct Ui
    {
        QGridLayout *gridLayout = nullptr;
        QLabel *personFaceLabel = nullptr;
        KtTreeViewSimplify *treeViewPersonGroup = nullptr;
        QLabel *speechLabel = nullptr;
        QCheckBox *nameCheckBox = nullptr;
        QCheckBox *timeCheckBox = nullptr;
        QCheckBox *tempCheckBox = nullptr;
        QComboBox *tempComboBox = nullptr;
        QLabel *speechLabel_2 = nullptr;
        QCheckBox *tempCheckBox_2 = nullptr;
        QComboBox *tempComboBox_2 = nullptr;
        QCheckBox *contentCheckBox = nullptr;
        QLineEdit *lineEdit = nullptr;
        QLabel *speechTimeLabel = nullptr;
        QPushButton *timePushButton = nullptr;
    };
    Ui m_ui;
    bool m_bStranger = false;
    std::vector<int> m_vecUsedGroupIds;
    ST_MSGVoiceBroadcastStrategy m_objStored;
    ScheduleTimeWidget *m_pTimeDialog = nullptr;
};
