#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devconfig/thermal/ThermalParamRules.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <array>
#include <memory>
#include <QColor>
#include <QSet>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The thermometry page of a thermal channel: measurement on or off, ambient and internal
// temperature, correction factor, unit, where and in which colour temperatures are drawn,
// which ones are shown, measure mode, region alarm interval and measuring range; an advanced
// panel with the dimming mode and its manual range, three highlightings, the raw-data upload
// interval and the mix-stream mode.
//
// The page sends nothing: its host calls setPresets, setAbility and setBaseParam as the
// replies arrive, and on Apply isInputValid and getBaseParam. It converts the shown values
// between Celsius and Fahrenheit and checks the operator's input.
//
// A control whose received value matches none of its items sends the received value back
// unchanged, so Apply never writes a value the operator did not choose.
class ThermalParameterWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ThermalParameterWidget(QWidget *parent = nullptr);
    ~ThermalParameterWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

    void initControls();
    void setPresets(bool presets);
    void setAbility(const ThermalAbility &ability);
    void setBaseParam(const ParlexGetThermalBaseParamResponseMessage &response);
    bool isInputValid();
    // Writes the page's values into the fields that have a control; the others keep what the
    // caller put there.
    void getBaseParam(ThermalBaseParam &param) const;
    void clearInputs();
    void selectColor(QComboBox *box, const std::array<int, 3> &rgb);

    const ThermalAbility &ability() const { return m_stAbility; }
    const ThermalBaseParam &baseParam() const { return m_stBaseParam; }
    // The unit chosen in the unit box (0 Celsius, 1 Fahrenheit).
    int chosenUnit() const;

    // The nine colours of the colour boxes, in order.
    static const std::array<QColor, 9> &colours();

public slots:
    void slot_SwitchemperatureUint(int index);
    void slot_switchCustomWord(bool checked);
    void slot_switchGreaterProminent(bool checked);
    void slot_switchSectionProminent(bool checked);
    void slot_switchLessProminent(bool checked);
    void slot_showAdvanceSetting(bool checked = false);
    void slot_switchDimmingModeBox(int index);
    void slot_changeComboBoxStyle(int index);

private:
    struct Form;
    void buildForm();
    void rebuildRanges(int chosenUnit);
    void showRangeLabel();
    thermal_param_rules::Inputs ruleInputs() const;
    thermal_param_rules::Edit editKind(const QLineEdit *edit) const;
    // The value of a box's current item; the received value when the box holds none that
    // matched it.
    int listValue(const QComboBox *box, int received) const;
    std::array<int, 3> colourValue(const QComboBox *box, const std::array<int, 3> &received) const;
    bool selectValue(QComboBox *box, int value);

    std::unique_ptr<Form> ui;
    ThermalAbility m_stAbility;
    ThermalBaseParam m_stBaseParam;
    // Boxes that kept an earlier choice because the received value matched no item.
    QSet<const QComboBox *> m_setUnmatched;
};
