#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;

// One line of a calendar day: a colour bar and the times of the rule.
class TimeLineCellWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kTimeFontPixels = 11;
    static constexpr int kLineHeight = 15;

    explicit TimeLineCellWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;

private:
    QLabel *colorLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QColor m_color;
};
