/*
 * Runs a settings page for thermometry: it shows the parameters received from the camera, lets the
 * operator edit them and writes the result into a parameter object. setAbility fills the boxes
 * whose entries depend on the camera, setBaseParam then selects the received values among those
 * entries, isInputValid checks the edits through thermal_param_rules, and getBaseParam collects
 * the page. m_stBaseParam keeps the received values and m_setUnmatched the boxes that could not
 * show theirs, so that such a value goes back unchanged. A change of unit converts the temperature
 * edits and the range texts in place.
 */
#include "pages/devconfig/thermal/ThermalParameterWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/thermal/ThermalUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fills six of the seven leading ints of m_stAbility until setAbility replaces the whole record.
constexpr int kThermalParamUnset = -99999;
// The markers are filled by three chained arg calls, each replacing the lowest one left, so red,
// green and blue must be given in that order: 255, 100, 0 ends as rgb(255, 100, 0).
const char *const kThermalColourSheet =
        "QLineEdit:hover{border:0px;}QLineEdit{border:0px;background-color:rgb(%1, %2, %3)}";

// Alpha plays no part, since the received triple carries none.
bool sameRgb(const QColor &c, const std::array<int, 3> &rgb)
{
    return c.red() == rgb[0] && c.green() == rgb[1] && c.blue() == rgb[2];
}

} // namespace

// Plain pointers to the widgets of the page, null until buildForm creates them. Qt owns the
// widgets through their parents, so destroying a Form deletes none of them. The pointers also
// serve as identities: editKind tells the edits apart by them, and m_setUnmatched holds box
// pointers.
struct ThermalParameterWidget::Form
{
    QCheckBox *enableCheckBox = nullptr;
    QFrame *line = nullptr;
    QLabel *TemperatureUintText = nullptr;
    QComboBox *TemperatureUintBox = nullptr;
    QLabel *AmbientTemperatureText = nullptr;
    QLineEdit *AmbientTemperatureEdit = nullptr;
    QLabel *IntraTemperatureText = nullptr;
    QLineEdit *IntraTemperatureEdit = nullptr;
    QLabel *ConrrectionFactorText = nullptr;
    QLineEdit *ConrrectionFactorEdit = nullptr;
    QLabel *TemperatureDisplayModeText = nullptr;
    QComboBox *TemperatureDisplayModeBox = nullptr;
    QCheckBox *WordBorderBox = nullptr;
    QCheckBox *CustomWordColorBox = nullptr;
    QLabel *WordColorText = nullptr;
    QComboBox *WordColorComboBox = nullptr;
    QLabel *TemperatureMeasureText = nullptr;
    QComboBox *TempratureMeasureBox = nullptr;
    QLabel *MeasureModeText = nullptr;
    QComboBox *MeasureModeBox = nullptr;
    QCheckBox *DisplayAlarmBox = nullptr;
    QLabel *RegionAlarmIntervalText = nullptr;
    QLineEdit *RegionAlarmIntervalEdit = nullptr;
    QLabel *TempRangeText = nullptr;
    QComboBox *TempRangeComboBox = nullptr;
    QPushButton *AdvancePushButton = nullptr;
    // Parent of the advanced widgets. While it is hidden, ruleInputs reports the edits inside it
    // as not shown, whatever their own check boxes say.
    QWidget *widget_Advance = nullptr;
    QLabel *DimmingModeText = nullptr;
    QComboBox *DimmingModeBox = nullptr;
    QLabel *TempRange1Text = nullptr;
    // Holds both manual bounds and the dash between them, so one setVisible call covers the three.
    QWidget *widget_TempRange1 = nullptr;
    QLineEdit *MinTemperatureEdit = nullptr;
    QLineEdit *MaxTemperatureEdit = nullptr;
    QCheckBox *GreaterProminentBox = nullptr;
    QLabel *TempValueText = nullptr;
    QLineEdit *TempValueEdit = nullptr;
    QLabel *ColorText = nullptr;
    QComboBox *ColorBox = nullptr;
    QCheckBox *SectionProminentBox = nullptr;
    QLabel *TemperatureMinText = nullptr;
    QLineEdit *TemperatureMinEdit = nullptr;
    QLabel *TemperatureMaxText = nullptr;
    QLineEdit *TemperatureMaxEdit = nullptr;
    QLabel *ColorText2 = nullptr;
    QComboBox *ColorBox2 = nullptr;
    QCheckBox *LessProminentBox = nullptr;
    QLabel *TempValueText2 = nullptr;
    QLineEdit *TempValueEdit2 = nullptr;
    QLabel *ColorText3 = nullptr;
    QComboBox *ColorBox3 = nullptr;
    QLabel *RawDataUploadIntervalText = nullptr;
    QComboBox *RawDataUploadIntervalBox = nullptr;
    QLabel *MixStreamModeText = nullptr;
    QComboBox *MixStreamModeBox = nullptr;
};

// The order here is the order of the entries in the four colour boxes. The list is a function
// static, so the returned reference stays valid for later calls.
const std::array<QColor, 9> &ThermalParameterWidget::colours()
{
    static const std::array<QColor, 9> list {
            QColor(255, 255, 255), QColor(0, 0, 0),     QColor(255, 0, 0),
            QColor(255, 100, 0),   QColor(255, 255, 0), QColor(0, 255, 0),
            QColor(0, 255, 255),   QColor(0, 0, 255),   QColor(255, 0, 255)};
    return list;
}

// The steps build on each other: buildForm creates the widgets that initForm fills and connects.
// The ability gets placeholder ints first (0, then six times kThermalParamUnset), so it has
// defined values before setAbility is called.
ThermalParameterWidget::ThermalParameterWidget(QWidget *parent)
    : BaseWidget(parent)
    , ui(std::make_unique<Form>())
{
    std::array<int, 7> leading;
    leading.fill(kThermalParamUnset);
    leading[0] = 0;
    m_stAbility.set_seven_leading_ints(leading);
    buildForm();
    initForm();
}

