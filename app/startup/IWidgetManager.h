#pragma once

#include <QObject>

// The shell's window manager of the navigation windows as MainWindow sees it. MainWindow
// creates it at start-up as its own child (through MainWindow::setWidgetManagerFactory).
class IWidgetManager : public QObject
{
    Q_OBJECT

public:
    explicit IWidgetManager(QObject *parent = nullptr);
    ~IWidgetManager() override;

public slots:
    // After a successful login: open the navigation window.
    virtual void onLoginSuccess() = 0;
    // A second start woke the client after login: bring the navigation window forward ...
    virtual void showMainWindow() = 0;
    // ... and save the open tabs.
    virtual void slot_saveConfigParam() = 0;
};
