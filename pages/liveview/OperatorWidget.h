#pragma once

#include "app/ui/BaseWidget.h"

#include <functional>

class QSpacerItem;
class QTabWidget;
class QVBoxLayout;
class liveviewOperatorWinWidget;

// The operation page of the live view's tool box: a tab widget with the PTZ panel (tab 0)
// and the picture adjustment panel (tab 1). Both panels come from creators their own code
// registers; until then a tab holds an empty panel. The page only forwards their signals.
class OperatorWidget : public BaseWidget
{
    Q_OBJECT
public:
    using PanelCreator = std::function<liveviewOperatorWinWidget *()>;
    static void setPTZPanelCreator(PanelCreator creator);
    static void setPicturePanelCreator(PanelCreator creator);

    explicit OperatorWidget(QWidget *parent = nullptr);
    ~OperatorWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    QTabWidget *tabWidget() const { return m_ui.adjustTabWidget; }
    QWidget *ptzPanel() const { return m_ui.ptzCtrlWidget; }
    QWidget *picturePanel() const { return m_ui.videoAdjustWidget; }

signals:
    void sendServer(liveviewOperatorWinWidget *panel);
    void signal_3dPtzEnable(int channelId, bool on);

private:
    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        QTabWidget *adjustTabWidget = nullptr;
        QWidget *ptzCtrlWidget = nullptr;
        QWidget *videoAdjustWidget = nullptr;
        QSpacerItem *verticalSpacer = nullptr;
    };
    Ui m_ui;
};
