#pragma once

#include "pages/plates/LicensePlateLibFilterParam.h"
#include "widgets/dialog/KtDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The filter of the plate library page: a plate field and a remark field. Confirming checks
// the remark, then the plate (no special characters, at most 20 characters); an entry that
// fails is emptied and shows why, otherwise the filter is kept, sent and the dialog closes.
class LicensePlateSearchDlg : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxFilterLength = 20;

    explicit LicensePlateSearchDlg(QWidget *parent = nullptr);
    ~LicensePlateSearchDlg() override;

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    // Which 0 empties the plate entry, 1 the remark entry; then confirms again.
    void clearFilterItem(int which);

    // The filter of the last successful confirmation.
    LicensePlateLibFilterParam currentFilter() const { return {m_strPlate, m_strRemark}; }
    QLineEdit *plateEdit() const { return m_pPlate; }
    QLineEdit *remarkEdit() const { return m_pRemark; }

signals:
    void startFilterSearch(LicensePlateLibFilterParam filterParam);

public slots:
    void on_pushButtonOk_2_clicked();
    void on_pushButtonReset_2_clicked();
    void on_pushButtonCancel_2_clicked();

private:
    void buildForm();
    // Empties the entry and shows the error as its placeholder when its text is refused.
    static bool checkFilterEntry(QLineEdit *edit);

    QString m_strPlate;
    QString m_strRemark;
    QLabel *m_pPlateLabel = nullptr;
    QLineEdit *m_pPlate = nullptr;
    QLabel *m_pRemarkLabel = nullptr;
    QLineEdit *m_pRemark = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pReset = nullptr;
    QPushButton *m_pCancel = nullptr;
};
