#pragma once

#include "app/ui/BaseWidget.h"

// The shell's login window as MainWindow sees it: a top-level BaseWidget that MainWindow
// creates at start-up (through MainWindow::setLoginWidgetFactory), shows, and owns.
// The shell's login window derives from this class and emits:
//   loginSuccess()            after a successful login; MainWindow hides the window and
//                             starts the window manager and the offline-map task;
//   signalCloseLoginWidget()  when the user closes it without logging in; the client ends.
class ILoginWidget : public BaseWidget
{
    Q_OBJECT

public:
    ~ILoginWidget() override;

signals:
    void loginSuccess();
    void signalCloseLoginWidget();

protected:
    explicit ILoginWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};
