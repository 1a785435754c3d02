/*
 * Finds the C and C++ sources under a root and reports the includes that go against the order of
 * the layers. Every file and every include is turned into a folder and a rank by ownerOf, and
 * check compares the two ranks. Paths are taken relative to the root, so an include counts only
 * when it is written from there; a bare file name has no rank and is passed over.
 */
#include "IncludeLayering.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace IncludeLayering {

namespace {

// Below the layers, whose ranks start at 1, while pages rank above them as long as there are fewer
// than 1000 layers.
const int kPlatformRank = 0;
const int kPageRank = 1000;

bool isSource(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("\\.(c|cc|cpp|cxx|h|hh|hpp)$"));
    return re.match(path).hasMatch();
}

// The module folder a path belongs to and its rank; rank -1 when the path is outside the
// client layers and platform/ (main.cpp, tests/, scripts/).
struct Owner
{
    QString folder;
    int rank = -1;
};

Owner ownerOf(const QString &path, const Rules &rules)
{
    Owner o;
    if (path.startsWith(QLatin1String("platform/"))) {
        // 9 is the length of "platform/". "platform/x/a.h" has its next slash at 10 and belongs to
        // "platform/x"; a file directly in platform/ keeps rank -1.
        const int slash = path.indexOf('/', 9);
        if (slash > 9) {
            o.folder = path.left(slash);
            o.rank = kPlatformRank;
        }
        return o;
    }
    for (int i = 0; i < rules.layers.size(); ++i) {
        const QString &layer = rules.layers.at(i);
        // The longest match wins, so app/ui beats app in whatever order they are listed. The added
        // slash keeps app/uix out of app/ui.
        if (path.startsWith(layer + '/') && layer.size() > o.folder.size()) {
            o.folder = layer;
            o.rank = rules.pages.contains(layer) ? kPageRank : i + 1;
        }
    }
    return o;
}

bool isGenerated(const QString &include)
{
    const QString name = include.mid(include.lastIndexOf('/') + 1);
    return name.endsWith(QLatin1String(".moc")) || name.startsWith(QLatin1String("ui_")) ||
            name.startsWith(QLatin1String("moc_")) || name.startsWith(QLatin1String("qrc_"));
}

QString describe(const Owner &o)
{
    return o.rank == kPlatformRank ? o.folder
                                   : QStringLiteral("%1 (rank %2)").arg(o.folder).arg(o.rank);
}

} // namespace

QStringList listSources(const QString &root)
{
    QStringList out;
    // Canonical on both sides, or a symbolic link in the path would make the comparison with git's
    // answer fail.
    const QString top = QDir(root).canonicalPath();
    QProcess git;
    git.start(QStringLiteral("git"),
              {QStringLiteral("-C"), top, QStringLiteral("rev-parse"),
               QStringLiteral("--show-toplevel")});
    // Git's list is used only if root is itself the top of the repository. Without git, or inside
    // another repository, the folder walk below takes over.
    const bool isRepoTop = git.waitForFinished(10000) && git.exitCode() == 0 &&
            QDir(QString::fromUtf8(git.readAllStandardOutput()).trimmed()).canonicalPath() == top;
    if (isRepoTop) {
        QProcess files;
        // With -z names end in a NUL and are not quoted. The empty piece after the last one is
        // dropped by isSource.
        files.start(QStringLiteral("git"),
                    {QStringLiteral("-C"), top, QStringLiteral("ls-files"), QStringLiteral("-z")});
        if (files.waitForFinished(30000) && files.exitCode() == 0) {
            const QList<QByteArray> names = files.readAllStandardOutput().split('\0');
            for (const QByteArray &name : names) {
                const QString path = QString::fromUtf8(name);
                // Git still lists a tracked file that has been deleted from the working tree.
                if (isSource(path) && QFileInfo::exists(top + '/' + path))
                    out << path;
            }
            out.sort();
            return out;
        }
    }
    QDirIterator it(top, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(top).relativeFilePath(it.next());
        if (isSource(path) && !path.startsWith(QLatin1String("build")))
            out << path;
    }
    out.sort();
    return out;
}

QStringList check(const QString &root, const QStringList &files, const Rules &rules)
{
    static const QRegularExpression includeRe(
            QStringLiteral("^\\s*#\\s*include\\s*[\"<]([^\">]+)[\">]"));
    QStringList out;
    for (const QString &file : files) {
        const Owner from = ownerOf(file, rules);
        if (from.rank < 0)
            continue;
        QFile f(root + '/' + file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // Reported, so that an unreadable file does not pass as one without faults.
            out << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        int lineNo = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            ++lineNo;
            const QRegularExpressionMatch m = includeRe.match(line);
            if (!m.hasMatch())
                continue;
            // Resolves "..", so app/ui/../core/A.h is judged as app/core/A.h.
            const QString include = QDir::cleanPath(m.captured(1));
            if (isGenerated(include))
                continue;
            const Owner to = ownerOf(include, rules);
            if (to.rank < 0 || to.folder == from.folder)
                continue;
            QString reason;
            // Pages share one rank, so the comparison of ranks further down would miss one page
            // including another. Two platform folders may include each other, as no case applies
            // to them.
            if (from.rank == kPlatformRank && to.rank != kPlatformRank)
                reason = QStringLiteral("client code included from %1").arg(from.folder);
            else if (from.rank == kPageRank && to.rank == kPageRank)
                reason = QStringLiteral("page %1 includes another page, %2")
                                 .arg(from.folder, to.folder);
            else if (to.rank > from.rank)
                reason = QStringLiteral("%1 must not include a higher layer, %2")
                                 .arg(describe(from), describe(to));
            if (!reason.isEmpty())
                out << QStringLiteral("%1:%2: %3: %4").arg(file).arg(lineNo).arg(include, reason);
        }
    }
    return out;
}

} // namespace IncludeLayering
