#include "app/startup/MainWindow.h"

#include "app/startup/AppExit.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

MainWindow::LoginWidgetFactory &MainWindow::loginWidgetFactory()
{
    static LoginWidgetFactory factory;
    return factory;
}

MainWindow::WidgetManagerFactory &MainWindow::widgetManagerFactory()
{
    static WidgetManagerFactory factory;
    return factory;
}

MainWindow::MapTaskFactory &MainWindow::mapTaskFactory()
{
    static MapTaskFactory factory;
    return factory;
}

void MainWindow::setLoginWidgetFactory(LoginWidgetFactory factory)
{
    loginWidgetFactory() = std::move(factory);
}

void MainWindow::setWidgetManagerFactory(WidgetManagerFactory factory)
{
    widgetManagerFactory() = std::move(factory);
}

void MainWindow::setMapTaskFactory(MapTaskFactory factory)
{
    mapTaskFactory() = std::move(factory);
}

MainWindow::MainWindow(QWidget *parent)
    : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindow"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    QMetaObject::connectSlotsByName(this);
    initForm();
}

MainWindow::~MainWindow() = default;

void MainWindow::initForm()
{
    hide();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::slotAboutToQuit);

    if (loginWidgetFactory())
        m_pLoginWidget.reset(loginWidgetFactory()());
    if (m_pLoginWidget) {
        connect(m_pLoginWidget.get(), &ILoginWidget::loginSuccess, this,
                &MainWindow::onLoginSuccess);
        connect(m_pLoginWidget.get(), &ILoginWidget::signalCloseLoginWidget, this,
                &MainWindow::slot_quitApp);
        // Centred on the screen: without a window manager nothing else would place it.
        m_pLoginWidget->adjustSize();
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = m_pLoginWidget->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_pLoginWidget->move(frame.topLeft());
        }
        m_pLoginWidget->show();
    } else {
        qWarning() << "MainWindow::initForm() no login window registered";
    }

    if (widgetManagerFactory())
        m_pWidgetManager = widgetManagerFactory()(this);
}

ILoginWidget *MainWindow::loginWidget() const
{
    return m_pLoginWidget.get();
}

IWidgetManager *MainWindow::widgetManager() const
{
    return m_pWidgetManager.data();
}

void MainWindow::slot_quitApp()
{
    quitApplication();
}

void MainWindow::slotAboutToQuit()
{
    quitApplication();
}

void MainWindow::slotMessageReceived(const QString &message)
{
    qDebug() << "MainWindow::slotMessageReceived" << message;
    QApplication::setActiveWindow(this);
    if (m_pLoginWidget && m_pLoginWidget->isHidden()) {
        if (m_pWidgetManager) {
            m_pWidgetManager->showMainWindow();
            m_pWidgetManager->slot_saveConfigParam();
        }
    } else if (m_pLoginWidget) {
        m_pLoginWidget->activateWindow();
        m_pLoginWidget->raise();
    }
}

void MainWindow::onLoginSuccess()
{
    if (m_pLoginWidget)
        m_pLoginWidget->hide();
    if (m_pWidgetManager)
        m_pWidgetManager->onLoginSuccess();
    if (mapTaskFactory()) {
        IMapTask *task = mapTaskFactory()(this);
        if (task)
            task->startUnzip();
    }
}

void MainWindow::topWindow()
{
    if (m_pLoginWidget)
        m_pLoginWidget->activateWindow();
}

#include "moc_MainWindow.cpp"
