/*
 * Builds a fixed-size widget around one button that shows the user's icon and name, and reports
 * the mouse entering and leaving by signals. The constructor does all the set-up.
 */
#include "app/ui/CustomUserWidget.h"

#include "app/core/ServerLinkHooks.h"

#include "resources/KtResources.h"

#include <QPushButton>
#include <QVBoxLayout>

CustomUserWidget::CustomUserWidget(QWidget *parent)
    : QWidget(parent)
{
    ktInitResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CustomUserWidget"));
    resize(88, 26);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(85, 26);
    setWindowTitle(QStringLiteral("Form"));
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVerticalLayout->setContentsMargins(1, 1, 1, 1);
    m_pPushButtonUser = new QPushButton(this);
    m_pPushButtonUser->setObjectName(QStringLiteral("pushButtonUser"));
    m_pPushButtonUser->setMinimumSize(80, 26);
    m_pPushButtonUser->setIcon(QIcon(QStringLiteral(":/images/black/login/user.png")));
    m_pVerticalLayout->addWidget(m_pPushButtonUser);
    // Not refreshed later; another name has to be set through userButton().
    m_pPushButtonUser->setText(ServerLinkHooks::currentUserName());
}

void CustomUserWidget::enterEvent(QEvent *event)
{
    // Moving onto the button inside does not count as leaving this widget, so the enter and leave
    // signals bracket the whole stay.
    emit signalEnterUserWidget();
    QWidget::enterEvent(event);
}

void CustomUserWidget::leaveEvent(QEvent *event)
{
    emit signalLeaveUserWidget();
    QWidget::leaveEvent(event);
}

#include "moc_CustomUserWidget.cpp"
