/*
 * Builds the login form in code, fills it from the saved configuration, checks the input and logs
 * in through ShellServerLink. The constructor runs buildForm and then initForm; doAfterWidgetShow
 * may start an automatic or unattended login. Typed, automatic and unattended logins all pass
 * through on_pushButtonLogin_clicked, which validates, logs in, emits loginSuccess and then saves
 * the account. Picking another user in the box pulls in that user's password, server and port from
 * the login history. A brief socket connection after the login supplies the local address for the
 * operation log.
 */
#include "pages/shell/login/LoginWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/QssFormatHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/shell/core/ShellServerLink.h"
#include "pages/shell/login/LoginAutomation.h"
#include "platform/zrp/ZrpSdk.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace {
// Shown until a saved port above zero replaces it in initForm.
const char *const kDefaultPort = "10086";
// The final slash matters because the picture name is appended directly: "user" with focus gives
// loginButton/userS.png. The path is relative to the working directory.
const char *const kCustomImageDir = "./image/login/loginButton/";

// An empty stored password means none was remembered, so the SDK is not asked to decrypt it.
QString decrypt(const QString &stored)
{
    return stored.isEmpty() ? QString()
                            : QString::fromStdString(ZRP_TransDecrypt(stored.toStdString()));
}

// The colour set here is only the starting one; setInputHighlight replaces the whole style sheet
// of the rule later.
QFrame *makeRule(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QFrame{border: 1px solid rgb(59, 68, 85);}"));
    return line;
}

QLabel *makeIcon(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(20, 20);
    return label;
}
} // namespace

LoginWidget::LoginWidget(QWidget *parent)
    : ILoginWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // The form must exist before initForm, which fills and connects the widgets made here without
    // testing them for null.
    buildForm();
    m_bPasswordVisible = false;
    m_pEditPassword->setEchoMode(QLineEdit::Password);
    initForm();
}

LoginWidget::~LoginWidget()
{
    // QWidget's teardown, after this, moves the focus out of the user box, whose edit then picks
    // an entry: nothing of this class may answer that once its own members are gone.
    disconnect(m_pComboUser, nullptr, this, nullptr);
}

