#pragma once

#include <QLabel>

// A label that opens and closes a drop-down: a press reports the flag's opposite and flips it,
// losing the focus reports "closed". Owners may set the flag back (when the focus went into
// their drop-down).
class OptionalLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OptionalLabel(QWidget *parent = nullptr);

    bool m_bOpen = false;

    /// Shows a name as a drop-down opener: elided to `maxWidth` when wider than `elideAbove`,
    /// the full name as tool tip, a small down arrow after it.
    void setChoiceText(const QString &name, int elideAbove = 80, int maxWidth = 80);
    /// The arrow the choice text ends with.
    static QString arrow();

signals:
    void sig_LabelClicked(bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
