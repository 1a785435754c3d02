#pragma once

#include "media/configpreview/shapes/OverlayLine.h"
#include "media/configpreview/shapes/OverlayLinePair.h"
#include "media/window/PlayCtrlParam.h"

#include "app/ui/BaseWidget.h"

#include <QMap>
#include <QPointer>
#include <QPolygonF>
#include <QRect>

#include <vector>

class QTimer;
class VideoSubWinFactory;

// The live preview of a configuration page: one video window (type 16) filling the preview,
// and at most one overlay over it, the motion grid or the shape-drawing overlay. Pages play,
// stop and stretch the preview and reach the overlay only through it; coordinates are percent
// of the video, motion cells numbers 0 to 395. Every operation does nothing while a link of
// the chain (factory, window 1, its overlay) is missing; getters then leave the caller's
// vector as it was.
//
// Hosts: construct; createDrawOverlay (true for shapes, false for the motion grid); for shapes
// setDrawMode and the limits; clearRegion(true); setChannelId; playStream(1); 500 ms later
// setVideoStretch(1, true); then fill the overlay and read it back when saving.
//
// The overlay is a top-level window on the screen: the preview re-fits it when the preview
// is resized and when the window it lies in moves or is resized.
class ConfigVideoWin : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int WindowType = 16;
    static constexpr int WindowId = 1;

    explicit ConfigVideoWin(QWidget *parent = nullptr);
    ~ConfigVideoWin() override;

    void setChannelId(int channelId) { m_nChannelId = channelId; }
    int channelId() const { return m_nChannelId; }
    void playStream(int streamId);
    void stopVideo();
    void setVideoStretch(int winId, bool stretch);
    void refreshOverlay();

    void createDrawOverlay(bool shapes);
    void clearRegion(bool all);
    void setDrawMode(int mode);
    void setMaxShapeCount(int count);
    void setMaxPointCount(int count);
    void setLineDirection(int id, int direction);
    void getSelectedCells(std::vector<int> &cells);
    void setSelectedCells(std::vector<int> cells);
    void getDoubleLines(std::vector<OverlayLinePair> &pairs);
    void getLines(std::vector<OverlayLine> &lines);
    void getPolygons(std::vector<QPolygonF> &polygons);
    void setDoubleLines(const std::vector<OverlayLinePair> &pairs);
    void setLines(const std::vector<OverlayLine> &lines);
    void setPolygons(const std::vector<QPolygonF> &polygons);

    VideoSubWinFactory *factory() const { return m_pFactory; }
    QMap<int, QRect> windowRects() const { return m_mapWindowRects; }

    // The part of the preview the picture covers (the preview's coordinates): the video
    // window's drawing area, or, while the picture keeps its proportions (not stretched, its
    // size known from the stream), the largest box of the picture's proportions centred in
    // it. Overlays that stand for positions in the picture are framed by it.
    QRect videoBox() const;
    // The box a picture of pictureW x pictureH takes in `area`: all of it when stretched or
    // of unknown size, else the centred box of its proportions.
    static QRect fitBox(const QRect &area, int pictureW, int pictureH, bool stretched);

signals:
    // The picture's box moved or changed its size (the preview resized, the stream's size
    // became known, the picture was stretched); looked at twice a second while shown.
    void videoBoxChanged(const QRect &box);
    void devPlay(const PlayCtrlParam &param);
    // The line the operator selected on the overlay; -1 for none.
    void selectLine(int id);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchTopLevel();

    VideoSubWinFactory *m_pFactory = nullptr;
    QMap<int, QRect> m_mapWindowRects;
    int m_nWindowType = WindowType;
    int m_nChannelId = 0;
    QPointer<QWidget> m_pWatchedWindow;
    QTimer *m_pBoxWatch = nullptr;
    QRect m_objLastBox;
};
