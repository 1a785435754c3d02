/*
 * Passes its page key to the shared map base, which supplies the rest.
 */
#include "pages/maps/GisMapWidget.h"

GisMapWidget::GisMapWidget(QWidget *parent)
    : GisMapPageBase(parent, "TK_ElectronicMap")
{
    setObjectName(QStringLiteral("GisMapWidget"));
}
