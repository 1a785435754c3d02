/*
 * Shows the details of one HealthDynamicInfo in a small dialog with an OK and a close button. The
 * constructor builds the controls once, and each call of showDynamic() refills the same fields and
 * shows the dialog, so one instance can serve many records. Both buttons end in closeDialog().
 */
#include "pages/thermal/health/HealthDynamicDlg.h"

#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HealthDynamicDlg::HealthDynamicDlg(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("HealthDynamicDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(410, 221);
    // Sets m_pTitle and m_pClose as well as returning the column, so it has to come before the
    // connections and texts that use them.
    QVBoxLayout *column = HealthForm::dialogColumn(this, m_pTitle, m_pClose);
    auto *body = new QHBoxLayout();
    body->setObjectName(QStringLiteral("horizontalLayout"));
    body->setSpacing(18);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    // Creates the field controls, including the m_fields.img added to the body next.
    m_fields.build(this, grid, false);
    body->addWidget(m_fields.img);
    body->addLayout(grid, 1);
    column->addLayout(body, 1);
    auto *bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_3"));
    bottom->addStretch(1);
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pOk->setMinimumWidth(80);
    bottom->addWidget(m_pOk);
    column->addLayout(bottom);
    connect(m_pOk, &QPushButton::clicked, this, &HealthDynamicDlg::on_pushButtonOk_clicked);
    connect(m_pClose, &QPushButton::clicked, this, &HealthDynamicDlg::on_pushButtonClose_clicked);
    hide();
    // Runs last because it styles and labels controls created above.
    initForm();
}

void HealthDynamicDlg::initForm()
{
    BaseHelper::setWidgetStyle(m_pOk, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void HealthDynamicDlg::retranslateTexts()
{
    using T = HealthArchiveText;
    m_pOk->setText(T::tr("TK_OK"));
    m_fields.retranslateTexts();
    m_pTitle->setText(T::tr("TK_Dynamic"));
    // Copies the label's text, so the label must be translated first.
    setWindowTitle(m_pTitle->text());
    m_pClose->setText(QString());
}

void HealthDynamicDlg::showDynamic(const HealthDynamicInfo &info)
{
    // Filled before showing, so the previous record does not appear.
    m_fields.fill(info, HealthDynamicInfo::dialogTemperature(info.bodyTemperature));
    showInCenter();
}

void HealthDynamicDlg::on_pushButtonOk_clicked()
{
    closeDialog();
}

void HealthDynamicDlg::on_pushButtonClose_clicked()
{
    closeDialog();
}

#include "moc_HealthDynamicDlg.cpp"
