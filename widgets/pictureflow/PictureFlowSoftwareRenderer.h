#pragma once

#include "widgets/pictureflow/PictureFlowAbstractRenderer.h"
#include "widgets/pictureflow/SlidePlacement.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QVector>

#include <memory>

// Software renderer of the slide strip: each slide becomes a transposed surface (with
// an optional reflection); every frame casts one ray per screen column through the
// placements, in fixed-point integer arithmetic, into a transparent ARGB buffer.
class PictureFlowSoftwareRenderer : public PictureFlowAbstractRenderer
{
public:
    PictureFlowSoftwareRenderer();
    ~PictureFlowSoftwareRenderer() override;

    void initBuffer() override;
    void paint() override;

    // The frame as last drawn, and the ray slopes (for tests).
    const QImage &buffer() const { return m_buffer; }
    const QVector<int> &rays() const { return m_rays; }
    // Draws the frame into the buffer without a widget painter.
    void drawSlides();
    QRect drawSlide(const SlidePlacement &slide, int col1, int col2);
    QImage *surfaceOf(int slideIndex);

    // The slide image as a transposed surface, 2h wide and w high, picture from column
    // h / 3, reflection below it (effect 0: none, 2: blurred).
    static QImage makeSurface(const QImage &image, int w, int h, QRgb background, int effect);

private:
    static void blurLine(QImage &image, int x, int y, int dx, int dy, int count);

    QSize m_size;
    QRgb m_backgroundCopy = 0;
    int m_nEffectCopy = -1;
    QImage m_buffer;
    QVector<int> m_rays;
    std::unique_ptr<QImage> m_pBlankSurface;
    QCache<int, QImage> m_surfaceCache;
    QHash<int, const QImage *> m_imageMap;
};
