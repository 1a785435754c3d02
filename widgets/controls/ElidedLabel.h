#pragma once

#include <QLabel>

// A plain-text label that never cuts its text: a text wider than the label ends in an
// ellipsis, and the whole text shows as the tool tip (unless the owner set one), literally like
// the label itself. Rich text (only when the owner asks for it) and text that fits are drawn as
// QLabel draws them. The label may be laid out narrower than its text.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text as drawn in the label's present width.
    QString shownText() const;
    bool isElided() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};
