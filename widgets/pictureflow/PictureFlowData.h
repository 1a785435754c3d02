#pragma once

#include "widgets/pictureflow/SlidePlacement.h"

#include <QImage>
#include <QRgb>
#include <QVector>

#include <memory>
#include <vector>

// State of the slide strip shared by the widget, its renderer and its motion.
class PictureFlowData
{
public:
    PictureFlowData();

    // Tilt, spacing and the offsets of the side slides from the slide width.
    void computeGeometry();
    // Placements at rest around the centre index.
    void placeSlides();
    int slideCount() const { return int(slideImages.size()); }

    QRgb backgroundColor = 0;
    int slideWidth = 150;
    int slideHeight = 200;
    int reflectionEffect = 2;
    std::vector<std::unique_ptr<QImage>> slideImages;
    int tilt = 0;
    int spacing = 0;
    int offsetX = 0;
    int offsetY = 0;
    SlidePlacement centerSlide;
    QVector<SlidePlacement> leftSlides;
    QVector<SlidePlacement> rightSlides;
    int centerIndex = 0;
    bool reverse = false;
};
