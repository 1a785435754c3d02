#pragma once

#include "app/ui/BaseWidget.h"

class PlatformFaceSearchLeftWidget;
class PlatformFaceSearchWidget;
class QPushButton;

// The face search page: the conditions on the left with Reset and Search under them, the
// results on the right. Opened with {"url": path} it takes that picture as the sample.
class AIFaceSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 27;

    explicit AIFaceSearchWidget(QWidget *parent = nullptr);
    ~AIFaceSearchWidget() override;

    void processSpecialParam(const ParamMap &params) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override { }
    void doBeforeClose() override;

    PlatformFaceSearchLeftWidget *conditions() const { return pagePlatformSearchWidget; }
    PlatformFaceSearchWidget *results() const { return pagePlatformResultWidget; }
    QPushButton *searchButton() const { return pushButtonFaceSearch; }
    QPushButton *resetButton() const { return pushButtonReset; }

public slots:
    void on_pushButtonReset_clicked();
    void on_pushButtonFaceSearch_clicked();
    void slotSearchBtnTextChanged(const QString &text);
    void slotStartAnimation(bool start);

private:
    PlatformFaceSearchLeftWidget *pagePlatformSearchWidget = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QPushButton *pushButtonFaceSearch = nullptr;
    PlatformFaceSearchWidget *pagePlatformResultWidget = nullptr;
};
