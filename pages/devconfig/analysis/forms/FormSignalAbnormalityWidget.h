#pragma once

#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"

// The form of signal-abnormality rules: the use switch only.
class FormSignalAbnormalityWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    explicit FormSignalAbnormalityWidget(QWidget *parent = nullptr);
    ~FormSignalAbnormalityWidget() override;

    void initForm() override;
};
