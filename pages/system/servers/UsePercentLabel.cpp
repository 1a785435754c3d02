/*
 * Builds a column of swatch and text pairs and fills them by row. The constructor creates all four
 * rows and hides the last, the setters colour and label a row through setItem, and the fourth row
 * also takes a mode that decides which of its two labels is visible. Texts stay in the labels,
 * where itemText reads them back.
 */
#include "pages/system/servers/UsePercentLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

UsePercentLabel::UsePercentLabel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UsePercentLabel"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 136);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(9);
    outer->addLayout(rows);
    // The two labels are taken by reference to pointer, so each call stores the new widgets in the
    // members passed to it.
    auto row = [&](QLabel *&swatch, QLabel *&text, const char *swatchName, const char *textName) {
        auto *line = new QHBoxLayout;
        swatch = new QLabel(this);
        swatch->setObjectName(QLatin1String(swatchName));
        swatch->setFixedSize(10, 10);
        text = new QLabel(this);
        text->setObjectName(QLatin1String(textName));
        line->addWidget(swatch);
        line->addWidget(text, 1);
        rows->addLayout(line);
    };
    row(labelFirstColor, labelFirst, "labelFirstColor", "labelFirst");
    row(labelSecondColor, labelSecond, "labelSecondColor", "labelSecond");
    row(labelThirdColor, labelThird, "labelThirdColor", "labelThird");
    row(labelFourColor, labelFour, "labelFourColor", "labelFour");
    labelFourColor->hide();
    labelFour->hide();
}

void UsePercentLabel::setItem(QLabel *swatch, QLabel *text, const QString &colour,
                              const QString &value)
{
    swatch->setStyleSheet(QStringLiteral("background-color:%1").arg(colour));
    text->setStyleSheet(QStringLiteral("background:transparent"));
    text->setText(value);
}

void UsePercentLabel::setFirstItem(const QString &colour, const QString &text)
{
    setItem(labelFirstColor, labelFirst, colour, text);
}

void UsePercentLabel::setSecondItem(const QString &colour, const QString &text)
{
    setItem(labelSecondColor, labelSecond, colour, text);
}

void UsePercentLabel::setThirdItem(const QString &colour, const QString &text)
{
    setItem(labelThirdColor, labelThird, colour, text);
}

// The mode is applied first. In modes 1 and 3 the swatch is hidden and keeps its earlier colour,
// while the text is stored in every mode, so a later setFourItemMode(2) shows the current text.
void UsePercentLabel::setFourItem(const QString &colour, const QString &text, int mode)
{
    setFourItemMode(mode);
    if (mode == 2 || mode == 4)
        labelFourColor->setStyleSheet(QStringLiteral("background-color:%1").arg(colour));
    labelFour->setStyleSheet(QStringLiteral("background:transparent"));
    labelFour->setText(text);
}

void UsePercentLabel::setFourItemMode(int mode)
{
    switch (mode) {
    case 1:
        labelFourColor->hide();
        labelFour->hide();
        break;
    case 2:
        labelFourColor->show();
        labelFour->show();
        break;
    case 3:
        labelFourColor->hide();
        labelFour->show();
        break;
    case 4:
        labelFourColor->show();
        labelFour->hide();
        break;
    // An unknown mode leaves the visibility as it was.
    default:
        break;
    }
}

QString UsePercentLabel::itemText(int row) const
{
    // Rows count from 1, so row 4 reads labels[3], while 0 or 5 gives a null string.
    const QLabel *labels[] = {labelFirst, labelSecond, labelThird, labelFour};
    return row >= 1 && row <= 4 ? labels[row - 1]->text() : QString();
}
