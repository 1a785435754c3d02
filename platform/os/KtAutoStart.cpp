#include "platform/os/KtAutoStart.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

QString KtAutoStart::entryPath(const QString &entryName)
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty() || QFileInfo(home).isRelative())
        home = QDir::homePath() + QStringLiteral("/.config");
    QString name = entryName;
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("autostart");
    return home + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

QString KtAutoStart::quoteExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes) {
        out += QLatin1Char('"');
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = argument;
    }
    // The value itself: backslashes escaped once more, '%' doubled (field codes).
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

bool KtAutoStart::setEnabled(const QString &entryName, bool enabled, const QString &program)
{
    const QString path = entryPath(entryName);
    if (enabled &&
        (program.isEmpty() || program.contains(QLatin1Char('\n')) ||
         program.contains(QLatin1Char('\r'))))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    QString name = entryName;
    name.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << name << '\n';
    if (enabled) {
        out << "Exec=" << quoteExecArgument(program) << '\n'
            << "Hidden=false\n"
            << "X-GNOME-Autostart-enabled=true\n";
    } else {
        out << "Exec=true\n"
            << "Hidden=true\n"
            << "X-GNOME-Autostart-enabled=false\n";
    }
    out.flush();
    return file.commit();
}

bool KtAutoStart::isEnabled(const QString &entryName)
{
    QFile file(entryPath(entryName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool hidden = false;
    bool hasExec = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.compare(QLatin1String("Hidden=true"), Qt::CaseInsensitive) == 0 ||
            line.compare(QLatin1String("X-GNOME-Autostart-enabled=false"), Qt::CaseInsensitive) ==
                    0)
            hidden = true;
        if (line.startsWith(QLatin1String("Exec=")) && line.size() > 5)
            hasExec = true;
    }
    return hasExec && !hidden;
}
