#pragma once

#include "app/ui/BaseWidget.h"

#include <QPointF>

class QLabel;

// The marker of a GIS node's start view, over the centre of the canvas: it shows the
// longitude and latitude of the view centre as the canvas reports them, and gives back the
// last centre and zoom level when the page saves the node.
class GisMapNodeUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit GisMapNodeUnitWidget(QWidget *parent = nullptr);

    void getMapCenter(QPointF &centre, int &zoom) const;
    void getCenter(QPointF &centre, int &zoom) const { getMapCenter(centre, zoom); }
    void setShow(bool show) { setVisible(show); }
    QString positionText() const;

    void initForm() override;
    void retranslateTexts() override { }

public slots:
    void slotMapCenterPointChanged(QPointF point, int zoomLevel);

private:
    QPointF m_objCenter = QPointF(114.0, 31.0);
    int m_nZoom = 4;
    QLabel *m_pLabelPic = nullptr;
    QLabel *m_pLabelPos = nullptr;
};
