#pragma once

#include "pages/thermal/health/HealthDynamicInfo.h"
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

    QLabel *temperatureValue() const { return m_pTempValue; }
    QLabel *pictureLabel() const { return m_pImg; }

    // The picture of an event scaled into 100 x 200, the no-data picture when it does not load.
    static QPixmap eventPicture(const QString &path);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();

private:
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pOk = nullptr;
    QLabel *m_pImg = nullptr;
    QLabel *m_pTemp = nullptr;
    QLabel *m_pTempValue = nullptr;
    QLabel *m_pReason = nullptr;
    QLabel *m_pReasonValue = nullptr;
    QLabel *m_pProcess = nullptr;
    QLabel *m_pProcessValue = nullptr;
    QLabel *m_pTimeValue = nullptr;
};
