/*
 * Asks for a layout name and allows one save at a time. slot_saveLayout() disables the button and
 * emits the name; the receiver must answer through slot_saveLayoutResult(), on failure too, or the
 * form stays locked.
 */
#include "media/layouts/FormSaveLayout.h"

#include "app/i18n/AppLanguageTr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

FormSaveLayout::FormSaveLayout(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormSaveLayout"));
    resize(330, 70);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("labelLayoutName"));
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("lineEditLayoutName"));
    m_pNameEdit->setMaxLength(64);
    m_pSaveButton = new QPushButton(this);
    m_pSaveButton->setObjectName(QStringLiteral("pushButtonLayout"));
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pNameEdit, 1);
    layout->addWidget(m_pSaveButton);
    initForm();
}

FormSaveLayout::~FormSaveLayout() = default;

void FormSaveLayout::initForm()
{
    retranslateTexts();
    // Typing a space is refused. The validator also keeps Enter from firing on an empty field, so
    // the empty name report comes from a button click. The edit is the validator's parent and
    // deletes it.
    m_pNameEdit->setValidator(new QRegExpValidator(
            QRegExp(QStringLiteral("^[^ ]+$"), Qt::CaseSensitive), m_pNameEdit));
    // initForm() already runs in the constructor. Without UniqueConnection a further call would
    // make one click on an empty name report it twice.
    connect(m_pSaveButton, &QPushButton::clicked, this, &FormSaveLayout::slot_saveLayout,
            Qt::UniqueConnection);
    connect(m_pNameEdit, &QLineEdit::returnPressed, this, &FormSaveLayout::slot_saveLayout,
            Qt::UniqueConnection);
}

void FormSaveLayout::retranslateTexts()
{
    m_pLabel->setText(AppLanguageTr::text(QStringLiteral("TK_LayoutName")));
    m_pSaveButton->setText(AppLanguageTr::text(QStringLiteral("TK_Save")));
}

void FormSaveLayout::showEvent(QShowEvent *event)
{
    activateWindow();
    m_pNameEdit->setFocus();
    BaseWidget::showEvent(event);
}

void FormSaveLayout::slot_saveLayout()
{
    // Enter still arrives while the button is disabled, so this check stops a second save in
    // flight.
    if (!m_pSaveButton->isEnabled())
        return;
    const QString name = m_pNameEdit->text().trimmed();
    if (name.isEmpty()) {
        emit layoutNameIsNull();
        return;
    }
    // Must precede the emit: a directly connected receiver may answer before emit returns, and
    // disabling afterwards would undo its unlock.
    m_pSaveButton->setEnabled(false);
    emit saveLayout(name);
}

void FormSaveLayout::slot_saveLayoutResult(int p_nError)
{
    m_pSaveButton->setEnabled(true);
    if (p_nError == 0)
        m_pNameEdit->clear();
}

#include "moc_FormSaveLayout.cpp"