void LoginWidget::buildForm()
{
    // The style sheet below selects the background picture by this name, so the two must change
    // together.
    setObjectName(QStringLiteral("LoginWidget"));
    setMinimumSize(640, 340);
    resize(640, 340);
    // Every child is transparent over the background picture; the login button keeps the
    // colour of the style's login button.
    QssFormatHelper *qss = QssFormatHelper::instance();
    // The common button rules (a 24 px minimum height) must not shrink the login button or the
    // eye button below their own sizes: their minimums are repeated here.
    setStyleSheet(QStringLiteral("QWidget{background:transparent;}"
                                 "QWidget#LoginWidget{border-image:url(image/logo/bg.png);}"
                                 "QPushButton#pushButtonLogin{background-color:%1;color:%2;"
                                 "min-height:44px;min-width:228px;font-size:14px;}"
                                 "QPushButton#pushButtonLogin:disabled{background-color:%3;}"
                                 "QPushButton#pushButtonViewPass{min-height:24px;min-width:28px;"
                                 "padding:0px;}")
                          .arg(qss->getValue(QStringLiteral("$background_login_btn")),
                               qss->getValue(QStringLiteral("$word_login_btn")),
                               qss->getValue(QStringLiteral("$border_color_3"))));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Also serves as the parent of the message shown when a login is refused.
    m_pContainer = new QWidget(this);
    m_pContainer->setObjectName(QStringLiteral("LoginContainer"));
    outer->addWidget(m_pContainer);

    auto *main = new QVBoxLayout(m_pContainer);
    auto *top = new QHBoxLayout();
    m_pLabelLogin = new QLabel(m_pContainer);
    m_pLabelLogin->setObjectName(QStringLiteral("labelLogin"));
    m_pButtonClose = new QPushButton(m_pContainer);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setMaximumSize(32, 32);
    top->addWidget(m_pLabelLogin);
    top->addStretch(1);
    top->addWidget(m_pButtonClose);
    main->addLayout(top);

    auto *columns = new QHBoxLayout();
    auto *left = new QWidget(m_pContainer);
    left->setObjectName(QStringLiteral("widget"));
    left->setMinimumSize(270, 230);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 25);
    m_pLabelLogo = new QLabel(left);
    m_pLabelLogo->setObjectName(QStringLiteral("label_5"));
    m_pLabelLogo->setStyleSheet(QStringLiteral("border-image: url(image/logo/loginlogo.png);"));
    leftLayout->addWidget(m_pLabelLogo);
    columns->addWidget(left);

    auto *right = new QWidget(m_pContainer);
    right->setObjectName(QStringLiteral("widget_2"));
    auto *rows = new QVBoxLayout(right);
    rows->setSpacing(15);
    rows->setContentsMargins(20, 0, 40, 0);

    // Each input row is an icon and a stretching input with a one pixel rule beneath.
    // setInputHighlight treats the icon and the rule as belonging to that input.
    auto *row1 = new QHBoxLayout();
    m_pLabelUser = makeIcon(right, "labelUser");
    m_pComboUser = new QComboBox(right);
    m_pComboUser->setObjectName(QStringLiteral("comboBoxUser"));
    m_pComboUser->setEditable(true);
    m_pComboUser->setFocusPolicy(Qt::WheelFocus);
    row1->addWidget(m_pLabelUser);
    row1->addWidget(m_pComboUser, 1);
    rows->addLayout(row1);
    m_pLine = makeRule(right, "line");
    rows->addWidget(m_pLine);

    auto *row2 = new QHBoxLayout();
    m_pLabelPassword = makeIcon(right, "labelPassword");
    m_pEditPassword = new QLineEdit(right);
    m_pEditPassword->setObjectName(QStringLiteral("lineEditPassword"));
    m_pEditPassword->setMinimumWidth(42);
    m_pEditPassword->setMaxLength(32);
    m_pButtonViewPass = new QPushButton(right);
    m_pButtonViewPass->setObjectName(QStringLiteral("pushButtonViewPass"));
    m_pButtonViewPass->setFixedWidth(32);
    row2->addWidget(m_pLabelPassword);
    row2->addWidget(m_pEditPassword, 1);
    row2->addWidget(m_pButtonViewPass);
    rows->addLayout(row2);
    m_pLine2 = makeRule(right, "line_2");
    rows->addWidget(m_pLine2);

    auto *row3 = new QHBoxLayout();
    row3->setSpacing(6);
    m_pLabelServerIp = makeIcon(right, "labelServerIp");
    m_pComboServerIp = new QComboBox(right);
    m_pComboServerIp->setObjectName(QStringLiteral("comboBoxServerIp"));
    m_pComboServerIp->setEditable(true);
    m_pComboServerIp->setFocusPolicy(Qt::WheelFocus);
    // The port sits in the server's row without an icon of its own and shares the rule line_3 with
    // the server box.
    m_pEditPort = new QLineEdit(right);
    m_pEditPort->setObjectName(QStringLiteral("lineEditPort"));
    m_pEditPort->setMaximumWidth(80);
    m_pEditPort->setAlignment(Qt::AlignCenter);
    row3->addWidget(m_pLabelServerIp);
    row3->addWidget(m_pComboServerIp, 1);
    row3->addWidget(m_pEditPort);
    rows->addLayout(row3);
    m_pLine3 = makeRule(right, "line_3");
    rows->addWidget(m_pLine3);

    auto *row4 = new QHBoxLayout();
    m_pCheckRemember = new QCheckBox(right);
    m_pCheckRemember->setObjectName(QStringLiteral("checkBoxRememPWD"));
    m_pCheckAuto = new QCheckBox(right);
    m_pCheckAuto->setObjectName(QStringLiteral("checkBoxAutoLogin"));
    row4->addWidget(m_pCheckRemember);
    row4->addStretch(1);
    row4->addWidget(m_pCheckAuto);
    rows->addLayout(row4);
    columns->addWidget(right, 1);
    main->addLayout(columns, 3);

    auto *buttonRow = new QHBoxLayout();
    m_pButtonLogin = new QPushButton(m_pContainer);
    // This name is used twice: by the style sheet above for colour and size, and by
    // connectSlotsByName for the click slot.
    m_pButtonLogin->setObjectName(QStringLiteral("pushButtonLogin"));
    m_pButtonLogin->setMinimumSize(228, 44);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pButtonLogin);
    buttonRow->addStretch(1);
    main->addLayout(buttonRow, 1);

    // Each call places its second widget directly after its first, so the calls form a chain, each
    // starting where the last one ended. The close and eye buttons come last, which lets Tab run
    // from the user name to the login button without passing them.
    setTabOrder(m_pComboUser, m_pEditPassword);
    setTabOrder(m_pEditPassword, m_pComboServerIp);
    setTabOrder(m_pComboServerIp, m_pEditPort);
    setTabOrder(m_pEditPort, m_pCheckRemember);
    setTabOrder(m_pCheckRemember, m_pCheckAuto);
    setTabOrder(m_pCheckAuto, m_pButtonLogin);
    setTabOrder(m_pButtonLogin, m_pButtonClose);
    setTabOrder(m_pButtonClose, m_pButtonViewPass);
    // Connects slots named on_<object name>_<signal> to the child widgets with those names, so it
    // must run after all children exist and are named. Renaming, say, checkBoxAutoLogin would
    // leave its slot unconnected with no compile error.
    QMetaObject::connectSlotsByName(this);
}

