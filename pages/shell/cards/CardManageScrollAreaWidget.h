#pragma once

#include <QPoint>
#include <QWidget>

// Content widget of the card scroll areas (all features, card selection): remembers
// where the last mouse press hit it, in its own coordinates, and lets the press go on
// to the page that owns the cards.
class CardManageScrollAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CardManageScrollAreaWidget(QWidget *parent = nullptr);

    int pressX() const { return m_nPressX; }
    int pressY() const { return m_nPressY; }
    QPoint pressPos() const { return QPoint(m_nPressX, m_nPressY); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int m_nPressX = 0;
    int m_nPressY = 0;
};
