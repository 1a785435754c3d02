#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devices/DeviceFilterParam.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Pop-up narrowing the device list by type, online state and name. OK hides it and emits the
// filter; cancel puts back the selection last confirmed.
class DeviceFilterDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit DeviceFilterDlg(QWidget *parent = nullptr);

    void loadOptions();
    void resetTypeIfAll(int type);
    void resetStateIfAll(int state);
    void resetNameIfEmpty(const QString &name);
    // The page, after removing a chip, forgets the kept choice of that criterion too.
    void forgetConfirmedType() { m_nConfirmedType = 0; }
    void forgetConfirmedState() { m_nConfirmedState = 0; }
    void forgetConfirmedName() { m_strConfirmedName.clear(); }

    QString stateText() const { return m_strStateText; }
    QString typeText() const { return m_strTypeText; }

    QComboBox *typeCombo() const { return m_pComboBoxType; }
    QComboBox *stateCombo() const { return m_pComboBoxState; }
    QLineEdit *nameEdit() const { return m_pLineEditDevName; }

signals:
    void startFilterSearch(DeviceFilterParam param);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doConfirm() override { on_pushButtonOk_clicked(); }
    void doCancel() override { on_pushButtonCancel_clicked(); }

private:
    void buildForm();
    void setTexts();

    QLabel *m_pLabelType = nullptr;
    QLabel *m_pLabelState = nullptr;
    QLabel *m_pLabelDevName = nullptr;
    QComboBox *m_pComboBoxType = nullptr;
    QComboBox *m_pComboBoxState = nullptr;
    QLineEdit *m_pLineEditDevName = nullptr;
    QPushButton *m_pPushButtonReset = nullptr;
    QPushButton *m_pPushButtonOk = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;

    int m_nConfirmedState = 0;
    int m_nConfirmedType = 0;
    QString m_strConfirmedName;
    QString m_strStateText;
    QString m_strTypeText;
};
