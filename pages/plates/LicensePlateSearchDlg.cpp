#include "pages/plates/LicensePlateSearchDlg.h"

#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/plates/PlatesTr.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

LicensePlateSearchDlg::LicensePlateSearchDlg(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    retranslateTexts();
}

LicensePlateSearchDlg::~LicensePlateSearchDlg() = default;

void LicensePlateSearchDlg::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LicensePlateSearchDlg"));
    resize(348, 174);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(24, 24, 24, 12);
    // Never narrower than its row of buttons: a longer text ("Restore Defaults") widens it.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(18);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setContentsMargins(10, 0, 0, 0);
    m_pPlateLabel = new QLabel(this);
    m_pPlateLabel->setObjectName(QStringLiteral("labelNumber"));
    m_pPlate = new QLineEdit(this);
    m_pPlate->setObjectName(QStringLiteral("lineEditNumber"));
    m_pRemarkLabel = new QLabel(this);
    m_pRemarkLabel->setObjectName(QStringLiteral("labelNote"));
    m_pRemark = new QLineEdit(this);
    m_pRemark->setObjectName(QStringLiteral("lineEditNote"));
    grid->addWidget(m_pPlateLabel, 0, 0);
    grid->addWidget(m_pPlate, 0, 1);
    grid->addWidget(m_pRemarkLabel, 1, 0);
    grid->addWidget(m_pRemark, 1, 1);
    inner->addLayout(grid);
    outer->addLayout(inner);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line_2"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFixedHeight(1);
    outer->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pReset = new QPushButton(this);
    m_pReset->setObjectName(QStringLiteral("pushButtonReset_2"));
    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("pushButtonOk_2"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel_2"));
    for (QPushButton *b : {m_pReset, m_pOk, m_pCancel}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &LicensePlateSearchDlg::on_pushButtonOk_2_clicked);
    connect(m_pReset, &QPushButton::clicked, this,
            &LicensePlateSearchDlg::on_pushButtonReset_2_clicked);
    connect(m_pCancel, &QPushButton::clicked, this,
            &LicensePlateSearchDlg::on_pushButtonCancel_2_clicked);
}

void LicensePlateSearchDlg::initForm()
{
    // Built and styled by the constructor.
}

void LicensePlateSearchDlg::retranslateTexts()
{
    m_pOk->setText(plateTr("TK_Confirm"));
    m_pCancel->setText(plateTr("TK_Cancel"));
    m_pReset->setText(plateTr("TK_RetoreDefault"));
    m_pPlateLabel->setText(plateTr("TK_LicensePlate"));
    m_pRemarkLabel->setText(plateTr("TK_Remark"));
    for (QPushButton *b : {m_pOk, m_pReset, m_pCancel}) {
        BaseHelper::setWidgetStyle(b, 0);
        // At least 80 pixels, and the whole text in this language and style.
        b->setMinimumWidth(qMax(80, b->sizeHint().width()));
    }
    BaseHelper::setWidgetStyle(m_pPlateLabel, 8);
    BaseHelper::setWidgetStyle(m_pRemarkLabel, 8);
    BaseHelper::setWidgetStyle(m_pLine, 12);
}

bool LicensePlateSearchDlg::checkFilterEntry(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return true;
    QString error;
    if (!checkSpecialChar(text, error) && checkStringLength(text, error, 1, kMaxFilterLength))
        return true;
    refuseInput(edit, error);
    return false;
}

void LicensePlateSearchDlg::on_pushButtonOk_2_clicked()
{
    if (!checkFilterEntry(m_pRemark) || !checkFilterEntry(m_pPlate))
        return;
    m_strPlate = m_pPlate->text();
    m_strRemark = m_pRemark->text();
    LicensePlateLibFilterParam param;
    param.strPlate = m_strPlate;
    param.strRemark = m_strRemark;
    emit startFilterSearch(param);
    close();
}

void LicensePlateSearchDlg::on_pushButtonReset_2_clicked()
{
    m_pPlate->clear();
    m_pRemark->clear();
}

void LicensePlateSearchDlg::on_pushButtonCancel_2_clicked()
{
    close();
}

void LicensePlateSearchDlg::doConfirm()
{
    on_pushButtonOk_2_clicked();
}

void LicensePlateSearchDlg::doCancel()
{
    on_pushButtonCancel_2_clicked();
}

void LicensePlateSearchDlg::clearFilterItem(int which)
{
    if (which == 0)
        m_pPlate->clear();
    else if (which == 1)
        m_pRemark->clear();
    on_pushButtonOk_2_clicked();
}
