#pragma once

#include "pages/playback/timeline/RecordBar.h"

// The record bar of the time-grid list. The bar is three spans wide and starts one span
// before the current time (the ruler above it shows two spans centred on that time), so a
// time maps to x from there instead of from half a span before the current time.
class GridRecordBar : public RecordBar
{
public:
    explicit GridRecordBar(QGraphicsScene *scene, QGraphicsItem *parent = nullptr);

    int timeToX(ulong time) override;
};
