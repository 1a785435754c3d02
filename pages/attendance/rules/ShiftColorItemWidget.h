#pragma once

#include <QWidget>

class QLabel;

// One entry of a time-rule legend: a dot in the rule's colour and the rule's name.
class ShiftColorItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShiftColorItemWidget(QWidget *parent = nullptr);

    /// The dot takes the colour of the index (getAttendanceShowColor).
    void setColor(unsigned int index);
    /// The name, elided on the right when it is wider than the item (measured once, now).
    void setText(const QString &text);
    QString text() const;

private:
    QLabel *colorLabel = nullptr;
    QLabel *shitfLabel = nullptr;
};
