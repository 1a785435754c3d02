// The access-control page against platformd: persons added, viewed and deleted on a terminal;
// an import with bad rows and a card the terminal already holds; history filters; a pushed
// punch shown with both pictures; an operator refused a terminal outside its role.
#include "tests/pages/accesscontrol/AcsTestMain.h"

#include "app/core/HistPersonPreviewHooks.h"
#include "app/i18n/AppLanguageTr.h"
#include "pages/accesscontrol/AcsAddPerson.h"
#include "pages/accesscontrol/AcsEventRecord.h"
#include "pages/accesscontrol/AcsFaceManage.h"
#include "pages/accesscontrol/AcsPersonRecord.h"
#include "pages/accesscontrol/FaceManage.h"
#include "pages/accesscontrol/HistoricalRecord.h"
#include "pages/accesscontrol/PersonInfoDlg.h"
#include "pages/accesscontrol/RealTimeEvent.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/pages/accesscontrol/AcsTestFiles.h"
#include "tests/widgets/sheet/XlsTestWriter.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ImportResult.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

QString acsText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Terminals of the demo data: 15 (online, outside the operator's role), 49 (online, inside).
constexpr int kOutsideTerminal = 15;
constexpr int kTerminal = 49;

// Makes the node that a click on a terminal in the tree would deliver: a uid with '#' and the
// device number, as in 001#49, and the client's record of the device. Call it after login, since
// the record is asked of the client.
Node terminalNode(int deviceId)
{
    Node node;
    node.uid = QStringLiteral("001#%1").arg(deviceId);
    node.name = QStringLiteral("Terminal %1").arg(deviceId);
    node.record = ZrpClient::instance()->getDevicesById(deviceId);
    return node;
}

// A label that was never given a picture returns a null pixmap by value, so there is no pointer to
// test first.
bool hasPicture(QLabel *label)
{
    return !label->pixmap(Qt::ReturnByValue).isNull();
}

} // namespace

class TestAcsPlatform : public QObject
{
    Q_OBJECT

private:
    // One server runs for the whole class, so what one test writes is there for the next. The
    // expected counts build on that: addViewDelete() finds 12 persons and leaves 12, and the
    // import then expects 52. A new test that adds persons has to delete them again or come after
    // these.
    PlatformdFixture m_pd;
    QTemporaryDir m_dir;

    // Logs the one shared client in to the local server. A later login replaces the user for all
    // pages and managers, as they go through the same client.
    bool loginAs(const std::string &user, const std::string &password)
    {
        return ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                            QString::fromStdString(user),
                                            QString::fromStdString(password));
    }

    // Unlike the helper of the same name in the import task test, this returns the full path,
    // which the person editor needs. Tests that fill workbook cells cut it down to the file name.
    QString picture(const QString &name, int shade = 0)
    {
        const QString path = m_dir.filePath(name);
        if (!QFileInfo::exists(path))
            acs_test::writePicture(path, 0, shade);
        return path;
    }

