#pragma once

#include "widgets/dialog/KtDialog.h"

class QLabel;
class QPushButton;

// What is installed: title, product summary, version and the rights notice with the
// current year. Every product word comes from the Global group of CU.ini.
class About : public KtDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    QString summaryText() const;
    QString versionText() const;
    QString copyrightText() const;
    // The rights notice for a year and a maker.
    static QString copyrightNotice(const QString &year, const QString &maker);

private:
    void fillTexts();

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pTitlelab = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QLabel *m_pSummarylab = nullptr;
    QLabel *m_pVersionlab = nullptr;
    QLabel *m_pCopyrightlab = nullptr;
};
