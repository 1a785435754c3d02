#pragma once

#include "app/ui/BaseWidget.h"

class QPushButton;

// The tool strip over a map page's canvas: area selection, resource filter, map search and
// full screen. It keeps no state: each click emits the button's value and the page acts.
class FunctionToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    enum ClickStatus { DeviceSelect = 1, FullScreen = 2, ResourcesFilter = 3, MapNodeSelect = 4 };
    Q_ENUM(ClickStatus)

    explicit FunctionToolWidget(QWidget *parent = nullptr);

    void setMapNodeEnabled(bool enabled);
    void setScreenButtonVisible(bool visible);
    QPushButton *button(ClickStatus status) const;

    void initForm() override;
    void retranslateTexts() override;

signals:
    void menuClicked(FunctionToolWidget::ClickStatus status);

public slots:
    void on_pushButtonSelect_clicked();
    void on_pushButtonResources_clicked();
    void on_pushButtonSearch_clicked();
    void on_pushButtonScreen_clicked();

private:
    QPushButton *m_pButtonSelect = nullptr;
    QPushButton *m_pButtonResources = nullptr;
    QPushButton *m_pButtonSearch = nullptr;
    QPushButton *m_pButtonScreen = nullptr;
};
