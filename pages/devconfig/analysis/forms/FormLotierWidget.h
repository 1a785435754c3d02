#pragma once

#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"

// The form of loiter rules: the stay time reads as the wandering time; no people or crossing time.
class FormLotierWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    explicit FormLotierWidget(QWidget *parent = nullptr);
    ~FormLotierWidget() override;

    void initForm() override;
    void retranslateTexts() override;
};
