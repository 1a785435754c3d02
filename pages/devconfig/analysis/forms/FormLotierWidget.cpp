/*
 * Hides the rows that loiter rules lack and labels the time row with its own key, which has to be
 * set again at each retranslation along with the base texts.
 */
#include "pages/devconfig/analysis/forms/FormLotierWidget.h"

#include "app/i18n/AppLanguageTr.h"

FormLotierWidget::FormLotierWidget(QWidget *parent)
    : FormIntelligentWidget(parent)
{
}

FormLotierWidget::~FormLotierWidget() = default;

void FormLotierWidget::initForm()
{
    setPeoplesVisible(false);
    setCrossingTimeVisible(false);
    setTimeLabel(AppLanguageTr::text(QStringLiteral("TK_WanderingTime")));
    FormIntelligentWidget::initForm();
}

void FormLotierWidget::retranslateTexts()
{
    setTimeLabel(AppLanguageTr::text(QStringLiteral("TK_WanderingTime")));
    retranslateBaseTexts();
}
