#pragma once

#include "app/startup/ILoginWidget.h"
#include "app/startup/IMapTask.h"
#include "app/startup/IWidgetManager.h"
#include "app/ui/BaseWidget.h"

#include <QPointer>

#include <functional>
#include <memory>

// The invisible top-level window created once at start-up. It owns the login window
// and the window manager of the navigation windows, reacts to a successful login, to
// the login window being closed, to the application quitting and to the wake-up
// message of a second start. It is never shown.
//
// The login window, the window manager and the offline-map task belong to the shell;
// it implements ILoginWidget, IWidgetManager and IMapTask and registers a factory for
// each here before start-up (any factory may be left out).
class MainWindow : public BaseWidget
{
    Q_OBJECT

public:
    using LoginWidgetFactory = std::function<ILoginWidget *()>;
    using WidgetManagerFactory = std::function<IWidgetManager *(QObject *parent)>;
    using MapTaskFactory = std::function<IMapTask *(QObject *parent)>;

    static void setLoginWidgetFactory(LoginWidgetFactory factory);
    static void setWidgetManagerFactory(WidgetManagerFactory factory);
    static void setMapTaskFactory(MapTaskFactory factory);

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void initForm() override;

    ILoginWidget *loginWidget() const;
    IWidgetManager *widgetManager() const;

public slots:
    void slot_quitApp();
    void slotMessageReceived(const QString &message);
    void onLoginSuccess();
    void slotAboutToQuit();
    void topWindow();

private:
    static LoginWidgetFactory &loginWidgetFactory();
    static WidgetManagerFactory &widgetManagerFactory();
    static MapTaskFactory &mapTaskFactory();

    std::unique_ptr<ILoginWidget> m_pLoginWidget;
    QPointer<IWidgetManager> m_pWidgetManager;
};
