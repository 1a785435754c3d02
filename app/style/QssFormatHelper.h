#pragma once

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>

// Style-sheet variable preprocessor.
//
// Variable files define "$name = value;" lines; a value may name another variable,
// or another variable with an opacity in brackets ("$word_color_2[0.75]"). Style
// files use the variables in property values ("color: $word_color_2;",
// "color: $word_color_2[0.5];"). formatStyleSheet() removes the definition lines,
// replaces every use and keeps the variable table, so painting code can ask
// getColor("$word_color_4") and stay in line with the sheets.
//
// Adding styles from another area: put the variables into a "*.ini" and the rules
// into a "*.css" under resources/<area>/ with a uniquely named .qrc, and append their
// resource paths to the style list (see BaseHelper) or format them with this class.
class QssFormatHelper : public QObject
{
    Q_OBJECT
public:
    static QssFormatHelper *instance();

    QString formatStyleSheet(const QString &style);
    QString getValue(const QString &name) const;
    QColor getColor(const QString &name) const;
    // The variable's colour as text with the opacity (0 to 1) applied, for rich-text rules.
    QString getColorWithAlpha(const QString &name, float alpha) const;
    QMap<QString, QString> variables() const { return m_mapVariables; }

    static QString addAlpha(const QString &colour, float alpha);
    static QColor stringToColor(const QString &value);

private:
    explicit QssFormatHelper(QObject *parent = nullptr);
    void parseDefinitions(const QString &style);

    QMap<QString, QString> m_mapVariables;
};
