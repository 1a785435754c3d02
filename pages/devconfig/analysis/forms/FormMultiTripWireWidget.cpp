/*
 * Reuses the invade form and brings back one row.
 */
#include "pages/devconfig/analysis/forms/FormMultiTripWireWidget.h"

FormMultiTripWireWidget::FormMultiTripWireWidget(QWidget *parent)
    : FormInvadeWidget(parent)
{
}

FormMultiTripWireWidget::~FormMultiTripWireWidget() = default;

void FormMultiTripWireWidget::initForm()
{
    FormInvadeWidget::initForm();
    // Must follow the parent's initForm, which hides this row.
    setCrossingTimeVisible(true);
}
