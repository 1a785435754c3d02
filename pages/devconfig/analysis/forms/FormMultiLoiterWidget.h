#pragma once

#include "pages/devconfig/analysis/forms/FormLotierWidget.h"

// The form of multi-loiter rules (people lingering): the people limit instead of target types, path
// and upload.
class FormMultiLoiterWidget : public FormLotierWidget
{
    Q_OBJECT
public:
    explicit FormMultiLoiterWidget(QWidget *parent = nullptr);
    ~FormMultiLoiterWidget() override;

    void initForm() override;
};
