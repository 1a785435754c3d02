#include "gis/maptools/GisMapNodeUnitWidget.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

GisMapNodeUnitWidget::GisMapNodeUnitWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("GisMapNodeUnitWidget"));
    // Wide enough for two coordinates with four decimals each on their backing.
    resize(170, 90);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    m_pLabelPic = new QLabel(this);
    m_pLabelPic->setObjectName(QStringLiteral("labelPic"));
    // The pin's tip on the widget's centre, which the page puts on the view's centre; the
    // coordinates just under it, their backing as large as the text.
    m_pLabelPic->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_pLabelPos = new QLabel(QStringLiteral("(233 , 996)"), this);
    m_pLabelPos->setObjectName(QStringLiteral("labelPos"));
    m_pLabelPos->setAlignment(Qt::AlignCenter);
    main->setSpacing(0);
    main->addWidget(m_pLabelPic, 1);
    main->addWidget(m_pLabelPos, 1, Qt::AlignHCenter | Qt::AlignTop);
    hide();
    initForm();
}

void GisMapNodeUnitWidget::initForm()
{
    m_pLabelPic->setPixmap(QPixmap(QStringLiteral(":images/default/map/map_center.png")));
    // Light on a dark backing: the coordinates read over any tile and over the icons.
    m_pLabelPos->setStyleSheet(QStringLiteral("QLabel{color:#f0f2f5;background-color:rgba(18, "
                                              "22, 28, 80%);border-radius:3px;padding:1px 6px;}"));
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
