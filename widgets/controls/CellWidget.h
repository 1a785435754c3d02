#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// Small 20 x 20 numbered cell the user switches on and off by clicking (e.g. one per
// alarm output). Keeps and paints its state only; emits nothing.
class CellWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CellWidget(QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void setText(const QString &text);
    QString text() const;
    // Fill colour of the last paint.
    QColor color() const { return m_color; }
    // Fill colour of a state.
    static QColor colorFor(bool selected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_pLabelTitle = nullptr;
    QColor m_color = QColor(89, 92, 102);
    bool m_bSelected = false;
};
