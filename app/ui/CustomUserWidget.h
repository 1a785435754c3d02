#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

// Flat status-bar button with a user icon and the logged-in user's name (taken once,
// through ServerLinkHooks::currentUserName).
class CustomUserWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomUserWidget(QWidget *parent = nullptr);

    QPushButton *userButton() const { return m_pPushButtonUser; }

signals:
    void signalEnterUserWidget();
    void signalLeaveUserWidget();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QVBoxLayout *m_pVerticalLayout = nullptr;
    QPushButton *m_pPushButtonUser = nullptr;
};
