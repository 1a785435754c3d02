#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;
class QPropertyAnimation;
class QPushButton;

// Two dots and a pill that slides over the dot of the current view. A dot asks for its view;
// the mouse over the strip asks the owner to hold its automatic alternation.
class LabelDynamicSwitch : public BaseWidget
{
    Q_OBJECT
public:
    explicit LabelDynamicSwitch(QWidget *parent = nullptr);

    void initForm() override;
    /// Moves the pill to the second dot (true) or the first, stretching over both on the way.
    void setSwitchState(bool second);
    QPropertyAnimation *animation() const { return m_animation; }
    QLabel *pill() const { return m_pill; }
    QPushButton *firstDot() const { return m_first; }
    QPushButton *secondDot() const { return m_second; }

signals:
    void sig_buttonClicked(bool first);
    void sig_switchDynamic(bool run);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    QPushButton *m_first = nullptr;
    QPushButton *m_second = nullptr;
    QLabel *m_pill = nullptr;
    QPropertyAnimation *m_animation = nullptr;
};
