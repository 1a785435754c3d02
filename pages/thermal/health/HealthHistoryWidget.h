#pragma once

#include "platform/parlex/generated/ParlexThermal.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class KtTableView;
class WaitingState;

// Every body examination of one person's health archive, newest first as the platform sends
// them, below the person's name, gender, birthday, ID card number and class. Read only.
class HealthHistoryWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit HealthHistoryWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;

    void showHistory(int personId);
    void loadHistory(int personId);

    static QList<KtTableColumn> buildTableHeaders();
    static QList<KtTableDataList> buildRows(const ParlexHealthArchiveInfo &archive);

    KtTableView *table() const { return m_pTable; }
    WaitingState *historyWait() const { return m_pWait; }
    QLabel *nameValue() const { return m_pNameValue; }
    QLabel *genderValue() const { return m_pGenderValue; }
    QLabel *classValue() const { return m_pClassValue; }

public slots:
    void on_pushButtonClose_clicked();

private:
    void clearValues();

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QFrame *m_pLine = nullptr;
    QLabel *m_pName = nullptr;
    QLabel *m_pNameValue = nullptr;
    QLabel *m_pGender = nullptr;
    QLabel *m_pGenderValue = nullptr;
    QLabel *m_pBirthday = nullptr;
    QLabel *m_pBirthdayValue = nullptr;
    QLabel *m_pNum = nullptr;
    QLabel *m_pNumValue = nullptr;
    QLabel *m_pClass = nullptr;
    QLabel *m_pClassValue = nullptr;
    KtTableView *m_pTable = nullptr;
    WaitingState *m_pWait = nullptr; ///< the examinations waiting for the archive
};
