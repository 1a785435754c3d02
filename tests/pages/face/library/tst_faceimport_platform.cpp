// Person import and export against platformd: a workbook with good rows, a new type and a
// new sub-library, a duplicate number, a missing picture, a bad row and a number the platform
// already has gives the expected result workbook; a row failing a check creates no library;
// re-importing the result workbook creates no nameless type; the client's own template, filled
// in, adds no type and shows no raw key; an operator without the add
// right creates nothing; a picture folder imports with backups and a failed backup leaves its
// original; an export writes one row per person, also without pictures, and ends. While an
// import of the page runs, nothing but its progress speaks: its end is its one message.
#include "pages/face/library/AIPersonManage.h"
#include "pages/face/library/ExportPersons.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/ImagesScaleView.h"
#include "pages/face/library/ImportImage.h"
#include "pages/face/library/ImportWidget.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"

#include "app/events/FileTransStateChangedEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "platform/zrp/ZrpTypes.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/face/import/ImportPersonInfoTask.h"
#include "serverlink/transfer/TransTaskInfo.h"
#include "tests/common/MessageLog.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ImportResult.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

constexpr int kImportStaff = 2;
constexpr int kImportVisitors = 3;

QString writePicture(const QString &path, const QSize &size, const QColor &colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path) ? path : QString();
}

QVariantList header(const QString &typeCodes)
{
    return {"Name",    "Gender",   "Birthday", "Number", "Type" + typeCodes,
            "Library", "Pictures", "Validity", "Remark"};
}

bool libraryNamed(const QString &name, int *id = nullptr)
{
    ZRPClientAIManager::instance()->initPersonGroup();
    for (const ParlexPersonGroup &g : ZRPClientAIManager::instance()->getPersonGroupList())
        if (QString::fromStdString(g.get_group_name()) == name) {
            if (id)
                *id = g.get_id();
            return true;
        }
    return false;
}

PersonWorkbook::TypeList personTypes()
{
    ParlexGetPersonTypeRequestMessage request;
    ParlexGetPersonTypeResponseMessage response;
    ZRPClientAIManager::instance()->getPersonType(request, response);
    return response.type_list;
}

} // namespace

class TestFaceImportPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient::setRestartHandler([] {});
    }
    void init() { QVERIFY(login(m_pd.adminUser(), m_pd.adminPassword())); }
    void cleanup() { FaceFileDialogs::setSaveChooser({}); }

    void workbookGivesTheResultWorkbook();
    void resultWorkbookImportsWithoutNamelessType();
    void operatorWithoutAddRightCreatesNothing();
    void pictureFolderWithBackups();
    void scalePreviewNamesBothSizes();
    void exportWritesOneRowPerPersonAndEnds();
    void lateAndOutOfOrderTransferResults();
    void timeOutFailsOnlyThePersonsWithoutOutcome();
    void importsWithNothingToDoEnd();
    void rowsWithoutPicturesFail();
    void damagedWorkbookSaysSo();
    void unnamedAnswersFail();
    void batchWithoutAnswerTimesOut();
    void exportStopsOnFailedPage();
    void importSaysOnlyItsEnd_data();
    void importSaysOnlyItsEnd();
    // Last: it switches the translations on.
    void pictureImportKeepsTheDialogsRules();
    void narrowWorkbookFailsEachRowWithItsReason();
    void ownTemplateImportsWithoutNewTypes();

private:
    bool login(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }
    // Runs an import to its end; the result workbook's rows (title row first).
    QList<QVariantList> runImport(ImportPersonInfoTask &task, QString *resultPath = nullptr)
    {
        QSignalSpy done(&task, &QThread::finished);
        task.start();
        if (!done.wait(120000))
            return {};
        if (resultPath)
            *resultPath = task.resultPath();
        if (task.resultPath().isEmpty())
            return {};
        QVariantList head;
        QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(task.resultPath(), head);
        rows.prepend(head);
        return rows;
    }
    QString workbook(const QString &name, const QList<QVariantList> &rows)
    {
        const QString path = m_dir.filePath(name);
        return ExcelHelper::instance()->setExcel(path, rows) ? path : QString();
    }
    // A workbook of count persons of the staff library, "<prefix> 0" ... with the number
    // "<PREFIX>0" ... and a picture each.
    QString workbookWithPictures(const QString &prefix, int count)
    {
        QList<QVariantList> rows {header(QString())};
        for (int i = 0; i < count; ++i) {
            const QString picture = QStringLiteral("%1%2.jpg").arg(prefix.toLower()).arg(i);
            writePicture(m_dir.filePath(picture), {200, 200});
            rows.append({QStringLiteral("%1 %2").arg(prefix).arg(i), "1", "1990-01-01",
                         QStringLiteral("%1%2").arg(prefix.toUpper()).arg(i), "1",
                         "TK_DefaultLib/TK_StaffLibrary", picture, "", ""});
        }
        return workbook(prefix.toLower() + QStringLiteral(".xlsx"), rows);
    }
    // Answers an add request: every person added, with ids from *id on.
    static bool addEveryone(ParlexAddArchivesRequestMessage &request,
                            ParlexAddArchivesResponseMessage &response, int *id)
    {
        for (const ParlexArchiveInfo &info : request.archive_info_list) {
            ParlexArchive a = info.get_archive();
            a.set_id(++*id);
            response.archive_list.push_back(a);
        }
        return true;
    }
    // Every upload of the task succeeds at once.
    static void uploadAtOnce(ImportPersonInfoTask &task)
    {
        task.setUploader([&task](const TransTaskInfo &t) {
            QCoreApplication::postEvent(
                    &task, new FileTransStateChangedEvent(1, nullptr, t.taskId, 1, 1, 100));
            return t.taskId;
        });
    }

    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
    QString m_resultPath;
};

