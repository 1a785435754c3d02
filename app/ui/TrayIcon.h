#pragma once

#include <QHash>
#include <QIcon>
#include <QSystemTrayIcon>

#include <memory>

class TrayMenu;

// The client's icon in the system tray with its context menu.
class TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    explicit TrayIcon(QWidget *parent = nullptr);
    ~TrayIcon() override;

    void setIconKind(int kind);
    void setIconState(int kind) { setIconKind(kind); }
    int iconKind() const { return m_nIconKind; }
    void showIcon();
    TrayMenu *trayMenu() const { return m_pMenu.get(); }
    int cachedIconCount() const { return m_hashIcons.size(); }

    static QString iconFileOfKind(int kind);

public slots:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void showMainWindow();

signals:
    void showWindow();
    void quitApp();

private:
    std::unique_ptr<TrayMenu> m_pMenu;
    int m_nIconKind = 0;
    QHash<QString, QIcon> m_hashIcons;
};
