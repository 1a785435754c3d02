#pragma once

#include "app/ui/BaseWidget.h"

#include <QSize>

class CircleWidget;
class QTimer;

// Two rings with the CPU and the memory load of this computer, refreshed every 1.5 s
// while the panel is shown. The figures come from SystemLoadSource (/proc by default).
class KtSystem : public BaseWidget
{
    Q_OBJECT
public:
    explicit KtSystem(QWidget *parent = nullptr);

    static constexpr QSize kPanelSize {180, 96};

    void initForm() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    CircleWidget *cpuRing() const { return m_pWidgetCPU; }
    CircleWidget *memoryRing() const { return m_pWidgetMemory; }
    bool isTimerRunning() const;
    bool isTimerConnected() const { return m_bTimerConnected; }
    // The ring colour: the style's "$background_cpuinfo_Circle", else rgb(42, 43, 49).
    static QColor ringColor();

public slots:
    void slotGetSys();

private:
    CircleWidget *m_pWidgetCPU = nullptr;
    CircleWidget *m_pWidgetMemory = nullptr;
    QTimer *m_pTimer = nullptr;
    bool m_bTimerConnected = false;
};
