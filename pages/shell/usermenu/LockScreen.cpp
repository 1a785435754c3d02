/*
 * Builds the lock form and decides when it may go away. The constructor lays out the widgets, and
 * initForm() then loads the picture, wires the edit and fills the texts. A click on the button and
 * doConfirm() both end in on_pushBtnUnlock_clicked(), which either writes a tip and leaves the
 * form open or wipes the input and closes. Any change of the typed text removes the tip, so a tip
 * refers to the attempt just made.
 */
#include "pages/shell/usermenu/LockScreen.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/shell/core/ShellCredential.h"
#include "pages/shell/core/ShellServerLink.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

LockScreen::LockScreen(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("LockScreen"));
    setWindowTitle(QStringLiteral("Form"));
    resize(375, 250);
    // One lock for the whole client: no navigation window stays usable behind it.
    setWindowModality(Qt::ApplicationModal);
    // Only the user's password opens it: Escape leaves it as it is.
    setClosesOnEscape(false);

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    // Column 2 holds the user line, the password edit and the tip, so the three share one left
    // edge; the spacers around them only keep distances.
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    vertical->addLayout(grid);

    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("label_2"));
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/login/password.png")));
    grid->addWidget(m_pLabelIcon, 0, 0);
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("titileLabel"));
    grid->addWidget(m_pTitleLabel, 0, 1, 1, 2);
    grid->addItem(new QSpacerItem(20, 50, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 2);
    m_pLabelPicture = new QLabel(this);
    m_pLabelPicture->setObjectName(QStringLiteral("label"));
    m_pLabelPicture->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pLabelPicture, 2, 0, 1, 5);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 2);
    m_pLoginUserLab = new QLabel(this);
    m_pLoginUserLab->setObjectName(QStringLiteral("loginUserLab"));
    m_pLoginUserLab->setIndent(3);
    grid->addWidget(m_pLoginUserLab, 5, 2);
    grid->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 1);
    grid->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 2);
    grid->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 7, 1);
    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_pLineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLineEdit->setMinimumHeight(35);
    m_pLineEdit->setMinimumWidth(220);
    grid->addWidget(m_pLineEdit, 7, 2);
    m_pPushBtnUnlock = new QPushButton(this);
    m_pPushBtnUnlock->setObjectName(QStringLiteral("pushBtnUnlock"));
    m_pPushBtnUnlock->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    grid->addWidget(m_pPushBtnUnlock, 7, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 7, 4);
    grid->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), 8, 2);
    m_pTiplab = new QLabel(this);
    m_pTiplab->setObjectName(QStringLiteral("Tiplab"));
    m_pTiplab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pTiplab->setMinimumHeight(28);
    grid->addWidget(m_pTiplab, 9, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 10, 2);

    connect(m_pPushBtnUnlock, &QPushButton::clicked, this, &LockScreen::on_pushBtnUnlock_clicked);
    // Must stay last: initForm() uses the picture label, the edit and the button without checking
    // that they exist.
    initForm();
}

void LockScreen::initForm()
{
    QPixmap picture;
    // Without a loadable picture the label just stays empty. The aspect ratio is ignored, so a 164
    // x 82 image would be squeezed to 82 x 82.
    if (BaseHelper::tryLoadPixmap(picture, QStringLiteral(":/images/default/sys/lock_bg.png")))
        m_pLabelPicture->setPixmap(
                picture.scaled(82, 82, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_pLineEdit->setEchoMode(QLineEdit::Password);
    m_pPushBtnUnlock->setFocus();
    m_pPushBtnUnlock->setShortcut(QKeySequence(Qt::Key_Return));
    connect(m_pLineEdit, &QLineEdit::textChanged, this, &LockScreen::slot_passwordInput);
    retranslateTexts();
}

// The tip is cleared rather than translated because only its finished text is kept, not the key it
// came from. Text already typed into the edit is left alone.
void LockScreen::retranslateTexts()
{
    m_pTitleLabel->setText(AppLanguageTr::text(QStringLiteral("TK_LockScreen")));
    m_pLineEdit->setPlaceholderText(AppLanguageTr::text(QStringLiteral("TK_LoginPasswordUnlock")));
    m_pPushBtnUnlock->setText(AppLanguageTr::text(QStringLiteral("TK_Unlock")));
    m_pLoginUserLab->setText(userLine());
    m_pTiplab->clear();
}

// Gives, for example, "User: anna" when the translated word is "User". The name is read at the
// time of the call, so the label changes only when retranslateTexts() runs again.
QString LockScreen::userLine() const
{
    return AppLanguageTr::text(QStringLiteral("TK_LoginUser")) + QStringLiteral(": ") +
            ShellServerLink::instance()->currentUserName();
}

void LockScreen::doConfirm()
{
    on_pushBtnUnlock_clicked();
}

QString LockScreen::tipText() const
{
    return m_pTiplab->text();
}

bool LockScreen::isAnyLocked()
{
    // Looking through the live windows needs no counter to keep in step. The visibility test
    // matters because a closed lock screen can still exist as a hidden object.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<LockScreen *>(window) && window->isVisible())
            return true;
    }
    return false;
}

void LockScreen::on_pushBtnUnlock_clicked()
{
    // Outer spaces do not count: " abc1 " is checked as "abc1", and an entry of spaces alone is
    // treated as empty.
    const QString typed = m_pLineEdit->text().trimmed();
    if (typed.isEmpty()) {
        m_pTiplab->setText(AppLanguageTr::text(QStringLiteral("TK_PasswordEmpty")));
        return;
    }
    // After a wrong password the text stays in the edit for correction; the first change to it
    // removes the tip through slot_passwordInput().
    if (!ShellCredential::instance()->verify(typed)) {
        m_pTiplab->setText(AppLanguageTr::text(QStringLiteral("TK_WrongPwd")));
        return;
    }
    m_pLineEdit->setPlaceholderText(AppLanguageTr::text(QStringLiteral("TK_LoginPasswordUnlock")));
    // Wiped before closing, so the password does not linger in the hidden edit and a form shown
    // again starts empty.
    m_pLineEdit->clear();
    m_pTiplab->clear();
    close();
}

// Connected to textChanged, which also fires when code changes the text, not only when the user
// types.
void LockScreen::slot_passwordInput()
{
    m_pTiplab->clear();
}

#include "moc_LockScreen.cpp"
