/*
 * Builds the widget tree of a rule parameter form in one pass: the use row, a line, the parameter
 * area, a second line and the control bar, stacked in a single vertical layout. Each optional
 * setting is made in two steps: its control is created and named, then addRow wraps it with a
 * label in a row of its own. The rows are kept as members, so a form can hide a whole setting
 * through one widget. Labels, check box and buttons get no text here.
 */
#include "pages/devconfig/analysis/forms/FormIntelligentWidgetUi.h"

#include "widgets/controls/KtSwitchControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace form_intelligent_ui {

// Fixed widths line up all rows: with the spacing of 10, each control starts at 180 + 10 = 190 and
// an edit or combo box ends at 190 + 160 = 350, however long the translated label is.
constexpr int kLabelWidth = 180;
constexpr int kControlWidth = 160;

QFrame *separatorLine(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Works for any widget class whose constructor takes just a parent. The name matters as much as
// the object, since style sheets select by it.
template<class Control>
Control *namedControl(QWidget *parent, const char *name)
{
    auto *c = new Control(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace form_intelligent_ui

// Returns the row and hands the label out through `labelOut`. Hiding the returned row hides label
// and control together and closes the gap, because the layout skips hidden widgets.
QWidget *FormIntelligentWidgetUi::addRow(QWidget *parent, QVBoxLayout *column, const char *rowName,
                                         const char *labelName, QLabel **labelOut, QWidget *control)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(10);
    auto *l = new QLabel(row);
    l->setObjectName(QLatin1String(labelName));
    l->setFixedWidth(form_intelligent_ui::kLabelWidth);
    h->addWidget(l);
    // Takes the control away from the parent it was created with; from here on the row owns it.
    control->setParent(row);
    // A switch is fixed in both directions (44 by 22); other controls get only a fixed width and
    // keep the height of their style.
    if (qobject_cast<KtSwitchControl *>(control))
        control->setFixedSize(44, 22);
    else
        control->setFixedWidth(form_intelligent_ui::kControlWidth);
    h->addWidget(control);
    h->addStretch(1);
    column->addWidget(row);
    *labelOut = l;
    return row;
}

// To be called once per form, because each call creates a complete new set of widgets. The order
// of the addRow calls is the order of the rows on screen.
void FormIntelligentWidgetUi::setupUi(QWidget *form)
{
    namespace u = form_intelligent_ui;
    // A name given by the creator of the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FormIntelligentWidget"));
    form->setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setContentsMargins(10, 0, 10, 0);
    verticalLayout->setSpacing(6);

    // use
    auto *openColumn = new QVBoxLayout();
    openColumn->setContentsMargins(0, 0, 0, 0);
    // The use row goes into a column of its own, outside `widget`, so that hiding the parameter
    // area leaves it in place.
    checkBox = u::namedControl<QCheckBox>(form, "checkBox");
    widgetOpen = addRow(form, openColumn, "widgetOpen", "labelOpening", &labelOpening, checkBox);
    verticalLayout->addLayout(openColumn);
    line = u::separatorLine(form, "line");
    verticalLayout->addWidget(line);

    // parameter area
    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    widgetLimitType = u::namedControl<KtSwitchControl>(widget, "widgetLimitType");
    // Mind the pairs of names: widgetType is the row, widgetLimitType the switch inside it. Hiding
    // only the switch would leave its label behind.
    widgetType = addRow(widget, column, "widgetType", "labelLimitType", &labelLimitType,
                        widgetLimitType);
    comboBoxLimitTargetType = u::namedControl<QComboBox>(widget, "comboBoxLimitTargetType");
    widgetTargetType = addRow(widget, column, "widgetTargetType", "label_5", &label_5,
                              comboBoxLimitTargetType);
    widgetLimitSize = u::namedControl<KtSwitchControl>(widget, "widgetLimitSize");
    widgetSize = addRow(widget, column, "widgetSize", "labelLimitSize", &labelLimitSize,
                        widgetLimitSize);
    lineEditMinSize = u::namedControl<QLineEdit>(widget, "lineEditMinSize");
    widgetMinSize = addRow(widget, column, "widgetMinSize", "label_3", &label_3, lineEditMinSize);
    lineEditMaxSize = u::namedControl<QLineEdit>(widget, "lineEditMaxSize");
    widgetMaxSize = addRow(widget, column, "widgetMaxSize", "label_4", &label_4, lineEditMaxSize);
    widgetLimitPeoples = u::namedControl<KtSwitchControl>(widget, "widgetLimitPeoples");
    widgetPeoples = addRow(widget, column, "widgetPeoples", "labelLimitPeoples", &labelLimitPeoples,
                           widgetLimitPeoples);
    lineEditMinPeoples = u::namedControl<QLineEdit>(widget, "lineEditMinPeoples");
    widgetMinPeople =
            addRow(widget, column, "widgetMinPeople", "label", &label, lineEditMinPeoples);
    lineEditMaxPeoples = u::namedControl<QLineEdit>(widget, "lineEditMaxPeoples");
    widgetMaxPeople =
            addRow(widget, column, "widgetMaxPeople", "label_2", &label_2, lineEditMaxPeoples);
    lineEditTime = u::namedControl<QLineEdit>(widget, "lineEditTime");
    widgetTime = addRow(widget, column, "widgetTime", "labelTime", &labelTime, lineEditTime);
    widgetPathJudgment = u::namedControl<KtSwitchControl>(widget, "widgetPathJudgment");
    widgetPath = addRow(widget, column, "widgetPath", "labelPathJudgment", &labelPathJudgment,
                        widgetPathJudgment);
    widgetUploadInfo = u::namedControl<KtSwitchControl>(widget, "widgetUploadInfo");
    // Row and switch differ here only in the case of one letter: widgetUpLoadInfo is the row,
    // widgetUploadInfo the switch.
    widgetUpLoadInfo = addRow(widget, column, "widgetUpLoadInfo", "labelUploadInfo",
                              &labelUploadInfo, widgetUploadInfo);
    lineEditCrossingTime = u::namedControl<QLineEdit>(widget, "lineEditCrossingTime");
    widgetCrossingTime = addRow(widget, column, "widgetCrossingTime", "labelCrossingTime",
                                &labelCrossingTime, lineEditCrossingTime);
    verticalLayout->addWidget(widget);
    line_2 = u::separatorLine(form, "line_2");
    verticalLayout->addWidget(line_2);

    // control bar
    widgetCtrl = new QWidget(form);
    widgetCtrl->setObjectName(QStringLiteral("widgetCtrl"));
    auto *bar = new QHBoxLayout(widgetCtrl);
    bar->setContentsMargins(0, 4, 0, 4);
    bar->setSpacing(10);
    comboBox = u::namedControl<QComboBox>(widgetCtrl, "comboBox");
    comboBox->setMinimumWidth(110);
    pushButtonClearRegion = u::namedControl<QPushButton>(widgetCtrl, "pushButtonClearRegion");
    pushButtonDeployed = u::namedControl<QPushButton>(widgetCtrl, "pushButtonDeployed");
    bar->addWidget(comboBox);
    bar->addWidget(pushButtonClearRegion);
    bar->addWidget(pushButtonDeployed);
    // Keeps the combo box and the buttons together on the left.
    bar->addStretch(1);
    verticalLayout->addWidget(widgetCtrl);
    // Takes up the spare height, so the remaining rows stay at the top when others are hidden.
    verticalLayout->addStretch(1);
}