private slots:
    void initTestCase()
    {
        PlatformdFixture::Options options;
        // No scheduled pushes: the terminals stay online and no punch arrives unasked.
        for (const char *key :
             {"Scheduler/CompareMs", "Scheduler/DeviceStateMs", "Scheduler/AlarmMs"})
            options.settings.insert(QLatin1String(key), QStringLiteral("0"));
        QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    }

    // Runs before each test, so each one starts as administrator whatever user the test before it
    // ended with.
    void init() { QVERIFY(loginAs(m_pd.adminUser(), m_pd.adminPassword())); }

    void theCardShowsThreeTabs()
    {
        AcsFaceManage page;
        QCOMPARE(page.tabWidget()->count(), 3);
        QCOMPARE(page.tabWidget()->tabText(0), acsText("TK_Personnel"));
        QCOMPARE(page.tabWidget()->tabText(2), acsText("TK_History"));
    }

    void addViewDelete()
    {
        FaceManage page;
        // Selecting the terminal loads its persons before the call returns, so the counts are
        // checked without waiting.
        page.treeItemClickedSlot(terminalNode(kTerminal));
        QCOMPARE(page.deviceId(), kTerminal);
        QCOMPARE(int(page.persons().size()), 12);
        QCOMPARE(page.table()->rowCount(), 12);
        // Card numbers keep their leading zeros.
        QCOMPARE(page.table()->getCellText(0, 2), QStringLiteral("0030001"));
        QVERIFY(page.addButton()->isEnabled());

        page.on_pushButtonAdd_clicked();
        // The page keeps one editor: this same pointer is used below for the second attempt and
        // for viewing.
        AcsAddPerson *editor = page.editor();
        QVERIFY(editor);
        editor->nameEdit()->setText(QStringLiteral("New Person"));
        editor->cardEdit()->setText(QStringLiteral("0077"));
        // The highest work number that fits in 16 bits. It has to come back unchanged below, while
        // the import test shows 70000 being refused.
        editor->workEdit()->setText(QStringLiteral("65535"));
        QVERIFY(editor->choosePicture(picture(QStringLiteral("new.png"))));
        // Connected before saving. The save finishes later in the event loop, so the test then
        // waits for the signal instead of checking at once.
        QSignalSpy added(editor, &AcsAddPerson::signalAddPerson);
        editor->on_savePushButton_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, 15000);
        QVERIFY(!editor->submitWait()->isBusy());
        QCOMPARE(int(page.persons().size()), 13);
        // The new person is at the end of the page's list, after the 12 that were there.
        QCOMPARE(page.persons().back().card_number, std::string("0077"));
        QCOMPARE(int(page.persons().back().work_number), 65535);

        // The same card again is refused by the terminal; the spinner stops, the fields stay.
        editor->showMode(AcsAddPerson::ModeAdd);
        editor->nameEdit()->setText(QStringLiteral("Twin"));
        // Another name with the same card: the terminal tells persons apart by card, so the new
        // name does not help.
        editor->cardEdit()->setText(QStringLiteral("0077"));
        QVERIFY(editor->choosePicture(picture(QStringLiteral("new.png"))));
        editor->on_savePushButton_clicked();
        // The tip is kept as its key, not as translated text, so it is compared with the key
        // itself.
        QTRY_COMPARE_WITH_TIMEOUT(editor->lastTip(), QStringLiteral("TK_AddFailed"), 15000);
        QVERIFY(!editor->submitWait()->isBusy());
        QCOMPARE(editor->cardEdit()->text(), QStringLiteral("0077"));
        editor->on_cancelPushButton_clicked();

        // View fetches the picture the terminal holds for the card.
        page.viewPerson(QStringLiteral("0077"));
        // Waits for both conditions, because the picture has to be fetched and being visible alone
        // would not show that it arrived.
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible() && hasPicture(editor->pictureLabel()), 15000);
        QCOMPARE(editor->mode(), int(AcsAddPerson::ModeView));
        QCOMPARE(editor->cardEdit()->text(), QStringLiteral("0077"));
        editor->on_cancelPushButton_clicked();

        page.slotDeletePersonAndFace({QStringLiteral("0077")});
        QCOMPARE(int(page.persons().size()), 12);
        // Deleting a card the terminal does not hold is refused and changes nothing.
        page.slotDeletePersonAndFace({QStringLiteral("0030001"), QStringLiteral("nope")});
        // The list held one card that exists and one that does not. It is refused as a whole: had
        // 0030001 been deleted on its own, 11 persons would be left.
        QCOMPARE(int(page.persons().size()), 12);
    }

    void organizationNodeDisablesTheButtons()
    {
        FaceManage page;
        page.treeItemClickedSlot(terminalNode(kTerminal));
        // A terminal is selected first so that the buttons are known to be enabled. Only then does
        // finding them disabled prove that the organization node changed them.
        QVERIFY(page.deleteButton()->isEnabled());
        Node orga;
        orga.uid = QStringLiteral("001");
        orga.name = QStringLiteral("Head office");
        page.treeItemClickedSlot(orga);
        // The organization's uid has no '#' and no device number, so the page must forget terminal
        // 49 and hold -1. Otherwise a later action could still go to the terminal selected before.
        QCOMPARE(page.deviceId(), -1);
        for (QPushButton *b :
             {page.addButton(), page.deleteButton(), page.importButton(), page.exportButton()})
            QVERIFY(!b->isEnabled());
    }

    void importWithBadRowsAndADuplicate()
    {
        QList<QVariantList> rows;
        // Only the file name goes into the cells: the picture lies in the same folder as the
        // workbook, and the import looks for it there.
        const QString face = QFileInfo(picture(QStringLiteral("import.png"))).fileName();
        // Forty good rows with the cards 9000 to 9039, a 9 followed by three digits.
        for (int i = 0; i < 40; ++i)
            rows << acs_test::row(QStringLiteral("Imported %1").arg(i),
                                  QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0')),
                                  QString::number(i), face);
        // Five rows that must fail, which makes 45 in all. The first four are stopped by the
        // client's own checks; the last is a good row whose card is already on the terminal, so
        // only the terminal can refuse it.
        rows << acs_test::row("", "9100", "1", face);
        rows << acs_test::row("", "9101", "1", face);
        rows << acs_test::row("Big work", "9102", "70000", face);
        rows << acs_test::row("No picture", "9103", "1", "missing.png");
        rows << acs_test::row("Already there", "0030001", "1", face);
        const QString workbook = m_dir.filePath(QStringLiteral("import45.xlsx"));
        acs_test::writeWorkbook(workbook, rows);
        const QString resultPath = m_dir.filePath(QStringLiteral("result.xlsx"));

        FaceManage page;
        // Stands in for the file dialog, which would wait for a user. The path is captured by
        // value because the page keeps the function and calls it later.
        page.setOpenFileChooser([workbook](QWidget *, const QString &, const QString &,
                                           const QString &) { return workbook; });
        page.setSaveFileChooser([resultPath](QWidget *, const QString &, const QString &proposed,
                                             const QString &) {
            // Gives a path only when the proposed name is that of an import result. For any other
            // name it answers with an empty path, as a cancelled dialog does, and the check of
            // lastResultPath() would fail.
            return proposed.contains(QStringLiteral("entranceGuardImportResults_")) ? resultPath
                                                                                    : QString();
        });
        page.treeItemClickedSlot(terminalNode(kTerminal));
        page.on_pushButtonImport_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(page.importsEnded(), 1, 60000);
        // The page lets go of its task through the event loop after counting the import as ended,
        // so this has to wait too.
        QTRY_VERIFY(!page.importTask());
        QCOMPARE(page.lastResultPath(), resultPath);

        QVariantList header;
        const QList<QVariantList> results =
                ExcelHelper::instance()->getExcelList(resultPath, header);
        // The reader puts the first row into the header and returns only the others: 45 here,
        // where resultRows() of the task has the caption row as well.
        QCOMPARE(results.size(), 45);
        // The result column has its caption over it.
        QCOMPARE(header.value(5).toString(), ImportResult::columnCaption());
        // Some refused: the ending is a warning with the result's counts, never a plain
        // "completed".
        ImportResult expected;
        // The flag says whether the row succeeded, so i from 0 to 4 gives five refused and the
        // other 40 are done. The cells stay empty because the summary is built from the counts.
        for (int i = 0; i < 45; ++i)
            expected.addRow({}, i >= 5);
        // current() is null while no message is shown, so it is tested first. Only the beginning
        // of the text is compared, as the summary may be followed by where the result was saved.
        QTRY_VERIFY(KtMessageBoxFlowDownWidget::current() &&
                    KtMessageBoxFlowDownWidget::current()->text().startsWith(expected.summary()));
        int success = 0;
        QStringList failedCards;
        QMap<QString, QVariantList> byCard;
        for (const QVariantList &r : results) {
            // Stored by card, which differs in all 45 rows, so the checks below do not depend on
            // the order of the result rows.
            byCard.insert(r.value(1).toString(), r);
            if (r.value(5).toString() == acsText("TK_Success"))
                ++success;
            else
                failedCards << r.value(1).toString();
        }
        QCOMPARE(success, 40);
        // Sorted as text, which puts 0030001 before the cards that start with 9.
        failedCards.sort();
        QCOMPARE(failedCards, (QStringList {"0030001", "9100", "9101", "9102", "9103"}));
        // Each failure with its own reason, and the cells as the workbook wrote them.
        auto failedWith = [](const QString &reason) {
            // A failed row's result cell is the word for failure with the reason in brackets, and
            // nothing after it.
            return acsText("TK_Fail") + QStringLiteral("(") + reason + QStringLiteral(")");
        };
        // The result shows the cell as written, not the 0 that the parser stores in the person for
        // a refused work number.
        QCOMPARE(byCard.value("9102").value(2).toString(), QStringLiteral("70000"));
        QCOMPARE(byCard.value("9102").value(5).toString(),
                 failedWith(acsText("TK_WorkNumberInvalid")));
        QCOMPARE(byCard.value("9103").value(5).toString(),
                 failedWith(acsText("TK_PicPathInvalid")));
        QCOMPARE(byCard.value("0030001").value(5).toString(),
                 failedWith(acsText("TK_AcsCardOnTerminal")));
        QCOMPARE(byCard.value("9100").value(5).toString(), failedWith(acsText("TK_NameEmpty")));
        // The 12 persons the terminal held before and the 40 imported. The pager is checked to
        // show that the page loaded its list again after the import.
        QCOMPARE(page.pager()->getTotalCount(), 52);
    }

    // Leaves card 9200 on the terminal, so it has to run after the test that expects exactly 52
    // persons.
    void importOfADamagedWorkbookSaysSo()
    {
        // An XLS workbook damaged in its last row: the persons before it are imported, and
        // the import's end says the workbook was read only in part.
        const QString face = QFileInfo(picture(QStringLiteral("damaged.png"))).fileName();
        const QString workbook = m_dir.filePath(QStringLiteral("damaged.xls"));
        // Writes the workbook and returns the warning that reading it should give. The first list
        // is the caption row; the damage is in the last row, so card 9201 is lost and 9200 can
        // still be read.
        const QString warning = XlsTestWriter::writeDamagedInLastRow(
                workbook,
                {QVariantList {"Name", "Card", "Work", "Valid", "Picture"},
                 acs_test::row(QStringLiteral("Damaged one"), QStringLiteral("9200"), "1", face),
                 acs_test::row(QStringLiteral("Damaged two"), QStringLiteral("9201"), "2", face)});
        // With an empty warning the comparison of the full report below would pass without showing
        // that any warning was given.
        QVERIFY(!warning.isEmpty());
        const QString resultPath = m_dir.filePath(QStringLiteral("damaged-result.xlsx"));
        FaceManage page;
        page.setOpenFileChooser([workbook](QWidget *, const QString &, const QString &,
                                           const QString &) { return workbook; });
        page.setSaveFileChooser([resultPath](QWidget *, const QString &, const QString &,
                                             const QString &) { return resultPath; });
        page.treeItemClickedSlot(terminalNode(kTerminal));
        const int ended = page.importsEnded();
        page.on_pushButtonImport_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(page.importsEnded(), ended + 1, 60000);
        QVariantList header;
        const QList<QVariantList> results =
                ExcelHelper::instance()->getExcelList(resultPath, header);
        // The lost row is not counted as a failure: the result holds only the person that could be
        // read.
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).value(1).toString(), QStringLiteral("9200"));
        QVERIFY(KtMessageBoxFlowDownWidget::current());
        // One person imported of the one read, then the warning, then where the result went;
        // a warning, not a success.
        ImportResult one;
        one.addRow({}, true);
        // The whole text is compared here, not just its beginning, because the order of its three
        // parts matters.
        QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
                 one.report(warning, ExcelSaveResult::saved(resultPath)));
        QCOMPARE(KtMessageBoxFlowDownWidget::current()->property("msgtype").toInt(),
                 int(ImportResult::Warning));
    }

    void templateExportSaysWhereOrWhyNot()
    {
        // A folder under a regular file takes no workbook: the page says so and nothing is
        // made; a workbook already at the chosen path is replaced and the page names it.
        QFile plain(m_dir.filePath(QStringLiteral("plain.txt")));
        // Opening and closing leaves an empty regular file. A path below it cannot be created
        // whatever rights the user has, so the failure does not depend on who runs the test.
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString target = m_dir.filePath(QStringLiteral("template.xlsx"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // This text is not a workbook, so reading the template's header from the same path later
        // proves that the old content is gone.
        old.write("earlier content");
        old.close();
        QString chosen = plain.fileName() + QStringLiteral("/template.xlsx");
        FaceManage page;
        // Captures chosen by reference: changing the variable between the two clicks redirects the
        // second export without setting a new chooser.
        page.setSaveFileChooser([&chosen](QWidget *, const QString &, const QString &,
                                          const QString &) { return chosen; });
        page.treeItemClickedSlot(terminalNode(kTerminal));
        page.on_pushButtonExport_clicked();
        QVERIFY(KtMessageBoxFlowDownWidget::current());
        QVERIFY2(KtMessageBoxFlowDownWidget::current()->text().startsWith(
                         acsText("TK_ExportFailed")),
                 qPrintable(KtMessageBoxFlowDownWidget::current()->text()));
        // The failed export must not leave anything at the chosen path.
        QVERIFY(!QFileInfo::exists(chosen));

        chosen = target;
        page.on_pushButtonExport_clicked();
        QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(),
                 acsText("TK_Exportcompleted") + QStringLiteral(": ") + target);
        QVariantList header;
        // Reads the file back, so the test covers the workbook itself and not only the message
        // about it.
        ExcelHelper::instance()->getExcelList(target, header);
        QCOMPARE(header, AcsPersonRecord::templateHeader());
    }

    void historyFilters()
    {
        HistoricalRecord page;
        page.selectDevice(kTerminal);
        QCOMPARE(page.table()->rowCount(), int(page.records().size()));
        QVERIFY(!page.records().empty());
        // The total without any filter, kept to show that the card filter below makes it smaller.
        const int all = page.pager()->getTotalCount();

        // Taken from a record that is there, so the filter has to find at least one.
        const QString card = QString::fromStdString(page.records().front().card_number);
        page.cardEdit()->setText(card);
        // Asks for page 1 with up to 50 records; the filter fields are read at this moment, so
        // setting them alone changes nothing in the records.
        page.slotGoToPage(1, 50);
        QVERIFY(!page.records().empty());
        // The pager's total has to shrink with the filter too, or it would offer pages that do not
        // exist.
        QVERIFY(page.pager()->getTotalCount() < all);
        for (const ST_MSGHistoryAlarmInfo &r : page.records())
            QCOMPARE(QString::fromStdString(r.card_number), card);

        // The card filter is removed first, so that the punch type is tested alone and not
        // together with it.
        page.cardEdit()->clear();
        // The index of the entry equals the punch type it stands for, so entries of this box
        // cannot be reordered without changing how the filter is read.
        page.typeCombo()->setCurrentIndex(3);
        page.slotGoToPage(1, 50);
        QVERIFY(!page.records().empty());
        for (const ST_MSGHistoryAlarmInfo &r : page.records())
            QCOMPARE(r.punch_type, 3);

        page.typeCombo()->setCurrentIndex(0);
        page.nameEdit()->setText(QStringLiteral("nobody of that name"));
        page.slotGoToPage(1, 50);
        QVERIFY(page.records().empty());

        // View previews the record with the picture the terminal holds for its card.
        page.slot_reset();
        QCOMPARE(page.table()->rowCount(), 0);
        // The records are needed again for the preview. front() below requires at least one, so
        // the reset must also have cleared the name that matched nobody.
        page.selectDevice(kTerminal);
        ST_MSGHistoryAlarmInfo previewed;
        QString previewedPath;
        // Takes the place of the real preview window and keeps what it was given. The hook is set
        // for the whole program, not for this page alone.
        HistPersonPreviewHooks::setPreviewer(
                [&](QWidget *, const ST_MSGHistoryAlarmInfo &r, const QString &path) {
                    previewed = r;
                    previewedPath = path;
                });
        const QString viewCard = QString::fromStdString(page.records().front().card_number);
        // The key has the card after the '#', unlike in the events tab, where the card comes first
        // and the time follows.
        page.slotOperatorButtonClicked(KtOperatorView, QStringLiteral("#") + viewCard);
        // The count goes up only once the picture has been fetched and the previewer called, so
        // both values it stored can be read after this.
        QTRY_COMPARE_WITH_TIMEOUT(page.previewCount(), 1, 15000);
        QCOMPARE(QString::fromStdString(previewed.card_number), viewCard);
        QVERIFY(QFileInfo(previewedPath).isFile());
        // The previewer writes to local variables of this test, so it is taken out before they go
        // out of scope.
        HistPersonPreviewHooks::setPreviewer(nullptr);
    }

    void pushedPunchShowsBothPictures()
    {
        // The page has to exist before the push, as it shows only punches that arrive while it is
        // there.
        RealTimeEvent page;
        ParlexCompareNotifyMessage punch;
        ComparePersonInfo person;
        ParlexArchive archive;
        archive.set_name("Pushed");
        archive.set_certificate_no("0030002");
        person.set_archive(archive);
        // The person's picture and the snapshot get different names, so there are two separate
        // files to fetch.
        person.set_person_picture_url("faces/person0003.png");
        punch.compare_info_vec.push_back(person);
        ParlexSnapTargetSource source;
        source.set_snap_detail_image_url("faces/person0004.png");
        source.set_device_text("Camera 049");
        source.set_capture_time("2026-12-14 09:30:00");
        source.set_punch_type_code(3);
        punch.snapshot_side.set_source(source);
        ParlexCompareNotifyWrapperMessage wrapper;
        wrapper.type_field = 2;
        wrapper.result_list.push_back(punch);
        // The punch takes the full way here: JSON from the server, through the client, to the
        // page. The test of the events tab calls the page's slot directly instead.
        QVERIFY(m_pd.push(QStringLiteral("ParlexCompareNotifyWrapperMessage"), wrapper.toJson()));
        QTRY_COMPARE_WITH_TIMEOUT(page.table()->rowCount(), 1, 10000);
        QCOMPARE(page.table()->getCellText(0, 2), QStringLiteral("0030002"));
        page.slotOperatorButtonClicked(KtOperatorView,
                                       QStringLiteral("0030002#2026-12-14 09:30:00"));
        // The dialog does not exist until View has what it needs, so the pointer is tested before
        // its visibility.
        QTRY_VERIFY_WITH_TIMEOUT(page.detailDialog() && page.detailDialog()->isVisible(), 15000);
        // No further waiting: by the time the dialog is visible both pictures must already be in
        // it.
        QVERIFY(hasPicture(page.detailDialog()->personPicture()));
        QVERIFY(hasPicture(page.detailDialog()->snapshotPicture()));
        QCOMPARE(page.detailDialog()->deviceLabel()->text(), QStringLiteral("Camera 049"));
    }

    void operatorRefusedOutsideItsRole()
    {
        // Replaces the administrator that init() logged in. Everything below asks through the same
        // client and so gets the operator's rights.
        QVERIFY(loginAs(m_pd.operatorUser(), m_pd.operatorPassword()));
        ZRPClientAIManager *manager = ZRPClientAIManager::instance();
        ParlexGetArchiveRequestMessage request;
        request.source_field = 3;
        request.device_info.device_id = kOutsideTerminal;
        request.page_number = 1;
        request.page_size = 10;
        ParlexGetArchiveResponseMessage response;
        QVERIFY(!manager->getArchive(request, response));
        // Read right after the refused call, because it is the code of the last request and a
        // later one may change it.
        QCOMPARE(manager->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        // Only the terminal differs from the refused request, so the success that follows shows
        // that the refusal was about the role and not about the request.
        request.device_info.device_id = kTerminal;
        QVERIFY(manager->getArchive(request, response));
        // A full page: the terminal holds more than the ten persons asked for.
        QCOMPARE(int(response.terminal_persons.size()), 10);

        HistoricalRecord history;
        history.selectDevice(kOutsideTerminal);
        // The page shows a refusal as an empty list; the reason can be read only from the manager.
        QVERIFY(history.records().empty());
        QCOMPARE(manager->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
        // Adding persons stays with administrators.
        ParlexAddArchivesRequestMessage add;
        add.source_field = 3;
        // A terminal inside the operator's role, so it is the adding itself that is refused, not
        // the terminal.
        add.device_info.device_id = kTerminal;
        // One blank person is enough. The answer has to be the missing privilege and not a
        // complaint about an empty list.
        add.nvr_archive_info_list.resize(1);
        ParlexAddArchivesResponseMessage added;
        QVERIFY(!manager->addArchiveList(add, added));
        QCOMPARE(manager->getLastErrorCode(), int(ZRP_ERR_NO_PRIVILEGE));
    }
};

ACS_TEST_MAIN(TestAcsPlatform)
#include "tst_acsplatform.moc"
