#include "media/facecards/PreviewSlideFlow.h"

#include "media/layoutbar/FormVideoPlayer.h"
#include "widgets/pictureflow/PictureFlow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QSize PreviewSlideFlow::slideSize(int cardSize)
{
    switch (cardSize) {
    case 1:
        return QSize(472, 603);
    case 2:
        return QSize(378, 483);
    case 3:
        return QSize(330, 422);
    default:
        return QSize();
    }
}

void PreviewSlideFlow::pushSlide(PictureFlow *flow, const QImage &slide, int maxSlides)
{
    if (!flow)
        return;
    if (flow->slideCount() >= maxSlides) {
        for (int i = maxSlides - 1; i > 0; --i)
            flow->setSlide(i, flow->slideAt(i - 1));
        flow->setSlide(0, slide);
    } else {
        flow->addSlide(slide);
    }
}

void PreviewSlideFlow::applyDisplayMode(FormVideoPlayer *grid, int displayMode, bool fullScreen,
                                        bool &pendingModeChange)
{
    if (displayMode == 1) {
        if (fullScreen) {
            pendingModeChange = true;
        } else {
            grid->blockFullScreen(false);
            grid->blockMousePos(false);
        }
    } else if (displayMode == 2) {
        grid->blockFullScreen(true);
        grid->blockMousePos(true);
    }
}

void PreviewSlideFlow::setMainFullScreen(QWidget *page, QWidget *main, bool fullScreen,
                                         const QSize &pageSize)
{
    if (fullScreen) {
        QScreen *screen = screenOf(page);
        main->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            main->setGeometry(screen->geometry());
    } else {
        main->setParent(page);
        main->setWindowFlags(Qt::Widget);
        main->setGeometry(QRect(QPoint(0, 0), pageSize));
    }
    markFullScreenBody(main, fullScreen);
    main->show();
}

void PreviewSlideFlow::markFullScreenBody(QWidget *main, bool fullScreen)
{
    main->setAttribute(Qt::WA_StyledBackground, fullScreen);
    main->setProperty("fullScreenBody", fullScreen);
    main->style()->unpolish(main);
    main->style()->polish(main);
}

QScreen *PreviewSlideFlow::screenOf(const QWidget *widget)
{
    if (const QWindow *handle = widget->window()->windowHandle())
        if (QScreen *screen = handle->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}
