#include "gis/maptools/GisMapNodeUnitWidget.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

GisMapNodeUnitWidget::GisMapNodeUnitWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("GisMapNodeUnitWidget"));
    resize(110, 90);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    m_pLabelPic = new QLabel(this);
    m_pLabelPic->setObjectName(QStringLiteral("labelPic"));
    m_pLabelPic->setAlignment(Qt::AlignCenter);
    m_pLabelPos = new QLabel(QStringLiteral("(233 , 996)"), this);
    m_pLabelPos->setObjectName(QStringLiteral("labelPos"));
    m_pLabelPos->setAlignment(Qt::AlignCenter);
    main->addWidget(m_pLabelPic);
    main->addWidget(m_pLabelPos);
    hide();
    initForm();
}

void GisMapNodeUnitWidget::initForm()
{
    m_pLabelPic->setPixmap(QPixmap(QStringLiteral(":images/default/map/map_center.png")));
    m_pLabelPos->setStyleSheet(QStringLiteral("QLabel{color:red}"));
    setStyleSheet(QStringLiteral("QWidget{border:none;background-color:transparent}"));
}

void GisMapNodeUnitWidget::slotMapCenterPointChanged(QPointF point, int zoomLevel)
{
    m_objCenter = point;
    m_nZoom = zoomLevel;
    m_pLabelPos->setText(
            QStringLiteral("%1 , %2").arg(point.x(), 0, 'f', 4).arg(point.y(), 0, 'f', 4));
}

void GisMapNodeUnitWidget::getMapCenter(QPointF &centre, int &zoom) const
{
    centre = m_objCenter;
    zoom = m_nZoom;
}

QString GisMapNodeUnitWidget::positionText() const
{
    return m_pLabelPos->text();
}
