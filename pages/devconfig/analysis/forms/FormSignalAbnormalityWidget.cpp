#include "pages/devconfig/analysis/forms/FormSignalAbnormalityWidget.h"

FormSignalAbnormalityWidget::FormSignalAbnormalityWidget(QWidget *parent)
    : FormIntelligentWidget(parent)
{
}

FormSignalAbnormalityWidget::~FormSignalAbnormalityWidget() = default;

void FormSignalAbnormalityWidget::initForm()
{
    // Only the use row: no validators, styles or connections.
    retranslateTexts();
    setParamAreaVisible(false);
    setLinesVisible(false);
}
