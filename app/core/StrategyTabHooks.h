#pragma once

#include <functional>

class QWidget;

// The strategy lists other pages build and the AI strategy page hosts as its tabs: the alarm
// mail strategies (filled by the alarm pages) and the licence-plate comparison strategies
// (filled by the plate pages). Each creator builds its list without a parent; the host puts
// it into the tab's layout. While nothing is registered the host shows a placeholder.
class StrategyTabHooks
{
public:
    using Creator = std::function<QWidget *()>;

    static void setMailStrategyList(Creator creator);
    static void setPlateStrategyList(Creator creator);
    // Null when nothing is registered.
    static QWidget *createMailStrategyList();
    static QWidget *createPlateStrategyList();
    // Forget every registration (tests).
    static void reset();
};
