#pragma once

#include <QWidget>

class QLabel;

// A four-row legend of a ring chart: a colour swatch and a text per row; the fourth row is
// hidden until a mode shows it.
class UsePercentLabel : public QWidget
{
public:
    explicit UsePercentLabel(QWidget *parent = nullptr);

    void setFirstItem(const QString &colour, const QString &text);
    void setSecondItem(const QString &colour, const QString &text);
    void setThirdItem(const QString &colour, const QString &text);
    void setFourItem(const QString &colour, const QString &text, int mode);
    // 1 hides swatch and text, 2 shows both, 3 only the text, 4 only the swatch.
    void setFourItemMode(int mode);

    QString itemText(int row) const;

private:
    void setItem(QLabel *swatch, QLabel *text, const QString &colour, const QString &value);

    QLabel *labelFirstColor = nullptr;
    QLabel *labelFirst = nullptr;
    QLabel *labelSecondColor = nullptr;
    QLabel *labelSecond = nullptr;
    QLabel *labelThirdColor = nullptr;
    QLabel *labelThird = nullptr;
    QLabel *labelFourColor = nullptr;
    QLabel *labelFour = nullptr;
};
