// The person import without a server: row parsing, the checks in their order (the 2 MiB
// boundary), pages of 20, write results of other imports ignored, a failed page failing only
// its persons, the time-out ending the import with one result per row, and unreadable
// workbooks ending with a report. Uploads are answered by posting transfer events.
#include "tests/pages/accesscontrol/AcsTestMain.h"

#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/accesscontrol/ImportTask.h"
#include "tests/pages/accesscontrol/AcsTestFiles.h"
#include "widgets/sheet/ImportResult.h"

#include <QSignalSpy>

namespace {

// Looks expected texts up by key instead of spelling them out, so the comparisons follow whichever
// language table is in use.
QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Records the uploads asked for and the add pages sent.
struct FakePlatform
{
    // Incremented before it is returned, so the first upload gets number 5001. The tests pass
    // these numbers back through completeUploads().
    int nextTask = 5000;
    QList<int> tasks;
    QList<int> pageSizes;
    // Copies of the person lists in the order they were sent, refused pages included.
    QList<std::vector<ST_MSGNvrPersonIndex>> pages;
    // Counted from 0. The default -1 equals no index, so no page is refused unless a test asks for
    // it.
    int failPage = -1; // index of the page answered with an error

    // Puts this object in place of the server. Both functions capture its address, so it must
    // neither move nor go away while the task can still upload or send.
    void attach(ImportTask &task)
    {
        // Only hands out a number; the upload stays open until an event with that number is
        // posted. That lets a test answer all, some or none of the uploads.
        task.setUploader([this](const QString &, const QString &) {
            tasks << ++nextTask;
            return nextTask;
        });
        task.setPageSender([this](ParlexAddArchivesRequestMessage &request, QString &error) {
            // Taken before the page is appended, so it is the position this page is about to get,
            // and the first page has index 0.
            const int index = pages.size();
            pages << request.nvr_archive_info_list;
            pageSizes << int(request.nvr_archive_info_list.size());
            if (index == failPage) {
                error = QStringLiteral("refused");
                return false;
            }
            // A request with any other source is answered as a failed page, so a wrong source
            // shows up in the sent and failed counts of the tests.
            return request.source_field == 3;
        });
    }
};

// Posts one final transfer event per upload number and then runs the event loop, so the task has
// handled them by the time this returns. A success carries 100 and a failure -1. The events are
// created with new and not deleted here because postEvent() takes ownership of them.
void completeUploads(ImportTask &task, const QList<int> &ids, bool success = true)
{
    for (int id : ids)
        QCoreApplication::postEvent(
                &task,
                new FileTransStateEvent(1, id, 1, 1, success, success ? 100 : -1, 0, nullptr));
    QCoreApplication::processEvents();
}

// Builds the terminal's answer for several cards, all with the same code. 0 counts as written; a
// test that needs mixed results calls the task once for each code.
ST_MSGNvrUploadNotifyInfoList results(const QStringList &cards, int code = 0)
{
    ST_MSGNvrUploadNotifyInfoList list;
    for (const QString &card : cards) {
        ST_MSGNvrUploadNotifyInfo info;
        info.card_number = card.toStdString();
        info.result_code = code;
        list.push_back(info);
    }
    return list;
}

} // namespace

class TestAcsImportTask : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class and removed with it. Each test therefore gives its workbook
    // a file name of its own, while the picture f.png is written once and reused.
    QTemporaryDir m_dir;

    // Creates the picture if it is not there yet and returns the bare name, not the path: the name
    // goes into a workbook cell, and the workbook lies in the same folder.
    QString picture(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        if (!QFileInfo::exists(path))
            acs_test::writePicture(path);
        return name;
    }

    // A workbook of n good rows (cards 000..n-1 with the given prefix).
    QString goodWorkbook(const QString &file, int n, const QString &prefix)
    {
        // Cards are the prefix and three digits, so prefix A and i = 7 give A007. Different
        // prefixes keep the cards of two imports apart.
        QList<QVariantList> rows;
        for (int i = 0; i < n; ++i)
            rows << acs_test::row(QStringLiteral("P%1").arg(i),
                                  prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                  QString::number(i), picture(QStringLiteral("f.png")));
        const QString path = m_dir.filePath(file);
        acs_test::writeWorkbook(path, rows);
        return path;
    }

    static bool waitRead(ImportTask &task, QSignalSpy &progress)
    {
        return progress.wait(5000) || !progress.isEmpty() || task.isEnded();
    }

