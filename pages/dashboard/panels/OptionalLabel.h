#pragma once

#include <QLabel>

// A label that opens and closes a drop-down: a press reports the flag's opposite and flips it,
// losing the focus reports "closed". Owners may set the flag back (when the focus went into
// their drop-down).
//
// It shows the name of what is chosen followed by a small down arrow, in the room it has: on
// one line when the name fits, else over two lines broken between words, and only what still
// does not fit ends in an ellipsis. The full name is its tool tip.
class OptionalLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OptionalLabel(QWidget *parent = nullptr);

    bool m_bOpen = false;

    /// Shows a name as a drop-down opener. `room`: the width the name and its arrow may take;
    /// 0 takes the label's own width (the room its layout gives it, followed on resizes).
    void setChoiceText(const QString &name, int room = 0);
    /// The name shown, whole.
    QString choiceName() const { return m_name; }
    /// The arrow the choice text ends with.
    static QString arrow();
    /// The lines a name takes in `room` pixels beside an arrow `arrowWidth` wide: one when it
    /// fits, else two broken between words; a line still too long ends in an ellipsis.
    static QStringList choiceLines(const QString &name, const QFontMetrics &metrics, int room,
                                   int arrowWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void sig_LabelClicked(bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showChoice();
    int arrowWidth() const;
    int room() const;

    QString m_name;
    int m_room = 0;
    int m_lines = 1;
};
