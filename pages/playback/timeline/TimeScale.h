#pragma once

#include <QColor>
#include <QLabel>
#include <QPair>
#include <QVector>

// The strip above the timeline rows printing the time at the cursor column. A press and drag
// on it pass through to the panel behind it, so dragging the strip drags the timeline.
class TimeScale : public QLabel
{
    Q_OBJECT
public:
    explicit TimeScale(QWidget *parent = nullptr);

    void setTime(ulong time);
    void setSpan(ulong span);
    void setLabelAlignment(int alignment);
    void setFormatMode(int mode);
    ulong time() const { return m_ulCentreTime; }
    ulong span() const { return m_ulSpan; }
    QString timeText() const;
    /// The rectangle the text is drawn in (empty for an unknown alignment).
    QRect textRect() const;
    /// The times printed along the ruler: every fourth tick (the cursor's column left out)
    /// with its x and its text, leaving out a label that would cover the cursor's time.
    QVector<QPair<int, QString>> tickLabels() const;

public slots:
    void reDraw();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont textFont() const;
    QFont tickFont() const;

    bool m_bPressed = false;
    int m_nDivisions = 23;
    int m_nLabelAlignment = 0;
    int m_nFormatMode = 0;
    ulong m_ulCentreTime = 0;
    ulong m_ulSpan = 3600;
    QColor m_textColor;
};
