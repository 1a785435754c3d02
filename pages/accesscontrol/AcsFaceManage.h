#pragma once

#include "app/ui/BaseWidget.h"

class FaceManage;
class HistoricalRecord;
class QTabWidget;
class RealTimeEvent;

// The access-control page (function id 26): the terminals' persons, their live punches and
// the punch history, one tab each.
class AcsFaceManage : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 26;

    explicit AcsFaceManage(QWidget *parent = nullptr);

    QTabWidget *tabWidget() const { return m_pTabs; }
    FaceManage *personsTab() const { return m_pPersons; }
    RealTimeEvent *eventsTab() const { return m_pEvents; }
    HistoricalRecord *historyTab() const { return m_pHistory; }

protected:
    void retranslateTexts() override;

private:
    QTabWidget *m_pTabs = nullptr;
    FaceManage *m_pPersons = nullptr;
    RealTimeEvent *m_pEvents = nullptr;
    HistoricalRecord *m_pHistory = nullptr;
};
