/*
 * Reuses the legacy form and replaces its time label.
 */
#include "pages/devconfig/analysis/forms/FormRemovalWidget.h"

#include "app/i18n/AppLanguageTr.h"

FormRemovalWidget::FormRemovalWidget(QWidget *parent)
    : FormLegacyWidget(parent)
{
}

FormRemovalWidget::~FormRemovalWidget() = default;

void FormRemovalWidget::initForm()
{
    FormLegacyWidget::initForm();
    // Set after the parent's initForm, which writes the legacy label.
    setTimeLabel(AppLanguageTr::text(QStringLiteral("TK_RemoveTime")));
}

void FormRemovalWidget::retranslateTexts()
{
    setTimeLabel(AppLanguageTr::text(QStringLiteral("TK_RemoveTime")));
    // Calling the parent's retranslateTexts here would restore the legacy label.
    retranslateBaseTexts();
}
