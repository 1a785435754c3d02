/*
 * Collects the current password and the new one twice, checks them locally, asks the server link
 * for the change and then updates what is stored on this side. The OK button and doConfirm() both
 * enter on_pushBtnOK_clicked(), which runs checkInputs(), modifyPassword() and adoptNewPassword()
 * in that order and stops at the first failure. Each edit has a tip label below it that is cleared
 * when that edit changes. The close button, the Cancel button and doCancel() share one path that
 * wipes the inputs before closing.
 */
#include "pages/shell/usermenu/ModifyPwd.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/shell/core/ShellCredential.h"
#include "pages/shell/core/ShellServerLink.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/SubmitWait.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QLabel *makePwdLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *makePwdEdit(QWidget *parent, const char *name, int minimumHeight)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumHeight(minimumHeight);
    // Set in the helper, so none of the three edits can be made without masking.
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton *makePwdButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(70, 30);
    // Neither Tab nor a mouse click moves the focus onto such a button, so the caret stays in the
    // edit being filled in.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString pwdText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

ModifyPwd::ModifyPwd(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("ModifyPwd"));
    setWindowTitle(QStringLiteral("Form"));
    resize(613, 405);
    setFocusPolicy(Qt::StrongFocus);

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 0, 0, 20);
    vertical->addLayout(grid);

    m_pLabelIcon = makePwdLabel(this, "label");
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/sys/drop_edit.png")));
    m_pLabelIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    grid->addWidget(m_pLabelIcon, 0, 0);
    m_pTitleLabel = makePwdLabel(this, "titleLabel");
    grid->addWidget(m_pTitleLabel, 0, 1, 1, 5);
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/login/close.png")));
    m_pPushButtonClose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(m_pPushButtonClose, 0, 6);
    grid->addItem(new QSpacerItem(50, 8, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 1);
    grid->addItem(new QSpacerItem(20, 25, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 2);

    m_pCurrentPwdlab = makePwdLabel(this, "CurrentPwdlab");
    grid->addWidget(m_pCurrentPwdlab, 2, 2);
    m_pCurrentPwdlineEdit = makePwdEdit(this, "CurrentPwdlineEdit", 35);
    grid->addWidget(m_pCurrentPwdlineEdit, 2, 3, 1, 3);
    m_pCurTiplab = makePwdLabel(this, "CurTiplab");
    grid->addWidget(m_pCurTiplab, 3, 3, 1, 3);
    m_pNewPwdlab = makePwdLabel(this, "NewPwdlab");
    grid->addWidget(m_pNewPwdlab, 4, 2);
    m_pNewPwdlineEdit = makePwdEdit(this, "NewPwdlineEdit", 35);
    grid->addWidget(m_pNewPwdlineEdit, 4, 3, 1, 3);
    m_pNewPwdTiplab = makePwdLabel(this, "NewPwdTiplab");
    grid->addWidget(m_pNewPwdTiplab, 5, 3, 1, 3);
    m_pRepeatNewPwdlab = makePwdLabel(this, "RepeatNewPwdlab");
    grid->addWidget(m_pRepeatNewPwdlab, 6, 2);
    m_pRepeatNewPwdlineEdit = makePwdEdit(this, "RepeatNewPwdlineEdit", 30);
    grid->addWidget(m_pRepeatNewPwdlineEdit, 6, 3, 1, 3);
    m_pRepeatTiplab = makePwdLabel(this, "RepeatTiplab");
    m_pRepeatTiplab->setMinimumHeight(35);
    grid->addWidget(m_pRepeatTiplab, 7, 3, 1, 3);
    grid->addItem(new QSpacerItem(10, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 2, 1,
                  4);
    m_pPushBtnOK = makePwdButton(this, "pushBtnOK");
    grid->addWidget(m_pPushBtnOK, 9, 4);
    m_pPushBtnCancel = makePwdButton(this, "pushBtnCancel");
    grid->addWidget(m_pPushBtnCancel, 9, 5);

    connect(m_pPushBtnOK, &QPushButton::clicked, this, &ModifyPwd::on_pushBtnOK_clicked);
    connect(m_pPushBtnCancel, &QPushButton::clicked, this, &ModifyPwd::on_pushBtnCancel_clicked);
    // Comes after the button is created because the pointer is handed over by value; earlier it
    // would still be null.
    m_pSubmit = new SubmitWait(this, {m_pPushBtnOK});
    initForm();
}

void ModifyPwd::initForm()
{
    connect(m_pPushButtonClose, &QPushButton::clicked, this, &ModifyPwd::doCancel);
    // setTabOrder() links one pair at a time, so the chain is built front to back: current, new,
    // repeated.
    setTabOrder(m_pCurrentPwdlineEdit, m_pNewPwdlineEdit);
    setTabOrder(m_pNewPwdlineEdit, m_pRepeatNewPwdlineEdit);
    setTabOrder(m_pRepeatNewPwdlineEdit, m_pPushBtnOK);
    setTabOrder(m_pPushBtnOK, m_pCurrentPwdlineEdit);
    connect(m_pCurrentPwdlineEdit, &QLineEdit::textChanged, this, &ModifyPwd::slot_curTipClear);
    connect(m_pNewPwdlineEdit, &QLineEdit::textChanged, this, &ModifyPwd::slot_newPwdTipClear);
    connect(m_pRepeatNewPwdlineEdit, &QLineEdit::textChanged, this,
            &ModifyPwd::slot_repeatTipClear);
    retranslateTexts();
}

void ModifyPwd::retranslateTexts()
{
    m_pPushBtnOK->setText(pwdText("TK_OK"));
    m_pPushBtnCancel->setText(pwdText("TK_Cancel"));
    m_pCurrentPwdlab->setText(pwdText("TK_CurrentPwd"));
    m_pNewPwdlab->setText(pwdText("TK_NewPwd"));
    m_pRepeatNewPwdlab->setText(pwdText("TK_RepeatNewPwd"));
    // Has to run before the placeholders are set below, because clearWidget() puts its own shorter
    // ones in and would overwrite them. It also means that a change of language discards whatever
    // was typed.
    clearWidget();
    m_pTitleLabel->setText(pwdText("TK_Modifypassword"));
    m_pCurrentPwdlineEdit->setPlaceholderText(pwdText("TK_CurrentPwdTip"));
    m_pNewPwdlineEdit->setPlaceholderText(pwdText("TK_NewPwdTip"));
    m_pRepeatNewPwdlineEdit->setPlaceholderText(pwdText("TK_RepeatNewPwdTip"));
}

// The tips are cleared explicitly although the edits' textChanged slots do it too: clearing an
// edit that is already empty emits nothing, and the "password empty" tip appears in just that
// state.
void ModifyPwd::clearWidget()
{
    m_pCurTiplab->clear();
    m_pNewPwdTiplab->clear();
    m_pRepeatTiplab->clear();
    m_pCurrentPwdlineEdit->clear();
    m_pNewPwdlineEdit->clear();
    m_pRepeatNewPwdlineEdit->clear();
    m_pCurrentPwdlineEdit->setPlaceholderText(pwdText("TK_CurrentPwd"));
    m_pNewPwdlineEdit->setPlaceholderText(pwdText("TK_NewPwd"));
    m_pRepeatNewPwdlineEdit->setPlaceholderText(pwdText("TK_RepeatNewPwd"));
}

void ModifyPwd::doConfirm()
{
    on_pushBtnOK_clicked();
}

// Wiping first keeps typed passwords out of the hidden dialog, so the next show starts with empty
// edits.
void ModifyPwd::doCancel()
{
    clearWidget();
    close();
}

void ModifyPwd::on_pushBtnCancel_clicked()
{
    doCancel();
}

void ModifyPwd::slot_curTipClear()
{
    m_pCurTiplab->clear();
}

void ModifyPwd::slot_newPwdTipClear()
{
    m_pNewPwdTiplab->clear();
}

// This label also carries the format errors of the new password, so those disappear when the
// repeated entry changes, not when the new one does.
void ModifyPwd::slot_repeatTipClear()
{
    m_pRepeatTiplab->clear();
}

void ModifyPwd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Keyboard focus takes effect only in the active window, hence the activation before
    // setFocus(). Both happen at every show, so a reused dialog starts in the first edit too.
    activateWindow();
    m_pCurrentPwdlineEdit->setFocus();
}

// Stops at the first problem, so one call sets at most one tip. The order is part of the
// behaviour: a wrong current password is reported before anything about the new one. It expects
// trimmed texts, since a text of spaces alone would not count as empty here.
bool ModifyPwd::checkInputs(const QString &current, const QString &fresh, const QString &repeat)
{
    if (current.isEmpty()) {
        m_pCurTiplab->setText(pwdText("TK_PasswordEmpty"));
        return false;
    }
    // A first check against the sign-in password; the platform checks it again.
    if (!ShellCredential::instance()->verify(current)) {
        m_pCurTiplab->setText(pwdText("TK_WrongPwd"));
        return false;
    }
    if (fresh.isEmpty()) {
        m_pNewPwdTiplab->setText(pwdText("TK_PasswordEmpty"));
        return false;
    }
    if (repeat.isEmpty()) {
        m_pRepeatTiplab->setText(pwdText("TK_PasswordEmpty"));
        return false;
    }
    // An exact comparison, case included: "Abc1" and "abc1" do not match. From here on the two
    // texts are equal, so the checks below need to look at only one of them.
    if (repeat != fresh) {
        m_pRepeatTiplab->setText(pwdText("TK_InconsistentPwd"));
        return false;
    }
    QString error;
    // The length check, called with 3 and 20, runs only if the first check passed, so a text that
    // fails the first is shown with that check's message.
    if (!checkNormalString(fresh, error) || !checkStringLength(fresh, error, 3, 20)) {
        m_pRepeatTiplab->setText(error);
        return false;
    }
    return true;
}

void ModifyPwd::on_pushBtnOK_clicked()
{
    // The scope object lives until the function returns, so each early return below ends it
    // without code of its own. When started() is false, nothing is read or sent.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    // The lock screen trims its input in the same way. The two must stay alike: a password adopted
    // here with an outer space could never be entered there.
    const QString current = m_pCurrentPwdlineEdit->text().trimmed();
    const QString fresh = m_pNewPwdlineEdit->text().trimmed();
    const QString repeat = m_pRepeatNewPwdlineEdit->text().trimmed();
    if (!checkInputs(current, fresh, repeat))
        return;
    QString error;
    // On failure nothing local has changed yet, and the edits keep their text for another try.
    if (!ShellServerLink::instance()->modifyPassword(current, fresh, error)) {
        setTips(pwdText("TK_ModifyPwdFailed") + error, 2);
        return;
    }
    // Runs only once the change has been accepted, and before the signal, so that slots reacting
    // to signalModifySuccess() already find the new credential.
    adoptNewPassword(fresh);
    emit signalModifySuccess();
    clearWidget();
    close();
}

void ModifyPwd::adoptNewPassword(const QString &fresh)
{
    // Done before the user name is looked at, so the session's credential is updated even when the
    // stored logins cannot be.
    ShellCredential::instance()->remember(fresh);
    // The remembered login of this user keeps working with the new password; the settings
    // store seals it as it does at login.
    AppConfigHelper *config = AppConfigHelper::instance();
    const QString user = ShellServerLink::instance()->currentUserName();
    // The stored logins are matched by user name; without one there is nothing to compare with.
    if (user.isEmpty())
        return;
    // The stored logins take the transformed text, not the typed one. Both places below must get
    // this same form.
    const QString transformed = QString::fromStdString(ZRP_TransEncrypt(fresh.toStdString()));
    AppConfigLogin login = config->getLoginConfig();
    // A password is only replaced, never newly stored: the entry must belong to this user, have
    // remembering switched on and already hold one. If "anna" is the stored login and "ben"
    // changes his password, her entry stays as it is.
    if (login.username == user && login.loginRememberPass && !login.password.isEmpty()) {
        login.password = transformed;
        config->setLoginConfig(login);
    }
    const AppConfigHistoryLogin history = config->getHistoryLogins();
    // users and passwords are parallel lists. With users "anna", "ben", the name "ben" gives 1 and
    // the second password is tested. value() yields an empty one if that list is shorter, which
    // skips the update where at() would fail; an unknown user gives -1.
    const int known = history.users.indexOf(user);
    if (known >= 0 && !history.passwords.value(known).isEmpty()) {
        AppConfigLogin entry;
        entry.username = user;
        entry.loginRememberPass = true;
        entry.password = transformed;
        entry.serverIp = login.serverIp;
        config->addHistoryLogin(entry);
    }
}

#include "moc_ModifyPwd.cpp"
