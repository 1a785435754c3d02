#pragma once

#include "pages/thermal/health/HealthDynamicFields.h"
#include "widgets/dialog/KtDialog.h"

class QLabel;
class QPushButton;

// One processed over-temperature event shown again, titled as an alarm confirmation. Only
// displays: OK and the close button close it.
class HealthDynamicDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit HealthDynamicDlg(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void showDynamic(const HealthDynamicInfo &info);

    QLabel *temperatureValue() const { return m_fields.tempValue; }
    QLabel *pictureLabel() const { return m_fields.img; }

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();

private:
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pOk = nullptr;
    HealthDynamicFields m_fields;
};
