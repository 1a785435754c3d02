#pragma once

#include <QStringList>

// Reads every #include of the sources of the client layers and of platform/ under a source
// root and reports the includes that point the wrong way:
//   - a header of a higher client layer (app including widgets/...);
//   - a header of another page (pages/liveview including pages/shell/...);
//   - a client header included from platform/*.
// An include names its folder from the source root ("widgets/table/KtTableView.h"); includes
// that do not start with a layer folder (Qt, system, generated .moc and ui_*.h files, headers
// beside the including file) are not judged.
namespace IncludeLayering {

struct Rules
{
    QStringList layers; // client layer folders, bottom to top (pages included)
    QStringList pages; // the page folders among them; pages share the top rank
};

// The C/C++ sources to read under root: the files git tracks when root is the top of a git
// work tree, otherwise every file below root. Paths are relative to root, with '/'.
QStringList listSources(const QString &root);

// One line per wrong include: "<file>:<line>: <include>: <reason>". Empty when all is well.
QStringList check(const QString &root, const QStringList &files, const Rules &rules);

} // namespace IncludeLayering
