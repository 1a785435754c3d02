#pragma once

#include "pages/thermal/health/HealthDynamicFields.h"

#include <QWidget>

class HealthDynamicDlg;
class QLabel;
class QPushButton;

// One card of the dynamics list: the event's snapshot, temperature, illness reason, handler
// and date, and an arrow that opens the event's detail dialog.
class HealthDynamicPic : public QWidget
{
    Q_OBJECT
public:
    explicit HealthDynamicPic(const HealthDynamicInfo &info, QWidget *parent = nullptr);

    virtual void initForm();
    virtual void retranslateTexts();
    virtual void updateForm() { }

    const HealthDynamicInfo &info() const { return m_info; }
    HealthDynamicDlg *dialog() const { return m_pDialog; }
    QLabel *temperatureValue() const { return m_fields.tempValue; }

public slots:
    void on_pushButtonNext_clicked();

private:
    HealthDynamicInfo m_info;
    HealthDynamicDlg *m_pDialog = nullptr;
    HealthDynamicFields m_fields;
    QPushButton *m_pNext = nullptr;
};
