/*
 * Lets the user type a layout name and reports it by signal, saving nothing itself. The button and
 * the Enter key both lead to slot_save(), and whoever handles the save answers through
 * slot_saveLayoutResult().
 */
#include "media/layoutbar/LayoutSaveForm.h"

#include "app/i18n/AppLanguageTr.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

LayoutSaveForm::LayoutSaveForm(QWidget *parent)
    : QWidget(parent)
{
    // Differs from the class name, so style sheets and lookups by object name must use this one.
    setObjectName(QStringLiteral("FormSaveLayout"));
    auto *layout = new QHBoxLayout(this);
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("lineEdit_layoutName"));
    m_pNameEdit->setMaxLength(64);
    m_pSaveButton = new QPushButton(this);
    m_pSaveButton->setObjectName(QStringLiteral("pushButton_save"));
    layout->addWidget(m_pNameEdit, 1);
    layout->addWidget(m_pSaveButton);
    connect(m_pSaveButton, &QPushButton::clicked, this, &LayoutSaveForm::slot_save);
    connect(m_pNameEdit, &QLineEdit::returnPressed, this, &LayoutSaveForm::slot_save);
    retranslateTexts();
}

LayoutSaveForm::~LayoutSaveForm() = default;

void LayoutSaveForm::retranslateTexts()
{
    m_pNameEdit->setPlaceholderText(AppLanguageTr::text(QStringLiteral("TK_LayoutName")));
    m_pSaveButton->setText(AppLanguageTr::text(QStringLiteral("TK_Save")));
}

void LayoutSaveForm::slot_save()
{
    // A name of blanks alone becomes empty and is reported as missing, while " Hall A " is sent as
    // "Hall A".
    const QString name = m_pNameEdit->text().trimmed();
    if (name.isEmpty()) {
        emit layoutNameIsNull();
        return;
    }
    emit saveLayout(name);
}

void LayoutSaveForm::slot_saveLayoutResult(int error)
{
    // After a failure the name stays, so the user can try again without retyping.
    if (error == 0)
        m_pNameEdit->clear();
}
