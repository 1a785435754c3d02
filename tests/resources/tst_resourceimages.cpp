// Every picture the client names by resource path (":/images/...") in its sources and style
// sheets is built in and loads, so no button, state column or dialog shows an empty icon.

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
};

void TestResourceImages::everyNamedImageIsBuiltIn()
{
    ktInitResources();
    const QRegularExpression named(
            QStringLiteral(R"(:/?(images/[A-Za-z0-9_./-]+\.(?:png|svg|gif|jpg)))"));
    const QStringList folders {QStringLiteral("app"),        QStringLiteral("widgets"),
                               QStringLiteral("serverlink"), QStringLiteral("media"),
                               QStringLiteral("gis"),        QStringLiteral("pages"),
                               QStringLiteral("resources")};
    QMap<QString, QString> firstUse; // resource path -> file naming it
    for (const QString &folder : folders) {
        QDirIterator it(QStringLiteral(KT_SOURCE_DIR "/") + folder,
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qss"),
                         QStringLiteral("*.css")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = named.globalMatch(text);
            while (matches.hasNext()) {
                const QString path = QStringLiteral(":/") + matches.next().captured(1);
                if (!firstUse.contains(path))
                    firstUse.insert(path, file.fileName().mid(int(qstrlen(KT_SOURCE_DIR)) + 1));
            }
        }
    }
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

QTEST_GUILESS_MAIN(TestResourceImages)
#include "tst_resourceimages.moc"
