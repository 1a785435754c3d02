#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

// A box that holds one widget at a fixed aspect ratio (16:9 by default), as large as the box
// allows and centred in it: a video preview keeps the picture's shape instead of being
// stretched to whatever room its page leaves.
class AspectRatioBox : public QWidget
{
    Q_OBJECT
public:
    explicit AspectRatioBox(QWidget *parent = nullptr);

    /// The widget held (reparented to the box).
    void setContent(QWidget *content);
    QWidget *content() const { return m_pContent; }
    void setRatio(const QSize &ratio);
    /// The largest rectangle of the ratio inside `room`, centred in it.
    static QRect fitted(const QRect &room, const QSize &ratio);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_pContent;
    QSize m_ratio {16, 9};
};
