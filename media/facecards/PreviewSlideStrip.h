#pragma once

#include "widgets/pictureflow/PictureFlow.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

class FormVideoPlayer;
class QTimer;
class QWidget;

// The cover-flow strip a live page shows over its grid's full screen: the grid's own strip,
// laid over the page's screen from 50 pixels below its top to 100 pixels above its bottom.
// A new slide goes first (the oldest drops out once the strip is full), slides into the centre
// 200 ms later, and 7 s without a new one empty the strip.
class PreviewSlideStrip : public QObject
{
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 200;
    static constexpr int kClearDelayMs = 7000;

    explicit PreviewSlideStrip(QObject *parent = nullptr);

    // Takes the grid's strip (none: the page shows no strip); hidden, plain rendering, newest
    // first; `slideSize` when valid.
    void attach(FormVideoPlayer *grid, const QWidget *page, const QSize &slideSize = QSize());
    PictureFlow *flow() const { return m_pFlow; }
    void setSlideSize(const QSize &size);

    // False when there is no strip.
    bool addSlide(const QImage &slide, int maxSlides);
    // The newest slide into the centre.
    void showNewest();
    // Every slide away.
    void clear();

    QTimer *showTimer() const { return m_pShowTimer; }
    QTimer *clearTimer() const { return m_pClearTimer; }

private:
    QPointer<PictureFlow> m_pFlow;
    QTimer *m_pShowTimer = nullptr;
    QTimer *m_pClearTimer = nullptr;
};
