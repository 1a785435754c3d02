#include "pages/thermal/health/HealthHistoryWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtTableView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HealthHistoryWidget::HealthHistoryWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("HealthHistoryWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(986, 529);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setSpacing(6);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("labelTitle"));
    top->addWidget(m_pTitle);
    top->addStretch(1);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    top->addWidget(m_pClose);
    column->addLayout(top);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setFixedHeight(1);
    column->addWidget(m_pLine);
    auto *values = new QHBoxLayout();
    values->setObjectName(QStringLiteral("horizontalLayout"));
    values->setSpacing(16);
    auto label = [this, values](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        values->addWidget(l);
        return l;
    };
    m_pName = label("labelName");
    m_pNameValue = label("labelNameValue");
    m_pGender = label("labelGender");
    m_pGenderValue = label("labelGenderValue");
    m_pBirthday = label("labelBirthday");
    m_pBirthdayValue = label("labelBirthdayValue");
    m_pNum = label("labelNum");
    m_pNumValue = label("labelNumValue");
    m_pClass = label("labelClass");
    m_pClassValue = label("labelClassValue");
    values->addStretch(1);
    column->addLayout(values);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetTable"));
    column->addWidget(m_pTable, 1);
    outer->addLayout(column);
    connect(m_pClose, &QPushButton::clicked, this,
            &HealthHistoryWidget::on_pushButtonClose_clicked);
    hide();
    initForm();
}

void HealthHistoryWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    retranslateTexts();
}

QList<KtTableColumn> HealthHistoryWidget::buildTableHeaders()
{
    using T = HealthArchiveText;
    return {KtTableColumn(T::tr("TK_Id"), 0.0, 1),
            KtTableColumn(T::tr("TK_UpdateTime"), 0.15, 5),
            KtTableColumn(T::tr("TK_Height"), 0.15, 1),
            KtTableColumn(T::tr("TK_Weight"), 0.15, 1),
            KtTableColumn(T::tr("TK_Sight"), 0.15, 4),
            KtTableColumn(T::tr("TK_ImportantIllness"), 0.2, 4),
            KtTableColumn(T::tr("TK_FamilyIllness"), 0.2, 4)};
}

void HealthHistoryWidget::retranslateTexts()
{
    using T = HealthArchiveText;
    m_pTitle->setText(T::tr("TK_History"));
    m_pName->setText(T::caption("TK_Name"));
    m_pGender->setText(T::caption("TK_Gender"));
    m_pBirthday->setText(T::caption("TK_Birthday"));
    m_pNum->setText(T::caption("TK_IDcard"));
    m_pClass->setText(T::caption("TK_Class"));
    m_pTable->setTableHeader(buildTableHeaders(), true, KtOperatorNone, true);
    setWindowTitle(QStringLiteral("Form"));
    m_pClose->setText(QString());
}

QList<KtTableDataList> HealthHistoryWidget::buildRows(const ParlexHealthArchiveInfo &archive)
{
    using T = HealthArchiveText;
    auto cell = [](const QString &text) {
        KtTableData d;
        d.m_strText = text;
        d.m_nOperatorType = KtOperatorNone;
        return d;
    };
    QList<KtTableDataList> rows;
    int number = 1;
    for (const ParlexBodyExamInfo &e : archive.get_body_examinations()) {
        rows << KtTableDataList {
                cell(QString::number(number++)),
                cell(QString::fromStdString(e.get_examination_time())),
                cell(T::measureText(double(e.get_height())) + QStringLiteral("cm")),
                cell(T::measureText(double(e.get_weight())) + QStringLiteral("kg")),
                cell(T::sightText(e.get_left_eyesight(), e.get_right_eyesight())),
                cell(QString::fromStdString(e.get_important_illnesses())),
                cell(QString::fromStdString(e.get_family_illnesses()))};
    }
    return rows;
}

void HealthHistoryWidget::showHistory(int personId)
{
    showInCenter();
    loadHistory(personId);
}

void HealthHistoryWidget::clearValues()
{
    for (QLabel *l : {m_pNameValue, m_pGenderValue, m_pBirthdayValue, m_pNumValue, m_pClassValue})
        l->clear();
    m_pTable->clearTable();
}

void HealthHistoryWidget::loadHistory(int personId)
{
    clearValues();
    KtLoaddingWidget spinner(this, false);
    spinner.startLoadding();
    ParlexGetHealthArchiveRequestMessage request;
    request.person_id = personId;
    request.page_number = 1;
    request.page_size = 20;
    request.exam_scope_flag = 0;
    ParlexGetHealthArchiveResponseMessage response;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    if (!manager->sendPagedQuery(request, response)) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    if (response.archive_list.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    const ParlexHealthArchiveInfo &a = response.archive_list.front();
    m_pNameValue->setText(QString::fromStdString(a.get_name()));
    m_pGenderValue->setText(HealthArchiveText::genderText(a.get_gender()));
    m_pBirthdayValue->setText(QString::fromStdString(a.get_birthday()));
    m_pNumValue->setText(QString::fromStdString(a.get_id_card_number()));
    m_pClassValue->setText(HealthArchiveText::classText(a.get_person_group_id()));
    m_pTable->setTableData(buildRows(a));
}

void HealthHistoryWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

#include "moc_HealthHistoryWidget.cpp"
