#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>

class PictureFlowData;
class PictureFlowMotion;
class PictureFlowSoftwareRenderer;

// Horizontal strip of pictures in perspective: one slide faces the viewer in the
// middle, up to six on each side stand turned; moving to another slide is animated.
// Drawn in software into a transparent image, meant as a translucent overlay (the
// owner sets the window flags and translucency). With setSlideReverse(true) new
// slides enter at the front.
class PictureFlow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QSize slideSize READ slideSize WRITE setSlideSize)
    Q_PROPERTY(int slideCount READ slideCount)
    Q_PROPERTY(int centerIndex READ centerIndex WRITE setCenterIndex)
public:
    explicit PictureFlow(QWidget *parent = nullptr);
    ~PictureFlow() override;

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QSize slideSize() const;
    void setSlideSize(QSize size);
    int slideCount() const;
    int centerIndex() const;
    QImage slideAt(int index) const;
    void setRenderEffect(int effect);

    // Internals, for tests.
    PictureFlowData *flowData() const { return m_pData.get(); }
    PictureFlowMotion *motion() const { return m_pMotion.get(); }
    PictureFlowSoftwareRenderer *renderer() const { return m_pRenderer.get(); }

public slots:
    void addSlide(const QImage &image);
    void addSlide(const QPixmap &pixmap);
    void setSlide(int index, const QImage &image);
    void setSlide(int index, const QPixmap &pixmap);
    void setCenterIndex(int index);
    void clear();
    void showPrevious();
    void showNext();
    void showSlide(int index);
    void render();
    void triggerRender();
    void setSlideReverse(bool p_bReverse);

signals:
    void centerIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void updateAnimation();

private:
    std::unique_ptr<PictureFlowData> m_pData;
    std::unique_ptr<PictureFlowSoftwareRenderer> m_pRenderer;
    std::unique_ptr<PictureFlowMotion> m_pMotion;
    QTimer m_triggerTimer;
};