void LoginWidget::initForm()
{
    // Replaces the whole set of window flags, so the Qt::Tool passed by the constructor does not
    // remain. Changing flags hides a window that is already visible, which is why this belongs
    // before the first show.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);

    // Decided once at start-up. setInputHighlight reads the flag later to choose between loading
    // pictures and switching a style property.
    m_bCustomImages = QDir(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                    QStringLiteral("/image/login/loginButton")))
                              .exists();
    if (m_bCustomImages) {
        const QString box = QStringLiteral("url(./image/login/loginButton/checkboxdeep.png)");
        // The check box picture is a vertical strip of states, and the four numbers cut off its
        // top, right, bottom and left. Top and bottom add up to 98 in every rule (0+98, 14+84,
        // 56+42, 70+28), so the visible band always has the same height and only its start moves:
        // 0, 14, 56 or 70 pixels down. A picture of another height would change the size of that
        // band.
        const QString sheet =
                QStringLiteral(
                        "QCheckBox::indicator:unchecked{border-image:%1 0 0 98 0;}"
                        "QCheckBox::indicator:unchecked:focus,QCheckBox::indicator:unchecked:"
                        "hover,QCheckBox::indicator:unchecked:pressed{border-image:%1 14 0 84 0;}"
                        "QCheckBox::indicator:checked{border-image:%1 56 0 42 0;}"
                        "QCheckBox::indicator:checked:focus,QCheckBox::indicator:checked:hover,"
                        "QCheckBox::indicator:checked:pressed{border-image:%1 70 0 28 0;}")
                        .arg(box);
        m_pCheckRemember->setStyleSheet(sheet);
        m_pCheckAuto->setStyleSheet(sheet);
        m_pButtonLogin->setStyleSheet(QStringLiteral(
                "QPushButton{image: url(./image/login/loginButton/btn_go.png);}"
                "QPushButton:hover{image: url(./image/login/loginButton/btn_go_hover.png);}"
                "QPushButton:pressed{image: url(./image/login/loginButton/btn_go_pressed.png);}"));
    }
    m_pLabelPassword->setProperty("highlight", false);
    m_pLabelServerIp->setProperty("highlight", false);
    m_pLabelUser->setProperty("highlight", false);

    // The combo boxes themselves are watched, not their inner edits, because an editable box is
    // the focus proxy of its edit and receives the focus events.
    m_pEditPassword->installEventFilter(this);
    m_pComboUser->installEventFilter(this);
    m_pComboServerIp->installEventFilter(this);
    m_pEditPort->installEventFilter(this);
    m_pEditPort->setText(QLatin1String(kDefaultPort));

    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigLogin login = config->getLoginConfig();
    const QString password = decrypt(login.password);
    m_pEditPassword->setText(password);
    m_pCheckRemember->setChecked(login.loginRememberPass);
    m_pCheckAuto->setChecked(login.loginAuto);
    m_pComboUser->clear();
    // The decrypted password travels as the item's data; slotUserNameChanged copies it into the
    // password field when the entry is chosen.
    m_pComboUser->addItem(login.username, password);
    m_pComboServerIp->clear();
    m_pComboServerIp->addItem(login.serverIp);
    // A saved port of zero or less counts as not set and leaves the default in the field.
    if (login.serverPort > 0)
        m_pEditPort->setText(QString::number(login.serverPort));
    m_pComboUser->setCurrentIndex(0);
    m_pComboServerIp->setCurrentIndex(0);

    const AppConfigHistoryLogin history = config->getHistoryLogins();
    m_mapUserServers.clear();
    for (int i = 0; i < history.users.size(); ++i) {
        // value(i) returns an empty string or 0 when one of the parallel lists is shorter than the
        // user list. slotUserNameChanged skips such values, so uneven lists do no harm.
        m_mapUserServers.insert(
                history.users.at(i),
                qMakePair(history.userServers.value(i), history.userPorts.value(i)));
        // The saved user is already the first entry of the box. The test comes after the insert so
        // that this user's server and port are still in the map.
        if (history.users.at(i) == login.username)
            continue;
        m_pComboUser->addItem(history.users.at(i), decrypt(history.passwords.value(i)));
    }
    m_pComboUser->setEditable(true);
    // Without a completer, a typed name is not extended to a saved name that begins the same way.
    m_pComboUser->setCompleter(nullptr);
    // Connected only after the box is filled. Adding the first entry to an empty box already
    // changes its current index, and the slot would then act on half-filled data and overwrite the
    // fields restored above.
    connect(m_pComboUser, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LoginWidget::slotUserNameChanged, Qt::UniqueConnection);
    // The saved server was added first and usually appears in the history too; findText keeps it
    // and any repeated address from being listed twice.
    for (const QString &server : history.serverIps)
        if (m_pComboServerIp->findText(server) < 0)
            m_pComboServerIp->addItem(server);
    m_pComboServerIp->setEditable(true);

    m_pLabelLogin->setText(config->getGlobalConfig().Version);
    const bool hideServer = config->getOEMConfig().ServerIpHide == 1;
    if (hideServer) {
        // With the server hidden, saved servers are dropped and the login always goes to the local
        // machine. The port field is hidden too but keeps its value, which the login still reads
        // and checks.
        m_pComboServerIp->clear();
        m_pComboServerIp->addItem(QStringLiteral("127.0.0.1"));
    }
    m_pLine3->setVisible(!hideServer);
    m_pLabelServerIp->setVisible(!hideServer);
    m_pComboServerIp->setVisible(!hideServer);
    m_pEditPort->setVisible(!hideServer);

    m_pButtonViewPass->setStyleSheet(viewPassStyle(false));
    updateTexts();
}

