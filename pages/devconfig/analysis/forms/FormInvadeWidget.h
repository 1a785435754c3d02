#pragma once

#include "pages/devconfig/analysis/forms/FormIntelligentWidget.h"

// The form of perimeter and trip-wire rules: no people, stay time, path or crossing time.
class FormInvadeWidget : public FormIntelligentWidget
{
    Q_OBJECT
public:
    explicit FormInvadeWidget(QWidget *parent = nullptr);
    ~FormInvadeWidget() override;

    void initForm() override;
};
