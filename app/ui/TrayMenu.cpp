#include "app/ui/TrayMenu.h"

#include "app/i18n/AppLanguageTr.h"

#include <QEvent>

TrayMenu::TrayMenu(QWidget *parent)
    : QMenu(parent)
{
    buildActions();
}

void TrayMenu::buildActions()
{
    if (!m_pShowAction) {
        m_pShowAction = new QAction(AppLanguageTr::text(QStringLiteral("TK_ShowWindow")), this);
        addAction(m_pShowAction);
        connect(m_pShowAction, &QAction::triggered, this, &TrayMenu::showWindow);
    }
    if (!m_pQuitAction) {
        m_pQuitAction = new QAction(AppLanguageTr::text(QStringLiteral("TK_Quit")), this);
        addSeparator();
        addAction(m_pQuitAction);
        connect(m_pQuitAction, &QAction::triggered, this, &TrayMenu::quitApp);
    }
}

void TrayMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        clear(); // deletes the actions and the separator owned by the menu
        m_pShowAction = nullptr;
        m_pQuitAction = nullptr;
        buildActions();
    }
    QMenu::changeEvent(event);
}

#include "moc_TrayMenu.cpp"