void LoginWidget::retranslateTexts()
{
    updateTexts();
}

// Covers only the texts that are always on screen. The reasons put into fields by refuse() are
// translated at the moment they are made.
void LoginWidget::updateTexts()
{
    m_pCheckRemember->setText(AppLanguageTr::text(QStringLiteral("TK_RememberPassword")));
    m_pCheckAuto->setText(AppLanguageTr::text(QStringLiteral("TK_AutoLogin")));
    m_pButtonLogin->setText(AppLanguageTr::text(QStringLiteral("TK_Login")));
}

QString LoginWidget::viewPassStyle(bool shown)
{
    // The first marker is the normal picture and the second the hover one: with shown false they
    // become show.png and show_hover.png.
    return QStringLiteral("QPushButton{border-width:0;border-style:none;image:url(:/images/default/"
                          "login/%1);background-color:transparent;}QPushButton:hover{image:url(:/"
                          "images/default/login/%2);}")
            .arg(shown ? QStringLiteral("showS.png") : QStringLiteral("show.png"),
                 shown ? QStringLiteral("showS_hover.png") : QStringLiteral("show_hover.png"));
}

void LoginWidget::doAfterWidgetShow()
{
    // An unattended run takes precedence over the automatic login, so the two never both press the
    // button. The object is made once, even if the window is shown again.
    if (LoginAutomation::requested()) {
        if (!m_pAutomation)
            m_pAutomation = new LoginAutomation(this);
    } else if (m_pCheckAuto->isChecked() && m_pCheckRemember->isChecked()) {
        // Both boxes must be ticked because the password is saved only when it is to be
        // remembered; without it an automatic login would just be refused by checkInputs.
        on_pushButtonLogin_clicked();
    }
    QssFormatHelper *qss = QssFormatHelper::instance();
    const QString view =
            QStringLiteral(
                    "QComboBox QAbstractItemView{    color: %1;    selection-background-color: "
                    "%2;     selection-color: %3;    background-color: %4;    }")
                    .arg(qss->getValue(QStringLiteral("$word_longin_combobox_view")),
                         qss->getValue(QStringLiteral("$background_longin_combobox_view_select")),
                         qss->getValue(QStringLiteral("$word_longin_combobox_view_select")),
                         qss->getValue(QStringLiteral("$background_longin_combobox_view")));
    m_pComboUser->setStyleSheet(view);
    m_pComboServerIp->setStyleSheet(view);
}

