#include "pages/attendance/AttendancePlaceholder.h"

#include "pages/attendance/AttendanceTr.h"

#include <QLabel>
#include <QVBoxLayout>

AttendancePlaceholder::AttendancePlaceholder(const char *titleKey, QWidget *parent)
    : BaseWidget(parent)
    , m_titleKey(titleKey)
{
    auto *layout = new QVBoxLayout(this);
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("placeholderLabel"));
    m_pLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pLabel);
    initForm();
}

void AttendancePlaceholder::initForm()
{
    retranslateTexts();
}

void AttendancePlaceholder::retranslateTexts()
{
    m_pLabel->setText(attendanceTr(m_titleKey) + QLatin1Char('\n') +
                      attendanceTr("TK_AttendancePageNotAvailable"));
}
