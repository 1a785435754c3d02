/*
 * Hides the four rows its rules lack, then leaves the rest of the setup to the base initForm.
 */
#include "pages/devconfig/analysis/forms/FormInvadeWidget.h"

FormInvadeWidget::FormInvadeWidget(QWidget *parent)
    : FormIntelligentWidget(parent)
{
}

FormInvadeWidget::~FormInvadeWidget() = default;

void FormInvadeWidget::initForm()
{
    setPeoplesVisible(false);
    setTimeVisible(false);
    setPathVisible(false);
    setCrossingTimeVisible(false);
    FormIntelligentWidget::initForm();
}