void LoginWidget::setInputHighlight(QObject *input, bool focused)
{
    // An input that matches none of the four leaves both pointers null, and the call then only
    // resets the rules. The port sets a rule but no icon.
    QLabel *icon = nullptr;
    QFrame *rule = nullptr;
    QString picture;
    if (input == m_pEditPassword) {
        icon = m_pLabelPassword;
        rule = m_pLine2;
        picture = QStringLiteral("password");
    } else if (input == m_pComboServerIp) {
        icon = m_pLabelServerIp;
        rule = m_pLine3;
        picture = QStringLiteral("host");
    } else if (input == m_pComboUser) {
        icon = m_pLabelUser;
        rule = m_pLine;
        picture = QStringLiteral("user");
    } else if (input == m_pEditPort) {
        rule = m_pLine3;
    }
    if (icon) {
        if (m_bCustomImages) {
            icon->setPixmap(QPixmap(QLatin1String(kCustomImageDir) + picture +
                                    (focused ? QStringLiteral("S.png") : QStringLiteral(".png"))));
        } else {
            icon->setProperty("highlight", focused);
            // A style sheet rule that depends on a dynamic property is not evaluated again when
            // the property changes. Unpolishing and polishing makes the style look at it anew;
            // without this the icon would keep its old picture.
            icon->style()->unpolish(icon);
            icon->style()->polish(icon);
            icon->update();
        }
    }
    QssFormatHelper *qss = QssFormatHelper::instance();
    const QString ruleStyle = QStringLiteral("QFrame{border: 1px solid %1;border-radius: 2px;}");
    const QString normal = ruleStyle.arg(qss->getValue(QStringLiteral("$border_loginline")));
    // All three rules go back to normal first, so at most one of them carries the select colour
    // afterwards.
    m_pLine->setStyleSheet(normal);
    m_pLine2->setStyleSheet(normal);
    m_pLine3->setStyleSheet(normal);
    if (rule)
        rule->setStyleSheet(
                ruleStyle.arg(qss->getValue(QStringLiteral("$border_loginline_select"))));
}

