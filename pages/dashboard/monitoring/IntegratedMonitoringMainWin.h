#pragma once

#include "gis/page/GisMapPageBase.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMapWidget.h"

// The integrated monitoring page (function id 45): the map pages' map view over the whole page
// with the dashboard laid over the map, up to five live video windows beside it, and the map
// tools. The tree of maps and the editing buttons work unseen; a new map is added on the GIS
// map page, which the empty map's add button opens. Closing the page remembers the map, its
// view and the dashboard's choice for the next visit.
class IntegratedMonitoringMainWin : public GisMapPageBase
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 45;
    static constexpr int kGisMapPageId = 7;

    explicit IntegratedMonitoringMainWin(QWidget *parent = nullptr,
                                         IntegratedMonitoringMapWidget::Sources sources = {});

    IntegratedMonitoringMapWidget *overlay() const { return m_overlay; }

    void retranslateTexts() override;
    void doBeforeClose() override;

public slots:
    /// The empty map's add button: the GIS map page opens to add the first map.
    void slotOpenGisMapPage();
    /// The platform's maps changed (also on another page): the empty state follows, and the
    /// first map shows once there is one.
    void slotDBMapInfoChanged(ParlexLocalMap map, ParlexOperatorType operatorType);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyLastView();

    IntegratedMonitoringMapWidget *m_overlay = nullptr;
    bool m_bViewRestored = false;
    bool m_bClosed = false;
};
