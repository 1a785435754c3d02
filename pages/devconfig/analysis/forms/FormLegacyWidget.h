#pragma once

#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"

// The form of object-left rules: sizes and the time an object is left; no switches.
class FormLegacyWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    explicit FormLegacyWidget(QWidget *parent = nullptr);
    ~FormLegacyWidget() override;

    void initForm() override;
    void retranslateTexts() override;
};