// Defined here because unique_ptr needs the complete Form to delete it, and Form is complete only
// in this source file.
ThermalParameterWidget::~ThermalParameterWidget() = default;

// Creates the widgets and their layouts, without texts, entries or connections. The small lambdas
// create a widget, store it in its Form field and return it, so creation and placement fit in one
// call.
void ThermalParameterWidget::buildForm()
{
    setObjectName(QStringLiteral("ThermalParameterWidget"));
    Form &f = *ui;
    const auto label = [this](QLabel *&out, const char *name) {
        out = new QLabel(this);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    const auto edit = [this](QLineEdit *&out, const char *name) {
        out = new QLineEdit(this);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    const auto combo = [this](QComboBox *&out, const char *name) {
        out = new QComboBox(this);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    const auto check = [this](QCheckBox *&out, const char *name) {
        out = new QCheckBox(this);
        out->setObjectName(QLatin1String(name));
        return out;
    };

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->addWidget(check(f.enableCheckBox, "enableCheckBox"));
    top->addStretch(1);
    verticalLayout->addLayout(top);
    f.line = new QFrame(this);
    f.line->setObjectName(QStringLiteral("line"));
    f.line->setFrameShape(QFrame::HLine);
    f.line->setFrameShadow(QFrame::Sunken);
    f.line->setMaximumHeight(1);
    verticalLayout->addWidget(f.line);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(20, 0, 0, 0);
    // Next free row, shared by reference with the lambdas below, so the order of the calls is the
    // order on the page. Five pairs take rows 0 to 4, WordBorderBox row 5, CustomWordColorBox row
    // 6, and the last pair, the range box, row 12.
    int row = 0;
    const auto pair = [&row](QGridLayout *g, QWidget *a, QWidget *b) {
        g->addWidget(a, row, 0);
        g->addWidget(b, row, 1);
        ++row;
    };
    pair(grid, label(f.TemperatureUintText, "TemperatureUintText"),
         combo(f.TemperatureUintBox, "TemperatureUintBox"));
    pair(grid, label(f.AmbientTemperatureText, "AmbientTemperatureText"),
         edit(f.AmbientTemperatureEdit, "AmbientTemperatureEdit"));
    pair(grid, label(f.IntraTemperatureText, "IntraTemperatureText"),
         edit(f.IntraTemperatureEdit, "IntraTemperatureEdit"));
    pair(grid, label(f.ConrrectionFactorText, "ConrrectionFactorText"),
         edit(f.ConrrectionFactorEdit, "ConrrectionFactorEdit"));
    pair(grid, label(f.TemperatureDisplayModeText, "TemperatureDisplayModeText"),
         combo(f.TemperatureDisplayModeBox, "TemperatureDisplayModeBox"));
    // row++ hands over the current row and then moves on. The check box spans both columns, as it
    // has no separate label.
    grid->addWidget(check(f.WordBorderBox, "WordBorderBox"), row++, 0, 1, 2);
    grid->addWidget(check(f.CustomWordColorBox, "CustomWordColorBox"), row++, 0, 1, 2);
    pair(grid, label(f.WordColorText, "WordColorText"),
         combo(f.WordColorComboBox, "WordColorComboBox"));
    pair(grid, label(f.TemperatureMeasureText, "TemperatureMeasureText"),
         combo(f.TempratureMeasureBox, "TempratureMeasureBox"));
    pair(grid, label(f.MeasureModeText, "MeasureModeText"),
         combo(f.MeasureModeBox, "MeasureModeBox"));
    grid->addWidget(check(f.DisplayAlarmBox, "DisplayAlarmBox"), row++, 0, 1, 2);
    pair(grid, label(f.RegionAlarmIntervalText, "RegionAlarmIntervalText"),
         edit(f.RegionAlarmIntervalEdit, "RegionAlarmIntervalEdit"));
    pair(grid, label(f.TempRangeText, "TempRangeText"),
         combo(f.TempRangeComboBox, "TempRangeComboBox"));
    verticalLayout->addLayout(grid);

    auto *advanceRow = new QHBoxLayout();
    advanceRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    advanceRow->setContentsMargins(10, 0, 0, 0);
    f.AdvancePushButton = new QPushButton(this);
    f.AdvancePushButton->setObjectName(QStringLiteral("AdvancePushButton"));
    f.AdvancePushButton->setMinimumSize(100, 30);
    advanceRow->addWidget(f.AdvancePushButton);
    advanceRow->addStretch(1);
    verticalLayout->addLayout(advanceRow);

    f.widget_Advance = new QWidget(this);
    f.widget_Advance->setObjectName(QStringLiteral("widget_Advance"));
    auto *advanceLayout = new QVBoxLayout(f.widget_Advance);
    advanceLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    advanceLayout->setSpacing(0);
    advanceLayout->setContentsMargins(0, 0, 0, 0);
    auto *grid2 = new QGridLayout();
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->setHorizontalSpacing(10);
    grid2->setVerticalSpacing(18);
    grid2->setContentsMargins(20, 0, 0, 0);
    advanceLayout->addLayout(grid2);
    // The advanced widgets are children of the panel, so closing it hides them all.
    QWidget *panel = f.widget_Advance;
    const auto pLabel = [panel](QLabel *&out, const char *name) {
        out = new QLabel(panel);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    // Takes the parent as an argument, unlike its neighbours, because the two manual bounds belong
    // to widget_TempRange1 and the other advanced edits to the panel.
    const auto pEdit = [](QWidget *parent, QLineEdit *&out, const char *name) {
        out = new QLineEdit(parent);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    const auto pCombo = [panel](QComboBox *&out, const char *name) {
        out = new QComboBox(panel);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    const auto pCheck = [panel](QCheckBox *&out, const char *name) {
        out = new QCheckBox(panel);
        out->setObjectName(QLatin1String(name));
        return out;
    };
    grid2->addWidget(pLabel(f.DimmingModeText, "DimmingModeText"), 0, 0, 2, 1);
    grid2->addWidget(pCombo(f.DimmingModeBox, "DimmingModeBox"), 0, 1, 2, 1);
    f.widget_TempRange1 = new QWidget(panel);
    f.widget_TempRange1->setObjectName(QStringLiteral("widget_TempRange1"));
    auto *rangeRow = new QHBoxLayout(f.widget_TempRange1);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    rangeRow->addWidget(pEdit(f.widget_TempRange1, f.MinTemperatureEdit, "MinTemperatureEdit"));
    auto *dash = new QLabel(QStringLiteral("-"), f.widget_TempRange1);
    dash->setObjectName(QStringLiteral("label"));
    dash->setMaximumWidth(10);
    rangeRow->addWidget(dash);
    rangeRow->addWidget(pEdit(f.widget_TempRange1, f.MaxTemperatureEdit, "MaxTemperatureEdit"));
    // Both edits exist only after the pEdit calls above; the pointers are null before that.
    f.MinTemperatureEdit->setMaximumWidth(60);
    f.MaxTemperatureEdit->setMaximumWidth(60);
    grid2->addWidget(pLabel(f.TempRange1Text, "TempRange1Text"), 2, 0);
    grid2->addWidget(f.widget_TempRange1, 2, 1);
    // Rows 0 to 2 of the second grid are taken: the dimming label and box span two and the manual
    // range has one. The counter is reused from the first grid, so it must be set again.
    // GreaterProminentBox then gets row 3 and the mix stream pair row 14.
    row = 3;
    const auto pPair = [&row, grid2](QWidget *a, QWidget *b) {
        grid2->addWidget(a, row, 0);
        grid2->addWidget(b, row, 1);
        ++row;
    };
    grid2->addWidget(pCheck(f.GreaterProminentBox, "GreaterProminentBox"), row++, 0, 1, 2);
    pPair(pLabel(f.TempValueText, "TempValueText"), pEdit(panel, f.TempValueEdit, "TempValueEdit"));
    pPair(pLabel(f.ColorText, "ColorText"), pCombo(f.ColorBox, "ColorBox"));
    grid2->addWidget(pCheck(f.SectionProminentBox, "SectionProminentBox"), row++, 0, 1, 2);
    pPair(pLabel(f.TemperatureMinText, "TemperatureMinText"),
          pEdit(panel, f.TemperatureMinEdit, "TemperatureMinEdit"));
    pPair(pLabel(f.TemperatureMaxText, "TemperatureMaxText"),
          pEdit(panel, f.TemperatureMaxEdit, "TemperatureMaxEdit"));
    pPair(pLabel(f.ColorText2, "ColorText2"), pCombo(f.ColorBox2, "ColorBox2"));
    grid2->addWidget(pCheck(f.LessProminentBox, "LessProminentBox"), row++, 0, 1, 2);
    pPair(pLabel(f.TempValueText2, "TempValueText2"),
          pEdit(panel, f.TempValueEdit2, "TempValueEdit2"));
    pPair(pLabel(f.ColorText3, "ColorText3"), pCombo(f.ColorBox3, "ColorBox3"));
    pPair(pLabel(f.RawDataUploadIntervalText, "RawDataUploadIntervalText"),
          pCombo(f.RawDataUploadIntervalBox, "RawDataUploadIntervalBox"));
    pPair(pLabel(f.MixStreamModeText, "MixStreamModeText"),
          pCombo(f.MixStreamModeBox, "MixStreamModeBox"));
    verticalLayout->addWidget(f.widget_Advance);
    verticalLayout->addStretch(1);
}

// initControls must come before retranslateTexts, which sets texts on entries by index and has no
// effect on entries that are not there yet. The advanced panel starts closed.
void ThermalParameterWidget::initForm()
{
    // A value out of its range is refused with its reason, and stays as typed.
    setKeepRefusedInput(true);
    BaseHelper::setWidgetStyle(ui->line, 12);
    BaseHelper::setWidgetStyle(ui->AdvancePushButton, 0);
    initControls();
    retranslateTexts();
    ui->widget_Advance->hide();
}

// Adds the fixed entries with their values as item data and connects the signals. The texts stay
// empty here and come from retranslateTexts. Boxes that depend on the camera are left to
// setAbility.
void ThermalParameterWidget::initControls()
{
    Form &f = *ui;
    // Filled before the connection below: the first entry added to an empty box becomes current
    // and emits currentIndexChanged, which would otherwise start a unit conversion during set-up.
    f.TemperatureUintBox->addItem(QString(), 0);
    f.TemperatureUintBox->addItem(QString(), 1);
    for (int mode = 0; mode <= 4; ++mode)
        f.TemperatureDisplayModeBox->addItem(QString(), mode);
    // Value and index differ in this box: entries 0, 1 and 2 carry 0, 2 and 5. Selecting therefore
    // goes through findData and reading through currentData.
    for (int measure : {0, 2, 5})
        f.TempratureMeasureBox->addItem(QString(), measure);
    f.MeasureModeBox->addItem(QString(), 0);
    // Without focus the edit takes no typing. Its text still changes with setBaseParam and with
    // the unit, and getBaseParam sends it.
    f.IntraTemperatureEdit->setFocusPolicy(Qt::NoFocus);
    connect(f.TemperatureUintBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ThermalParameterWidget::slot_SwitchemperatureUint);

    for (QComboBox *box : {f.WordColorComboBox, f.ColorBox, f.ColorBox2, f.ColorBox3}) {
        box->clear();
        // Setting a line edit makes the box editable, which gives slot_changeComboBoxStyle a field
        // to paint in the chosen colour. Read-only keeps the operator from typing into it. The box
        // takes ownership of the line edit.
        box->setLineEdit(new QLineEdit(box));
        box->lineEdit()->setReadOnly(true);
        for (size_t i = 0; i < colours().size(); ++i) {
            // The colour is stored twice: as item data, which selectColor compares and colourValue
            // sends, and as a background brush, which paints the entry in the open list.
            box->insertItem(int(i), QString(), colours()[i]);
            box->setItemData(int(i), QBrush(colours()[i]), Qt::BackgroundRole);
        }
        // Filling has made entry 0 current. Back at -1, a later selection of entry 0 (white)
        // counts as a change and paints the field; without this it would emit nothing.
        box->setCurrentIndex(-1);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ThermalParameterWidget::slot_changeComboBoxStyle);
    }
    connect(f.CustomWordColorBox, &QCheckBox::toggled, this,
            &ThermalParameterWidget::slot_switchCustomWord);
    connect(f.GreaterProminentBox, &QCheckBox::toggled, this,
            &ThermalParameterWidget::slot_switchGreaterProminent);
    connect(f.SectionProminentBox, &QCheckBox::toggled, this,
            &ThermalParameterWidget::slot_switchSectionProminent);
    connect(f.LessProminentBox, &QCheckBox::toggled, this,
            &ThermalParameterWidget::slot_switchLessProminent);
    connect(f.AdvancePushButton, &QPushButton::clicked, this,
            &ThermalParameterWidget::slot_showAdvanceSetting);
    // activated reports choices of the operator only, not setCurrentIndex, so setBaseParam calls
    // the slot itself after selecting a mode.
    connect(f.DimmingModeBox, QOverload<int>::of(&QComboBox::activated), this,
            &ThermalParameterWidget::slot_switchDimmingModeBox);
    // A box the operator chooses in sends the choice from then on.
    for (QComboBox *box :
         {f.TemperatureUintBox, f.TemperatureDisplayModeBox, f.TempratureMeasureBox,
          f.MeasureModeBox, f.WordColorComboBox, f.ColorBox, f.ColorBox2, f.ColorBox3})
        connect(box, QOverload<int>::of(&QComboBox::activated), this,
                [this, box](int) { m_setUnmatched.remove(box); });
}

// Sets the texts of labels, buttons and the fixed entries. The table gives TempRange1Text its bare
// text, without the chosen range in brackets, which showRangeLabel adds afterwards.
void ThermalParameterWidget::retranslateTexts()
{
    Form &f = *ui;
    const struct
    {
        QWidget *widget;
        const char *key;
    } texts[] = {{f.enableCheckBox, "TK_OpenThermometry"},
                 {f.TemperatureUintText, "TK_TemperatureUint"},
                 {f.AmbientTemperatureText, "TK_AmbientTemperature"},
                 {f.IntraTemperatureText, "TK_IntraTemperature"},
                 {f.ConrrectionFactorText, "TK_ConrrectionFactor"},
                 {f.TemperatureDisplayModeText, "TK_TemperatureDisplayMode"},
                 {f.WordBorderBox, "TK_FontBorder"},
                 {f.CustomWordColorBox, "TK_CustomColors"},
                 {f.WordColorText, "TK_FontColor"},
                 {f.TemperatureMeasureText, "TK_TemperatureMeasure"},
                 {f.MeasureModeText, "TK_MeasureMode"},
                 {f.DisplayAlarmBox, "TK_DisplayAlarm"},
                 {f.RegionAlarmIntervalText, "TK_RegionAlarmInterval"},
                 {f.TempRangeText, "TK_TmpRange"},
                 {f.AdvancePushButton, "TK_AdvancedSetting"},
                 {f.DimmingModeText, "TK_DimmingMode"},
                 {f.TempRange1Text, "TK_TmpRange"},
                 {f.GreaterProminentBox, "TK_GreaterProminent"},
                 {f.TempValueText, "TK_TemperatureValue"},
                 {f.ColorText, "TK_Color"},
                 {f.SectionProminentBox, "TK_SectionProminent"},
                 {f.TemperatureMinText, "TK_TemperatureMin"},
                 {f.TemperatureMaxText, "TK_TemperatureMax"},
                 {f.ColorText2, "TK_Color"},
                 {f.LessProminentBox, "TK_LessProminent"},
                 {f.TempValueText2, "TK_TemperatureValue"},
                 {f.ColorText3, "TK_Color"},
                 {f.RawDataUploadIntervalText, "TK_RawDataUploadInterval"},
                 {f.MixStreamModeText, "TK_MixStreamMode"}};
    for (const auto &t : texts) {
        // The cast decides how the text is set: labels take the first branch, while check boxes
        // and the push button share QAbstractButton.
        const QString text = devConfigTr(t.key);
        if (auto *l = qobject_cast<QLabel *>(t.widget))
            l->setText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(t.widget))
            b->setText(text);
    }
    f.TemperatureUintBox->setItemText(0, devConfigTr("TK_Centigrade"));
    f.TemperatureUintBox->setItemText(1, devConfigTr("TK_Fahrenheit"));
    const char *modes[] = {"TK_HiddenAreaAndTemp", "TK_LowLeft", "TK_LowRight", "TK_UpperRight",
                           "TK_DisplayAreaOnly"};
    for (int i = 0; i < 5; ++i)
        f.TemperatureDisplayModeBox->setItemText(i, devConfigTr(modes[i]));
    const QString joint = QStringLiteral(" & ");
    const QString highest = devConfigTr("TK_HighestTemp");
    const QString lowest = devConfigTr("TK_LowestTemp");
    // Index 1 is the entry with value 2 and index 2 the one with value 5, in the order
    // initControls added them.
    f.TempratureMeasureBox->setItemText(0, highest);
    f.TempratureMeasureBox->setItemText(1, highest + joint + lowest);
    f.TempratureMeasureBox->setItemText(
            2, highest + joint + lowest + joint + devConfigTr("TK_AverageTemp"));
    f.MeasureModeBox->setItemText(0, devConfigTr("TK_General"));
}

// Adds the second measure mode, with value 1, at most once: the count check makes repeated calls
// harmless, and false does not take the entry away. Call it before setBaseParam, or a received
// mode 1 finds no entry and the box is noted as unmatched.
void ThermalParameterWidget::setPresets(bool presets)
{
    if (presets && ui->MeasureModeBox->count() <= 1)
        ui->MeasureModeBox->insertItem(1, devConfigTr("TK_Preset"), 1);
}

// Stores the ability and refills the four boxes that depend on it. Call it before setBaseParam:
// refilling makes the first entry of a box current, and getBaseParam would then send that entry
// instead of the received value.
void ThermalParameterWidget::setAbility(const ThermalAbility &ability)
{
    Form &f = *ui;
    m_stAbility = ability;
    f.TempRangeComboBox->clear();
    // The bounds are written as they come; rebuildRanges converts them when the unit changes. The
    // id travels as item data, so the text is never parsed to find the range again.
    for (const ThermalTempRange &r : ability.get_temp_ranges())
        f.TempRangeComboBox->addItem(
                QStringLiteral("%1~%2").arg(thermal_units::oneDecimal(r.get_low()),
                                            thermal_units::oneDecimal(r.get_high())),
                r.get_range_id());
    f.DimmingModeBox->clear();
    const char *dimming[] = {"TK_Close", "TK_Auto", "TK_Manual"};
    for (int mode : ability.get_dimming_modes())
        if (mode >= 0 && mode <= 2)
            f.DimmingModeBox->addItem(devConfigTr(dimming[mode]), mode);
    f.RawDataUploadIntervalBox->clear();
    for (int interval : ability.get_raw_data_upload_intervals())
        f.RawDataUploadIntervalBox->addItem(QString::number(interval), interval);
    f.MixStreamModeBox->clear();
    // Modes outside 0 to 3 are left out of the box. If one is received as the current mode, the
    // box has no selection and listValue returns the received number.
    for (int mode : ability.get_mix_stream_modes()) {
        if (mode == 0)
            f.MixStreamModeBox->addItem(devConfigTr("TK_Close"), mode);
        else if (mode >= 1 && mode <= 3)
            f.MixStreamModeBox->addItem(devConfigTr("TK_Mode") + QString::number(mode), mode);
    }
}

// Selects the entry whose data equals the value. If there is none, the selection stays where it
// was and the box is noted as unmatched, so listValue sends the received value and not the entry
// on display. A later match clears the note.
bool ThermalParameterWidget::selectValue(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index < 0) {
        m_setUnmatched.insert(box);
        return false;
    }
    m_setUnmatched.remove(box);
    box->setCurrentIndex(index);
    return true;
}

// Shows a received parameter set. The order matters in several places: the parameters are stored
// first, the unit is selected next, and the temperatures are written after that.
void ThermalParameterWidget::setBaseParam(const ParlexGetThermalBaseParamResponseMessage &response)
{
    Form &f = *ui;
    clearInputs();
    // Stored before the unit is selected, because a change of unit runs rebuildRanges, which reads
    // the received unit from here.
    m_stBaseParam = response.getBaseParam();
    const ThermalBaseParam &p = m_stBaseParam;
    f.enableCheckBox->setChecked(p.get_thermometry_enable());
    // If this moves the selection, slot_SwitchemperatureUint runs at once and converts the texts
    // of the temperature edits. Received temperatures written before this point would be altered
    // by it; written afterwards, they replace whatever the slot left.
    selectValue(f.TemperatureUintBox, p.get_temperature_unit());
    selectValue(f.TemperatureDisplayModeBox, p.get_display_mode());
    selectValue(f.TempratureMeasureBox, p.get_temperature_measure());
    selectValue(f.MeasureModeBox, p.get_measure_mode());
    f.AmbientTemperatureEdit->setText(thermal_units::twoDecimals(p.get_ambient_temperature()));
    f.IntraTemperatureEdit->setText(thermal_units::twoDecimals(p.get_intra_temperature()));
    f.ConrrectionFactorEdit->setText(thermal_units::twoDecimals(p.get_correction_factor()));
    f.DisplayAlarmBox->setChecked(p.get_display_alarm());
    // The format drops trailing zeros, so 30.0 shows as "30", a text that getBaseParam can read
    // back with toInt.
    f.RegionAlarmIntervalEdit->setText(
            QString::number(double(p.get_region_alarm_interval()), 'g', 6));
    f.WordBorderBox->setChecked(p.get_font_border());
    f.CustomWordColorBox->setChecked(p.get_custom_font_color());
    // Called directly because toggled is emitted only when the state changes. If the box is
    // already unchecked and 0 is received, no signal comes, and the colour row would stay visible.
    // The three prominent settings below do the same for their rows.
    slot_switchCustomWord(p.get_custom_font_color());
    selectColor(f.WordColorComboBox, p.get_font_color());

    // An id that is not in the box gives index -1, which clears the selection. ruleInputs then
    // reports no range, and listValue sends the received id. The dimming, upload interval and mix
    // stream boxes use -1 in the same way instead of m_setUnmatched.
    f.TempRangeComboBox->setCurrentIndex(f.TempRangeComboBox->findData(p.get_temp_range_id()));
    showRangeLabel();
    f.DimmingModeBox->setCurrentIndex(f.DimmingModeBox->findData(p.get_dimming_mode()));
    slot_switchDimmingModeBox(f.DimmingModeBox->currentIndex());
    f.MinTemperatureEdit->setText(thermal_units::oneDecimal(p.get_manual_range_min()));
    f.MaxTemperatureEdit->setText(thermal_units::oneDecimal(p.get_manual_range_max()));

    f.GreaterProminentBox->setChecked(p.get_greater_prominent());
    slot_switchGreaterProminent(p.get_greater_prominent());
    selectColor(f.ColorBox, p.get_greater_color());
    f.TempValueEdit->setText(thermal_units::oneDecimal(p.get_greater_value()));
    f.SectionProminentBox->setChecked(p.get_section_prominent());
    slot_switchSectionProminent(p.get_section_prominent());
    selectColor(f.ColorBox2, p.get_section_color());
    f.TemperatureMinEdit->setText(thermal_units::oneDecimal(p.get_section_min()));
    f.TemperatureMaxEdit->setText(thermal_units::oneDecimal(p.get_section_max()));
    f.LessProminentBox->setChecked(p.get_less_prominent());
    slot_switchLessProminent(p.get_less_prominent());
    selectColor(f.ColorBox3, p.get_less_color());
    f.TempValueEdit2->setText(thermal_units::oneDecimal(p.get_less_value()));

    f.RawDataUploadIntervalBox->setCurrentIndex(
            f.RawDataUploadIntervalBox->findData(p.get_raw_data_upload_interval()));
    f.MixStreamModeBox->setCurrentIndex(f.MixStreamModeBox->findData(p.get_mix_stream_mode()));
}

// Puts the current range text, in brackets, behind the label of the manual bounds. It has to be
// called after the range box changes; nothing connects the two. With no selection the brackets are
// empty.
void ThermalParameterWidget::showRangeLabel()
{
    ui->TempRange1Text->setText(devConfigTr("TK_TmpRange") + QStringLiteral("(") +
                                ui->TempRangeComboBox->currentText() + QStringLiteral(")"));
}

// Empties the basic inputs before a new parameter set is shown. If the unit then changes, its slot
// reads the emptied temperature edits as 0, and setBaseParam overwrites the result.
void ThermalParameterWidget::clearInputs()
{
    ui->enableCheckBox->setChecked(false);
    ui->AmbientTemperatureEdit->clear();
    ui->IntraTemperatureEdit->clear();
    ui->ConrrectionFactorEdit->clear();
    ui->RegionAlarmIntervalEdit->clear();
}

// Colour counterpart of selectValue: selects the first entry with the same red, green and blue.
// For a colour outside the nine, such as 10, 20, 30, the shown entry stays and the box is noted,
// so colourValue returns 10, 20, 30.
void ThermalParameterWidget::selectColor(QComboBox *box, const std::array<int, 3> &rgb)
{
    if (!box)
        return;
    for (int i = 0; i < box->count(); ++i) {
        if (sameRgb(box->itemData(i).value<QColor>(), rgb)) {
            m_setUnmatched.remove(box);
            box->setCurrentIndex(i);
            return;
        }
    }
    m_setUnmatched.insert(box);
}

// Item data of the current entry: 0 for Centigrade, 1 for Fahrenheit. Without a selection the data
// is invalid and toInt gives 0.
int ThermalParameterWidget::chosenUnit() const
{
    return ui->TemperatureUintBox->currentData().toInt();
}

// Maps an edit to its rule by comparing pointers. An edit added to the page falls under
// Edit::Other, which only asks for some text, until it gets a line here and a case in the rules.
thermal_param_rules::Edit ThermalParameterWidget::editKind(const QLineEdit *edit) const
{
    using thermal_param_rules::Edit;
    const Form &f = *ui;
    const std::pair<const QLineEdit *, Edit> kinds[] = {
            {f.AmbientTemperatureEdit, Edit::Ambient},
            {f.IntraTemperatureEdit, Edit::Intra},
            {f.ConrrectionFactorEdit, Edit::Correction},
            {f.RegionAlarmIntervalEdit, Edit::RegionAlarmInterval},
            {f.MinTemperatureEdit, Edit::ManualMin},
            {f.MaxTemperatureEdit, Edit::ManualMax},
            {f.TempValueEdit, Edit::GreaterValue},
            {f.TempValueEdit2, Edit::LessValue},
            {f.TemperatureMinEdit, Edit::SectionMin},
            {f.TemperatureMaxEdit, Edit::SectionMax}};
    for (const auto &k : kinds)
        if (k.first == edit)
            return k.second;
    return Edit::Other;
}

// Takes a snapshot of the page for the rules: ten edits and the chosen range. It is built anew for
// each check, so a rule that compares two edits sees the current text of both.
thermal_param_rules::Inputs ThermalParameterWidget::ruleInputs() const
{
    const Form &f = *ui;
    const auto of = [this](const QLineEdit *e) {
        // Asks whether the edit would be seen if the page were shown, so the state of the page
        // itself does not count. An edit is not shown when it, the manual range row or the
        // advanced panel around it is hidden.
        return thermal_param_rules::EditText {e->text(), e->isVisibleTo(this)};
    };
    thermal_param_rules::Inputs in;
    in.ambient = of(f.AmbientTemperatureEdit);
    in.intra = of(f.IntraTemperatureEdit);
    in.correction = of(f.ConrrectionFactorEdit);
    in.regionAlarmInterval = of(f.RegionAlarmIntervalEdit);
    in.manualMin = of(f.MinTemperatureEdit);
    in.manualMax = of(f.MaxTemperatureEdit);
    in.greaterValue = of(f.TempValueEdit);
    in.lessValue = of(f.TempValueEdit2);
    in.sectionMin = of(f.TemperatureMinEdit);
    in.sectionMax = of(f.TemperatureMaxEdit);
    in.rangeText = f.TempRangeComboBox->currentText();
    const QVariant id = f.TempRangeComboBox->currentData();
    // No selection gives an invalid variant, and hasRange stays false. The same holds for an id
    // that the stored ability does not contain.
    if (id.isValid()) {
        for (const ThermalTempRange &r : m_stAbility.get_temp_ranges()) {
            if (r.get_range_id() != id.toInt())
                continue;
            in.hasRange = true;
            in.rangeLow = r.get_low();
            in.rangeHigh = r.get_high();
            // The bounds in the ability count as being in the received unit. They are brought to
            // the unit now chosen, the one in which the edits hold their numbers.
            thermal_units::rangeInUnit(m_stBaseParam.get_temperature_unit(), chosenUnit(),
                                       in.rangeLow, in.rangeHigh);
            break;
        }
    }
    return in;
}

// Checks one edit with the values of the whole page, since a rule may need a second edit, such as
// the upper bound for a lower one. A null edit fails and leaves the error text untouched.
bool ThermalParameterWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (!edit)
        return false;
    return thermal_param_rules::checkEdit(editKind(edit), ruleInputs(), error);
}

// Checks the page before its values are used. Two loops follow different policies: the first goes
// through its three edits even after a failure, the second stops at the first one that fails.
bool ThermalParameterWidget::isInputValid()
{
    Form &f = *ui;
    bool ok = true;
    for (QLineEdit *edit :
         {f.AmbientTemperatureEdit, f.IntraTemperatureEdit, f.ConrrectionFactorEdit})
        ok = checkLineEdit(edit) && ok;
    for (QLineEdit *edit :
         {f.RegionAlarmIntervalEdit, f.MinTemperatureEdit, f.MaxTemperatureEdit, f.TempValueEdit,
          f.TempValueEdit2, f.TemperatureMinEdit, f.TemperatureMaxEdit}) {
        // Also skips this group when an edit of the first loop has failed.
        if (!ok)
            break;
        ok = checkLineEdit(edit);
    }
    // The boxes for unit, display mode and measurement need a selection. An unmatched box passes,
    // as its index is still valid and its received value will be sent.
    return ok && f.TemperatureUintBox->currentIndex() >= 0 &&
            f.TemperatureDisplayModeBox->currentIndex() >= 0 &&
            f.TempratureMeasureBox->currentIndex() >= 0;
}

// Value to send for a box: the data of its entry, or the received value when nothing is selected
// or the entry on display does not stand for what was received. If mode 7 arrives and the box
// still shows mode 2, 7 is returned until the operator chooses.
int ThermalParameterWidget::listValue(const QComboBox *box, int received) const
{
    if (box->currentIndex() < 0 || m_setUnmatched.contains(box))
        return received;
    return box->currentData().toInt();
}

// Same rule as listValue, for a colour triple.
std::array<int, 3> ThermalParameterWidget::colourValue(const QComboBox *box,
                                                       const std::array<int, 3> &received) const
{
    if (box->currentIndex() < 0 || m_setUnmatched.contains(box))
        return received;
    const QColor c = box->currentData().value<QColor>();
    return {c.red(), c.green(), c.blue()};
}

// Writes the page into param through the setters below; anything else param holds is left as
// passed in. Hidden edits are read too, so the bounds of a switched-off setting are still sent.
// m_stBaseParam is not updated, so the received values stay those of the last setBaseParam.
void ThermalParameterWidget::getBaseParam(ThermalBaseParam &param) const
{
    const Form &f = *ui;
    const ThermalBaseParam &got = m_stBaseParam;
    // A text that is no number is sent as 0, so isInputValid should have passed before this is
    // called.
    const auto real = [](const QLineEdit *e) {
        float value = 0.0f;
        return thermal_param_rules::readReal(e->text(), value) ? value : 0.0f;
    };
    param.set_thermometry_enable(f.enableCheckBox->isChecked() ? 1 : 0);
    param.set_display_alarm(f.DisplayAlarmBox->isChecked() ? 1 : 0);
    param.set_measure_mode(listValue(f.MeasureModeBox, got.get_measure_mode()));
    param.set_temperature_measure(listValue(f.TempratureMeasureBox, got.get_temperature_measure()));
    param.set_correction_factor(real(f.ConrrectionFactorEdit));
    param.set_ambient_temperature(real(f.AmbientTemperatureEdit));
    param.set_intra_temperature(real(f.IntraTemperatureEdit));
    param.set_display_mode(listValue(f.TemperatureDisplayModeBox, got.get_display_mode()));
    // The temperatures above and below are sent as typed, without conversion; this field tells
    // which unit they are in.
    param.set_temperature_unit(listValue(f.TemperatureUintBox, got.get_temperature_unit()));
    // Read as a whole number: "30" becomes 30.0, and a text that toInt cannot read becomes 0.
    param.set_region_alarm_interval(float(f.RegionAlarmIntervalEdit->text().toInt()));
    param.set_temp_range_id(listValue(f.TempRangeComboBox, got.get_temp_range_id()));
    param.set_font_border(f.WordBorderBox->isChecked() ? 1 : 0);
    param.set_custom_font_color(f.CustomWordColorBox->isChecked() ? 1 : 0);
    param.set_font_color(colourValue(f.WordColorComboBox, got.get_font_color()));
    param.set_dimming_mode(listValue(f.DimmingModeBox, got.get_dimming_mode()));
    param.set_manual_range_min(real(f.MinTemperatureEdit));
    param.set_manual_range_max(real(f.MaxTemperatureEdit));
    param.set_greater_prominent(f.GreaterProminentBox->isChecked() ? 1 : 0);
    param.set_greater_value(real(f.TempValueEdit));
    param.set_greater_color(colourValue(f.ColorBox, got.get_greater_color()));
    param.set_section_prominent(f.SectionProminentBox->isChecked() ? 1 : 0);
    param.set_section_min(real(f.TemperatureMinEdit));
    param.set_section_max(real(f.TemperatureMaxEdit));
    param.set_section_color(colourValue(f.ColorBox2, got.get_section_color()));
    param.set_less_prominent(f.LessProminentBox->isChecked() ? 1 : 0);
    param.set_less_value(real(f.TempValueEdit2));
    param.set_less_color(colourValue(f.ColorBox3, got.get_less_color()));
    param.set_mix_stream_mode(listValue(f.MixStreamModeBox, got.get_mix_stream_mode()));
    param.set_raw_data_upload_interval(
            listValue(f.RawDataUploadIntervalBox, got.get_raw_data_upload_interval()));
}

// Rewrites the range texts in the given unit. The entries follow the order of the stored ability,
// as in setAbility, so a position means the same range before and after.
void ThermalParameterWidget::rebuildRanges(int unit)
{
    Form &f = *ui;
    // Remembered before clear, which drops the selection. Adding the first entry then selects
    // index 0, so the old position is put back at the end; -1 brings back "no selection".
    const int position = f.TempRangeComboBox->currentIndex();
    f.TempRangeComboBox->clear();
    const std::vector<ThermalTempRange> &ranges = m_stAbility.get_temp_ranges();
    // With no ranges the box stays empty and the label keeps its text.
    if (ranges.empty())
        return;
    for (const ThermalTempRange &r : ranges) {
        float low = r.get_low();
        float high = r.get_high();
        thermal_units::rangeInUnit(m_stBaseParam.get_temperature_unit(), unit, low, high);
        f.TempRangeComboBox->addItem(QStringLiteral("%1~%2").arg(thermal_units::oneDecimal(low),
                                                                 thermal_units::oneDecimal(high)),
                                     r.get_range_id());
    }
    f.TempRangeComboBox->setCurrentIndex(position);
    showRangeLabel();
}

// Runs when the unit box changes, by the operator or by setBaseParam, and converts the eight
// temperature edits. The correction factor and the alarm interval are no temperatures and stay as
// they are.
void ThermalParameterWidget::slot_SwitchemperatureUint(int index)
{
    Form &f = *ui;
    const int unit = f.TemperatureUintBox->itemData(index).toInt();
    // toUnit gets the number and the new unit but not the old one, so it cannot tell that a text
    // is already converted. That fits currentIndexChanged, which is not emitted when the same
    // entry is chosen again. An empty or unreadable text counts as 0, so an empty edit comes out
    // filled.
    const auto converted = [unit](const QLineEdit *e) {
        float value = 0.0f;
        if (!thermal_param_rules::readReal(e->text(), value))
            value = 0.0f;
        return thermal_units::toUnit(value, unit);
    };
    const float intra = converted(f.IntraTemperatureEdit);
    const float ambient = converted(f.AmbientTemperatureEdit);
    rebuildRanges(unit);
    f.IntraTemperatureEdit->setText(thermal_units::twoDecimals(intra));
    f.AmbientTemperatureEdit->setText(thermal_units::twoDecimals(ambient));
    // These six are written with one decimal and the two above with two, the same formats
    // setBaseParam uses.
    for (QLineEdit *e : {f.MinTemperatureEdit, f.MaxTemperatureEdit, f.TemperatureMinEdit,
                         f.TemperatureMaxEdit, f.TempValueEdit, f.TempValueEdit2})
        e->setText(thermal_units::oneDecimal(converted(e)));
}

// Hiding the box does not clear it: the colour stays selected and getBaseParam still sends it.
void ThermalParameterWidget::slot_switchCustomWord(bool checked)
{
    ui->WordColorText->setVisible(checked);
    ui->WordColorComboBox->setVisible(checked);
}

// Showing these widgets while the advanced panel is closed only marks them; they appear once the
// panel opens. The section and less-than settings below work the same way.
void ThermalParameterWidget::slot_switchGreaterProminent(bool checked)
{
    for (QWidget *w :
         {static_cast<QWidget *>(ui->TempValueText), static_cast<QWidget *>(ui->TempValueEdit),
          static_cast<QWidget *>(ui->ColorText), static_cast<QWidget *>(ui->ColorBox)})
        w->setVisible(checked);
}

void ThermalParameterWidget::slot_switchSectionProminent(bool checked)
{
    for (QWidget *w :
         {static_cast<QWidget *>(ui->TemperatureMaxText),
          static_cast<QWidget *>(ui->TemperatureMaxEdit),
          static_cast<QWidget *>(ui->TemperatureMinText),
          static_cast<QWidget *>(ui->TemperatureMinEdit), static_cast<QWidget *>(ui->ColorText2),
          static_cast<QWidget *>(ui->ColorBox2)})
        w->setVisible(checked);
}

void ThermalParameterWidget::slot_switchLessProminent(bool checked)
{
    for (QWidget *w :
         {static_cast<QWidget *>(ui->TempValueText2), static_cast<QWidget *>(ui->TempValueEdit2),
          static_cast<QWidget *>(ui->ColorText3), static_cast<QWidget *>(ui->ColorBox3)})
        w->setVisible(checked);
}

// Toggles the panel. isHidden looks at the panel's own state and not at whether the page is on
// screen, so after the hide in initForm the first click opens it. The checked argument of the
// signal is not used.
void ThermalParameterWidget::slot_showAdvanceSetting(bool)
{
    ui->widget_Advance->setVisible(ui->widget_Advance->isHidden());
}

// Shows the manual bounds for the manual mode only. The mode is read from the item data, since the
// position depends on the ability: with the modes 0 and 2, manual is entry 1. An index of -1 gives
// an invalid variant, and the row is hidden.
void ThermalParameterWidget::slot_switchDimmingModeBox(int index)
{
    const bool manual = ui->DimmingModeBox->itemData(index).toInt() == 2 &&
            ui->DimmingModeBox->itemData(index).isValid();
    ui->TempRange1Text->setVisible(manual);
    ui->widget_TempRange1->setVisible(manual);
}

// Paints the field of a colour box in its selected colour. Connected to currentIndexChanged, it
// follows both the operator and selectColor.
void ThermalParameterWidget::slot_changeComboBoxStyle(int index)
{
    // One slot serves four boxes, so it takes the box from sender(), which is null when the slot
    // is called directly; such a call does nothing. A cleared selection keeps the last colour.
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box || !box->lineEdit() || index < 0)
        return;
    const QColor c = box->itemData(index).value<QColor>();
    box->lineEdit()->setStyleSheet(
            QString::fromLatin1(kThermalColourSheet).arg(c.red()).arg(c.green()).arg(c.blue()));
}
