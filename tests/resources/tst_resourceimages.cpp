// Every picture the client names by resource path (":/images/...") in its sources and style
// sheets is built in and loads, so no button, state column or dialog shows an empty icon; and
// every style variable ("$name") they name is defined, so no chart or frame is drawn black.

#include "resources/KtResources.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestResourceImages : public QObject
{
    Q_OBJECT
private slots:
    void everyNamedImageIsBuiltIn();
    void everyNamedStyleVariableIsDefined();
};

namespace {

// Calls `read` with the path (from the source root) and text of every source and style sheet.
template<class Read>
void readSources(Read read)
{
    const QStringList folders {QStringLiteral("app"),        QStringLiteral("widgets"),
                               QStringLiteral("serverlink"), QStringLiteral("media"),
                               QStringLiteral("gis"),        QStringLiteral("pages"),
                               QStringLiteral("resources")};
    for (const QString &folder : folders) {
        QDirIterator it(QStringLiteral(KT_SOURCE_DIR "/") + folder,
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qss"),
                         QStringLiteral("*.css"), QStringLiteral("*.ini")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            read(file.fileName().mid(int(qstrlen(KT_SOURCE_DIR)) + 1),
                 QString::fromUtf8(file.readAll()));
        }
    }
}

} // namespace

void TestResourceImages::everyNamedImageIsBuiltIn()
{
    ktInitResources();
    const QRegularExpression named(
            QStringLiteral(R"(:/?(images/[A-Za-z0-9_./-]+\.(?:png|svg|gif|jpg)))"));
    QMap<QString, QString> firstUse; // resource path -> file naming it
    readSources([&](const QString &name, const QString &text) {
        if (name.endsWith(QLatin1String(".ini")))
            return;
        auto matches = named.globalMatch(text);
        while (matches.hasNext()) {
            const QString path = QStringLiteral(":/") + matches.next().captured(1);
            if (!firstUse.contains(path))
                firstUse.insert(path, name);
        }
    });
    QVERIFY2(firstUse.size() > 20, "the source scan found too few image names");

    QStringList missing;
    for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it) {
        if (!QFile::exists(it.key())) {
            missing << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
            continue;
        }
        if (!it.key().endsWith(QLatin1String(".svg")) && QImage(it.key()).isNull())
            missing << it.key() + QStringLiteral(" does not load");
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestResourceImages::everyNamedStyleVariableIsDefined()
{
    // Variables are defined in the style variable files ("$name = value;") and used in style
    // sheets and, quoted, in code.
    const QRegularExpression definition(QStringLiteral(R"(^\s*(\$[A-Za-z0-9_]+)\s*=)"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpression inSheet(QStringLiteral(R"((\$[A-Za-z0-9_]+))"));
    const QRegularExpression inCode(QStringLiteral(R"re("(\$[A-Za-z0-9_]+)")re"));
    QSet<QString> defined;
    QMap<QString, QString> firstUse; // variable -> file naming it
    readSources([&](const QString &name, const QString &text) {
        const bool variables = name.endsWith(QLatin1String(".ini"));
        const bool sheet = name.endsWith(QLatin1String(".css")) ||
                name.endsWith(QLatin1String(".qss")) || variables;
        if (variables) {
            auto defs = definition.globalMatch(text);
            while (defs.hasNext())
                defined.insert(defs.next().captured(1));
        }
        auto uses = (sheet ? inSheet : inCode).globalMatch(text);
        while (uses.hasNext()) {
            const QString variable = uses.next().captured(1);
            if (!firstUse.contains(variable))
                firstUse.insert(variable, name);
        }
    });
    QVERIFY2(defined.size() > 20, "the scan found too few variable definitions");
    QStringList missing;
    for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it)
        if (!defined.contains(it.key()))
            missing << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestResourceImages)
#include "tst_resourceimages.moc"
