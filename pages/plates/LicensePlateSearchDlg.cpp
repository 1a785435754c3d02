#include "pages/plates/LicensePlateSearchDlg.h"

#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LicensePlateSearchDlg::LicensePlateSearchDlg(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
}

void LicensePlateSearchDlg::buildForm()
{
    setObjectName(QStringLiteral("LicensePlateSearchDlg"));
    resize(320, 170);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout();
    m_pPlateLabel = new QLabel(this);
    m_pPlate = new QLineEdit(this);
    m_pPlate->setObjectName(QStringLiteral("lineEditPlate"));
    m_pRemarkLabel = new QLabel(this);
    m_pRemark = new QLineEdit(this);
    m_pRemark->setObjectName(QStringLiteral("lineEditRemark"));
    grid->addWidget(m_pPlateLabel, 0, 0);
    grid->addWidget(m_pPlate, 0, 1);
    grid->addWidget(m_pRemarkLabel, 1, 0);
    grid->addWidget(m_pRemark, 1, 1);
    outer->addLayout(grid);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOk"));
    m_pReset = new QPushButton(this);
    m_pReset->setObjectName(QStringLiteral("pushButtonReset"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_pOk, m_pReset, m_pCancel}) {
        b->setMinimumSize(70, 28);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_pushButtonOk_clicked);
    connect(m_pReset, &QPushButton::clicked, this,
            &LicensePlateSearchDlg::on_pushButtonReset_clicked);
    connect(m_pCancel, &QPushButton::clicked, this,
            &LicensePlateSearchDlg::on_pushButtonCancel_clicked);
}

void LicensePlateSearchDlg::initForm()
{
    for (QPushButton *b : {m_pOk, m_pReset, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void LicensePlateSearchDlg::retranslateTexts()
{
    m_pPlateLabel->setText(plateTr("TK_LicensePlate"));
    m_pRemarkLabel->setText(plateTr("TK_Remark"));
    m_pOk->setText(plateTr("TK_Confirm"));
    m_pReset->setText(plateTr("TK_Reset"));
    m_pCancel->setText(plateTr("TK_Cancel"));
}

void LicensePlateSearchDlg::on_pushButtonOk_clicked()
{
    QString error;
    if (checkSpecialChar(m_pPlate->text(), error) ||
        !checkStringLength(m_pPlate->text(), error, 0, PlateRules::kMaxPlateLength)) {
        m_pPlate->clear();
        m_pPlate->setPlaceholderText(error);
        return;
    }
    if (!PlateRules::remarkError(m_pRemark->text()).isEmpty()) {
        error = PlateRules::remarkError(m_pRemark->text());
        m_pRemark->clear();
        m_pRemark->setPlaceholderText(error);
        return;
    }
    LicensePlateLibFilterParam param;
    param.strPlate = m_pPlate->text().trimmed();
    param.strRemark = m_pRemark->text().trimmed();
    hide();
    emit startFilterSearch(param);
}

void LicensePlateSearchDlg::on_pushButtonReset_clicked()
{
    m_pPlate->clear();
    m_pRemark->clear();
}

void LicensePlateSearchDlg::on_pushButtonCancel_clicked()
{
    hide();
}

void LicensePlateSearchDlg::doConfirm()
{
    on_pushButtonOk_clicked();
}

void LicensePlateSearchDlg::doCancel()
{
    on_pushButtonCancel_clicked();
}

void LicensePlateSearchDlg::clearCondition(int kind)
{
    if (kind == 0)
        m_pPlate->clear();
    else if (kind == 1)
        m_pRemark->clear();
    on_pushButtonOk_clicked();
}
