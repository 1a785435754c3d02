#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The drop-down filter of the person-library page: name, gender, person type, certificate
// number and picture validity. Confirm checks the two typed fields, hides the panel and emits
// one request carrying the chosen criteria; Cancel brings back the last confirmed values;
// Reset puts every field to "all" without emitting.
class PersonSearchDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit PersonSearchDlg(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

    void initFilterItems();
    void resetName(const QString &name);
    void resetCerNo(const QString &number);
    void resetGender(int gender);
    void resetPersonType(int type);
    void resetImgValid(int valid);

    QLineEdit *nameEdit() const { return m_pName; }
    QLineEdit *numberEdit() const { return m_pCerNo; }
    QComboBox *genderBox() const { return m_pGender; }
    QComboBox *typeBox() const { return m_pPersonType; }
    QComboBox *validBox() const { return m_pImgValid; }

    // Texts of the chosen items and the values of the last confirm; the page reads and
    // writes them for its filter tips.
    QString m_strGenderText;
    QString m_strImgValidText;
    QString m_strPersonTypeText;
    QString m_strName;
    int m_nGenderIndex = 0;
    int m_nPersonTypeIndex = 0;
    QString m_strCerNo;
    int m_nImgValidIndex = 0;

signals:
    void startFilterSearch(ParlexGetArchiveRequestMessage req);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

private:
    void buildForm();
    void applyTexts();
    bool checkText(QLineEdit *edit);

    QLabel *m_pLabelName = nullptr;
    QLabel *m_pLabelGender = nullptr;
    QLabel *m_pLabelType = nullptr;
    QLabel *m_pLabelCerNo = nullptr;
    QLabel *m_pLabelValid = nullptr;
    QLineEdit *m_pName = nullptr;
    QComboBox *m_pGender = nullptr;
    QComboBox *m_pPersonType = nullptr;
    QLineEdit *m_pCerNo = nullptr;
    QComboBox *m_pImgValid = nullptr;
    QPushButton *m_pReset = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
