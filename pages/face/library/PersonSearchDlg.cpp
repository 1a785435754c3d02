#include "pages/face/library/PersonSearchDlg.h"

#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceLibTr.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAll = -99999;

} // namespace

PersonSearchDlg::PersonSearchDlg(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    applyTexts();
    hide();
}

void PersonSearchDlg::buildForm()
{
    setObjectName(QStringLiteral("PersonSearchDlg"));
    resize(377, 326);
    const FaceDialogParts::FilterLayout layout = FaceDialogParts::filterLayout(this, 3, 5);
    m_pLabelName = FaceDialogParts::label(this, "labelName");
    m_pLabelGender = FaceDialogParts::label(this, "labelGender");
    m_pLabelType = FaceDialogParts::label(this, "labelPersonType");
    m_pLabelCerNo = FaceDialogParts::label(this, "labelCerNo");
    m_pLabelValid = FaceDialogParts::label(this, "labelImgValid");
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("lineEditName"));
    m_pGender = new QComboBox(this);
    m_pGender->setObjectName(QStringLiteral("comboBoxGender"));
    m_pPersonType = new QComboBox(this);
    m_pPersonType->setObjectName(QStringLiteral("comboBoxPersonType"));
    m_pCerNo = new QLineEdit(this);
    m_pCerNo->setObjectName(QStringLiteral("lineEditCerNo"));
    m_pImgValid = new QComboBox(this);
    m_pImgValid->setObjectName(QStringLiteral("comboBoxImgValid"));
    FaceDialogParts::addRows(layout.grid,
                             {{m_pLabelName, m_pName},
                              {m_pLabelGender, m_pGender},
                              {m_pLabelType, m_pPersonType},
                              {m_pLabelCerNo, m_pCerNo},
                              {m_pLabelValid, m_pImgValid}});
    layout.inner->addLayout(layout.grid);
    layout.outer->addLayout(layout.inner);
    QFrame *line = FaceDialogParts::cutLine(this, true);
    layout.outer->addWidget(line);
    const FaceDialogParts::FilterButtons buttons = FaceDialogParts::filterButtons(this);
    m_pReset = buttons.reset;
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    for (QPushButton *b : {m_pReset, m_pOk, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    for (QLabel *l : {m_pLabelName, m_pLabelGender, m_pLabelType, m_pLabelCerNo, m_pLabelValid})
        BaseHelper::setWidgetStyle(l, BaseHelper::StyleText);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    layout.outer->addLayout(buttons.row);
    connect(m_pOk, &QPushButton::clicked, this, &PersonSearchDlg::on_pushButtonOk_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &PersonSearchDlg::on_pushButtonCancel_clicked);
    connect(m_pReset, &QPushButton::clicked, this, &PersonSearchDlg::on_pushButtonReset_clicked);
}

void PersonSearchDlg::initForm()
{
    applyTexts();
    hide();
}

void PersonSearchDlg::applyTexts()
{
    m_pLabelName->setText(faceTr("TK_Name"));
    m_pLabelGender->setText(faceTr("TK_Gender"));
    m_pLabelType->setText(faceTr("TK_TypeCode"));
    m_pLabelCerNo->setText(faceTr("TK_IDcard"));
    m_pLabelValid->setText(faceTr("TK_pic"));
    m_pReset->setText(faceTr("TK_RetoreDefault"));
    m_pOk->setText(faceTr("TK_Confirm"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

void PersonSearchDlg::retranslateTexts()
{
    initFilterItems();
    applyTexts();
}

void PersonSearchDlg::doAfterWidgetShow()
{
    initFilterItems();
}

void PersonSearchDlg::initFilterItems()
{
    m_pGender->clear();
    m_pGender->addItem(faceTr("TK_ALL"), kAll);
    m_pGender->addItem(faceTr("TK_Male"), 1);
    m_pGender->addItem(faceTr("TK_female"), 2);
    m_pImgValid->clear();
    m_pImgValid->addItem(faceTr("TK_ALL"), kAll);
    m_pImgValid->addItem(faceTr("TK_Effective"), 1);
    m_pImgValid->addItem(faceTr("TK_Invalid"), 0);
    m_pPersonType->clear();
    m_pPersonType->addItem(faceTr("TK_ALL"), kAll);
    ParlexGetArchiveTypeRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetArchiveTypeResponseMessage response;
    if (ZRPClientAIManager::instance()->getNvrArchiveType(request, response))
        for (const auto &t : response.type_list)
            m_pPersonType->addItem(AppTranslationHelper::recordText(t.second), t.first);
    m_strName.clear();
    m_strCerNo.clear();
    m_nGenderIndex = m_pGender->currentIndex();
    m_nImgValidIndex = m_pImgValid->currentIndex();
    m_nPersonTypeIndex = m_pPersonType->currentIndex();
}

bool PersonSearchDlg::checkText(QLineEdit *edit)
{
    if (edit->text().isEmpty())
        return true;
    QString error;
    if (checkSpecialChar(edit->text(), error) || !checkStringLength(edit->text(), error, 1, 20)) {
        refuseInput(edit, error);
        return false;
    }
    return true;
}

void PersonSearchDlg::on_pushButtonOk_clicked()
{
    if (!checkText(m_pName) || !checkText(m_pCerNo))
        return;
    ParlexGetArchiveRequestMessage request;
    if (m_pGender->currentIndex() > 0) {
        request.gender = m_pGender->currentData().toInt();
        m_strGenderText = m_pGender->currentText();
    }
    if (m_pImgValid->currentIndex() > 0) {
        request.picture_validity = m_pImgValid->currentData().toInt();
        m_strImgValidText = m_pImgValid->currentText();
    }
    if (m_pPersonType->currentIndex() > 0) {
        request.person_type_type_code = m_pPersonType->currentData().toInt();
        m_strPersonTypeText = m_pPersonType->currentText();
    }
    if (!m_pCerNo->text().isEmpty())
        request.setCertificateNo(m_pCerNo->text().toStdString());
    if (!m_pName->text().isEmpty())
        request.setArchiveName(m_pName->text().toStdString());
    m_pName->setPlaceholderText(QString());
    m_pCerNo->setPlaceholderText(QString());
    hide();
    m_nGenderIndex = m_pGender->currentIndex();
    m_nImgValidIndex = m_pImgValid->currentIndex();
    m_nPersonTypeIndex = m_pPersonType->currentIndex();
    m_strCerNo = m_pCerNo->text();
    m_strName = m_pName->text();
    emit startFilterSearch(request);
}

void PersonSearchDlg::doConfirm()
{
    on_pushButtonOk_clicked();
}

void PersonSearchDlg::on_pushButtonCancel_clicked()
{
    m_pName->setText(m_strName);
    m_pCerNo->setText(m_strCerNo);
    m_pGender->setCurrentIndex(m_nGenderIndex);
    m_pImgValid->setCurrentIndex(m_nImgValidIndex);
    m_pPersonType->setCurrentIndex(m_nPersonTypeIndex);
    hide();
}

void PersonSearchDlg::doCancel()
{
    on_pushButtonCancel_clicked();
}

void PersonSearchDlg::on_pushButtonReset_clicked()
{
    m_pName->clear();
    m_pCerNo->clear();
    m_pName->setPlaceholderText(QString());
    m_pCerNo->setPlaceholderText(QString());
    m_pGender->setCurrentIndex(0);
    m_pImgValid->setCurrentIndex(0);
    m_pPersonType->setCurrentIndex(0);
}

void PersonSearchDlg::resetName(const QString &name)
{
    if (name.isEmpty())
        m_pName->clear();
}

void PersonSearchDlg::resetCerNo(const QString &number)
{
    if (number.isEmpty())
        m_pCerNo->clear();
}

void PersonSearchDlg::resetGender(int gender)
{
    if (gender == kAll)
        m_pGender->setCurrentIndex(0);
}

void PersonSearchDlg::resetPersonType(int type)
{
    if (type == kAll)
        m_pPersonType->setCurrentIndex(0);
}

void PersonSearchDlg::resetImgValid(int valid)
{
    if (valid == kAll)
        m_pImgValid->setCurrentIndex(0);
}