void TestFaceImportPlatform::workbookGivesTheResultWorkbook()
{
    writePicture(m_dir.filePath(QStringLiteral("a.jpg")), {640, 480});
    writePicture(m_dir.filePath(QStringLiteral("b.png")), {400, 400});
    writePicture(m_dir.filePath(QStringLiteral("e.jpg")), {320, 320});
    const QString root = QStringLiteral("TK_DefaultLib");
    const QString book = workbook(
            QStringLiteral("staff.xlsx"),
            {header(QStringLiteral("(1.TK_Staff 9.Contractor)")),
             {"Ann Good", "2", "1990-01-01", "IMP001", "1", root + "/TK_VisitorLibrary", "a.jpg",
              "", ""},
             {"Ben New", "1", "1985-02-03", "IMP002", "9", root + "/TK_VisitorLibrary/Night",
              "b.png", "2024-01-01 00:00:00~2030-01-01 00:00:00", "night"},
             {"Cat Dup", "2", "1991-01-01", "IMP001", "1", root + "/TK_VisitorLibrary", "a.jpg", "",
              ""},
             {"Dan Miss", "1", "1980-01-01", "IMP004", "1", root + "/TK_StaffLibrary", "none.jpg",
              "", ""},
             {"Eve Bad", "5", "1980-01-01", "IMP005", "1", root + "/TK_StaffLibrary/Ghost", "e.jpg",
              "", ""},
             {"Short", "1", "1980-01-01", "IMP006", "1", root},
             {"Fay Known", "2", "1980-01-01", "E000001", "1", root + "/TK_StaffLibrary", "e.jpg",
              "", ""}});
    ImportPersonInfoTask task;
    task.setFilePath(book);
    QSignalSpy progress(&task, &ImportPersonInfoTask::transResult);
    QSignalSpy refreshed(&task, &ImportPersonInfoTask::refreshTree);
    QString resultPath;
    const QList<QVariantList> rows = runImport(task, &resultPath);
    QVERIFY(!rows.isEmpty());
    QVERIFY(QFileInfo(resultPath).fileName().startsWith(QLatin1String("staff_result_")));
    QVERIFY(resultPath.startsWith(QDir::tempPath()));
    QCOMPARE(refreshed.count(), 1);
    // One result row per person, the title first; the row whose picture cell and the cells
    // after it are empty is a person without a picture.
    QCOMPARE(rows.size(), 8);
    QMap<QString, QString> outcome;
    for (int i = 1; i < rows.size(); ++i)
        outcome.insert(rows.at(i).value(3).toString() + QLatin1Char(' ') +
                               rows.at(i).value(0).toString(),
                       rows.at(i).value(9).toString());
    QCOMPARE(outcome.value("IMP001 Ann Good"), QStringLiteral("TK_Success"));
    QCOMPARE(outcome.value("IMP002 Ben New"), QStringLiteral("TK_Success"));
    QCOMPARE(outcome.value("IMP001 Cat Dup"), QStringLiteral("TK_Fail(TK_NUMBER_EXSIT)"));
    QCOMPARE(outcome.value("IMP004 Dan Miss"), QStringLiteral("TK_Fail(TK_PicPathInvalid)"));
    QCOMPARE(outcome.value("IMP005 Eve Bad"), QStringLiteral("TK_Fail(TK_GenderInvalid)"));
    QCOMPARE(outcome.value("IMP006 Short"), QStringLiteral("TK_Fail(TK_PicPathInvalid)"));
    QVERIFY(outcome.value("E000001 Fay Known").startsWith(QLatin1String("TK_Fail(")));
    // The result workbook heads its rows with the workbook's own header and a result column.
    QCOMPARE(rows.at(0).value(0).toString(), header(QString()).value(0).toString());
    QCOMPARE(rows.at(0).value(9).toString(), ImportResult::columnCaption());
    // The last report counts every row, as the result does (the repeated number too).
    const QList<QVariant> last = progress.last();
    QCOMPARE(last.at(0).toInt(), 7);
    QCOMPARE(last.at(1).toInt() + last.at(2).toInt(), 7);
    QCOMPARE(last.at(2).toInt(), 2);
    QCOMPARE(task.total(), rows.size() - 1);
    QCOMPARE(task.added(), 2);
    QCOMPARE(task.failed(), 5);
    QCOMPARE(task.result().kind(), ImportResult::SomeRefused);
    // The new sub-library and type exist; the failing row created no library.
    int night = 0;
    QVERIFY(libraryNamed(QStringLiteral("Night"), &night));
    QVERIFY(!libraryNamed(QStringLiteral("Ghost")));
    bool contractor = false;
    int contractorId = 0;
    for (const auto &t : personTypes())
        if (t.second == "Contractor") {
            contractor = true;
            contractorId = t.first;
        }
    QVERIFY(contractor);
    ParlexGetArchiveRequestMessage query;
    query.setListGroupID({night});
    ParlexGetArchiveResponseMessage found;
    QVERIFY(ZRPClientAIManager::instance()->getArchive(query, found));
    QCOMPARE(int(found.archives.size()), 1);
    QCOMPARE(found.archives.front().get_archive_type_code(), contractorId);
    QCOMPARE(found.archives.front().get_valid_time_begin(), std::string("2024-01-01 00:00:00"));
    QCOMPARE(int(found.face_picture_map.at(found.archives.front().get_id()).size()), 1);
    m_resultPath = resultPath;
}