private slots:
    void rowsAreParsed_data()
    {
        QTest::addColumn<QVariantList>("line");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("work");
        QTest::addColumn<bool>("workRefused");
        // The cells are name, card, work number, validity and picture. With only four the picture
        // cell is missing, and the whole row is dropped instead of being reported as a failure.
        QTest::newRow("four cells dropped")
                << QVariantList {"a", "1", "2", "x~y"} << false << "" << 0 << false;
        QTest::newRow("empty picture is 0")
                << acs_test::row("a", "007", "12", "") << true << "0" << 12 << false;
        // A bad work number does not drop the row. It is kept with work number 0 and a reason, so
        // the person can still appear among the results as failed.
        QTest::newRow("70000 refused")
                << acs_test::row("a", "1", "70000", "p.png") << true << "p.png" << 0 << true;
        QTest::newRow("not a number refused")
                << acs_test::row("a", "1", "x1", "p.png") << true << "p.png" << 0 << true;
    }
    void rowsAreParsed()
    {
        QFETCH(QVariantList, line);
        QFETCH(bool, kept);
        QFETCH(QString, picture);
        QFETCH(int, work);
        QFETCH(bool, workRefused);
        ImportTask::Row row;
        QCOMPARE(ImportTask::organizePersonLine(line, row), kept);
        // A dropped row gives no person, so the remaining columns of its data line mean nothing
        // and are not compared.
        if (!kept)
            return;
        QCOMPARE(row.picture, picture);
        QCOMPARE(int(row.person.work_number), work);
        QCOMPARE(row.reason.contains(tk("TK_WorkNumberInvalid")), workRefused);
        // The card is compared as text, so 007 has to survive with its leading zeros.
        QCOMPARE(QString::fromStdString(row.person.card_number), line.at(1).toString());
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("validity");
        QTest::addColumn<qint64>("pictureBytes"); // 0 = no picture file
        QTest::addColumn<QString>("reason");
        // 2 * 1024 * 1024 is 2097152 bytes. The limit itself still passes and 2097153 is refused,
        // so the two rows below fix the comparison on both sides.
        const qint64 mib2 = 2 * 1024 * 1024;
        QTest::newRow("passes") << "Ada"
                                << "2000-01-01 00:00:00~2037-01-01 23:59:59" << qint64(1000) << "";
        // The validity a~b holds no dates and still passes: text on both sides of the '~' is
        // enough here. The order is judged only for ends that can be read as times, as in the
        // reversed row further down.
        QTest::newRow("exactly 2 MiB passes") << "Ada"
                                              << "a~b" << mib2 << "";
        QTest::newRow("one byte more") << "Ada"
                                       << "a~b" << mib2 + 1 << tk("TK_PicTooBig");
        // Two checks fail at once. Both reasons are reported, joined with a slash and with the
        // name first, so stopping at the first failure or changing the order of the checks would
        // break this row.
        QTest::newRow("name and begin")
                << ""
                << "~b" << qint64(1000) << tk("TK_NameEmpty") + "/" + tk("TK_InvalidTime");
        QTest::newRow("ends before it begins") << "Ada"
                                               << "2030-01-01 00:00:00~2020-01-01 00:00:00"
                                               << qint64(1000) << tk("TK_InvalidTime");
        QTest::newRow("missing picture") << "Ada"
                                         << "a~b" << qint64(0) << tk("TK_PicPathInvalid");
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, validity);
        QFETCH(qint64, pictureBytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString pic = QStringLiteral("face.png");
        if (pictureBytes > 0)
            QVERIFY(acs_test::writePicture(dir.filePath(pic), pictureBytes));
        ImportTask::Row row;
        // The row goes through the parser first, as in an import, so the checks see the picture
        // name and the validity in their parsed form.
        QVERIFY(ImportTask::organizePersonLine(acs_test::row(name, "12", "1", pic, validity), row));
        QString file;
        // An empty reason means that the row passed. The picture's folder is given separately
        // because the row holds only the file name.
        QCOMPARE(ImportTask::isValidity(row.person, row.picture, dir.path(), &file), reason);
    }

    void pagesOfTwenty()
    {
        // The persons are blank because only their number matters: 45 splits into 20, 20 and a
        // last page of 5, which must not be lost or filled up.
        std::vector<ST_MSGNvrPersonIndex> persons(45);
        QList<int> sizes;
        for (const auto &page : ImportTask::pagesOf(persons))
            sizes << int(page.size());
        QCOMPARE(sizes, (QList<int> {20, 20, 5}));
        // No persons give no page at all, not one empty page, so nothing would be sent for them.
        QVERIFY(ImportTask::pagesOf({}).isEmpty());
    }

    void importSendsPagesAndIgnoresOtherCards()
    {
        ImportTask task;
        FakePlatform fake;
        fake.attach(task);
        task.setDeviceId(49);
        task.setFilePath(goodWorkbook(QStringLiteral("45.xlsx"), 45, QStringLiteral("A")));
        // The spies are connected before start() so that no early report is missed.
        QSignalSpy upload(&task, &ImportTask::transResult);
        QSignalSpy write(&task, &ImportTask::updateWriteDevProgress);
        task.start();
        // Runs the event loop until every row has asked for its upload. None has been answered
        // yet, so the task must not hold back rows while it waits for earlier ones.
        QTRY_COMPARE_WITH_TIMEOUT(fake.tasks.size(), 45, 10000);
        completeUploads(task, fake.tasks);
        // No further waiting happens after completeUploads(), so the pages have to be sent while
        // the last upload events are being handled.
        QCOMPARE(fake.pageSizes, (QList<int> {20, 20, 5}));
        QCOMPARE(task.sent(), 45);
        // The three numbers are the total, the failed and the successful uploads. The write
        // progress below uses the same order.
        QCOMPARE(upload.last(), (QList<QVariant> {45, 0, 45}));

        // Results for another import's cards are not counted.
        task.slot_CompareNotifyReceived(3, results({"B000", "B001"}));
        QCOMPARE(write.size(), 0);
        QStringList cards;
        for (int i = 0; i < 45; ++i)
            cards << QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        task.slot_CompareNotifyReceived(3, results(cards.mid(0, 44)));
        // With the 44 results before it, counting these two again would make 46 and end the import
        // early. A044 is still unanswered, so the task has to go on waiting.
        task.slot_CompareNotifyReceived(3, results(cards.mid(0, 2))); // repeated: not twice
        QVERIFY(!task.isEnded());
        // The one card still open. A refusal is an answer too, so it completes the set of 45 and
        // ends the import.
        task.slot_CompareNotifyReceived(3, results({cards.last()}, 1));
        QVERIFY(task.isEnded());
        QCOMPARE(write.last(), (QList<QVariant> {45, 1, 44}));
        const QList<QVariantList> rows = task.resultRows();
        // One caption row and 45 persons.
        QCOMPARE(rows.size(), 46);
        // The terminal's reason: code 1 is a card it holds already.
        QCOMPARE(rows.last().at(5).toString(),
                 tk("TK_Fail") + "(" + tk("TK_AcsCardOnTerminal") + ")");
        // Row 0 is the caption, so the first person is at index 1; column 5, after the five
        // workbook cells, holds the result.
        QCOMPARE(rows.at(1).at(5).toString(), tk("TK_Success"));
        // The ending's counts are the result rows'.
        QCOMPARE(task.result().kind(), ImportResult::SomeRefused);
        QCOMPARE(task.result().doneCount(), 44);
        QCOMPARE(task.result().refusedCount(), 1);
    }

    void failedPageFailsOnlyItsPersons()
    {
        ImportTask task;
        FakePlatform fake;
        // Pages are counted from 0, so this refuses the middle one: the persons with index 20 to
        // 39.
        fake.failPage = 1;
        fake.attach(task);
        task.setDeviceId(49);
        task.setFilePath(goodWorkbook(QStringLiteral("page.xlsx"), 45, QStringLiteral("C")));
        task.start();
        QTRY_COMPARE_WITH_TIMEOUT(fake.tasks.size(), 45, 10000);
        completeUploads(task, fake.tasks);
        // The third page is still sent after the second was refused.
        QCOMPARE(fake.pageSizes, (QList<int> {20, 20, 5}));
        QCOMPARE(task.failed(), 20);
        // 20 persons of the first page and 5 of the third; the refused 20 are counted as failed
        // and not as sent.
        QCOMPARE(task.sent(), 25);
        // Counts the rows that carry the sender's own error text. It has to reach each of the 20
        // persons of the page, and no person of the other two.
        int refused = 0;
        for (const QVariantList &r : task.resultRows())
            refused += r.value(5).toString().contains(QStringLiteral("refused")) ? 1 : 0;
        QCOMPARE(refused, 20);
    }

    void timeoutEndsWithOneResultPerRow()
    {
        ImportTask task;
        FakePlatform fake;
        fake.attach(task);
        // Short, because the test lets the time run out twice: once while uploading and once while
        // waiting for the terminal.
        task.setTimeoutMs(100);
        task.setDeviceId(49);
        QList<QVariantList> rows;
        rows << acs_test::row("", "1", "1", picture("f.png")); // fails its checks
        for (int i = 0; i < 4; ++i)
            rows << acs_test::row("T", QString::number(10 + i), "1", picture("f.png"));
        const QString path = m_dir.filePath(QStringLiteral("timeout.xlsx"));
        acs_test::writeWorkbook(path, rows);
        task.setFilePath(path);
        QSignalSpy upload(&task, &ImportTask::transResult);
        QSignalSpy write(&task, &ImportTask::updateWriteDevProgress);
        task.start();
        // Four uploads for five rows: the row without a name fails its checks and never asks for
        // one.
        QTRY_COMPARE_WITH_TIMEOUT(fake.tasks.size(), 4, 10000);
        completeUploads(task, fake.tasks.mid(0, 1)); // one upload arrives, three never do
        // Upload phase times out: the three pending rows fail, the uploaded one is sent.
        QTRY_COMPARE_WITH_TIMEOUT(task.sent(), 1, 5000);
        // One row failed its checks and three uploads ran out of time, which makes four.
        QCOMPARE(task.failed(), 4);
        // The terminal never answers: the write phase times out too, and the import ends.
        QTRY_VERIFY_WITH_TIMEOUT(task.isEnded(), 5000);
        // The write phase counts only what was sent: one person in all, one failed, none written.
        QCOMPARE(write.last(), (QList<QVariant> {1, 1, 0}));
        const QList<QVariantList> results = task.resultRows();
        QCOMPARE(results.size(), 1 + 5);
        int timeouts = 0;
        for (const QVariantList &r : results)
            timeouts += r.value(5).toString().contains(tk("TK_TimeOut")) ? 1 : 0;
        // Three rows timed out while uploading and one while writing. The row without a name keeps
        // its own reason and is not among them.
        QCOMPARE(timeouts, 4);
        // Late transfer events change nothing.
        completeUploads(task, fake.tasks.mid(1));
        // Still the caption and five rows. The three uploads completed just now belong to rows
        // that already have a result, and they must not get a second one.
        QCOMPARE(task.resultRows().size(), 6);
    }

    void reversedValidityNeverReachesTheTerminal()
    {
        // A validity that ends before it begins fails in the client with its own reason; only
        // the good row is uploaded and sent, so the terminal's generic refusal never stands in
        // for it.
        ImportTask task;
        FakePlatform fake;
        fake.attach(task);
        task.setDeviceId(49);
        QList<QVariantList> rows;
        rows << acs_test::row("Ada", "R1", "1", picture("f.png"),
                              "2030-01-01 00:00:00~2020-01-01 00:00:00")
             << acs_test::row("Bob", "R2", "2", picture("f.png"));
        const QString path = m_dir.filePath(QStringLiteral("reversed.xlsx"));
        acs_test::writeWorkbook(path, rows);
        task.setFilePath(path);
        task.start();
        // One upload for two rows shows that the validity is checked before any picture is
        // transferred.
        QTRY_COMPARE_WITH_TIMEOUT(fake.tasks.size(), 1, 10000);
        completeUploads(task, fake.tasks);
        QCOMPARE(fake.pages.size(), 1);
        QCOMPARE(int(fake.pages.first().size()), 1);
        QCOMPARE(fake.pages.first().front().card_number, std::string("R2"));
        QCOMPARE(task.failed(), 1);
        QString reason;
        // The row is looked up by its card in column 1, so the test does not depend on the order
        // of the results.
        for (const QVariantList &r : task.resultRows())
            if (r.value(1).toString() == QLatin1String("R1"))
                reason = r.value(5).toString();
        QVERIFY2(reason.contains(tk("TK_InvalidTime")), qPrintable(reason));
        QVERIFY(!reason.contains(tk("TK_AddFailed")));
    }

    void everyRowFailingEndsAfterTheUploadReport()
    {
        ImportTask task;
        FakePlatform fake;
        fake.attach(task);
        QList<QVariantList> rows;
        // Two different failures: an empty name, and a picture that does not exist. The second
        // name is written out because picture() would create the file.
        rows << acs_test::row("", "1", "1", picture("f.png"))
             << acs_test::row("X", "2", "1", QStringLiteral("missing.png"));
        const QString path = m_dir.filePath(QStringLiteral("allfail.xlsx"));
        acs_test::writeWorkbook(path, rows);
        task.setFilePath(path);
        QSignalSpy upload(&task, &ImportTask::transResult);
        task.start();
        // No transfer event is posted in this test. With no upload to wait for, the task has to
        // come to its end by itself.
        QTRY_VERIFY_WITH_TIMEOUT(task.isEnded(), 5000);
        // The upload report is still given when nothing was uploaded, so a progress display
        // connected to it gets its final numbers: two rows, both failed.
        QCOMPARE(upload.last(), (QList<QVariant> {2, 2, 0}));
        QVERIFY(fake.pages.isEmpty());
        const QList<QVariantList> results = task.resultRows();
        QCOMPARE(results.size(), 3);
        // The result column has its caption; each row is the workbook's, as written.
        QCOMPARE(results.first().value(5).toString(), ImportResult::columnCaption());
        QCOMPARE(results.at(2).value(0).toString(), QStringLiteral("X"));
        QCOMPARE(results.at(2).value(4).toString(), QStringLiteral("missing.png"));
        QCOMPARE(task.result().kind(), ImportResult::NoneDone);
    }

    void unreadableWorkbooksEndWithAReport_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        // The first and the last row have the same empty content. The second column tells them
        // apart: here no file is made, there a file of 0 bytes.
        QTest::newRow("missing file") << QByteArray() << false;
        // Starts with the signature of a ZIP archive, as an .xlsx file does, but no archive
        // follows. Looking at the first bytes alone would not be enough to reject it.
        QTest::newRow("not a workbook") << QByteArray("PK\x03\x04garbage") << true;
        QTest::newRow("empty file") << QByteArray() << true;
    }
    void unreadableWorkbooksEndWithAReport()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        // The name of the data row is part of the file name, so a file written for one row cannot
        // turn up as the missing file of another.
        const QString path =
                m_dir.filePath(QStringLiteral("bad_%1.xlsx").arg(QTest::currentDataTag()));
        if (exists) {
            // The file object ends with this block, which closes it and writes its content out
            // before the task reads the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ImportTask task;
        FakePlatform fake;
        fake.attach(task);
        task.setFilePath(path);
        QSignalSpy failed(&task, &ImportTask::importFailed);
        task.start();
        // Exactly one report is expected, and the task has to be ended as well; otherwise a page
        // waiting for its end would stay busy.
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QVERIFY(task.isEnded());
        QVERIFY(fake.tasks.isEmpty());
    }
};

ACS_TEST_MAIN(TestAcsImportTask)
#include "tst_acsimporttask.moc"
