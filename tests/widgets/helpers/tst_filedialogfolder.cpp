// Where file dialogs start: the folder last used for the same kind of file, else the user's
// documents folder, else home; never the program's folder.
#include "widgets/helpers/FileDialogFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestFileDialogFolder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        // A home of our own, without a user-dirs file: documents is HOME/Documents.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        QDir(m_home.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_home.path()));
        FileDialogFolder::reset();
    }

    void documentsElseHome()
    {
        const QString home = QDir(m_home.path()).canonicalPath();
        QCOMPARE(QDir(FileDialogFolder::documentsFolder()).canonicalPath(), home);
        QCOMPARE(QDir(FileDialogFolder::start(FileDialogFolder::Workbook)).canonicalPath(), home);
        QVERIFY(QDir(home).mkdir(QStringLiteral("Documents")));
        const QString docs = home + QStringLiteral("/Documents");
        QCOMPARE(QDir(FileDialogFolder::start(FileDialogFolder::Picture)).canonicalPath(), docs);
        QCOMPARE(QFileInfo(FileDialogFolder::proposal(FileDialogFolder::Workbook,
                                                      QStringLiteral("Export.xlsx")))
                         .absolutePath(),
                 FileDialogFolder::documentsFolder());
        QVERIFY(FileDialogFolder::start(FileDialogFolder::Folder) != QDir::currentPath());
    }

    void eachKindStartsWhereItWasLastUsed()
    {
        QDir home(m_home.path());
        QVERIFY(home.mkpath(QStringLiteral("sheets")));
        QVERIFY(home.mkpath(QStringLiteral("faces/new")));
        QVERIFY(home.mkpath(QStringLiteral("dumps")));
        const QString sheets = home.filePath(QStringLiteral("sheets"));
        const QString faces = home.filePath(QStringLiteral("faces"));
        const QString docs = FileDialogFolder::documentsFolder();

        // What the dialog answered comes back unchanged.
        const QString book = sheets + QStringLiteral("/persons.xlsx");
        QCOMPARE(FileDialogFolder::keep(FileDialogFolder::Workbook, book), book);
        const QStringList pictures = {faces + QStringLiteral("/a.jpg"),
                                      faces + QStringLiteral("/b.jpg")};
        QCOMPARE(FileDialogFolder::keep(FileDialogFolder::Picture, pictures), pictures);
        // A folder chosen as a folder is the start itself, not its parent.
        FileDialogFolder::keep(FileDialogFolder::Folder, faces + QStringLiteral("/new"));

        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Workbook), sheets);
        QCOMPARE(FileDialogFolder::proposal(FileDialogFolder::Workbook, QStringLiteral("x.xlsx")),
                 sheets + QStringLiteral("/x.xlsx"));
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Picture), faces);
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Folder), faces + QStringLiteral("/new"));
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Package), docs);

        // A cancelled dialog changes nothing.
        QCOMPARE(FileDialogFolder::keep(FileDialogFolder::Workbook, QString()), QString());
        QCOMPARE(FileDialogFolder::keep(FileDialogFolder::Picture, QStringList()), QStringList());
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Workbook), sheets);
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Picture), faces);

        // A later choice replaces the earlier one.
        FileDialogFolder::keep(FileDialogFolder::Workbook,
                               home.filePath(QStringLiteral("dumps/r.xlsx")));
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Workbook),
                 home.filePath(QStringLiteral("dumps")));

        // A folder removed since is not offered.
        QVERIFY(QDir(faces).removeRecursively());
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Picture), docs);
        QCOMPARE(FileDialogFolder::start(FileDialogFolder::Folder), docs);
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestFileDialogFolder)
#include "tst_filedialogfolder.moc"
