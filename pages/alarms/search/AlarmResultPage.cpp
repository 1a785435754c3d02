#include "pages/alarms/search/AlarmResultPage.h"

#include "app/i18n/AppLanguageTr.h"

#include <QLabel>
#include <QVBoxLayout>

AlarmResultPage::AlarmResultPage(QWidget *parent)
    : BaseWidget(parent)
{
}

void AlarmResultPage::setPlaceholderKey(const QString &key)
{
    m_strPlaceholderKey = key;
    if (!m_pPlaceholder) {
        auto *layout = new QVBoxLayout(this);
        m_pPlaceholder = new QLabel(this);
        m_pPlaceholder->setObjectName(QStringLiteral("labelPlaceholder"));
        m_pPlaceholder->setAlignment(Qt::AlignCenter);
        m_pPlaceholder->setWordWrap(true);
        layout->addWidget(m_pPlaceholder);
    }
    retranslateTexts();
}

QString AlarmResultPage::placeholderText() const
{
    return m_pPlaceholder ? m_pPlaceholder->text() : QString();
}

void AlarmResultPage::retranslateTexts()
{
    if (m_pPlaceholder)
        m_pPlaceholder->setText(AppLanguageTr::text(m_strPlaceholderKey));
}

void AlarmResultPage::search(OverTemperatureSearchCondition)
{
    if (m_pPlaceholder)
        setTips(placeholderText(), 2);
}

void AlarmResultPage::search(GroupAlarmSearchCondition)
{
    if (m_pPlaceholder)
        setTips(placeholderText(), 2);
}

void AlarmResultPage::processSelectedAlarms()
{
    if (m_pPlaceholder)
        setTips(placeholderText(), 2);
}

#include "moc_AlarmResultPage.cpp"
