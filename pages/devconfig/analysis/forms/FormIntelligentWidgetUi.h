#pragma once

class KtSwitchControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The interface of a rule parameter form: a column of optional rows (label and control each),
// two separator lines and the control bar. Object names are those style sheets and the page
// refer to. Built once by setupUi; every widget is a child of the form.
class FormIntelligentWidgetUi
{
public:
    void setupUi(QWidget *form);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetOpen = nullptr;
    QLabel *labelOpening = nullptr;
    QCheckBox *checkBox = nullptr;
    QFrame *line = nullptr;
    QWidget *widget = nullptr; ///< the parameter area
    QWidget *widgetType = nullptr;
    QLabel *labelLimitType = nullptr;
    KtSwitchControl *widgetLimitType = nullptr;
    QWidget *widgetTargetType = nullptr;
    QLabel *label_5 = nullptr;
    QComboBox *comboBoxLimitTargetType = nullptr;
    QWidget *widgetSize = nullptr;
    QLabel *labelLimitSize = nullptr;
    KtSwitchControl *widgetLimitSize = nullptr;
    QWidget *widgetMinSize = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEditMinSize = nullptr;
    QWidget *widgetMaxSize = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *lineEditMaxSize = nullptr;
    QWidget *widgetPeoples = nullptr;
    QLabel *labelLimitPeoples = nullptr;
    KtSwitchControl *widgetLimitPeoples = nullptr;
    QWidget *widgetMinPeople = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditMinPeoples = nullptr;
    QWidget *widgetMaxPeople = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lineEditMaxPeoples = nullptr;
    QWidget *widgetTime = nullptr;
    QLabel *labelTime = nullptr;
    QLineEdit *lineEditTime = nullptr;
    QWidget *widgetPath = nullptr;
    QLabel *labelPathJudgment = nullptr;
    KtSwitchControl *widgetPathJudgment = nullptr;
    QWidget *widgetUpLoadInfo = nullptr;
    QLabel *labelUploadInfo = nullptr;
    KtSwitchControl *widgetUploadInfo = nullptr;
    QWidget *widgetCrossingTime = nullptr;
    QLabel *labelCrossingTime = nullptr;
    QLineEdit *lineEditCrossingTime = nullptr;
    QFrame *line_2 = nullptr;
    QWidget *widgetCtrl = nullptr;
    QComboBox *comboBox = nullptr;
    QPushButton *pushButtonClearRegion = nullptr;
    QPushButton *pushButtonDeployed = nullptr;

private:
    // A row container with its label and control, added to `column`.
    QWidget *addRow(QWidget *parent, QVBoxLayout *column, const char *rowName,
                    const char *labelName, QLabel **label, QWidget *control);
};
