#include "widgets/pictureflow/PictureFlowData.h"

#include "widgets/pictureflow/PictureFlowFixed.h"

PictureFlowData::PictureFlowData()
    : leftSlides(6)
    , rightSlides(6)
{
}

void PictureFlowData::computeGeometry()
{
    const int w = slideWidth;
    tilt = 70 * 1024 / 360;
    offsetX = (w / 2) * (1024 - fixedCos(tilt)) + w * 1024;
    offsetY = (w / 2) * fixedSin(tilt) + w * 256;
    spacing = 40;
}

void PictureFlowData::placeSlides()
{
    centerSlide.slideIndex = centerIndex;
    centerSlide.angle = 0;
    centerSlide.cx = 0;
    centerSlide.cy = 0;
    centerSlide.blend = 256;
    for (int i = 0; i < 6; ++i) {
        const int blend = i == 4 ? 128 : (i == 5 ? 0 : 256);
        SlidePlacement &left = leftSlides[i];
        left.slideIndex = centerIndex - 1 - i;
        left.angle = tilt;
        left.cx = -(offsetX + spacing * i * 1024);
        left.cy = offsetY;
        left.blend = blend;
        SlidePlacement &right = rightSlides[i];
        right.slideIndex = centerIndex + 1 + i;
        right.angle = -tilt;
        right.cx = offsetX + spacing * i * 1024;
        right.cy = offsetY;
        right.blend = blend;
    }
}
