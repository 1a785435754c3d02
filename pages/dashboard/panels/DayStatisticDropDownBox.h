#pragma once

#include "app/ui/BaseWidget.h"

class OptionalLabel;
class QCheckBox;
class QRadioButton;
class QScrollArea;

// The drop-down of a dashboard panel's choice label: two exclusive choices and an auto-switch
// check box. Setting a state a button already has sends nothing.
class DayStatisticDropDownBox : public BaseWidget
{
    Q_OBJECT
public:
    explicit DayStatisticDropDownBox(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;

    void setItemTexts(const QString &firstKey, const QString &secondKey);
    void setAutoSwitchChecked(bool checked);
    void setFirstChecked(bool checked);
    void setSecondChecked(bool checked);
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QRadioButton *radioButtonAlarm() const { return m_radioButtonAlarm; }
    QRadioButton *radioButtonPersonCar() const { return m_radioButtonPersonCar; }
    QCheckBox *checkBoxAutoSwitch() const { return m_checkBoxAutoSwitch; }

    // The choice label opened (the box shows) or closed (the box hides, unless its list has
    // the focus: then the label stays open).
    void followLabel(OptionalLabel *label, bool open);
    // True (and the box hidden) when the event is the box's list losing the focus.
    bool hideOnFocusOut(QObject *watched, QEvent *event);

signals:
    void sig_radioButtonAlarmClicked();
    void sig_radioButtonPersonCarClicked();
    void sig_checkBoxAutoSwitchClicked(bool on);

private slots:
    void on_radioButtonAlarm_toggled(bool checked);
    void on_radioButtonPersonCar_toggled(bool checked);
    void on_checkBoxAutoSwitch_toggled(bool checked);

private:
    QString m_firstKey;
    QString m_secondKey;
    QScrollArea *m_scrollArea = nullptr;
    QRadioButton *m_radioButtonAlarm = nullptr;
    QRadioButton *m_radioButtonPersonCar = nullptr;
    QCheckBox *m_checkBoxAutoSwitch = nullptr;
};
