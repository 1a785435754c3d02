#pragma once

#include "media/ptz/PTZPadSector.h"

#include <QTransform>
#include <QVector>
#include <QWidget>

// The circular PTZ direction pad: a centre button and eight arrow sectors. Pressing a sector
// emits its start code, releasing the mouse the matching stop code; the centre latches a
// continuous rotation that goes on after the release (the owner clears the latch).
class FormPTZBallWidget : public QWidget
{
    Q_OBJECT
public:
    enum ImageState { StateNormal, StateHover, StatePressed };

    explicit FormPTZBallWidget(QWidget *parent = nullptr, const bool &enabled = true);
    ~FormPTZBallWidget() override;

    void setPadEnabled(const bool &enabled);
    bool isPadEnabled() const { return m_bEnabled; }
    bool isRotating() const { return m_bRotating; }

    // The sector at a widget position (-1 outside the pad), from the last paint's diameter.
    int sectorAt(const QPoint &pos) const;
    // The sector of the point (x, y) relative to the pad's centre for a pad of that diameter.
    static int hitTest(int x, int y, int diameter);
    static int startCode(int sector);

signals:
    void controlDirection(const int &code);

public slots:
    void slot_stopHorizontalRotation();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void handleMouse(const QPoint &pos, ImageState state, bool press);
    void sectorPressed(int sector);
    void resetImages();
    QPixmap imageOf(int sector, ImageState state) const;

    QTransform m_transform;
    QVector<PTZPadSector> m_vecSectors;
    int m_nDiameter = 0;
    bool m_bEnabled = true;
    int m_nCurrentCode = -1;
    bool m_bRotating = false;
};
