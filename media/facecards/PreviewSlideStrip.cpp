#include "media/facecards/PreviewSlideStrip.h"

#include "media/facecards/PreviewSlideFlow.h"
#include "media/layoutbar/FormVideoPlayer.h"

#include <QScreen>
#include <QTimer>

PreviewSlideStrip::PreviewSlideStrip(QObject *parent)
    : QObject(parent)
{
    m_pShowTimer = new QTimer(this);
    m_pShowTimer->setSingleShot(true);
    m_pClearTimer = new QTimer(this);
    m_pClearTimer->setSingleShot(true);
    connect(m_pShowTimer, &QTimer::timeout, this, &PreviewSlideStrip::showNewest);
    connect(m_pClearTimer, &QTimer::timeout, this, &PreviewSlideStrip::clear);
}

void PreviewSlideStrip::attach(FormVideoPlayer *grid, const QWidget *page, const QSize &slideSize)
{
    if (!m_pFlow && grid)
        m_pFlow = grid->getPictureFlow();
    if (!m_pFlow)
        return;
    m_pFlow->hide();
    m_pFlow->setRenderEffect(0);
    setSlideSize(slideSize);
    m_pFlow->setSlideReverse(true);
    if (QScreen *screen = page ? PreviewSlideFlow::screenOf(page) : nullptr) {
        QRect area = screen->geometry();
        area.setHeight(area.height() - 100);
        area.setTop(area.top() + 50);
        m_pFlow->setGeometry(area);
    }
}

void PreviewSlideStrip::setSlideSize(const QSize &size)
{
    if (m_pFlow && size.isValid())
        m_pFlow->setSlideSize(size);
}

bool PreviewSlideStrip::addSlide(const QImage &slide, int maxSlides)
{
    if (!m_pFlow)
        return false;
    if (!slide.isNull())
        PreviewSlideFlow::pushSlide(m_pFlow, slide, maxSlides);
    m_pFlow->setCenterIndex(1);
    m_pShowTimer->start(kShowDelayMs);
    m_pClearTimer->start(kClearDelayMs);
    return true;
}

void PreviewSlideStrip::showNewest()
{
    m_pShowTimer->stop();
    if (m_pFlow)
        m_pFlow->showSlide(0);
}

void PreviewSlideStrip::clear()
{
    m_pClearTimer->stop();
    if (m_pFlow)
        m_pFlow->clear();
}
