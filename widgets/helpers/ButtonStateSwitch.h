#pragma once

class QWidget;

// Keeps a widget (usually the button that started an operation) disabled for as long as the
// guard lives: disabled on construction, enabled again on destruction. Used on the stack.
class ButtonStateSwitch
{
public:
    explicit ButtonStateSwitch(QWidget *widget);
    ~ButtonStateSwitch();
    ButtonStateSwitch(const ButtonStateSwitch &) = delete;
    ButtonStateSwitch &operator=(const ButtonStateSwitch &) = delete;

private:
    QWidget *m_pWidget = nullptr;
};
