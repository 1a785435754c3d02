#pragma once

#include "app/settings/LastSaveInfo.h"
#include "app/ui/BaseWidget.h"

#include <QPair>
#include <QVector>

class DeviceWidget;
class FileTransStateEvent;
class FormVideoPlayer;
class PictureFlow;
class PreviewSlideStrip;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRect;
class QToolBox;

// A live page with a device tree and a video grid: the tree's play requests reach the grid
// through the page's slots and signals (which add that no log is written), the grid's chosen
// window marks the tree, the page's full-screen request reaches the grid, and the grid's
// picture strip shows the page's slides. Downloads the page requested report to the page
// (takeTransEvent).
class LiveVideoPage : public BaseWidget
{
    Q_OBJECT
public:
    explicit LiveVideoPage(QWidget *parent = nullptr);

    QVector<QPair<int, int>> getWindowChannels() override;
    int getSplitMode() override;

    PictureFlow *pictureFlow() const;
    PreviewSlideStrip *slideStrip() const { return m_pStrip; }

    // The tool box with the device tree (at `treeGeometry`) and the main part, side by side
    // in `layout` at 1 to 5.
    static void addDeviceColumn(QWidget *page, QHBoxLayout *layout, QToolBox *&toolBox,
                                DeviceWidget *&pageDevice, QWidget *&widgetMain,
                                const QRect &treeGeometry);
    // Puts the saved layout on the grid when it names a valid one; whether it did.
    static bool applySavedLayout(FormVideoPlayer *grid, const LastSaveInfo &saved);
    // A heading row of a side column: the dot picture, the title (at most 28 pixels high) and
    // a stretch; a button may follow. `rowName` may be null.
    struct Heading
    {
        QHBoxLayout *row;
        QLabel *dot;
        QLabel *title;
    };
    static Heading addHeading(QWidget *parent, const char *rowName, const char *dotName,
                              const QString &dotPicture, const char *titleName);
    // The sound button's look for the state (its style sheet draws the icon of the state).
    static void showSoundState(QPushButton *button, bool on);

signals:
    void fullScreen();
    void changeStream(const int &streamId, const int &channelId, const bool &writeLog);
    void startPlay(const QVector<int> &channels, const bool &writeLog);
    void stopPlay(const QVector<int> &channels);
    void doubleClickedPlay(const int &channelId, const bool &writeLog);

public slots:
    void slot_changeStream(const int &p_nStreamId, const int &p_nChannelId);
    void slot_startPlay(const QVector<int> &p_vecChannelId);
    void slot_doubleClickedPlay(const int &p_nChannelId);
    void slot_showSlice();
    void slot_clearPictrueFlow();

protected:
    // The page's grid (before any other call here).
    void setVideoGrid(FormVideoPlayer *grid) { m_pGrid = grid; }
    FormVideoPlayer *videoGrid() const { return m_pGrid; }
    // The page's slide strip (pages without slides never make one).
    PreviewSlideStrip *makeSlideStrip();
    void connectTreeAndGrid(DeviceWidget *tree);
    // The shell's full-screen request on to the grid; only the page the user is at passes
    // it on (pages that take the request have a slot_fullScreen calling this).
    void passFullScreenRequest();
    // A page whose main part becomes a window over the screen calls this on each change:
    // Escape in that window then leaves the full screen, through the grid as its full-screen
    // button does.
    void followFullScreen(QWidget *main, bool fullScreen);
    // Toggles the page's sound; off empties the speech queue.
    void toggleSound(QPushButton *button);
    bool soundOn() const { return m_bSoundOn; }
    // Enter, Space and Escape go on to the window (whose Escape ends the full screen) rather
    // than to the page's confirm and cancel, and the page takes its events while it closes.
    void passKeysOn() { m_bOwnKeys = false; }
    // The tip that an analysis server cannot be reached.
    void tellServerUnreachable(const QString &serverUid);

    // A download report of the page's own requests.
    virtual void takeTransEvent(FileTransStateEvent *event);
    bool event(QEvent *event) override;

private:
    FormVideoPlayer *m_pGrid = nullptr;
    PreviewSlideStrip *m_pStrip = nullptr;
    bool m_bSoundOn = true;
    bool m_bOwnKeys = true;
};
