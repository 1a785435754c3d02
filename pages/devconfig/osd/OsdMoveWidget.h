#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;

// The framed label of one OSD item over the OSD page's preview: a text in one of three font
// sizes inside a thin red frame. Dragged with the mouse, its top-left corner follows the
// cursor and stays inside the picture's box (the preview rectangle when none is given) as far
// as it fits. It lies over the player's native video window, so it is a native child window
// itself.
class OsdMoveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OsdMoveWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // 16 small, 32 medium, 64 large; any other code keeps the style.
    void setFontSize(int code);
    void setVideoWidget(QWidget *preview) { m_pVideoWidget = preview; }
    QWidget *videoWidget() const { return m_pVideoWidget; }
    // The picture's box in the parent's coordinates, the bound of a drag.
    void setBoxSource(std::function<QRect()> box) { m_fnBox = std::move(box); }
    void setId(int id) { m_nId = id; }
    int id() const { return m_nId; }
    QLabel *label() const { return m_pLabel; }
    QColor frameColour() const { return m_objFrameColour; }

    // Where a drag to `p` (parent coordinates) puts the top-left corner of a widget of
    // `size` over the preview rectangle `bound`.
    static QPoint dragTarget(const QPoint &p, const QRect &bound, const QSize &size);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_pLabel = nullptr;
    QColor m_objFrameColour;
    QPointer<QWidget> m_pVideoWidget;
    std::function<QRect()> m_fnBox;
    int m_nId = 0;
};
