/*
 * Builds a fixed-width message dialog and reports the user's choice through signals. The
 * constructor creates the widgets and then styles and labels them; callers may switch the button
 * set before showMessage fills in the content and shows the dialog centred. A click closes the
 * dialog first and then emits the signal for that button, with code 1 for confirm, 0 for cancel
 * and 2 for discard. The two button-set flags decide the captions, which retranslateTexts works
 * out afresh on each call.
 */
#include "widgets/dialog/KtMessageDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KtMessageDialog::KtMessageDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    hide();
    // buildForm goes first because initForm styles and labels the widgets it creates. Being called
    // from the constructor, the virtual initForm runs this class's version, not one from a
    // subclass.
    buildForm();
    initForm();
}

void KtMessageDialog::buildForm()
{
    setObjectName(QStringLiteral("KtMessageDialog"));
    resize(456, 208);
    // The width is held at 456 while the height may vary between 158 and 208.
    setMinimumSize(456, 158);
    setMaximumSize(456, 208);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setContentsMargins(40, 1, 1, 1);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_pLabelIcon->setFixedSize(40, 40);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    titleRow->addWidget(m_pLabelIcon);
    titleRow->addWidget(m_pLabelTitle);
    vertical->addLayout(titleRow);

    auto *messageRow = new QHBoxLayout;
    messageRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    messageRow->setContentsMargins(90, 1, 20, 1);
    m_pLabelMessage = new QLabel(this);
    m_pLabelMessage->setObjectName(QStringLiteral("labelMessage"));
    // Plain text, so that angle brackets in a message appear as typed instead of being taken for
    // markup.
    m_pLabelMessage->setTextFormat(Qt::PlainText);
    m_pLabelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pLabelMessage->setWordWrap(true);
    messageRow->addWidget(m_pLabelMessage);
    vertical->addLayout(messageRow);

    auto *lineRow = new QHBoxLayout;
    lineRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    lineRow->setSpacing(0);
    lineRow->setContentsMargins(1, 1, 1, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(416, 1);
    lineRow->addWidget(line);
    vertical->addLayout(lineRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonRow->setSpacing(20);
    // Keeps the left margin the layout already has and replaces the other three;
    // getContentsMargins accepts null for values that are not wanted.
    int left = 0;
    buttonRow->getContentsMargins(&left, nullptr, nullptr, nullptr);
    buttonRow->setContentsMargins(left, 10, 20, 20);
    // The stretch takes the spare width and pushes the buttons to the right edge.
    buttonRow->addStretch();
    m_pButtonConfirm = new QPushButton(this);
    m_pButtonConfirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_pButtonConfirm->setMinimumWidth(80);
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pButtonCancel->setMinimumWidth(80);
    m_pButtonDiscard = new QPushButton(this);
    m_pButtonDiscard->setObjectName(QStringLiteral("pushButtonDiscard"));
    m_pButtonDiscard->setMinimumWidth(80);
    // Stays hidden until useSaveDiscardButtons; a hidden widget takes no room in the row.
    m_pButtonDiscard->hide();
    buttonRow->addWidget(m_pButtonConfirm);
    buttonRow->addWidget(m_pButtonDiscard);
    buttonRow->addWidget(m_pButtonCancel);
    vertical->addLayout(buttonRow);

    // The slot names also fit QMetaObject::connectSlotsByName. Calling that on top of these
    // connections would run each slot twice per click.
    connect(m_pButtonConfirm, &QPushButton::clicked, this,
            &KtMessageDialog::on_pushButtonConfirm_clicked);
    connect(m_pButtonCancel, &QPushButton::clicked, this,
            &KtMessageDialog::on_pushButtonCancel_clicked);
    connect(m_pButtonDiscard, &QPushButton::clicked, this,
            &KtMessageDialog::on_pushButtonDiscard_clicked);
    BaseHelper::setWidgetStyle(line, 12);
}

void KtMessageDialog::initForm()
{
    m_bUseYesNo = false;
    BaseHelper::setWidgetStyle(m_pLabelTitle, 5);
    BaseHelper::setWidgetStyle(m_pButtonConfirm, 2);
    BaseHelper::setWidgetStyle(m_pButtonCancel, 0);
    BaseHelper::setWidgetStyle(m_pButtonDiscard, 0);
    retranslateTexts();
}

void KtMessageDialog::retranslateTexts()
{
    m_pButtonCancel->setText(AppLanguageTr::text(m_bUseYesNo ? QStringLiteral("TK_DevNo")
                                                             : QStringLiteral("TK_Cancel")));
    // Save takes precedence over Yes, and Yes over OK. With just the save flag set the row reads
    // Save, Discard, Cancel; with just the yes/no flag it reads Yes and No.
    m_pButtonConfirm->setText(AppLanguageTr::text(m_bUseSaveDiscard ? QStringLiteral("TK_Save")
                                                          : m_bUseYesNo
                                                          ? QStringLiteral("TK_DevYes")
                                                          : QStringLiteral("TK_OK")));
    m_pButtonDiscard->setText(AppLanguageTr::text(QStringLiteral("TK_Discard")));
}

void KtMessageDialog::useYesNoButtons()
{
    m_bUseYesNo = true;
    retranslateTexts();
    // Wipes the content as well, so this has to be called before showMessage, not after it.
    m_pLabelIcon->clear();
    m_pLabelTitle->clear();
    m_pLabelMessage->clear();
}

void KtMessageDialog::useSaveDiscardButtons()
{
    // The flag has to be set before retranslateTexts, which reads it to choose the confirm
    // caption.
    m_bUseSaveDiscard = true;
    m_pButtonDiscard->show();
    retranslateTexts();
}

void KtMessageDialog::setCancelButtonHidden(bool hide)
{
    m_pButtonCancel->setHidden(hide);
}

void KtMessageDialog::setFixedDialogSize(const QSize &size)
{
    // Replaces both the minimum and the maximum size set in buildForm, so sizes outside those
    // bounds work too.
    setFixedSize(size);
}

QString KtMessageDialog::iconPath(int kind)
{
    switch (kind) {
    case Notice:
        return QStringLiteral(":images/default/common/messageTip.png");
    case Question:
        return QStringLiteral(":images/default/common/requestTip.png");
    case Warning:
        return QStringLiteral(":images/default/common/warningTip.png");
    // The empty path tells showMessage that the kind is unknown.
    default:
        return QString();
    }
}

void KtMessageDialog::showMessage(const QString &title, const QString &message, int kind)
{
    const QString icon = iconPath(kind);
    // An unknown kind returns before anything is touched: the dialog keeps its content and is not
    // shown.
    if (icon.isEmpty())
        return;
    // Notices and warnings have nothing to cancel. For a question the button is left as it is, so
    // an earlier setCancelButtonHidden(true) still holds.
    if (kind != Question)
        m_pButtonCancel->hide();
    m_pLabelIcon->setPixmap(QPixmap(icon));
    m_pLabelIcon->adjustSize();
    m_pLabelTitle->setText(title);
    m_pLabelMessage->setText(message);
    // Over the window it belongs to, raised and active, not wherever the window system puts
    // a new tool window.
    showInCenter();
}

void KtMessageDialog::mouseMoveEvent(QMouseEvent *event)
{
    // The move is not passed on to KtDialog, so any handling the base has for it does not run for
    // this dialog.
    Q_UNUSED(event)
}

void KtMessageDialog::doConfirm()
{
    // Closed before the signal, so a slot that opens another window does not find this one still
    // in front. Nothing touches the dialog's members after the emit.
    close();
    emit signalConfirmed(1);
}

void KtMessageDialog::doCancel()
{
    close();
    emit signalCanceled(0);
}

void KtMessageDialog::on_pushButtonConfirm_clicked()
{
    // Goes through the virtual method, so a subclass that overrides doConfirm also handles the
    // button.
    doConfirm();
}

void KtMessageDialog::on_pushButtonCancel_clicked()
{
    doCancel();
}

void KtMessageDialog::on_pushButtonDiscard_clicked()
{
    // Discard has no virtual counterpart as confirm and cancel do; the slot itself closes and
    // reports.
    close();
    emit signalDiscarded(2);
}

#include "moc_KtMessageDialog.cpp"
