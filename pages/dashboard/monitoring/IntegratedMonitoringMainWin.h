#pragma once

#include "gis/page/GisMapPageBase.h"
#include "pages/dashboard/monitoring/IntegratedMonitoringMapWidget.h"

#include <QImage>

class QLabel;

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
    /// The cursor on the empty state's add button: the picture shows where to click.
    void slotMouseEnterAddFirstMapBtn();
    void slotMouseLeaveAddFirstMapBtn();

    /// The empty state's picture over the map area (shown while there is no map).
    QLabel *noMapLabel() const { return m_noMapLabel; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QRect mapToolsArea() const override;

private slots:
    void slotEmptyStateChanged(bool empty);

private:
    static constexpr const char *kNoMapPicture = ":/images/default/map/bg_noMap.png";
    static constexpr const char *kNoMapHoverPicture = ":/images/default/map/bg_noMap_hover.png";

    void applyLastView();
    void showNoMapPicture(const QImage &picture);

    IntegratedMonitoringMapWidget *m_overlay = nullptr;
    bool m_bViewRestored = false;
    bool m_bClosed = false;
    QLabel *m_noMapLabel = nullptr;
    QImage m_noMapPicture;
    QImage m_noMapHoverPicture;
    bool m_bNoMapHover = false;
};
