#pragma once

#include <QColor>
#include <QDate>
#include <QLabel>

// One day cell of KtCalendarCtrl: paints its day number itself, a frame when
// highlighted, and carries the record mark as the property "stated"
// ("selected" / "unSelected") for the style sheets.
class KtDayButton : public QLabel
{
    Q_OBJECT
public:
    explicit KtDayButton(QWidget *parent = nullptr);

    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void setRecord(bool record);
    bool isRecord() const { return m_bRecord; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }

signals:
    void clicked(QDate p_day);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QDate m_date;
    bool m_bSelected = false;
    bool m_bRecord = false;
    QColor m_textColor = QColor(QStringLiteral("#bababa"));
};
