// QtSingleApplication: a QApplication of which one instance runs per executable
// and user.
//
//   QtSingleApplication app(argc, argv);          // id: the executable's path
//   if (app.sendMessage("Wake up!", 5000)) return 0; // another instance got it
//   connect(&app, &QtSingleApplication::messageReceived, ...);
//
// isRunning() tells whether another instance is the primary (the first call
// without one makes this process the primary). sendMessage(text, timeoutMs)
// returns true when the running instance acknowledged the text; the primary
// receives it through messageReceived(text) on the GUI thread. An activation
// window, when set, is raised and activated on every message.
#pragma once

#include <QApplication>
#include <QPointer>

class QtLocalPeer;

class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(int &argc, char **argv, bool GUIenabled = true);
    QtSingleApplication(const QString &id, int &argc, char **argv);
    ~QtSingleApplication() override;

    bool isRunning();
    QString id() const;

    void setActivationWindow(QWidget *aw, bool activateOnMessage = true);
    QWidget *activationWindow() const;

public slots:
    bool sendMessage(const QString &message, int timeout = 5000);
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    void initPeer(const QString &id);

    QtLocalPeer *m_peer = nullptr;
    QPointer<QWidget> m_activationWindow;
};