bool LoginWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only observes: the event goes on to the base class, whose answer is returned, so
    // the inputs still handle their own focus changes.
    if (watched == m_pEditPassword || watched == m_pComboUser || watched == m_pComboServerIp ||
        watched == m_pEditPort) {
        if (event->type() == QEvent::FocusIn)
            setInputHighlight(watched, true);
        else if (event->type() == QEvent::FocusOut)
            setInputHighlight(watched, false);
    }
    return ILoginWidget::eventFilter(watched, event);
}

bool LoginWidget::checkNameLike(QLineEdit *edit)
{
    QString error;
    // The length is checked only when the characters pass, so error holds the reason of the first
    // check that failed. User name and password share the limits 3 and 20.
    if (!checkNormalString(edit->text(), error) || !checkStringLength(edit->text(), error, 3, 20)) {
        refuse(edit, error);
        return false;
    }
    return true;
}

void LoginWidget::refuse(QLineEdit *edit, const QString &reason)
{
    // The refused text stays for the operator to correct (an empty field shows why).
    edit->setPlaceholderText(reason);
    // A field is narrower than many reasons: the whole text is in the tool tip and, for the
    // first refused field, in the message shown over the window.
    edit->setToolTip(reason);
    // Only the first reason since checkInputs cleared the string is kept, because a single message
    // is shown for the whole form.
    if (m_strFirstRefusal.isEmpty())
        m_strFirstRefusal = reason;
}

