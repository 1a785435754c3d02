#pragma once

#include "pages/devconfig/analysis/forms/FormInvadeWidget.h"

// The form of multi trip-wire rules: a trip-wire form with the crossing time.
class FormMultiTripWireWidget : public FormInvadeWidget
{
    Q_OBJECT
public:
    explicit FormMultiTripWireWidget(QWidget *parent = nullptr);
    ~FormMultiTripWireWidget() override;

    void initForm() override;
};
