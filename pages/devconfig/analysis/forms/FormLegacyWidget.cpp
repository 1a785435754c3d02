/*
 * Reduces the base form to the rows of its rule type and gives the time row its own label, at
 * setup and at retranslation.
 */
#include "pages/devconfig/analysis/forms/FormLegacyWidget.h"

#include "app/i18n/AppLanguageTr.h"

FormLegacyWidget::FormLegacyWidget(QWidget *parent)
    : FormIntelligentWidget(parent)
{
}

FormLegacyWidget::~FormLegacyWidget() = default;

void FormLegacyWidget::initForm()
{
    setLimitTypeVisible(false);
    setSizeVisible(false);
    setPeoplesVisible(false);
    setPathVisible(false);
    setCrossingTimeVisible(false);
    setTimeLabel(AppLanguageTr::text(QStringLiteral("TK_LegacyTime")));
    FormIntelligentWidget::initForm();
    // Comes last, so the size range is shown whatever the base call did.
    setSizeRangeVisible(true);
}

void FormLegacyWidget::retranslateTexts()
{
    setTimeLabel(AppLanguageTr::text(QStringLiteral("TK_LegacyTime")));
    retranslateBaseTexts();
}
