#include "pages/alarms/search/MailStrategyEditor.h"

MailStrategyEditor::MailStrategyEditor(QWidget *parent)
    : QWidget(parent)
{
}

void MailStrategyEditor::setStrategy(const MailStrategyInfo &strategy)
{
    m_strategy = strategy;
}

#include "moc_MailStrategyEditor.cpp"