void TestFaceImportPlatform::resultWorkbookImportsWithoutNamelessType()
{
    QVERIFY(!m_resultPath.isEmpty());
    const size_t before = personTypes().size();
    // Its type header ends in a blank before ")": that entry is no type.
    QFile::copy(m_resultPath, m_dir.filePath(QStringLiteral("again.xlsx")));
    ImportPersonInfoTask task;
    task.setFilePath(m_dir.filePath(QStringLiteral("again.xlsx")));
    runImport(task);
    const PersonWorkbook::TypeList after = personTypes();
    QCOMPARE(after.size(), before);
    for (const auto &t : after)
        QVERIFY(!QString::fromStdString(t.second).trimmed().isEmpty());
}

void TestFaceImportPlatform::operatorWithoutAddRightCreatesNothing()
{
    QVERIFY(login(m_pd.operatorUser(), m_pd.operatorPassword()));
    writePicture(m_dir.filePath(QStringLiteral("op.jpg")), {320, 320});
    const QString root = QStringLiteral("TK_DefaultLib");
    const QString book = workbook(QStringLiteral("operator.xlsx"),
                                  {header(QString()),
                                   {"Op Staff", "1", "1980-01-01", "OP001", "1",
                                    root + "/TK_StaffLibrary/OpNew", "op.jpg", "", ""},
                                   {"Op Staff2", "1", "1980-01-01", "OP002", "1",
                                    root + "/TK_StaffLibrary", "op.jpg", "", ""},
                                   {"Op Visitor", "1", "1980-01-01", "OP003", "1",
                                    root + "/TK_VisitorLibrary", "op.jpg", "", ""}});
    ImportPersonInfoTask task;
    task.setFilePath(book);
    const QList<QVariantList> rows = runImport(task);
    QCOMPARE(rows.size(), 4);
    QMap<QString, QString> outcome;
    for (int i = 1; i < rows.size(); ++i)
        outcome.insert(rows.at(i).value(3).toString(), rows.at(i).value(9).toString());
    QCOMPARE(outcome.value("OP001"), QStringLiteral("TK_Fail(TK_GroupInvalid)"));
    QVERIFY(outcome.value("OP002").startsWith(QLatin1String("TK_Fail(")));
    QCOMPARE(outcome.value("OP003"), QStringLiteral("TK_Success"));
    QVERIFY(login(m_pd.adminUser(), m_pd.adminPassword()));
    QVERIFY(!libraryNamed(QStringLiteral("OpNew")));
}

