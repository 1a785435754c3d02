#pragma once

#include "app/ui/BaseWidget.h"

#include <QPointer>

#include <functional>
#include <memory>

// The invisible top-level window created once at start-up. It owns the login window
// and the window manager of the navigation windows, reacts to a successful login, to
// the login window being closed, to the application quitting and to the wake-up
// message of a second start. It is never shown.
//
// The login window, the window manager and the offline-map task belong to higher
// layers; they register factories here before start-up:
//   login widget:   a top-level QWidget with the signals loginSuccess() and
//                   signalCloseLoginWidget();
//   window manager: a QObject (child of the MainWindow) with the slots onLoginSuccess(),
//                   showMainWindow() and slot_saveConfigParam();
//   map task:       a QObject (child of the MainWindow) with the slot startUnzip().
class MainWindow : public BaseWidget
{
    Q_OBJECT

public:
    using LoginWidgetFactory = std::function<QWidget *()>;
    using ChildObjectFactory = std::function<QObject *(QObject *parent)>;

    static void setLoginWidgetFactory(LoginWidgetFactory factory);
    static void setWidgetManagerFactory(ChildObjectFactory factory);
    static void setMapTaskFactory(ChildObjectFactory factory);

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void initForm() override;

    QWidget *loginWidget() const;
    QObject *widgetManager() const;

public slots:
    void slot_quitApp();
    void slotMessageReceived(const QString &message);
    void onLoginSuccess();
    void slotAboutToQuit();
    void topWindow();

private:
    static LoginWidgetFactory &loginWidgetFactory();
    static ChildObjectFactory &widgetManagerFactory();
    static ChildObjectFactory &mapTaskFactory();

    std::unique_ptr<QWidget> m_pLoginWidget;
    QPointer<QObject> m_pWidgetManager;
};
