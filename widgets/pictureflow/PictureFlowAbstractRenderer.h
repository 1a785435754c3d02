#pragma once

class PictureFlowData;
class QWidget;

// Draws the slide strip of a PictureFlow widget from its data.
class PictureFlowAbstractRenderer
{
public:
    virtual ~PictureFlowAbstractRenderer() = default;
    virtual void initBuffer() = 0;
    virtual void paint() = 0;

    PictureFlowData *data = nullptr;
    bool dirty = false;
    QWidget *widget = nullptr;
};
