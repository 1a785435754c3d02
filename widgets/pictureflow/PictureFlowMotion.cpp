#include "widgets/pictureflow/PictureFlowMotion.h"

#include "widgets/pictureflow/PictureFlowData.h"
#include "widgets/pictureflow/PictureFlowFixed.h"

#include <cstdlib>

PictureFlowMotion::PictureFlowMotion(PictureFlowData *flowData)
    : data(flowData)
{
    timer.setInterval(10);
}

void PictureFlowMotion::moveTo(int index)
{
    target = index;
    if (!timer.isActive()) {
        step = target < data->centerSlide.slideIndex ? -1 : 1;
        timer.start(10);
    }
}

void PictureFlowMotion::halt(int index)
{
    step = 0;
    target = index;
    frame = index * 65536;
    timer.stop();
}

void PictureFlowMotion::advance()
{
    if (!timer.isActive() || step == 0 || !data)
        return;

    int fi = std::abs(frame - target * 65536);
    fi = qMin(fi, 131072);
    const int ia = 1024 * (fi - 65536) / 262144;
    const int speed = 512 + 24 * (1024 + fixedSin(ia));
    frame += speed * step;

    int index = frame >> 16;
    if (step < 0)
        ++index;
    const int pos = frame & 0xffff;
    const int neg = 65536 - pos;
    const int tick = step < 0 ? neg : pos;
    const int ftick = (tick * 1024) >> 16;

    if (index != data->centerIndex) {
        data->centerIndex = index;
        frame = index * 65536;
        data->centerSlide.slideIndex = index;
        for (int i = 0; i < 6; ++i) {
            data->leftSlides[i].slideIndex = index - 1 - i;
            data->rightSlides[i].slideIndex = index + 1 + i;
        }
    }

    data->centerSlide.angle = (tick * data->tilt * step) >> 16;
    data->centerSlide.cx = -(fixedMul(data->offsetX, ftick) * step);
    data->centerSlide.cy = fixedMul(data->offsetY, ftick);

    if (data->centerIndex == target) {
        halt(target);
        data->placeSlides();
        return;
    }

    for (int i = 0; i < 6; ++i) {
        SlidePlacement &left = data->leftSlides[i];
        left.angle = data->tilt;
        left.cx = -((i * 1024 + ftick * step) * data->spacing) - data->offsetX;
        left.cy = data->offsetY;
        SlidePlacement &right = data->rightSlides[i];
        right.angle = -data->tilt;
        right.cx = data->offsetX + (i * 1024 - ftick * step) * data->spacing;
        right.cy = data->offsetY;
    }

    if (step > 0) {
        const int f = (neg * 1024) >> 16;
        SlidePlacement &right = data->rightSlides[0];
        right.angle = (-(data->tilt * neg)) >> 16;
        right.cx = fixedMul(data->offsetX, f);
        right.cy = fixedMul(data->offsetY, f);
    } else {
        const int f = (pos * 1024) >> 16;
        SlidePlacement &left = data->leftSlides[0];
        left.angle = (data->tilt * pos) >> 16;
        left.cx = -fixedMul(data->offsetX, f);
        left.cy = fixedMul(data->offsetY, f);
    }

    if (target < index && step > 0)
        step = -1;
    if (target > index && step < 0)
        step = 1;

    const int fade = (pos >> 8) >> 1;
    for (int i = 0; i < 3; ++i) {
        data->leftSlides[i].blend = 256;
        data->rightSlides[i].blend = 256;
    }
    if (step > 0) {
        data->leftSlides[3].blend = 256 - fade;
        data->leftSlides[4].blend = 128 - fade;
        data->leftSlides[5].blend = 0;
        data->rightSlides[3].blend = 256;
        data->rightSlides[4].blend = 128 + fade;
        data->rightSlides[5].blend = fade;
    } else {
        data->leftSlides[3].blend = 256;
        data->leftSlides[4].blend = 256 - fade;
        data->leftSlides[5].blend = 128 - fade;
        data->rightSlides[3].blend = 128 + fade;
        data->rightSlides[4].blend = fade;
        data->rightSlides[5].blend = 0;
    }
}
