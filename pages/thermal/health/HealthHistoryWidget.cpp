/*
 * Shows one person's archive in a dialog: the personal data in a row of labels and the
 * examinations in a table below. showHistory opens the dialog and then calls loadHistory, which
 * empties the old values, waits for the archive and fills labels and table from the answer. If the
 * query fails or finds nothing, the dialog stays open with its values empty.
 */
#include "pages/thermal/health/HealthHistoryWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "pages/thermal/health/HealthForm.h"
#include "serverlink/WaitingState.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtTableView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

HealthHistoryWidget::HealthHistoryWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("HealthHistoryWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(986, 529);
    QVBoxLayout *column = HealthForm::dialogColumn(this, m_pTitle, m_pClose, 6);
    m_pLine = HealthForm::rule(this, "line");
    column->addWidget(m_pLine);
    auto *values = new QHBoxLayout();
    values->setObjectName(QStringLiteral("horizontalLayout"));
    values->setSpacing(16);
    // Creates a label and appends it to the row, so the order of the calls below is the order on
    // screen: each caption directly before its value.
    auto label = [this, values](const char *name) {
        QLabel *l = HealthForm::label(this, name);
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
    m_pWait = new WaitingState(m_pTable);
    m_pWait->setVeilsContent(true);
    connect(m_pClose, &QPushButton::clicked, this,
            &HealthHistoryWidget::on_pushButtonClose_clicked);
    hide();
    // Runs after all widgets exist, because it styles them and sets their texts, the table header
    // included.
    initForm();
}

void HealthHistoryWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    retranslateTexts();
}

// The column order has to match the cells buildRows produces: the running number, the examination
// time, then the texts of examTexts in their own order. The second arguments add up to 1.0, as 4 x
// 0.15 + 2 x 0.2 with 0.0 for the number.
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
    // The header texts are fixed when the columns are built, so a language change needs a new set
    // of columns.
    m_pTable->setTableHeader(buildTableHeaders(), true, KtOperatorNone, true);
    setWindowTitle(QStringLiteral("Form"));
    m_pClose->setText(QString());
}

// Turns each examination into one row in the order received, without sorting. An archive without
// examinations gives an empty list.
QList<KtTableDataList> HealthHistoryWidget::buildRows(const ParlexHealthArchiveInfo &archive)
{
    using T = HealthArchiveText;
    QList<KtTableDataList> rows;
    int number = 1;
    for (const ParlexBodyExamInfo &e : archive.get_body_examinations()) {
        // The number is the row's position, not an id from the platform: the first row shows 1,
        // the second 2.
        KtTableDataList row {T::textCell(QString::number(number++)),
                             T::textCell(QString::fromStdString(e.get_examination_time()))};
        for (const QString &text : T::examTexts(e))
            row << T::textCell(text);
        rows << row;
    }
    return rows;
}

void HealthHistoryWidget::showHistory(int personId)
{
    // The dialog is shown before the load starts, so that the waiting state and any message appear
    // in an open dialog.
    showInCenter();
    loadHistory(personId);
}

// Empties the values and the rows but keeps the captions, so nothing of the person shown before
// can be taken for the next one's while the query runs or after it fails.
void HealthHistoryWidget::clearValues()
{
    for (QLabel *l : {m_pNameValue, m_pGenderValue, m_pBirthdayValue, m_pNumValue, m_pClassValue})
        l->clear();
    m_pTable->clearTable();
}

void HealthHistoryWidget::loadHistory(int personId)
{
    clearValues();
    // The examinations show that they wait; the person asked for later takes over, and a
    // failure is said over them, with Retry.
    ParlexHealthArchiveInfo a;
    // Written by queryArchive during the wait. It separates an answer without an archive from a
    // failed query, which shows in the outcome instead.
    bool found = false;
    // The dialog may be destroyed during the wait, so this is tested before any member is used.
    // With any outcome other than Answered the cleared fields stay as they are.
    QPointer<HealthHistoryWidget> self(this);
    // The query passes exam scope 0 to get all examinations, not just the current one. It fills
    // the local variables by reference, while the retry function holds personId by value because
    // it can be called after this method has returned.
    const WaitingState::Outcome outcome =
            m_pWait->run([&] { return HealthForm::queryArchive(personId, 0, a, found); },
                         [this, personId] { loadHistory(personId); });
    if (!self || outcome != WaitingState::Answered)
        return;
    // The query was answered but held no archive, so the waiting state reports no failure and the
    // toast has to say it.
    if (!found) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    // Names from the platform: shown as they are.
    m_pNameValue->setTextFormat(Qt::PlainText);
    m_pNameValue->setText(QString::fromStdString(a.get_name()));
    m_pGenderValue->setText(HealthArchiveText::genderText(a.get_gender()));
    m_pBirthdayValue->setText(QString::fromStdString(a.get_birthday()));
    // QLabel's default format draws text that looks like HTML as markup; plain text shows the
    // characters themselves.
    m_pNumValue->setTextFormat(Qt::PlainText);
    m_pNumValue->setText(QString::fromStdString(a.get_id_card_number()));
    m_pClassValue->setText(HealthArchiveText::classText(a.get_person_group_id()));
    m_pTable->setTableData(buildRows(a));
}

void HealthHistoryWidget::on_pushButtonClose_clicked()
{
    closeDialog();
}

#include "moc_HealthHistoryWidget.cpp"
