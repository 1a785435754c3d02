#pragma once

#include <QImage>
#include <QSize>

class FormVideoPlayer;
class PictureFlow;
class QScreen;
class QWidget;

// What the live previews share about the slide strip over the grid's full screen and the
// page's own full screen: the slide size of a card size, the newest slide taking the first
// place, how a display mode locks the grid's full screen, the page's main part shown over
// the whole screen, and the screen a page is on.
class PreviewSlideFlow
{
public:
    // 1 big, 2 middle, 3 small; an invalid size for any other value.
    static QSize slideSize(int cardSize);
    // Puts the slide first: the others move one place back, the last one drops out once the
    // strip holds `maxSlides`.
    static void pushSlide(PictureFlow *flow, const QImage &slide, int maxSlides);
    // Display mode 1 frees the grid's full screen (after the page's own full screen ends when
    // it is on: `pendingModeChange` is set then), mode 2 locks it.
    static void applyDisplayMode(FormVideoPlayer *grid, int displayMode, bool fullScreen,
                                 bool &pendingModeChange);
    // The page's main part as a frameless window over the whole screen of the page, or back
    // in the page at its top left with the given size.
    static void setMainFullScreen(QWidget *page, QWidget *main, bool fullScreen,
                                  const QSize &pageSize);
    // A page's main part painting its own background while it is a window of its own (in the
    // page it shows the page's).
    static void markFullScreenBody(QWidget *main, bool fullScreen);
    // The screen the widget's window is on, else the primary screen.
    static QScreen *screenOf(const QWidget *widget);
};
