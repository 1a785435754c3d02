#pragma once

#include "pages/playback/window/PlayBackVideoSubWin.h"

// The picture of one time-grid cell: a playback window in grid mode. It has no context menu
// and plays whatever it is given; window 1 opens the grid's recorded stream, every window then
// shows the frame the grid players locate for its slice and keeps it as the thumbnail.
class GridPixmapLabel : public PlayBackVideoSubWin
{
    Q_OBJECT
public:
    /// Shown in a cell whose locate failed (the player answered without a picture).
    static constexpr int ErrLocateFailed = -5021;

    explicit GridPixmapLabel(QWidget *parent = nullptr);
    ~GridPixmapLabel() override;

    void initForm() override;
    void retranslateTexts() override;
    void setSelected(bool selected) override;
    bool refreshPlayStatus(const int &state, const int &error) override;
    bool isPlayable(const QString &source) override;

    /// Opens the grid stream over a recording segment, always for window 1.
    void playSegment(ulong playTime, ulong segBegin, ulong segEnd, bool writeLog = false);
    /// A play-state change applied by the grid itself.
    bool refreshGridStatus(const int &state, const int &error);
    bool isGridRefresh() const { return m_bGridRefresh; }
    /// The handler of GridLocateSuccessEvent, reachable by tests.
    void handleGridLocateEvent(QEvent *event) { managerGridLocateSuccess(event); }

signals:
    void doubleClick();
    void selectItem();
    void connectSuccess();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QMenu *getMenu() override;
    void managerGridLocateSuccess(QEvent *event) override;

private:
    bool m_bGridRefresh = false;
};
