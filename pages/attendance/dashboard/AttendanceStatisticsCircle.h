#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;

// A ring chart with a number and a caption in its middle: the total in the middle, the first
// figure as the outer arc and the second as the inner arc, each a share of the total.
class AttendanceStatisticsCircle : public BaseWidget
{
    Q_OBJECT
public:
    struct Arc
    {
        QColor color;
        int penWidth = 0;
        QRect rect; ///< the square the arc is drawn on
        int span = 0; ///< sixteenths of a degree, from three o'clock counter-clockwise
    };

    explicit AttendanceStatisticsCircle(QWidget *parent = nullptr);

    void setData(int total, int first, int second);
    // No figures: no arcs and no total.
    void clearData();
    void setText(const QString &text);
    QString totalText() const;
    QString captionText() const;
    /// The three arcs drawn for a widget of the given size (none when the total is 0).
    QVector<Arc> arcs(const QSize &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    QLabel *labelTotal = nullptr;
    QLabel *labelText = nullptr;
    int m_nTotal = 0;
    int m_nFirst = 0;
    int m_nSecond = 0;
};