void TestFaceImportPlatform::pictureFolderWithBackups()
{
    const QString folder = m_dir.filePath(QStringLiteral("faces"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/backup")));
    const QString root = QStringLiteral("TK_DefaultLib");
    const QString big = writePicture(folder + QStringLiteral("/Gil#1#1970-04-04#PF01#") + root +
                                             "-TK_VisitorLibrary#TK_Visitor.jpg",
                                     {800, 600});
    // A backup of that name already holds another picture: this one is not rewritten.
    const QString kept = writePicture(folder + QStringLiteral("/Hal#2#1971-05-05#PF02#") + root +
                                              "-TK_VisitorLibrary#TK_Visitor.png",
                                      {900, 1200});
    writePicture(folder + QStringLiteral("/backup/") + QFileInfo(kept).fileName(), {10, 10},
                 Qt::red);
    writePicture(folder + QStringLiteral("/badname.jpg"), {400, 400});
    writePicture(folder + QStringLiteral("/Ivy#1#1972-06-06#PF03#") + root +
                         "-TK_VisitorLibrary#TK_Visitor.bmp",
                 {400, 400});
    ImportPersonInfoTask task;
    task.setPictureMode(true);
    task.setFilePath(folder);
    const QList<QVariantList> rows = runImport(task);
    QCOMPARE(QImage(big).size(), QSize(400, 300));
    QCOMPARE(QImage(folder + QStringLiteral("/backup/") + QFileInfo(big).fileName()).size(),
             QSize(800, 600));
    QCOMPARE(QImage(kept).size(), QSize(900, 1200));
    QCOMPARE(QImage(folder + QStringLiteral("/backup/") + QFileInfo(kept).fileName()).size(),
             QSize(10, 10));
    QMap<QString, QString> outcome;
    for (int i = 1; i < rows.size(); ++i)
        outcome.insert(rows.at(i).value(0).toString(), rows.at(i).value(9).toString());
    QCOMPARE(outcome.value("badname.jpg"), QStringLiteral("TK_Fail(TK_ImageNameError)"));
    QCOMPARE(outcome.value("Gil"), QStringLiteral("TK_Success"));
    QCOMPARE(outcome.value("Hal"), QStringLiteral("TK_Success"));
    QVERIFY(!outcome.contains("Ivy")); // a BMP picture is counted, not imported
}

void TestFaceImportPlatform::scalePreviewNamesBothSizes()
{
    // A picture with detail, so that its file shrinks with it.
    QImage image(600, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    const QString file = m_dir.filePath(QStringLiteral("scale/face.jpg"));
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(image.save(file, "JPG", 95));
    ImagesScaleView view;
    view.choosePictures({file});
    QCOMPARE(view.spinBox()->value(), 50);
    // The preview tells the size after the scaling and the file's own, not one figure that
    // could be read as either.
    const QString text = view.sizeLabel()->text();
    QStringList figures;
    QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("\\d+\\.\\d")).globalMatch(text);
    while (it.hasNext())
        figures << it.next().captured(0);
    QCOMPARE(figures.size(), 2);
    const QString fileKb = QString::number(double(QFileInfo(file).size()) / 1024.0, 'f', 1);
    QVERIFY2(figures.contains(fileKb), qPrintable(text));
    QVERIFY2(figures.first().toDouble() < figures.last().toDouble(), qPrintable(text));
}

void TestFaceImportPlatform::exportWritesOneRowPerPersonAndEnds()
{
    // A person without any picture in the visitor library.
    ParlexArchive bare;
    bare.set_name("No Picture");
    // An enrolled stranger: the platform does not know the gender.
    bare.set_gender(AppTranslationHelper::kUnknownValue);
    bare.set_archive_group_id(kImportVisitors);
    bare.set_certificate_no("NOPIC1");
    ParlexAddArchiveRequestMessage add;
    add.setArchive(bare);
    ParlexAddArchiveResponseMessage addResp;
    QVERIFY(ZRPClientAIManager::instance()->addArchive(add, addResp));
    ParlexGetArchiveRequestMessage query;
    query.setListGroupID({kImportVisitors});
    query.page_size = 1000;
    ParlexGetArchiveResponseMessage all;
    QVERIFY(ZRPClientAIManager::instance()->getArchive(query, all));

    const QString target = m_dir.filePath(QStringLiteral("export/visitors.xlsx"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    FaceFileDialogs::setSaveChooser([target](const QString &, const QString &) { return target; });
    ExportPersons dialog;
    dialog.setGroups({{kImportVisitors, QStringLiteral("../Visitors")}});
    QSignalSpy done(&dialog, &ExportPersons::exportSuccess);
    dialog.on_pushButtonExportPersons_clicked();
    QVERIFY(done.wait(60000) || done.count() == 1);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toBool(), true);
    QVariantList head;
    const QList<QVariantList> rows = ExcelHelper::instance()->getExcelList(target, head);
    QCOMPARE(rows.size(), int(all.archives.size()));
    bool bareRow = false;
    for (const QVariantList &row : rows) {
        if (row.value(3).toString() == QLatin1String("NOPIC1")) {
            bareRow = true;
            QCOMPARE(row.value(6).toString(), QString());
            // The unknown marker is written empty, never as a number.
            QCOMPARE(row.value(1).toString(), QString());
        } else {
            QVERIFY2(row.value(6).toString().startsWith(QLatin1String("pic/_/Visitors/")),
                     qPrintable(row.value(6).toString()));
        }
    }
    QVERIFY(bareRow);
    // The library name could not climb out of the export folder.
    QVERIFY(QDir(QFileInfo(target).absolutePath() + QStringLiteral("/pic/_/Visitors")).exists());
    QVERIFY(!QDir(m_dir.filePath(QStringLiteral("Visitors"))).exists());
    QCOMPARE(dialog.pendingDownloads(), 0);
}

// Uploads reported from another thread, late and in reverse order, progress reports first:
// every person is counted once, the progress reports fail nobody.
void TestFaceImportPlatform::lateAndOutOfOrderTransferResults()
{
    const QString book = workbookWithPictures(QStringLiteral("Late"), 12);
    ImportPersonInfoTask task;
    task.setFilePath(book);
    QMutex mutex;
    QList<int> ids;
    task.setUploader([&](const TransTaskInfo &t) {
        QMutexLocker lock(&mutex);
        ids << t.taskId;
        return t.taskId;
    });
    int added = 0;
    task.adder()->setSender([&added](ParlexAddArchivesRequestMessage &request,
                                     ParlexAddArchivesResponseMessage &response, QString *) {
        for (const ParlexArchiveInfo &info : request.archive_info_list) {
            ParlexArchive a = info.get_archive();
            a.set_id(++added + 5000);
            response.archive_list.push_back(a);
        }
        return true;
    });
    QSignalSpy done(&task, &QThread::finished);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(ids.size(), 12, 30000);
    QThread reporter;
    QObject *sender = new QObject;
    sender->moveToThread(&reporter);
    reporter.start();
    QList<int> reversed;
    {
        QMutexLocker lock(&mutex);
        reversed = ids;
    }
    std::reverse(reversed.begin(), reversed.end());
    QMetaObject::invokeMethod(sender, [&task, reversed] {
        for (int id : reversed)
            QCoreApplication::postEvent(&task,
                                        new FileTransStateChangedEvent(1, nullptr, id, 1, 1, 50));
        for (int id : reversed) {
            QThread::msleep(5);
            QCoreApplication::postEvent(&task,
                                        new FileTransStateChangedEvent(1, nullptr, id, 1, 1, 100));
        }
    });
    QVERIFY(done.wait(60000));
    reporter.quit();
    reporter.wait();
    delete sender;
    QCOMPARE(task.total(), 12);
    QCOMPARE(task.added(), 12);
    QCOMPARE(task.failed(), 0);
    QCOMPARE(task.resultRows().size(), 13);
}

// One upload never reports: after the time-out exactly that person fails, whatever its place.
void TestFaceImportPlatform::timeOutFailsOnlyThePersonsWithoutOutcome()
{
    ImportPersonInfoTask task;
    task.setFilePath(workbookWithPictures(QStringLiteral("Time"), 4));
    task.setTimeoutMs(1500);
    QList<int> ids;
    QMutex mutex;
    task.setUploader([&](const TransTaskInfo &t) {
        QMutexLocker lock(&mutex);
        ids << t.taskId;
        return t.taskId;
    });
    task.adder()->setSender([](ParlexAddArchivesRequestMessage &request,
                               ParlexAddArchivesResponseMessage &response, QString *) {
        int id = 7000;
        return addEveryone(request, response, &id);
    });
    QSignalSpy done(&task, &QThread::finished);
    task.start();
    QTRY_COMPARE_WITH_TIMEOUT(ids.size(), 4, 30000);
    // The first person's upload never reports; the others do.
    for (int i = 1; i < 4; ++i)
        QCoreApplication::postEvent(
                &task, new FileTransStateChangedEvent(1, nullptr, ids.at(i), 1, 1, 100));
    QVERIFY(done.wait(60000));
    QCOMPARE(task.added(), 3);
    QCOMPARE(task.failed(), 1);
    bool timedOut = false;
    for (const QVariantList &row : task.resultRows())
        if (row.value(3).toString() == QLatin1String("TIME0"))
            timedOut = row.value(9).toString() == QLatin1String("TK_Fail(TK_TimeOut)");
    QVERIFY(timedOut);
}

// An empty picture folder, a workbook that cannot be read, a workbook without a person: each
// run ends, says why, and the page's progress closes.
void TestFaceImportPlatform::importsWithNothingToDoEnd()
{
    const QString empty = m_dir.filePath(QStringLiteral("empty-folder"));
    QVERIFY(QDir().mkpath(empty));
    {
        ImportPersonInfoTask task;
        task.setPictureMode(true);
        task.setFilePath(empty);
        QSignalSpy ended(&task, &ImportPersonInfoTask::importEnded);
        runImport(task);
        QCOMPARE(ended.count(), 1);
        QVERIFY(ended.first().at(0).toString().isEmpty());
        QCOMPARE(ended.first().at(1).toString(),
                 AppLanguageTr::text(QStringLiteral("TK_NoPictureToImport")));
    }
    const QString text = m_dir.filePath(QStringLiteral("not-a-workbook.xlsx"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("name,gender\n");
    f.close();
    {
        ImportPersonInfoTask task;
        task.setFilePath(text);
        QSignalSpy ended(&task, &ImportPersonInfoTask::importEnded);
        runImport(task);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().at(1).toString(),
                 AppLanguageTr::text(QStringLiteral("TK_SeleteFileOpenFaile")));
    }

    // The picture import of the page: its progress closes, the page hears why.
    ImportImage dialog;
    dialog.setFolder(empty);
    QSignalSpy said(&dialog, &ImportImage::errorInfo);
    dialog.on_pushButtonImportImage_clicked();
    QPointer<ImportPersonInfoTask> task = dialog.task();
    QVERIFY(task);
    QTRY_VERIFY_WITH_TIMEOUT(!task, 30000);
    QTRY_VERIFY(!dialog.progressDialog());
    QVERIFY(!said.isEmpty());
    QCOMPARE(said.last().at(0).toString(),
             AppLanguageTr::text(QStringLiteral("TK_NoPictureToImport")));
    QCOMPARE(said.last().at(1).toInt(), 2);
}

void TestFaceImportPlatform::importSaysOnlyItsEnd_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::newRow("workbook, every row refused") << false;
    QTest::newRow("picture folder") << true;
}

// The import refreshes the library tree when its rows are read: that says nothing (no "Added"
// part-way), nor does anything else before the end, whose message follows the counts.
void TestFaceImportPlatform::importSaysOnlyItsEnd()
{
    QFETCH(bool, pictures);
    const QString resultPath = m_dir.filePath(QStringLiteral("quiet-result.xlsx"));
    FaceFileDialogs::setSaveChooser(
            [resultPath](const QString &, const QString &) { return resultPath; });
    AIPersonManage page;
    page.show();
    QSignalSpy finished(&page, &AIPersonManage::signalImportFinish);
    MessageLog log;
    if (pictures) {
        const QString folder = m_dir.filePath(QStringLiteral("quiet-faces"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!writePicture(folder +
                                      QStringLiteral("/Quin#1#1970-04-04#QF01#TK_DefaultLib-"
                                                     "TK_VisitorLibrary#TK_Visitor.jpg"),
                              {800, 600})
                         .isEmpty());
        QVERIFY(!writePicture(folder + QStringLiteral("/unnamed.jpg"), {400, 400}).isEmpty());
        page.importDialog()->on_pushButtonImageImport_clicked();
        ImportImage *dialog = page.importDialog()->imageImport();
        QVERIFY(dialog);
        QSignalSpy ended(dialog, &ImportImage::importFinished);
        dialog->setFolder(folder);
        dialog->on_pushButtonImportImage_clicked();
        // The progress from the start, no message.
        QVERIFY(dialog->progressDialog());
        QVERIFY(ended.wait(60000));
    } else {
        QList<QVariantList> rows {header(QString())};
        for (int i = 0; i < 3; ++i)
            rows.append({QStringLiteral("Quiet %1").arg(i), "1", "1990-01-01",
                         QStringLiteral("QUIET%1").arg(i), "1", "TK_DefaultLib/TK_StaffLibrary"});
        page.slotImportFile(workbook(QStringLiteral("quiet.xlsx"), rows));
        QVERIFY(finished.wait(60000));
    }
    QTRY_COMPARE(log.count(), 1);
    QTest::qWait(300);
    QVERIFY2(log.count() == 1, qPrintable(log.joined()));
    QVERIFY2(!log.last().startsWith(AppLanguageTr::text(QStringLiteral("TK_AddSuccess"))),
             qPrintable(log.last()));
    QVERIFY2(log.last().contains(resultPath), qPrintable(log.last()));
    // None done is a failure; one of two done a warning.
    QCOMPARE(log.lastType(), int(pictures ? ImportResult::Warning : ImportResult::Failure));
}

// Rows under the template's header whose picture cell and the cells after it are empty: each
// fails with TK_PicPathInvalid in the result, and the run ends.
void TestFaceImportPlatform::rowsWithoutPicturesFail()
{
    QList<QVariantList> rows {header(QString())};
    for (int i = 0; i < 3; ++i)
        rows.append({QStringLiteral("Bare %1").arg(i), "1", "1990-01-01",
                     QStringLiteral("BARE%1").arg(i), "1", "TK_DefaultLib/TK_StaffLibrary"});
    ImportPersonInfoTask task;
    task.setFilePath(workbook(QStringLiteral("bare.xlsx"), rows));
    QSignalSpy ended(&task, &ImportPersonInfoTask::importEnded);
    const QList<QVariantList> result = runImport(task);
    QCOMPARE(ended.count(), 1);
    QVERIFY(ended.first().at(1).toString().isEmpty());
    QCOMPARE(result.size(), 4);
    for (int i = 1; i < result.size(); ++i)
        QCOMPARE(result.at(i).value(9).toString(), QStringLiteral("TK_Fail(TK_PicPathInvalid)"));
    QCOMPARE(task.total(), 3);
    QCOMPARE(task.failed(), 3);

    // Through the page: its progress closes, the page says where the result went and that
    // the persons were not imported.
    const QString resultPath = m_dir.filePath(QStringLiteral("bare-result.xlsx"));
    FaceFileDialogs::setSaveChooser(
            [resultPath](const QString &, const QString &) { return resultPath; });
    AIPersonManage page;
    QSignalSpy finished(&page, &AIPersonManage::signalImportFinish);
    page.slotImportFile(m_dir.filePath(QStringLiteral("bare.xlsx")));
    QVERIFY(finished.wait(60000));
    QTRY_VERIFY(!page.progressDialog());
    // The run completed, but nobody was imported: the page says so.
    QTRY_VERIFY(KtMessageBoxFlowDownWidget::current() &&
                KtMessageBoxFlowDownWidget::current()->text().contains(resultPath));
    ImportResult noneDone;
    for (int i = 0; i < 3; ++i)
        noneDone.addRow({}, false);
    QVERIFY2(KtMessageBoxFlowDownWidget::current()->text().startsWith(noneDone.summary()),
             qPrintable(KtMessageBoxFlowDownWidget::current()->text()));
    QVariantList head;
    const QList<QVariantList> saved = ExcelHelper::instance()->getExcelList(resultPath, head);
    QCOMPARE(saved.size(), 3);
    for (const QVariantList &row : saved)
        QCOMPARE(row.value(9).toString(), QStringLiteral("TK_Fail(TK_PicPathInvalid)"));
}

void TestFaceImportPlatform::damagedWorkbookSaysSo()
{
    // An XLS workbook damaged in its last row: the persons before it are read, and the page's
    // end of the import says the workbook was read only in part.
    const QString book = m_dir.filePath(QStringLiteral("damaged.xls"));
    const QString warning = XlsTestWriter::writeDamagedInLastRow(
            book,
            {header(QString()),
             {"Dmg 0", "1", "1990-01-01", "DMG0", "1", "TK_DefaultLib/TK_StaffLibrary"},
             {"Dmg 1", "1", "1990-01-01", "DMG1", "1", "TK_DefaultLib/TK_StaffLibrary"}});
    QVERIFY(!warning.isEmpty());
    const QString resultPath = m_dir.filePath(QStringLiteral("damaged-result.xlsx"));
    FaceFileDialogs::setSaveChooser(
            [resultPath](const QString &, const QString &) { return resultPath; });
    AIPersonManage page;
    QSignalSpy finished(&page, &AIPersonManage::signalImportFinish);
    page.slotImportFile(book);
    QVERIFY(finished.wait(60000));
    // The ending of the one person read (without a picture, not imported), then the warning.
    QTRY_VERIFY(
            KtMessageBoxFlowDownWidget::current() &&
            KtMessageBoxFlowDownWidget::current()->text().contains(QStringLiteral("; ") + warning));
    QVariantList head;
    const QList<QVariantList> saved = ExcelHelper::instance()->getExcelList(resultPath, head);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0).value(3).toString(), QStringLiteral("DMG0"));
}

// The platform takes a batch but its answer names some persons by another ID number: those
// persons fail instead of being waited for, long before any time-out.
void TestFaceImportPlatform::unnamedAnswersFail()
{
    ImportPersonInfoTask task;
    task.setFilePath(workbookWithPictures(QStringLiteral("Unnamed"), 4));
    task.setTimeoutMs(600000);
    uploadAtOnce(task);
    int id = 8000;
    task.adder()->setSender([&id](ParlexAddArchivesRequestMessage &request,
                                  ParlexAddArchivesResponseMessage &response, QString *) {
        // Every answer but the first names a number that was not sent.
        bool first = true;
        for (const ParlexArchiveInfo &info : request.archive_info_list) {
            ParlexArchive a = info.get_archive();
            a.set_id(++id);
            if (!first)
                a.set_certificate_no("SOMEONE" + std::to_string(id));
            first = false;
            response.archive_list.push_back(a);
        }
        return true;
    });
    QSignalSpy done(&task, &QThread::finished);
    task.start();
    QVERIFY(done.wait(60000));
    QCOMPARE(task.total(), 4);
    QCOMPARE(task.added(), 1);
    QCOMPARE(task.failed(), 3);
    int unconfirmed = 0;
    for (const QVariantList &row : task.resultRows())
        if (row.value(9).toString().contains(QLatin1String("TK_NoAnswerForPerson")))
            ++unconfirmed;
    QCOMPARE(unconfirmed, 3);
}

// A batch whose answer never comes within the time-out: its persons fail with TK_TimeOut
// and the run ends (the answer that comes later counts nobody twice).
void TestFaceImportPlatform::batchWithoutAnswerTimesOut()
{
    ImportPersonInfoTask task;
    task.setFilePath(workbookWithPictures(QStringLiteral("Slow"), 3));
    task.setTimeoutMs(800);
    uploadAtOnce(task);
    task.adder()->setSender([](ParlexAddArchivesRequestMessage &request,
                               ParlexAddArchivesResponseMessage &response, QString *) {
        QThread::msleep(3000);
        int id = 9000;
        return addEveryone(request, response, &id);
    });
    QSignalSpy done(&task, &QThread::finished);
    task.start();
    QVERIFY(done.wait(60000));
    QCOMPARE(task.added(), 0);
    QCOMPARE(task.failed(), 3);
    QCOMPARE(task.resultRows().size(), 4);
    for (int i = 1; i < task.resultRows().size(); ++i)
        QCOMPARE(task.resultRows().at(i).value(9).toString(),
                 QStringLiteral("TK_Fail(TK_TimeOut)"));
}

// A later page of persons that cannot be read stops the export: nothing is written, the
// workbook that was there stays, and the message says how many persons were not read.
void TestFaceImportPlatform::exportStopsOnFailedPage()
{
    for (int i = 0; i < 105; ++i) {
        ParlexArchive p;
        p.set_name("Paged " + std::to_string(i));
        p.set_gender(1);
        p.set_archive_group_id(kImportStaff);
        p.set_certificate_no("PAGED" + std::to_string(i));
        ParlexAddArchiveRequestMessage add;
        add.setArchive(p);
        ParlexAddArchiveResponseMessage added;
        QVERIFY(ZRPClientAIManager::instance()->addArchive(add, added));
    }
    const QString target = m_dir.filePath(QStringLiteral("paged.xlsx"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier content");
    old.close();
    FaceFileDialogs::setSaveChooser([target](const QString &, const QString &) { return target; });
    QVERIFY(m_pd.control({{QStringLiteral("cmd"), QStringLiteral("fault")},
                          {QStringLiteral("class"),
                           QStringLiteral("ParlexGetArchiveRequestMessage")},
                          {QStringLiteral("code"), int(ZRP_ERR_TIMEOUT)},
                          {QStringLiteral("after"), 1},
                          {QStringLiteral("count"), 1}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    ExportPersons dialog;
    dialog.setGroups({{kImportStaff, QStringLiteral("Staff")}});
    QSignalSpy done(&dialog, &ExportPersons::exportSuccess);
    dialog.on_pushButtonExportPersons_clicked();
    QVERIFY(m_pd.clearFaults());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    QCOMPARE(done.first().at(0).toBool(), false);
    const QString message = done.first().at(1).toString();
    QVERIFY2(message.startsWith(AppLanguageTr::text(QStringLiteral("TK_PersonExportIncomplete"))),
             qPrintable(message));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier content"));
}

void TestFaceImportPlatform::ownTemplateImportsWithoutNewTypes()
{
    // In the operator's language the template lists the types by the names the client shows.
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    const QString path = m_dir.filePath(QStringLiteral("template.xlsx"));
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    ExportPersons exporter;
    exporter.on_pushButtonExportPersonsTemplet_clicked();
    QVariantList head;
    QVERIFY(ExcelHelper::instance()->getExcelList(path, head).isEmpty());
    QCOMPARE(head.size(), 9);
    for (const QVariant &title : head)
        QVERIFY2(!title.toString().contains(QLatin1String("TK_")), qPrintable(title.toString()));

    // Filled in with a person of a type beyond the first two, and imported.
    const PersonWorkbook::TypeList before = personTypes();
    int type = 0;
    for (const auto &t : before)
        if (t.first > 2 && QString::fromStdString(t.second).startsWith(QLatin1String("TK_")))
            type = t.first;
    QVERIFY(type > 2);
    writePicture(m_dir.filePath(QStringLiteral("own.jpg")), {400, 400});
    const QString library = AppTranslationHelper::translate("TK_DefaultLib") + QLatin1Char('/') +
            AppTranslationHelper::translate("TK_StaffLibrary");
    const QString book = workbook(QStringLiteral("own.xlsx"),
                                  {head,
                                   {"Tia Own", "2", "1990-05-05", "OWN001", QString::number(type),
                                    library, "own.jpg", "", ""}});
    ImportPersonInfoTask task;
    task.setFilePath(book);
    const QList<QVariantList> rows = runImport(task);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).value(9).toString(), AppLanguageTr::text(QStringLiteral("TK_Success")));
    for (const QVariant &title : rows.at(0))
        QVERIFY2(!title.toString().contains(QLatin1String("TK_")), qPrintable(title.toString()));
    // No type was added, and the person has the type the row named.
    QCOMPARE(personTypes(), before);
    ParlexGetArchiveRequestMessage query;
    query.setListGroupID({kImportStaff});
    query.setArchiveName("Tia Own");
    ParlexGetArchiveResponseMessage found;
    QVERIFY(ZRPClientAIManager::instance()->getArchive(query, found));
    QCOMPARE(int(found.archives.size()), 1);
    QCOMPARE(found.archives.front().get_archive_type_code(), type);
}

// A picture name the person dialog would refuse (a 120-character name) is refused by the
// import too, saying which field and why; the result keeps the picture's folder, and the
// ending is a warning with the result's counts.
void TestFaceImportPlatform::pictureImportKeepsTheDialogsRules()
{
    const QString folder = m_dir.filePath(QStringLiteral("rules"));
    QVERIFY(QDir().mkpath(folder));
    const QString root = QStringLiteral("TK_DefaultLib");
    const QString longName(120, QLatin1Char('L'));
    writePicture(folder + QLatin1Char('/') + longName + QStringLiteral("#1#1970-04-04#RL01#") +
                         root + "-TK_VisitorLibrary#TK_Visitor.jpg",
                 {300, 300});
    writePicture(folder + QStringLiteral("/Kim#2#1971-05-05#RL02#") + root +
                         "-TK_VisitorLibrary#TK_Visitor.jpg",
                 {300, 300});
    ImportPersonInfoTask task;
    task.setPictureMode(true);
    task.setFilePath(folder);
    const QList<QVariantList> rows = runImport(task);
    QCOMPARE(rows.size(), 3);
    QMap<QString, QVariantList> byNumber;
    for (int i = 1; i < rows.size(); ++i)
        byNumber.insert(rows.at(i).value(3).toString(), rows.at(i));
    const QString refused = byNumber.value("RL01").value(9).toString();
    QVERIFY2(refused.contains(AppLanguageTr::text(QStringLiteral("TK_Name")) +
                              QStringLiteral(": ") +
                              AppLanguageTr::text(QStringLiteral("TK_StrCanNotMoreThen")) + "20"),
             qPrintable(refused));
    QCOMPARE(byNumber.value("RL01").value(0).toString(), longName);
    QCOMPARE(byNumber.value("RL02").value(9).toString(), ImportResult::statusText(true, {}));
    // The path column names the picture in its folder.
    QVERIFY2(byNumber.value("RL02").value(6).toString().startsWith(folder + QLatin1Char('/')),
             qPrintable(byNumber.value("RL02").value(6).toString()));
    ParlexGetArchiveRequestMessage query;
    query.setListGroupID({kImportVisitors});
    query.page_size = 1000;
    ParlexGetArchiveResponseMessage found;
    QVERIFY(ZRPClientAIManager::instance()->getArchive(query, found));
    for (const ParlexArchive &a : found.archives)
        QVERIFY(QString::fromStdString(a.get_name()) != longName);
    const ImportResult result = task.result();
    QCOMPARE(result.kind(), ImportResult::SomeRefused);
    QCOMPARE(result.doneCount(), 1);
    QCOMPARE(result.refusedCount(), 1);
}

// A workbook narrower than the person layout: every row is read, and fails with the column it
// lacks, in the result workbook; the import does not end as an unreadable file.
void TestFaceImportPlatform::narrowWorkbookFailsEachRowWithItsReason()
{
    QList<QVariantList> rows {header(QString()).mid(0, 5)};
    for (int i = 0; i < 2; ++i)
        rows.append({QStringLiteral("Narrow %1").arg(i), "1", "1990-01-01",
                     QStringLiteral("NARROW%1").arg(i), "1"});
    ImportPersonInfoTask task;
    task.setFilePath(workbook(QStringLiteral("narrow.xlsx"), rows));
    QSignalSpy ended(&task, &ImportPersonInfoTask::importEnded);
    const QList<QVariantList> result = runImport(task);
    QCOMPARE(ended.count(), 1);
    QVERIFY(ended.first().at(1).toString().isEmpty());
    QCOMPARE(result.size(), 3);
    QCOMPARE(result.at(0).value(5).toString(), ImportResult::columnCaption());
    for (int i = 1; i < result.size(); ++i) {
        const QString status = result.at(i).value(5).toString();
        QVERIFY2(status.startsWith(ImportResult::statusText(false, {}) + QLatin1Char('(')) &&
                         status.contains(AppLanguageTr::text(QStringLiteral("TK_ColumnMissing"))
                                                 .section(QLatin1Char('%'), 0, 0)),
                 qPrintable(status));
        QCOMPARE(result.at(i).value(0).toString(), QStringLiteral("Narrow %1").arg(i - 1));
    }
    QCOMPARE(task.result().kind(), ImportResult::NoneDone);
    QCOMPARE(task.failed(), 2);
}

QTEST_MAIN(TestFaceImportPlatform)
#include "tst_faceimport_platform.moc"
