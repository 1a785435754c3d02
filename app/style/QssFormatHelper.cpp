#include "app/style/QssFormatHelper.h"

#include <algorithm>
#include <QRegExp>
#include <QSet>
#include <QStringList>

QssFormatHelper::QssFormatHelper(QObject *parent)
    : QObject(parent)
{
}

QssFormatHelper *QssFormatHelper::instance()
{
    static QssFormatHelper *s_instance = new QssFormatHelper();
    return s_instance;
}

QString QssFormatHelper::getValue(const QString &name) const
{
    return m_mapVariables.value(name);
}

QColor QssFormatHelper::getColor(const QString &name) const
{
    auto it = m_mapVariables.constFind(name);
    if (it == m_mapVariables.constEnd())
        return QColor();
    return stringToColor(it.value());
}

QString QssFormatHelper::getColorWithAlpha(const QString &name, float alpha) const
{
    return addAlpha(getValue(name), alpha).trimmed();
}

QString QssFormatHelper::addAlpha(const QString &colour, float alpha)
{
    const int hashPos = colour.indexOf(QLatin1Char('#'));
    if (hashPos < 0)
        return QString();
    // The variable files state 0 to 1.0 as the opacity range; clamp anything else.
    alpha = std::max(0.0f, std::min(1.0f, alpha));
    const int a = static_cast<int>(alpha * 255);
    const QString digits = QStringLiteral("%1").arg(a, 2, 16, QLatin1Char('0')).toLower();
    if (colour.length() < 9) {
        QString result = colour;
        result.insert(hashPos + 1, digits);
        return result;
    }
    return QLatin1Char('#') + digits + colour.mid(hashPos + 3);
}

QColor QssFormatHelper::stringToColor(const QString &value)
{
    QString text = value;
    text.remove(QRegExp(QStringLiteral("\\s")));
    if (!text.contains(QLatin1Char('#')))
        return QColor();
    auto pair = [&text](int pos) { return text.mid(pos, 2).toInt(nullptr, 16); };
    if (text.length() == 9)
        return QColor(pair(3), pair(5), pair(7), pair(1));
    if (text.length() <= 7)
        return QColor(pair(1), pair(3), pair(5));
    return QColor();
}

void QssFormatHelper::parseDefinitions(const QString &style)
{
    m_mapVariables.clear();

    // Uses: a property value that contains a variable.
    QStringList uses;
    {
        QSet<QString> seen;
        QRegExp useRx(QStringLiteral(":[ \\t\\w,.:()]*[$]([\\w[.\\]]+)"));
        const QRegExp prefixRx(QStringLiteral(":[ \\t\\w,.:()]*"));
        int pos = 0;
        while ((pos = useRx.indexIn(style, pos)) != -1) {
            QString use = useRx.cap(0);
            use.remove(prefixRx);
            if (!seen.contains(use)) {
                seen.insert(use);
                uses.append(use);
            }
            pos += std::max(1, useRx.matchedLength());
        }
    }

    // Literal definitions.
    {
        QRegExp defRx(QStringLiteral("[$](\\w+)\\s*=[ \\t]*([#(),.\\w]*)[\\t ]*[\r\n;/]+"));
        const QRegExp wsRx(QStringLiteral("\\s"));
        const QRegExp tailRx(QStringLiteral(";[ \\t\\w,.:()]*"));
        const QRegExp breakRx(QStringLiteral("(/|[\r\n])"));
        int pos = 0;
        while ((pos = defRx.indexIn(style, pos)) != -1) {
            const QStringList parts = defRx.cap(0).split(QLatin1Char('='));
            QString name = parts.value(0);
            name.remove(wsRx);
            QString value = parts.value(1);
            value.remove(tailRx);
            value.remove(breakRx);
            m_mapVariables.insert(name, value);
            pos += std::max(1, defRx.matchedLength());
        }
    }

    // Reference definitions (to a variable, optionally with an opacity).
    {
        QRegExp refRx(QStringLiteral("[$](\\w+)\\s*=[ \\t]*([$(),.\\w[\\]]*)[\\t ]*[\r\n;/]+"));
        const QRegExp wsRx(QStringLiteral("\\s"));
        const QRegExp tailRx(QStringLiteral(";[ \\t\\w,.:()]*"));
        const QRegExp breakRx(QStringLiteral("[\r\n/]+"));
        int pos = 0;
        while ((pos = refRx.indexIn(style, pos)) != -1) {
            const QStringList parts = refRx.cap(0).split(QLatin1Char('='));
            QString name = parts.value(0);
            name.remove(wsRx);
            QString value = parts.value(1);
            value.remove(wsRx);
            value.remove(tailRx);
            value.remove(breakRx);
            if (m_mapVariables.contains(value)) {
                m_mapVariables.insert(name, m_mapVariables.value(value));
            } else if (value.contains(QLatin1Char('['))) {
                const int open = value.indexOf(QLatin1Char('['));
                const int close = value.indexOf(QLatin1Char(']'));
                const QString base = value.left(open);
                const float opacity = value.mid(open + 1, close - open - 1).toFloat();
                if (m_mapVariables.contains(base))
                    m_mapVariables.insert(name, addAlpha(m_mapVariables.value(base), opacity));
            }
            pos += std::max(1, refRx.matchedLength());
        }
    }

    // Resolve the uses after every definition is known.
    for (const QString &use : qAsConst(uses)) {
        const int open = use.indexOf(QLatin1Char('['));
        if (open >= 0 && m_mapVariables.contains(use.left(open))) {
            const int close = use.indexOf(QLatin1Char(']'));
            const float opacity = use.mid(open + 1, close - open - 1).toFloat();
            m_mapVariables.insert(use, addAlpha(m_mapVariables.value(use.left(open)), opacity));
        } else if (!m_mapVariables.contains(use)) {
            m_mapVariables.insert(use, QString());
        }
    }
}

QString QssFormatHelper::formatStyleSheet(const QString &style)
{
    QString result = style;
    parseDefinitions(style);

    QStringList definitionLines;
    QRegExp lineRx(
            QStringLiteral("[$](\\w+)\\s*=[ \\t]*([($|#)(),.\\w[.\\]]*)[ \\t;]*[\r\n]{0,2}"));
    int pos = 0;
    while ((pos = lineRx.indexIn(style, pos)) != -1) {
        definitionLines.append(lineRx.cap(0));
        pos += std::max(1, lineRx.matchedLength());
    }
    for (const QString &line : qAsConst(definitionLines))
        result.remove(line);

    QStringList names = m_mapVariables.keys();
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.length() > b.length(); });
    for (const QString &name : qAsConst(names))
        result.replace(name, m_mapVariables.value(name));
    return result;
}

#include "moc_QssFormatHelper.cpp"
