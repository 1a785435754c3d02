#include "widgets/pictureflow/PictureFlow.h"

#include "widgets/pictureflow/PictureFlowData.h"
#include "widgets/pictureflow/PictureFlowMotion.h"
#include "widgets/pictureflow/PictureFlowSoftwareRenderer.h"

#include <QKeyEvent>

PictureFlow::PictureFlow(QWidget *parent)
    : QWidget(parent)
    , m_pData(std::make_unique<PictureFlowData>())
{
    // Geometry first, so that the side slides have their places before the first move.
    m_pData->computeGeometry();
    m_pData->placeSlides();
    m_pRenderer = std::make_unique<PictureFlowSoftwareRenderer>();
    m_pRenderer->data = m_pData.get();
    m_pRenderer->widget = this;
    m_pRenderer->initBuffer();
    m_pMotion = std::make_unique<PictureFlowMotion>(m_pData.get());
    connect(&m_pMotion->timer, &QTimer::timeout, this, &PictureFlow::updateAnimation);
    m_triggerTimer.setSingleShot(true);
    connect(&m_triggerTimer, &QTimer::timeout, this, &PictureFlow::render);
}

PictureFlow::~PictureFlow() = default;

QColor PictureFlow::backgroundColor() const
{
    return QColor(qRgb(qRed(m_pData->backgroundColor), qGreen(m_pData->backgroundColor),
                       qBlue(m_pData->backgroundColor)));
}

void PictureFlow::setBackgroundColor(const QColor &color)
{
    m_pData->backgroundColor = color.rgb();
    triggerRender();
}

QSize PictureFlow::slideSize() const
{
    return QSize(m_pData->slideWidth, m_pData->slideHeight);
}

void PictureFlow::setSlideSize(QSize size)
{
    m_pData->slideWidth = size.width();
    m_pData->slideHeight = size.height();
    m_pData->computeGeometry();
    triggerRender();
}

int PictureFlow::slideCount() const
{
    return m_pData->slideCount();
}

int PictureFlow::centerIndex() const
{
    return m_pData->centerIndex;
}

QImage PictureFlow::slideAt(int index) const
{
    if (index < 0 || index >= slideCount())
        return QImage();
    const QImage *image = m_pData->slideImages.at(size_t(index)).get();
    return image ? *image : QImage();
}

void PictureFlow::setRenderEffect(int effect)
{
    m_pData->reflectionEffect = effect;
    triggerRender();
}

void PictureFlow::addSlide(const QImage &image)
{
    auto copy = std::make_unique<QImage>(image);
    if (m_pData->reverse)
        m_pData->slideImages.insert(m_pData->slideImages.begin(), std::move(copy));
    else
        m_pData->slideImages.push_back(std::move(copy));
    triggerRender();
}

void PictureFlow::addSlide(const QPixmap &pixmap)
{
    addSlide(pixmap.toImage());
}

void PictureFlow::setSlide(int index, const QImage &image)
{
    if (index < 0 || index >= slideCount())
        return;
    m_pData->slideImages[size_t(index)] = std::make_unique<QImage>(image);
    triggerRender();
}

void PictureFlow::setSlide(int index, const QPixmap &pixmap)
{
    setSlide(index, pixmap.toImage());
}

void PictureFlow::setCenterIndex(int index)
{
    index = qMin(index, slideCount() - 1);
    index = qMax(index, 0);
    m_pData->centerIndex = index;
    m_pData->placeSlides();
    m_pMotion->halt(index);
    triggerRender();
}

void PictureFlow::clear()
{
    m_pData->slideImages.clear();
    m_pData->placeSlides();
    triggerRender();
}

void PictureFlow::showPrevious()
{
    const int step = m_pMotion->step;
    const int center = m_pData->centerIndex;
    if (step > 0)
        m_pMotion->moveTo(center);
    else if (step == 0) {
        if (center > 0)
            m_pMotion->moveTo(center - 1);
    } else {
        m_pMotion->target = qMax(0, center - 2);
    }
}

void PictureFlow::showNext()
{
    const int step = m_pMotion->step;
    const int center = m_pData->centerIndex;
    if (step < 0)
        m_pMotion->moveTo(center);
    else if (step == 0) {
        if (center < slideCount() - 1)
            m_pMotion->moveTo(center + 1);
    } else {
        m_pMotion->target = qMin(center + 2, slideCount() - 1);
    }
}

void PictureFlow::showSlide(int index)
{
    index = qMax(index, 0);
    index = qMin(index, slideCount() - 1);
    if (index == m_pData->centerSlide.slideIndex)
        return;
    m_pMotion->moveTo(index);
}

void PictureFlow::render()
{
    m_pRenderer->dirty = true;
    update();
}

void PictureFlow::triggerRender()
{
    m_triggerTimer.start(0);
}

void PictureFlow::setSlideReverse(bool p_bReverse)
{
    m_pData->reverse = p_bReverse;
}

void PictureFlow::updateAnimation()
{
    const int old = m_pData->centerIndex;
    m_pMotion->advance();
    triggerRender();
    if (m_pData->centerIndex != old)
        emit centerIndexChanged(m_pData->centerIndex);
}

void PictureFlow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    m_pRenderer->paint();
}

void PictureFlow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left) {
        if (event->modifiers() == Qt::ControlModifier)
            showSlide(centerIndex() - 10);
        else
            showPrevious();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Right) {
        if (event->modifiers() == Qt::ControlModifier)
            showSlide(centerIndex() + 10);
        else
            showNext();
        event->accept();
        return;
    }
    event->ignore();
}

void PictureFlow::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}

void PictureFlow::resizeEvent(QResizeEvent *event)
{
    triggerRender();
    QWidget::resizeEvent(event);
}

#include "moc_PictureFlow.cpp"
