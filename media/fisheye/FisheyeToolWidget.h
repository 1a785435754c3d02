#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QPointer>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class VideoSubWin;

// The floating fisheye panel over one video window: how the camera is mounted and how the
// picture is corrected. It only turns button presses into numbers; the grid connects its
// signals to the window, which hands them to the player.
class FisheyeToolWidget : public KtDialog
{
    Q_OBJECT
public:
    /// A mount or display mode not chosen yet.
    static constexpr int kNotChosen = 999;

    explicit FisheyeToolWidget(QWidget *parent = nullptr);
    ~FisheyeToolWidget() override;

    void setMountMode(int mount);
    void setDisplayMode(int mode);
    int mountMode() const { return m_nMountMode; }
    int displayMode() const { return m_nDisplayMode; }
    void setVideoSubWin(VideoSubWin *win);

    /// Top-left corner of a tool of `size` moved to `wanted`, kept inside `limit`.
    static QPoint clampedPosition(const QPoint &wanted, const QSize &size, const QRect &limit);
    /// The rectangle a tool may be dragged in: the parent's size at the parent's position
    /// mapped to global coordinates by the parent (the whole desktop without a parent).
    static QRect dragLimit(const QWidget *tool);

signals:
    void sendFishEyeMountMode(int mount);
    void sendFishEyeDisplayMode(int mount, int mode);

public slots:
    void slot_changeFisheyeMount();
    void slot_changeFisheyeMode();
    void slot_closeTips(int p_nWindID);
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct ModeButton
    {
        QPushButton *button;
        const char *tip;
        int value;
        bool wallMount;
    };

    QPushButton *modeButton(const char *name);

    QVBoxLayout *m_pLayout = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QButtonGroup *m_pMountGroup = nullptr;
    QButtonGroup *m_pDisplayGroup = nullptr;
    QVector<ModeButton> m_vecMounts;
    QVector<ModeButton> m_vecDisplays;
    QPointer<VideoSubWin> m_pVideoSubWin;
    int m_nMountMode = kNotChosen;
    int m_nDisplayMode = kNotChosen;
    bool m_bDragging = false;
    int m_nDragX = 0;
    int m_nDragY = 0;
};
