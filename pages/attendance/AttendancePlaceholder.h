#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;

// What a tab or settings row of the attendance page shows while its page is not there.
class AttendancePlaceholder : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendancePlaceholder(const char *titleKey, QWidget *parent = nullptr);
    const char *titleKey() const { return m_titleKey; }

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    const char *m_titleKey;
    QLabel *m_pLabel = nullptr;
};
