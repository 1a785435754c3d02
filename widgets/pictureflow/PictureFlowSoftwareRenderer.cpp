#include "widgets/pictureflow/PictureFlowSoftwareRenderer.h"

#include "widgets/pictureflow/PictureFlowData.h"
#include "widgets/pictureflow/PictureFlowFixed.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <utility>

PictureFlowSoftwareRenderer::PictureFlowSoftwareRenderer()
    : m_surfaceCache(100)
{
}

PictureFlowSoftwareRenderer::~PictureFlowSoftwareRenderer() = default;

void PictureFlowSoftwareRenderer::initBuffer()
{
    if (!widget)
        return;
    m_surfaceCache.clear();
    m_imageMap.clear();
    m_pBlankSurface.reset();
    m_size = widget->size();
    const int width = m_size.width();
    const int height = m_size.height();
    const int w = (width + 1) / 2;
    const int h = (height + 1) / 2;
    m_buffer = QImage(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32);
    m_buffer.fill(Qt::transparent);
    m_rays.fill(0, 2 * qMax(w, 0));
    for (int i = 0; i < w && h > 0; ++i) {
        const int gg = (512 + 1024 * i) / (2 * h);
        m_rays[w - 1 - i] = -gg;
        m_rays[w + i] = gg;
    }
    dirty = true;
}

void PictureFlowSoftwareRenderer::paint()
{
    if (!widget)
        return;
    if (widget->size() != m_size)
        initBuffer();
    if (data->backgroundColor != m_backgroundCopy) {
        m_backgroundCopy = data->backgroundColor;
        m_surfaceCache.clear();
    }
    if (data->reflectionEffect != m_nEffectCopy) {
        m_nEffectCopy = data->reflectionEffect;
        m_surfaceCache.clear();
    }
    if (dirty) {
        m_buffer.fill(Qt::transparent);
        drawSlides();
        dirty = false;
    }
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(widget->rect(), QColor(0, 0, 0, 1));
    painter.drawImage(QPoint(0, 0), m_buffer);
}

void PictureFlowSoftwareRenderer::drawSlides()
{
    if (!data || m_buffer.isNull())
        return;
    const QRect r = drawSlide(data->centerSlide, -1, -1);
    int c1 = r.left();
    int c2 = r.right();
    for (const SlidePlacement &slide : qAsConst(data->leftSlides)) {
        const QRect rs = drawSlide(slide, 0, c1 - 1);
        if (!rs.isEmpty())
            c1 = rs.left();
    }
    for (const SlidePlacement &slide : qAsConst(data->rightSlides)) {
        const QRect rs = drawSlide(slide, c2 + 1, m_buffer.width());
        if (!rs.isEmpty())
            c2 = rs.right();
    }
}

QRect PictureFlowSoftwareRenderer::drawSlide(const SlidePlacement &slide, int col1, int col2)
{
    const int blend = slide.blend;
    if (!blend || m_buffer.isNull() || m_rays.isEmpty())
        return QRect();
    QImage *surface = surfaceOf(slide.slideIndex);
    if (!surface)
        return QRect();

    const bool flatMiddle = col1 == -1 && col2 == -1;
    QRect rect(0, 0, 0, 0);
    const int sw = surface->height();
    const int sh = surface->width();
    const int W = m_buffer.width();
    const int H = m_buffer.height();

    if (col1 > col2)
        std::swap(col1, col2);
    col1 = col1 >= 0 ? col1 : 0;
    col2 = col2 >= 0 ? col2 : W - 1;
    col1 = qMin(col1, W - 1);
    col2 = qMin(col2, W - 1);

    const int sdx = fixedCos(slide.angle);
    const int sdy = fixedSin(slide.angle);
    const int xs = slide.cx - data->slideWidth * sdx / 2;
    const int ys = slide.cy - data->slideWidth * sdy / 2;
    const int depth0 = H * 1024;

    const int xi = qMax(0, (W * 512 + fixedDiv(int(qint64(xs) * H), depth0 + ys)) >> 10);
    if (xi >= W)
        return rect;
    rect.setLeft(xi);

    bool drawn = false;
    for (int x = qMax(xi, col1); x <= col2 && x < m_rays.size(); ++x) {
        const int ray = m_rays.at(x);
        int hity = 0;
        if (sdy != 0) {
            const int fk = ray - fixedDiv(sdx, sdy);
            hity = -fixedDiv(int(qint64(ray) * H - slide.cx + qint64(slide.cy) * sdx / sdy), fk);
        }
        const int d = depth0 + hity;
        if (d < 0)
            continue;
        const int hitx = fixedMul(d, ray);
        const int column = sw / 2 + (fixedDiv(hitx - slide.cx, sdx) >> 10);
        if (column >= sw)
            break;
        if (column < 0)
            continue;
        rect.setRight(x);
        if (!drawn)
            rect.setLeft(x);
        drawn = true;

        int y1 = H / 2;
        int y2 = y1 + 1;
        const int dy = H > 0 ? d / H : 0;
        int p1 = (sh / 2) * 1024 - dy / 2;
        int p2 = (sh / 2) * 1024 + dy / 2;
        const QRgb *source = reinterpret_cast<const QRgb *>(surface->constScanLine(column));
        while (y1 >= 0 && y2 < H && p1 >= 0 && (p2 >> 10) < sh) {
            QRgb *line1 = reinterpret_cast<QRgb *>(m_buffer.scanLine(y1));
            QRgb *line2 = reinterpret_cast<QRgb *>(m_buffer.scanLine(y2));
            const QRgb s1 = source[p1 >> 10];
            const QRgb s2 = source[p2 >> 10];
            line1[x] = blend == 256 ? s1 : blendPixel(s1, m_backgroundCopy, blend);
            line2[x] = blend == 256 ? s2 : blendPixel(s2, m_backgroundCopy, blend);
            p1 -= dy;
            p2 += dy;
            --y1;
            ++y2;
        }
    }
    rect.setTop(0);
    rect.setBottom(H - 1);

    if (slide.angle == 0 && flatMiddle) {
        int top = H / 2 - data->slideHeight;
        int skip = 0;
        if (top <= 0) {
            top = 0;
            skip = data->slideHeight - H / 2;
        }
        const int m = qMin(surface->width(), H);
        for (int i = 0; i < sw; ++i) {
            const int x = rect.left() + i;
            if (x < 0 || x >= W)
                continue;
            const QRgb *source = reinterpret_cast<const QRgb *>(surface->constScanLine(i));
            for (int j = qMax(skip, 0); j < m; ++j) {
                const int y = top + j - skip;
                if (y < 0 || y >= H)
                    continue;
                reinterpret_cast<QRgb *>(m_buffer.scanLine(y))[x] = source[j];
            }
        }
    }
    return rect;
}

