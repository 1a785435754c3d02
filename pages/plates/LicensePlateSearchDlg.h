#pragma once

#include "pages/plates/LicensePlateLibFilterParam.h"
#include "widgets/dialog/KtDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The filter of the plate library page: a plate field and a remark field. OK checks both
// (no special characters, at most 20 and 50 characters) and sends the filter.
class LicensePlateSearchDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit LicensePlateSearchDlg(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    // Kind 0 empties the plate field, kind 1 the remark field; then applies the filter.
    void clearCondition(int kind);

    QLineEdit *plateEdit() const { return m_pPlate; }
    QLineEdit *remarkEdit() const { return m_pRemark; }

signals:
    void startFilterSearch(LicensePlateLibFilterParam filterParam);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

private:
    void buildForm();

    QLabel *m_pPlateLabel = nullptr;
    QLineEdit *m_pPlate = nullptr;
    QLabel *m_pRemarkLabel = nullptr;
    QLineEdit *m_pRemark = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pReset = nullptr;
    QPushButton *m_pCancel = nullptr;
};
