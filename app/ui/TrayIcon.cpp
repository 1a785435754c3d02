#include "app/ui/TrayIcon.h"

#include "app/ui/TrayMenu.h"

#include "resources/KtResources.h"

#include <QFile>
#include <QWidget>

TrayIcon::TrayIcon(QWidget *parent)
    : QSystemTrayIcon(parent)
{
    if (!m_pMenu)
        m_pMenu = std::make_unique<TrayMenu>();
    connect(m_pMenu.get(), &TrayMenu::quitApp, this, &TrayIcon::quitApp);
    connect(m_pMenu.get(), &TrayMenu::showWindow, this, &TrayIcon::showWindow);
    setContextMenu(m_pMenu.get());
    connect(this, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
}

TrayIcon::~TrayIcon() = default;

QString TrayIcon::iconFileOfKind(int kind)
{
    return kind == 1 ? QStringLiteral("image/logo/appIcon.ico") : QString();
}

void TrayIcon::setIconKind(int kind)
{
    if (kind == m_nIconKind)
        return;
    m_nIconKind = kind;
    const QString file = iconFileOfKind(kind);
    auto it = m_hashIcons.find(file);
    if (it == m_hashIcons.end()) {
        QIcon icon;
        if (!file.isEmpty()) {
            if (QFile::exists(file)) {
                icon = QIcon(file);
            } else {
                // Installations without the icon file show the built-in logo.
                ktInitResources();
                icon = QIcon(QStringLiteral(":/images/logo/appIcon.png"));
            }
        }
        it = m_hashIcons.insert(file, icon);
    }
    setIcon(it.value());
}

void TrayIcon::showIcon()
{
    setVisible(true);
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::MiddleClick:
        emit showWindow();
        break;
    default:
        break;
    }
}

void TrayIcon::showMainWindow()
{
    emit showWindow();
}

#include "moc_TrayIcon.cpp"
