#pragma once

#include <QObject>

class QWidget;

// Keeps the hint text of input fields (QLineEdit, QTextEdit, QPlainTextEdit) dimmer than what the
// operator typed. A style sheet rule with a `color` makes Qt paint the placeholder in that very
// colour, so an empty field with a hint, or a field showing a validation message as its hint,
// looked as if it held that text. After every polish and palette change of such a field, a
// placeholder colour that equals the text colour is replaced by the text colour at reduced
// opacity; a placeholder colour a widget chose for itself is left alone.
class PlaceholderTextTint : public QObject
{
    Q_OBJECT
public:
    // Opacity of the hint relative to the text.
    static constexpr double kHintOpacity = 0.45;

    // Watches every widget of the application from now on (once; later calls do nothing). Fields
    // that exist already are tinted when they are next polished: setting a style sheet, which
    // follows the install, polishes every widget again.
    static void install();
    // Tints one widget's placeholder in every colour group where it equals the text colour.
    // Returns whether the palette was changed.
    static bool tint(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PlaceholderTextTint(QObject *parent);
    static bool showsPlaceholder(const QObject *object);
};
