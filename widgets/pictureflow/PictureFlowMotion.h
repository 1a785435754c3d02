#pragma once

#include <QTimer>

class PictureFlowData;

// Animation of the slide strip: moves the centre towards the target slide, one step
// every 10 ms while the timer runs; frame is the position in 16.16 form (65536 per
// slide); step is -1 / 0 / +1.
class PictureFlowMotion
{
public:
    explicit PictureFlowMotion(PictureFlowData *data);

    void moveTo(int index);
    void halt(int index);
    void advance();

    PictureFlowData *data = nullptr;
    int target = 0;
    int step = 0;
    int frame = 0;
    QTimer timer;
};
