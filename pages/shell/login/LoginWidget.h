#pragma once

#include "app/startup/ILoginWidget.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>

class LoginAutomation;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The first window: user name, password, server address and port, remembered logins;
// logs in through the server link, records the login in the operation log with the
// computer's local address and writes the login settings back.
class LoginWidget : public ILoginWidget
{
    Q_OBJECT

public:
    explicit LoginWidget(QWidget *parent = nullptr);
    ~LoginWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

    void updateTexts();
    void setInputHighlight(QObject *input, bool focused);
    bool checkInputs();
    static QString viewPassStyle(bool shown);
    bool isCustomImages() const { return m_bCustomImages; }
    bool isPasswordVisible() const { return m_bPasswordVisible; }
    QTcpSocket *loginLogSocket() const { return m_pSocket; }
    // Puts an account into the form as if typed (unattended start).
    void fillAccount(const QString &user, const QString &password, const QString &server, int port);

public slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonLogin_clicked();
    void on_checkBoxAutoLogin_clicked(bool checked);
    void on_checkBoxRememPWD_clicked(bool checked);
    void on_pushButtonViewPass_clicked();
    void slotUserNameChanged(int index);
    void slotWriteLog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    bool checkNameLike(QLineEdit *edit);
    // A refused field: its reason as placeholder and tool tip; the typed text stays.
    void refuse(QLineEdit *edit, const QString &reason);

    QWidget *m_pContainer = nullptr;
    QLabel *m_pLabelLogin = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pLabelLogo = nullptr;
    QLabel *m_pLabelUser = nullptr;
    QComboBox *m_pComboUser = nullptr;
    QFrame *m_pLine = nullptr;
    QLabel *m_pLabelPassword = nullptr;
    QLineEdit *m_pEditPassword = nullptr;
    QPushButton *m_pButtonViewPass = nullptr;
    QFrame *m_pLine2 = nullptr;
    QLabel *m_pLabelServerIp = nullptr;
    QComboBox *m_pComboServerIp = nullptr;
    QLineEdit *m_pEditPort = nullptr;
    QFrame *m_pLine3 = nullptr;
    QCheckBox *m_pCheckRemember = nullptr;
    QCheckBox *m_pCheckAuto = nullptr;
    QPushButton *m_pButtonLogin = nullptr;

    bool m_bDragging = false;
    int m_nDragX = 0;
    int m_nDragY = 0;
    QPointer<QTcpSocket> m_pSocket;
    bool m_bPasswordVisible = false;
    // Per remembered user: the server address and port of the user's last login.
    QMap<QString, QPair<QString, int>> m_mapUserServers;
    bool m_bCustomImages = false;
    LoginAutomation *m_pAutomation = nullptr;
    QString m_strFirstRefusal; ///< the first refusal of the last check
};
