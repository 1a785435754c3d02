#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QPointer>

class QLabel;
class QMouseEvent;
class QPushButton;
class QVBoxLayout;
class VideoSubWin;

// What the floating correction tools over a video window share: a frameless, slightly
// transparent tool window with a title and a close button, dragged by the mouse inside the
// area of its parent, and closed when the window it belongs to closes its tools.
class FloatingVideoTool : public KtDialog
{
    Q_OBJECT
public:
    ~FloatingVideoTool() override;

    void setVideoSubWin(VideoSubWin *win);

    /// Top-left corner of a tool of `size` moved to `wanted`, kept inside `limit`.
    static QPoint clampedPosition(const QPoint &wanted, const QSize &size, const QRect &limit);
    /// The rectangle a tool may be dragged in: the parent's size at the parent's position
    /// mapped to global coordinates by the parent (the whole desktop without a parent).
    static QRect dragLimit(const QWidget *tool);

public slots:
    void slot_closeTips(int p_nWindID);
    void on_pushButtonClose_clicked();

protected:
    explicit FloatingVideoTool(QWidget *parent);

    // The title row (title label, stretch, close button) added to the tool's layout.
    void addTitleRow(QVBoxLayout *layout, int rightMargin);
    void doCancel() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPointer<VideoSubWin> m_pVideoSubWin;

private:
    bool m_bDragging = false;
    int m_nDragX = 0;
    int m_nDragY = 0;
};
