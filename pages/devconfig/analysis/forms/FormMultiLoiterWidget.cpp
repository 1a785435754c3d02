/*
 * Narrows the loiter form further by hiding three more rows.
 */
#include "pages/devconfig/analysis/forms/FormMultiLoiterWidget.h"

FormMultiLoiterWidget::FormMultiLoiterWidget(QWidget *parent)
    : FormLotierWidget(parent)
{
}

FormMultiLoiterWidget::~FormMultiLoiterWidget() = default;

void FormMultiLoiterWidget::initForm()
{
    setLimitTypeVisible(false);
    setPathVisible(false);
    setUploadInfoVisible(false);
    FormLotierWidget::initForm();
    // Must follow the parent's initForm, which hides the people rows.
    setPeoplesVisible(true);
}
