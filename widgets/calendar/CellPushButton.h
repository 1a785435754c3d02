#pragma once

#include <QPushButton>

// Push button of one day cell of the month grid; reports the pointer entering and
// leaving it.
class CellPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CellPushButton(QWidget *parent = nullptr);

signals:
    void mouseEnterButton();
    void mouseLeaveButton();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