bool LoginWidget::checkInputs()
{
    // Checking goes on after a failure so that every wrong field gets its reason in one pass. The
    // order of the checks picks the message: if the user name and the port are both empty, both
    // are marked and the message is about the user name.
    bool ok = true;
    m_strFirstRefusal.clear();
    QLineEdit *userEdit = m_pComboUser->lineEdit();
    // Removes the reasons of the previous attempt, which would otherwise stay on fields that are
    // now correct. lineEdit() is null for a box that is not editable, hence the test.
    for (QLineEdit *e : {userEdit, m_pComboServerIp->lineEdit(), m_pEditPort, m_pEditPassword})
        if (e)
            e->setToolTip(QString());
    // Emptiness is tested apart from checkNameLike so that an empty field gets its own wording and
    // not the one for a bad length.
    if (m_pComboUser->currentText().isEmpty()) {
        refuse(userEdit, AppLanguageTr::text(QStringLiteral("TK_UserNameEmpty")));
        ok = false;
    } else if (!checkNameLike(userEdit)) {
        ok = false;
    }
    if (m_pComboServerIp->currentText().isEmpty()) {
        refuse(m_pComboServerIp->lineEdit(),
               AppLanguageTr::text(QStringLiteral("TK_ServerIpEmpty")));
        ok = false;
    }
    if (m_pEditPort->text().isEmpty()) {
        refuse(m_pEditPort, AppLanguageTr::text(QStringLiteral("TK_Empty")));
        ok = false;
    } else {
        QString error;
        if (!checkPort(m_pEditPort->text(), error)) {
            refuse(m_pEditPort, error);
            ok = false;
        }
    }
    if (m_pEditPassword->text().isEmpty()) {
        refuse(m_pEditPassword, AppLanguageTr::text(QStringLiteral("TK_PasswordEmpty")));
        ok = false;
    } else if (!checkNameLike(m_pEditPassword)) {
        ok = false;
    }
    // The port has no icon, so these three calls return every icon to its normal look.
    setInputHighlight(m_pComboUser, false);
    setInputHighlight(m_pComboServerIp, false);
    setInputHighlight(m_pEditPassword, false);
    // A message is not raised over a window that is not on screen; the return value still reports
    // the refusal.
    if (!ok && !m_strFirstRefusal.isEmpty() && isVisible())
        KtMessageBoxFlowDownWidget::showMessage(m_strFirstRefusal, this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    return ok;
}

void LoginWidget::on_pushButtonLogin_clicked()
{
    // The disabled button doubles as a guard against re-entry. This method is also called directly
    // by doConfirm, doAfterWidgetShow and the unattended login, where a disabled button alone
    // would not stop it.
    if (!m_pButtonLogin->isEnabled() || !checkInputs())
        return;
    m_pButtonLogin->setEnabled(false);
    // The fields are read once before the login, so the account saved further down is the one that
    // was actually used, even if a field changes in between.
    const QString password = m_pEditPassword->text();
    const QString user = m_pComboUser->currentText();
    const QString server = m_pComboServerIp->currentText();
    const int port = m_pEditPort->text().toInt();
    // Lives on the stack, so the early return after a refused login destroys it as well.
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();

    if (!ShellServerLink::instance()->login(server, port, user, password)) {
        qDebug() << "login failed!";
        KtMessageBoxFlowDownWidget::showMessage(ShellServerLink::instance()->getLastErrorText(),
                                                m_pContainer,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        // Only a refusal enables the button again; after a success it stays disabled on this path.
        m_pButtonLogin->setEnabled(true);
        // In an unattended run this ends the process with the reason on standard error.
        if (m_pAutomation)
            m_pAutomation->loginFailed(ShellServerLink::instance()->getLastErrorText());
        return;
    }

    // A socket left from an earlier login is dropped first. The new one carries no data:
    // connecting to the server shows which local address leads there, and slotWriteLog puts that
    // address into the login log.
    if (m_pSocket)
        m_pSocket->deleteLater();
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::connected, this, &LoginWidget::slotWriteLog);
    // If the connection fails, the socket is simply freed and this path writes no log entry; the
    // login itself stands.
    connect(m_pSocket, &QTcpSocket::errorOccurred, m_pSocket.data(), &QObject::deleteLater);
    m_pSocket->connectToHost(server, quint16(port), QIODevice::ReadWrite,
                             QAbstractSocket::AnyIPProtocol);

    spinner.stopLoadding();
    // Directly connected receivers run here, before the account is saved. The code below still
    // reads the check boxes, so a receiver may hide the window or use deleteLater, but must not
    // delete it on the spot.
    emit loginSuccess();

    AppConfigHelper *config = AppConfigHelper::instance();
    // Starts from the stored record so that members not set below keep their values.
    AppConfigLogin login = config->getLoginConfig();
    login.loginRememberPass = m_pCheckRemember->isChecked();
    login.loginAuto = m_pCheckAuto->isChecked();
    login.username = user;
    // When the password is not to be remembered, an empty string overwrites one stored earlier.
    login.password = login.loginRememberPass
            ? QString::fromStdString(ZRP_TransEncrypt(password.toStdString()))
            : QString();
    login.serverIp = server;
    login.serverPort = port;
    config->setLoginConfig(login);
    config->addHistoryLogin(login);
}

void LoginWidget::fillAccount(const QString &user, const QString &password, const QString &server,
                              int port)
{
    // The user goes first: if a change of user brings in a password and server from the history,
    // the lines after it overwrite them.
    m_pComboUser->setCurrentText(user);
    m_pEditPassword->setText(password);
    m_pComboServerIp->setCurrentText(server);
    m_pEditPort->setText(QString::number(port));
}

void LoginWidget::slotWriteLog()
{
    // The socket may already have been freed by an error, so it is tested before use.
    if (!m_pSocket)
        return;
    ShellServerLink::instance()->addUserLog(1, m_pSocket->localAddress().toString());
    // Only the local address was wanted: the connection goes once it is known.
    m_pSocket->disconnect();
    // The disconnect above is QObject's and cuts the signal connections, not the network link.
    // That way abort(), which closes the link at once, cannot trigger any slot connected to this
    // socket.
    m_pSocket->abort();
    m_pSocket->deleteLater();
}

void LoginWidget::slotUserNameChanged(int index)
{
    Q_UNUSED(index)
    m_pEditPassword->setText(m_pComboUser->currentData().toString());
    // The server the chosen user last logged in to comes with it.
    const auto known = m_mapUserServers.constFind(m_pComboUser->currentText());
    // Names typed by hand may have no history. isHidden() is true when the settings hide the
    // server box, and the fixed local server must then stay; isVisible() would not do, since it is
    // also false while the whole window is not yet shown.
    if (known == m_mapUserServers.constEnd() || m_pComboServerIp->isHidden())
        return;
    // Server and port are taken over separately: a known server with port 0 changes the server box
    // and leaves the port as it is.
    if (!known->first.isEmpty())
        m_pComboServerIp->setCurrentText(known->first);
    if (known->second > 0)
        m_pEditPort->setText(QString::number(known->second));
}

void LoginWidget::on_checkBoxAutoLogin_clicked(bool checked)
{
    // An automatic login needs a stored password, so ticking it also ticks the remember box. The
    // slot answers to clicked, which setChecked does not emit, so this and the slot below cannot
    // set each other off.
    if (checked)
        m_pCheckRemember->setChecked(true);
}

void LoginWidget::on_checkBoxRememPWD_clicked(bool checked)
{
    // The reverse case: without a remembered password there is nothing to log in with
    // automatically.
    if (!checked)
        m_pCheckAuto->setChecked(false);
}

void LoginWidget::on_pushButtonViewPass_clicked()
{
    // The flag is flipped first because both the echo mode and the button picture are derived from
    // it.
    m_bPasswordVisible = !m_bPasswordVisible;
    m_pEditPassword->setEchoMode(m_bPasswordVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_pButtonViewPass->setStyleSheet(viewPassStyle(m_bPasswordVisible));
}

void LoginWidget::on_pushButtonClose_clicked()
{
    // Disabled while the signal is handled, so a second click cannot emit it again if a receiver
    // runs an event loop, for instance for a dialog.
    m_pButtonClose->setEnabled(false);
    emit signalCloseLoginWidget();
    m_pButtonClose->setEnabled(true);
}

void LoginWidget::doConfirm()
{
    on_pushButtonLogin_clicked();
}

void LoginWidget::doCancel()
{
    on_pushButtonClose_clicked();
}

void LoginWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Takes the focus away from the input fields and gives it to the window itself, which
        // mouseMoveEvent requires before it moves anything.
        setFocus(Qt::OtherFocusReason);
        m_bDragging = true;
        // Remembers where inside the window the press happened. With the window at (100, 50) and
        // the press at (130, 70) the offset is (30, 20); moving the pointer to (200, 100) then
        // puts the window at (170, 80), so it does not jump under the pointer.
        m_nDragX = event->globalPos().x() - pos().x();
        m_nDragY = event->globalPos().y() - pos().y();
    }
    event->accept();
}

void LoginWidget::mouseMoveEvent(QMouseEvent *event)
{
    // A move counts as a drag only after a left press on the window, with a button still held and
    // the focus still here. A full-screen window stays put.
    if (hasFocus() && m_bDragging && event->buttons() != Qt::NoButton && !isFullScreen())
        move(event->globalPos() - QPoint(m_nDragX, m_nDragY));
    event->accept();
}

void LoginWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (hasFocus())
        m_bDragging = false;
    event->accept();
}

void LoginWidget::closeEvent(QCloseEvent *event)
{
    // Covers closing by other means than the close button. A receiver that answers the button's
    // signal by closing the window gets the signal a second time from here and must cope with
    // that.
    emit signalCloseLoginWidget();
    ILoginWidget::closeEvent(event);
}

#include "moc_LoginWidget.cpp"
