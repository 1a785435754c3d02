#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;

// Empty-result prompt of the search pages: a picture above a grey text.
class PromptWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PromptWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    QLabel *m_pLogo = nullptr;
    QLabel *m_pInfo = nullptr;
};
