#pragma once

#include "app/ui/BaseWidget.h"

// What the hidden main window needs of the login window: a top-level widget with the two
// signals below. Used where the application core offers no login-window interface.
class LoginWidgetBase : public BaseWidget
{
    Q_OBJECT

public:
    ~LoginWidgetBase() override;

signals:
    void loginSuccess();
    void signalCloseLoginWidget();

protected:
    explicit LoginWidgetBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};
