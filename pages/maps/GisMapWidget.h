#pragma once

#include "gis/page/GisMapPageBase.h"

// The GIS map page (function id 7): the map pages' common view with its tree of maps beside
// the map and the editing buttons above it.
class GisMapWidget : public GisMapPageBase
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 7;

    explicit GisMapWidget(QWidget *parent = nullptr);
};
