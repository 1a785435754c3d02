/*
 * Builds strategy forms through one replaceable factory shared by the whole process, with a plain
 * form as the fallback.
 */
#include "widgets/strategy/MailStrategyEditor.h"

namespace {
MailStrategyEditor::Creator &registeredCreator()
{
    // Constructed on first use, so registering during static initialisation also works.
    static MailStrategyEditor::Creator creator;
    return creator;
}
} // namespace

void MailStrategyEditor::setCreator(Creator creator)
{
    registeredCreator() = std::move(creator);
}

bool MailStrategyEditor::hasCreator()
{
    return bool(registeredCreator());
}

MailStrategyEditor *MailStrategyEditor::create(QWidget *parent)
{
    // A creator that returns null also leads to the plain form.
    if (registeredCreator())
        if (MailStrategyEditor *editor = registeredCreator()(parent))
            return editor;
    return new MailStrategyEditor(parent);
}

MailStrategyEditor::MailStrategyEditor(QWidget *parent)
    : BaseWidget(parent)
{
}

void MailStrategyEditor::setStrategy(const MailStrategyInfo &strategy)
{
    m_strategy = strategy;
}
