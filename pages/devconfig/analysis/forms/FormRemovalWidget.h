#pragma once

#include "pages/devconfig/analysis/forms/FormLegacyWidget.h"

// The form of object-removed rules: an object-left form whose time reads as the removal time.
class FormRemovalWidget : public FormLegacyWidget
{
    Q_OBJECT
public:
    explicit FormRemovalWidget(QWidget *parent = nullptr);
    ~FormRemovalWidget() override;

    void initForm() override;
    void retranslateTexts() override;
};