QImage *PictureFlowSoftwareRenderer::surfaceOf(int slideIndex)
{
    if (!data || slideIndex < 0 || slideIndex >= data->slideCount())
        return nullptr;
    const QImage *image = data->slideImages.at(size_t(slideIndex)).get();
    if (!image || image->isNull()) {
        m_surfaceCache.remove(slideIndex);
        m_imageMap.remove(slideIndex);
        if (!m_pBlankSurface) {
            const int w = data->slideWidth;
            const int h = data->slideHeight;
            QImage blank(w, h, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            QPainter painter(&blank);
            painter.setRenderHint(QPainter::Antialiasing);
            QLinearGradient gradient(QPointF(w * 4 / 10, 0), QPointF(w * 6 / 10, h));
            gradient.setColorAt(0, Qt::black);
            gradient.setColorAt(1, Qt::white);
            painter.fillRect(0, 0, w, h, gradient);
            painter.setPen(
                    QPen(QColor(64, 64, 64), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(QBrush());
            painter.drawRect(2, 2, w - 3, h - 3);
            painter.end();
            m_pBlankSurface = std::make_unique<QImage>(
                    makeSurface(blank, w, h, m_backgroundCopy, data->reflectionEffect));
        }
        return m_pBlankSurface.get();
    }
    if (m_imageMap.value(slideIndex) == image && m_surfaceCache.contains(slideIndex))
        return m_surfaceCache.object(slideIndex);
    auto *surface = new QImage(makeSurface(*image, data->slideWidth, data->slideHeight,
                                           m_backgroundCopy, data->reflectionEffect));
    m_surfaceCache.insert(slideIndex, surface, 1);
    m_imageMap.insert(slideIndex, image);
    return m_surfaceCache.object(slideIndex);
}

void PictureFlowSoftwareRenderer::blurLine(QImage &image, int x, int y, int dx, int dy, int count)
{
    if (count <= 0)
        return;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8; // blue, green, red
        auto pixelAt = [&image](int px, int py) {
            return reinterpret_cast<QRgb *>(image.scanLine(py)) + px;
        };
        int acc = int((*pixelAt(x, y) >> shift) & 0xff) * 16;
        int px = x + dx;
        int py = y + dy;
        for (int k = 1; k < count; ++k, px += dx, py += dy) {
            QRgb *pixel = pixelAt(px, py);
            const int value = int((*pixel >> shift) & 0xff);
            acc += (16 * value - acc) >> 1;
            *pixel = (*pixel & ~(QRgb(0xff) << shift)) | (QRgb((acc >> 4) & 0xff) << shift);
        }
    }
}

QImage PictureFlowSoftwareRenderer::makeSurface(const QImage &image, int w, int h, QRgb background,
                                                int effect)
{
    if (w <= 0 || h <= 0 || image.isNull())
        return QImage();
    const QImage img = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
    const int hs = 2 * h;
    const int hofs = h / 3;
    QImage result(hs, w, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    auto copyPicture = [&]() {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                result.setPixel(hofs + y, x, img.pixel(x, y));
    };
    copyPicture();

    if (effect != 0) {
        const int ht = hs - h - hofs;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < ht; ++y) {
                const QRgb c = img.pixel(x, h - 1 - y);
                const int f = 256 * (ht - y) / ht;
                const int r = qRed(background) * (256 - f) / 256 + qRed(c) * f / 256;
                const int g = qGreen(background) * (256 - f) / 256 + qGreen(c) * f / 256;
                const int b = qBlue(background) * (256 - f) / 256 + qBlue(c) * f / 256;
                result.setPixel(h + hofs + y, x, qRgba(r, g, b, f / 2));
            }
        }
    }

    if (effect == 2) {
        const QRect region = QRect(hs / 2, 0, hs / 2, w).intersected(result.rect());
        const int c1 = region.left();
        const int c2 = region.right();
        const int r1 = region.top();
        const int r2 = region.bottom();
        const int rows = r2 - r1 + 1;
        const int columns = c2 - c1 + 1;
        for (int repeat = 0; repeat < 2 && !region.isEmpty(); ++repeat) {
            for (int c = c1; c <= c2; ++c)
                blurLine(result, c, r1, 0, 1, rows);
            for (int r = r1; r <= r2; ++r)
                blurLine(result, c1, r, 1, 0, columns);
            for (int c = c1; c <= c2; ++c)
                blurLine(result, c, r2, 0, -1, rows);
            for (int r = r1; r <= r2; ++r)
                blurLine(result, c2, r, -1, 0, columns);
        }
        copyPicture();
    }
    return result;
}
