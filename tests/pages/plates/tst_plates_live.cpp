// The live side of the licence plates without a server: the validity rule with a given
// clock; the big picture's rectangle text, frame and size; the library filter dialog; the
// library tree over a given library list (selection after reloads, menu by privilege, codes,
// paths, descendants, delete choices); and the recognition page fed with synthetic
// notifications and transfer reports.
#include "pages/plates/AddLicensePlateInfo.h"
#include "pages/plates/LicensePlateLibTrreView.h"
#include "pages/plates/LicensePlateSearchDlg.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateDetails.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "pages/plates/recognition/PlateRecognitionText.h"

#include "app/core/AppContext.h"
#include "app/events/FileTransStateEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/PlateValidity.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(ValidType)

namespace {

// Looks the text up when called, so an expected text follows whatever language is loaded.
// Comparing through keys keeps the tests free of any one translation.
QString tkText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// One library entry matched by a recognition. The id serves both as the archive's and as the
// person's, and the period goes in as plain text, so that a test can also pass one that is no
// date.
ComparePersonInfo plateEntry(int id, int library, const QString &plate, const QString &begin,
                             const QString &end)
{
    ParlexArchive archive;
    archive.set_id(id);
    archive.set_name(plate.toStdString());
    archive.set_valid_time_begin(begin.toStdString());
    archive.set_valid_time_end(end.toStdString());
    ComparePersonInfo info;
    info.set_archive(archive);
    info.set_person_id(id);
    info.set_person_group_id(library);
    return info;
}

// A recognition as the server would report it. The tests pass target 3 for a plate and 0 for
// something the page must ignore. Without entries the plate stands in no library.
ParlexCompareNotifyMessage plateNotify(int target, const QString &plate,
                                       const std::vector<ComparePersonInfo> &entries = {})
{
    ParlexSnapTargetSource source;
    source.set_snapshot_type(target);
    source.set_analysis_server_uid("IAU0001");
    // The two picture paths are the same in every notification, so the page must make its own
    // local names or one download would overwrite another.
    source.set_snap_detail_image_url("plates/scene_01.jpg");
    source.set_second_picture_name("plates/plate_01.jpg");
    source.set_channel_uid("KT0000000016_001");
    source.set_capture_time("2026-12-16 01:02:03");
    // The same number each time, so that a row number taken from the record instead of from the
    // row's position would show up as 7.
    source.set_record_number(7);
    CompareFaceAttr attributes;
    attributes.set_field_6_carried(plate.toStdString());
    CompareSnapInfo snap;
    snap.set_source(source);
    snap.set_face_attributes(attributes);
    ParlexCompareNotifyMessage notify;
    notify.snapshot_side = snap;
    notify.compare_info_vec = entries;
    return notify;
}

// A top-level library names itself as its parent, as in library(5, 5, ...). The default mask 15
// allows adding, deleting and editing.
ParlexArchiveGroup library(int id, int parent, const char *code, const char *name, int mask = 15)
{
    ParlexArchiveGroup g;
    g.set_id(id);
    g.set_parent_id(parent);
    g.set_code(code);
    g.set_group_name(name);
    g.set_archive_group_privilege(mask);
    g.set_archive_group_type(2);
    return g;
}

// One queued download of the page under test.
struct QueuedDownload
{
    // The first of each pair is the local path to write, the second the path on the server.
    QList<QPair<QString, QString>> files;
    // Given by the page when it queues the download; it must come back unchanged in each report,
    // beside the task id.
    void *userData = nullptr;
    int taskId = 0;
};

} // namespace

class TestPlatesLive : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and fills each test that has a slot
    // of the same name ending in _data with its rows first.
    void initTestCase();

    void validity_data();
    void validity();
    void detailRect_data();
    void detailRect();
    void plateFrameOnLabel();
    void dialogSize();

    void filterDialog_data();
    void filterDialog();
    void removedNoticeRefilters();

    void treeSelectionAfterReload();
    void treeMenuByPrivilege_data();
    void treeMenuByPrivilege();
    void treeCodesPathsAndDescendants();
    void treeDeleteChoices();
    void treeFailedLoadKeepsTree();

    void onlyPlatesOneRowPerEntry();
    void keptWhileHiddenShownInOrder();
    void fiftyRowsKept();
    void failedDownloadShowsPlaceholder();
    void savedStateRestoredOnce();
    void hashInPlateOpensItsOwnValues();

    // Last: it loads the operator's texts and the client's style for the whole process.
    void filterButtonsShowTheirTextsWhole();

private:
    // A page whose downloads are queued here and whose analysis servers all answer.
    void fake(LicensePlateRecognition &page);
    // Reports the end of every file of a queued download (after writing the pictures).
    void finish(LicensePlateRecognition &page, const QueuedDownload &d, bool ok);
    // Changes only what the next load returns; a tree already loaded stays as it is until
    // initLibTree is called again.
    void setLibraries(const std::vector<ParlexArchiveGroup> &groups) { m_groups = groups; }
    void fakeSource(LicensePlateLibTrreView &tree);

    // Holds the pictures written for the plain viewer and is removed with the test object.
    QTemporaryDir m_dir;
    // Filled by the task queue that fake() installs, in the order the page asked, so last() is the
    // download of the latest notification.
    QList<QueuedDownload> m_queued;
    std::vector<ParlexArchiveGroup> m_groups;
    // While true, the library source answers with an error. The one test object serves all tests,
    // so the tree tests that load set it themselves before they begin.
    bool m_bFailLoad = false;
};

void TestPlatesLive::initTestCase()
{
    // The resources and widgets must be in place before the first page or dialog is built.
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    // QSignalSpy can record an argument of a custom type only when the type is registered, and the
    // filter tests read theirs back from the spy.
    qRegisterMetaType<SnapComparesMessage>();
    qRegisterMetaType<LicensePlateLibFilterParam>();
    QVERIFY(m_dir.isValid());
}

// ---- validity ----

void TestPlatesLive::validity_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("state");
    // The text's key; empty for the period itself ("begin~end").
    QTest::addColumn<QString>("key");
    // The period for the rows about its edges. Both ends belong to it: 23:59:59 on 30 June is
    // still inside and 00:00:00 on 1 July, one second later, is outside.
    const QString b = QStringLiteral("2026-01-01 00:00:00");
    const QString e = QStringLiteral("2026-06-30 23:59:59");
    const QString p = PlateValidity::permanentText();
    const QString permanent = QStringLiteral("TK_PermanentValidity");
    const QString unreadable = QStringLiteral("TK_InvalidValidityText");
    // With the permanent text at both ends the clock does not matter, here some years ahead.
    QTest::newRow("permanent") << p << p << "2030-01-01 00:00:00" << int(ValidPermanent)
                               << permanent;
    // A period still to come reads as the library page has it, not as expired.
    QTest::newRow("before") << b << e << "2025-12-31 23:59:59" << int(ValidOutside)
                            << "TK_NotYetValid";
    QTest::newRow("equal to begin") << b << e << "2026-01-01 00:00:00" << int(ValidInside) << "";
    QTest::newRow("inside") << b << e << "2026-03-01 12:00:00" << int(ValidInside) << "";
    QTest::newRow("equal to end") << b << e << "2026-06-30 23:59:59" << int(ValidInside) << "";
    QTest::newRow("after") << b << e << "2026-07-01 00:00:00" << int(ValidOutside)
                           << "TK_HaveExpired";
    QTest::newRow("unreadable begin")
            << "soon" << e << "2026-03-01 12:00:00" << int(ValidUnreadable) << unreadable;
    // The text has the right shape, but month 13 and day 45 do not exist, so it must be refused
    // and not rolled over into a later date.
    QTest::newRow("unreadable end") << b << "2026-13-45 00:00:00"
                                    << "2026-03-01 12:00:00" << int(ValidUnreadable) << unreadable;
    // A permanent begin leaves that side open and the end still counts. The text shown is then the
    // permanent text, a tilde and the end as given.
    QTest::newRow("one end permanent") << p << e << "2026-03-01 12:00:00" << int(ValidInside) << "";
    // Two empty ends mean permanent, while a single empty one, in the last row, makes the period
    // unreadable. The check for both must therefore come before each end is parsed.
    QTest::newRow("both empty") << ""
                                << ""
                                << "2026-03-01 12:00:00" << int(ValidPermanent) << permanent;
    // A date of year 0 at both ends counts as no date given, and so as permanent.
    QTest::newRow("both year 0") << "0000-01-01 00:00:00"
                                 << "0000-01-01 00:00:00"
                                 << "2026-03-01 12:00:00" << int(ValidPermanent) << permanent;
    QTest::newRow("one empty") << "" << e << "2026-03-01 12:00:00" << int(ValidUnreadable)
                               << unreadable;
}

void TestPlatesLive::validity()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, now);
    QFETCH(int, state);
    QFETCH(QString, key);
    // The clock is handed in, so the result does not depend on the day the test runs.
    const QDateTime at = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Compared as numbers because the column holds an int.
    QCOMPARE(int(PlateValidity::isLicensePlateValid(begin, end, at)), state);
    // An unreadable period never reads as valid.
    QCOMPARE(PlateValidity::validityText(begin, end, at),
             key.isEmpty() ? begin + QLatin1Char('~') + end : tkText(key.toLatin1().constData()));
}

// ---- big picture ----

void TestPlatesLive::detailRect_data()
{
    // The text must hold exactly four whole numbers, separated by hyphens: x, y, width and height.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("four numbers") << "100-200-50-20" << true << QRect(100, 200, 50, 20);
    QTest::newRow("three") << "100-200-50" << false << QRect();
    // A fifth number refuses the whole text; the first four are not taken alone.
    QTest::newRow("five") << "1-2-3-4-5" << false << QRect();
    QTest::newRow("not a number") << "1-b-3-4" << false << QRect();
    QTest::newRow("empty") << "" << false << QRect();
}

void TestPlatesLive::detailRect()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QRect, rect);
    QRect parsed;
    QCOMPARE(CarBigImageWidget::parseDetailRect(text, parsed), ok);
    // What the parser leaves in the rectangle after a refusal is not part of the rule, so it is
    // compared only on success.
    if (ok)
        QCOMPARE(parsed, rect);
}

void TestPlatesLive::plateFrameOnLabel()
{
    QRect parsed;
    QVERIFY(CarBigImageWidget::parseDetailRect(QStringLiteral("100-200-50-20"), parsed));
    // The frame is moved 3 pixels left and up and made 3 wider and higher: 100 - 3 = 97, 200 - 3 =
    // 197, 50 + 3 = 53, 20 + 3 = 23. The right edge stays where it was, at 97 + 53 = 150.
    const QRect plate = CarBigImageWidget::inflateDetailRect(parsed);
    QCOMPARE(plate, QRect(97, 197, 53, 23));
    // The picture is shown at half size, so each value is halved and its fraction dropped: 97
    // gives 48, 197 gives 98, 53 gives 26 and 23 gives 11.
    QCOMPARE(CarBigImageWidget::scaledPlateRect(plate, QSize(1920, 1080), QSize(960, 540)),
             QRect(48, 98, 26, 11));

    // The dialog: a later valid record wins, a text that is no rectangle is skipped, and a
    // failed request leaves the new snapshot without the frame of the one before.
    CarBigImageWidget dialog;
    // Two valid records and an unreadable one at the end. The second must win: neither the first
    // valid one nor the very last one may decide the frame.
    QStringList answer {QStringLiteral("10-10-5-5"), QStringLiteral("100-200-50-20"),
                        QStringLiteral("x-y")};
    bool fail = false;
    // Stands in for the request to the analysis server. It holds answer and fail by reference, so
    // changing them between two setInfo calls changes the next reply.
    dialog.setDetailFetcher([&](long, const QString &raw, QStringList &rects, QString &error) {
        if (fail) {
            error = QStringLiteral("down");
            return false;
        }
        // Any other path gets no rectangles, so the frame checked below also proves that the
        // dialog asks with the path it was given.
        if (raw != QLatin1String("plates/scene_01.jpg"))
            return false;
        rects = answer;
        return true;
    });
    SnapInfoRecord record;
    // The record carries the key of a text and the label must show its translation. As the plate
    // is in a library, the button for adding it is hidden.
    record.set_plate_library("TK_PermanentValidity");
    dialog.setInfo(record, 3, QStringLiteral("plates/scene_01.jpg"));
    QCOMPARE(dialog.plateRect(), QRect(97, 197, 53, 23));
    QCOMPARE(dialog.libraryLabel()->text(), tkText("TK_PermanentValidity"));
    QVERIFY(dialog.addButton()->isHidden());
    fail = true;
    // An empty library text means that the plate is in none: the validity label says so and the
    // add button is offered again.
    record.set_plate_library(std::string());
    dialog.setInfo(record, 3, QStringLiteral("plates/scene_01.jpg"));
    // A null rectangle means no frame. Keeping the old one would mark a place that belongs to
    // another snapshot.
    QCOMPARE(dialog.plateRect(), QRect());
    QCOMPARE(dialog.validityLabel()->text(), PlateValidity::noLibraryText());
    QVERIFY(!dialog.addButton()->isHidden());
    // Without an analysis server nothing is asked, and no frame is drawn.
    fail = false;
    // A frame is set again first, so that the last step has something to clear.
    dialog.setInfo(record, 3, QStringLiteral("plates/scene_01.jpg"));
    QCOMPARE(dialog.plateRect(), QRect(97, 197, 53, 23));
    // Were the server still asked, this text would give the frame (-2, -2, 4, 4), so a null
    // rectangle proves that no request was used.
    answer = QStringList {QStringLiteral("1-1-1-1")};
    dialog.setInfo(record, -1, QStringLiteral("plates/scene_01.jpg"));
    QCOMPARE(dialog.plateRect(), QRect());
}

void TestPlatesLive::dialogSize()
{
    // Three quarters of the screen each way: 2560 / 4 * 3 = 1920 and 1440 / 4 * 3 = 1080.
    QCOMPARE(CarBigImageWidget::dialogSizeFor(QSize(2560, 1440)), QSize(1920, 1080));
    // The division comes first and drops its fraction: 1366 / 4 = 341, and 341 * 3 = 1023.
    // Multiplying first would give 1024.
    QCOMPARE(CarBigImageWidget::dialogSizeFor(QSize(1366, 768)), QSize(1023, 576));
    // The plain viewer: no information panel, the picture at 1080 x 750.
    CarBigImageWidget viewer;
    viewer.hideInfoWidget();
    // A 4:3 picture, while the label is 1080 x 750. Keeping the proportions would give 1000 x 750,
    // so the size expected below shows that the picture is stretched to fill.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = m_dir.filePath(QStringLiteral("thermal.png"));
    QVERIFY(picture.save(path));
    viewer.setBigImage(path);
    QVERIFY(viewer.infoWidget()->isHidden());
    QCOMPARE(viewer.bigImageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(1080, 750));
    // A picture that can't be loaded must empty the label; otherwise the one before would pass for
    // it.
    viewer.setBigImage(m_dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(viewer.bigImageLabel()->pixmap(Qt::ReturnByValue).isNull());
}

// ---- filter dialog ----

void TestPlatesLive::filterDialog_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("plateAfter");
    QTest::addColumn<QString>("remarkAfter");
    // The remark may have 20 characters, so these two texts stand on either side of the limit.
    const QString twenty(20, QLatin1Char('r'));
    const QString twentyOne(21, QLatin1Char('r'));
    // Two empty fields are a valid filter: the signal is still sent, which is how a filter is
    // lifted.
    QTest::newRow("no filter") << ""
                               << "" << true << ""
                               << "";
    QTest::newRow("both") << "KA1234"
                          << "Night taxi" << true << "KA1234"
                          << "Night taxi";
    QTest::newRow("remark of 20") << "" << twenty << true << "" << twenty;
    // Refused texts stay as typed.
    QTest::newRow("remark of 21") << "" << twentyOne << false << "" << twentyOne;
    // The character # is refused in both fields, however short the text is.
    QTest::newRow("plate special") << "KA#1"
                                   << "" << false << "KA#1"
                                   << "";
    // With both fields wrong, the test expects the mark on the remark.
    QTest::newRow("both wrong: remark first") << "KA#1"
                                              << "bad#" << false << "KA#1"
                                              << "bad#";
}

void TestPlatesLive::filterDialog()
{
    QFETCH(QString, plate);
    QFETCH(QString, remark);
    QFETCH(bool, emitted);
    QFETCH(QString, plateAfter);
    QFETCH(QString, remarkAfter);
    LicensePlateSearchDlg dialog;
    dialog.show();
    // The spy must exist before the button's slot runs, as it records only what is emitted after
    // it was made.
    QSignalSpy spy(&dialog, &LicensePlateSearchDlg::startFilterSearch);
    dialog.plateEdit()->setText(plate);
    dialog.remarkEdit()->setText(remark);
    dialog.on_pushButtonOk_2_clicked();
    QCOMPARE(spy.size(), emitted ? 1 : 0);
    QCOMPARE(dialog.plateEdit()->text(), plateAfter);
    QCOMPARE(dialog.remarkEdit()->text(), remarkAfter);
    // An accepted filter closes the dialog; a refused one leaves it open so that the operator can
    // correct the text.
    QCOMPARE(dialog.isVisible(), !emitted);
    if (emitted) {
        // The listeners must get the texts as typed, both in the one signal.
        const auto sent = spy.first().first().value<LicensePlateLibFilterParam>();
        QCOMPARE(sent.strPlate, plate);
        QCOMPARE(sent.strRemark, remark);
    } else {
        // The remark is checked first: the first refused field is marked with why.
        const bool remarkRefused = remark.contains(QLatin1Char('#')) || remark.size() > 20;
        QLineEdit *marked = remarkRefused ? dialog.remarkEdit() : dialog.plateEdit();
        QVERIFY(BaseWidget::isRefusedInput(marked));
        QVERIFY(!marked->toolTip().isEmpty());
    }
}

void TestPlatesLive::removedNoticeRefilters()
{
    LicensePlateSearchDlg dialog;
    QSignalSpy spy(&dialog, &LicensePlateSearchDlg::startFilterSearch);
    dialog.plateEdit()->setText(QStringLiteral("KA12"));
    dialog.remarkEdit()->setText(QStringLiteral("Taxi"));
    // The first signal: from here on this pair is the filter in force.
    dialog.on_pushButtonOk_2_clicked();
    // Reset empties the fields only. The filter in force stays until the operator confirms, which
    // the check on currentFilter shows.
    dialog.on_pushButtonReset_2_clicked();
    QVERIFY(dialog.plateEdit()->text().isEmpty());
    QCOMPARE(dialog.currentFilter().strPlate, QStringLiteral("KA12"));
    dialog.remarkEdit()->setText(QStringLiteral("Taxi"));
    dialog.plateEdit()->setText(QStringLiteral("KA12"));
    // Item 0 is the plate. Removing it applies the rest at once, without the operator confirming.
    dialog.clearFilterItem(0);
    // One signal from the confirm and one from the removal. Resetting and typing sent none, or
    // there would be more.
    QCOMPARE(spy.size(), 2);
    const auto sent = spy.last().first().value<LicensePlateLibFilterParam>();
    QVERIFY(sent.strPlate.isEmpty());
    QCOMPARE(sent.strRemark, QStringLiteral("Taxi"));
}

// ---- library tree ----

void TestPlatesLive::fakeSource(LicensePlateLibTrreView &tree)
{
    // The source is asked at every load and reads the members then, so a test can change the
    // libraries or let the load fail after the tree was built.
    tree.setLibrarySource(
            [this](QVector<Node> &nodes, std::vector<ParlexArchiveGroup> &groups, QString &error) {
                if (m_bFailLoad) {
                    error = QStringLiteral("no answer");
                    return false;
                }
                groups = m_groups;
                // The nodes come from the client's own builder, so the tree gets them in the form
                // it has in use.
                nodes = ZrpClient::instance()->buildLicensePlateGroupTreeNodes(
                        QList<ParlexArchiveGroup>(m_groups.begin(), m_groups.end()));
                // A list that gives no nodes counts as a failed load, not as an empty tree.
                return !nodes.isEmpty();
            });
}

void TestPlatesLive::treeSelectionAfterReload()
{
    m_bFailLoad = false;
    // The order matters: further down the library at index 3 (id 8) and then the last one (id 9)
    // are taken out by position.
    setLibraries({library(5, 5, "001", "Plates"), library(6, 5, "001001", "Allowed"),
                  library(7, 5, "001002", "Blocked"), library(8, 7, "001002001", "Night"),
                  library(9, 9, "002", "Visitors")});
    LicensePlateLibTrreView tree;
    fakeSource(tree);
    QSignalSpy selected(&tree, &LicensePlateLibTrreView::signalLibSelected);
    tree.initLibTree();
    // With nothing chosen before, the first top-level library is selected.
    QCOMPARE(tree.currentLibraryId(), 5);
    QVERIFY(tree.selectLibrary(8));
    QCOMPARE(tree.currentLibraryId(), 8);
    // Same library again after a reload, reported again.
    selected.clear();
    // Clearing drops the nodes but not the memory of which library was current; the reload below
    // finds it again.
    tree.ClearNotes();
    tree.initLibTree();
    QCOMPARE(tree.currentLibraryId(), 8);
    // Exactly one report: none would leave the page's list unfilled after the reload, two would
    // load it twice.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toInt(), 8);
    // Gone: its parent.
    m_groups.erase(m_groups.begin() + 3);
    tree.ClearNotes();
    tree.initLibTree();
    QCOMPARE(tree.currentLibraryId(), 7);
    // A top-level library gone: the first top-level library.
    QVERIFY(tree.selectLibrary(9));
    // Takes out library 9. It is its own parent, so there is nothing above it to fall back to.
    m_groups.pop_back();
    tree.ClearNotes();
    tree.initLibTree();
    QCOMPARE(tree.currentLibraryId(), 5);
    // Clicking the current library again reports nothing.
    selected.clear();
    tree.treeItemClicked(tree.getCurrentNode());
    QVERIFY(selected.isEmpty());
}

void TestPlatesLive::treeMenuByPrivilege_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("actions");
    // Rows get their texts when the data slot runs; the language must not change between this and
    // the test.
    const QString add = tkText("TK_AddLicensePlateLib");
    const QString del = tkText("TK_DeleteLicensePlateLib");
    const QString edit = tkText("TK_EditLicensePlateLib");
    QTest::newRow("0") << 0 << QStringList();
    // This bit alone brings no entry to the menu.
    QTest::newRow("8") << 8 << QStringList();
    // Outside the range 0 to 15, so nothing is offered.
    QTest::newRow("16") << 16 << QStringList();
    // Every bit is set in -1, so testing the bits alone would offer the whole menu. A mask out of
    // range has to be refused before that.
    QTest::newRow("-1") << -1 << QStringList();
    // 5 is 4 + 1: these two bits bring add and edit, and the missing 2 leaves out delete.
    QTest::newRow("5") << 5 << QStringList {add, edit};
    QTest::newRow("2") << 2 << QStringList {del};
    QTest::newRow("15") << 15 << QStringList {add, del, edit};
}

void TestPlatesLive::treeMenuByPrivilege()
{
    QFETCH(int, mask);
    QFETCH(QStringList, actions);
    LicensePlateLibTrreView tree;
    QStringList texts;
    for (QAction *a : tree.menuActionsFor(mask))
        texts << a->text();
    // Comparing the lists also fixes the order: add, delete, edit.
    QCOMPARE(texts, actions);
}

void TestPlatesLive::treeCodesPathsAndDescendants()
{
    m_bFailLoad = false;
    // A code has three digits for each level, after its parent's code. The children of 5 leave
    // 001002 free, and library 10 has no name on purpose.
    setLibraries({library(5, 5, "001", "Plates"), library(6, 5, "001001", "Allowed"),
                  library(7, 5, "001003", "Blocked"), library(8, 7, "001003001", "Night"),
                  library(10, 6, "001001001", "")});
    LicensePlateLibTrreView tree;
    fakeSource(tree);
    tree.initLibTree();
    // The code for a new child is the lowest one free: 001001 and 001003 are taken, so the gap
    // 001002 is used and not 001004.
    QCOMPARE(tree.organizeLibCode(5), QStringLiteral("001002"));
    // Without children the numbering starts at 001, added to the parent's own code.
    QCOMPARE(tree.organizeLibCode(8), QStringLiteral("001003001001"));
    // An unknown library gives no code.
    QCOMPARE(tree.organizeLibCode(42), QString());
    QCOMPARE(tree.getLibPath(8, 5), QStringLiteral("Plates/Blocked/Night"));
    // The path begins with the given top itself, so the same library reads shorter from 7 than
    // from 5.
    QCOMPARE(tree.getLibPath(8, 7), QStringLiteral("Blocked/Night"));
    QCOMPARE(tree.getLibPath(7, 7), QStringLiteral("Blocked"));
    // The library has an empty name, and the whole path is then empty instead of ending in a
    // slash.
    QCOMPARE(tree.getLibPath(10, 5), QString());
    QCOMPARE(tree.getLibPath(42, 5), QString());
    // A top that is no ancestor still ends (at the root).
    QCOMPARE(tree.getLibPath(8, 6), QStringLiteral("Plates/Blocked/Night"));
    // Level by level: first 6 and 7, then the child of 6, then the child of 7. The library asked
    // for is not in its own list.
    QCOMPARE(tree.getChildLibIds(5), (QVector<int> {6, 7, 10, 8}));
    QVERIFY(tree.getChildLibIds(8).isEmpty());
    QCOMPARE(tree.getParentId(8), 7);
    QCOMPARE(tree.getParentId(42), -1);
}

void TestPlatesLive::treeDeleteChoices()
{
    m_bFailLoad = false;
    // One library for each answer to a delete: 5 is the root, 7 has a child and 8 has none.
    setLibraries({library(5, 5, "001", "Plates"), library(7, 5, "001002", "Blocked"),
                  library(8, 7, "001002001", "Night")});
    LicensePlateLibTrreView tree;
    fakeSource(tree);
    tree.initLibTree();
    QSignalSpy root(&tree, &LicensePlateLibTrreView::signalDelDefaultRoot);
    QSignalSpy notLeaf(&tree, &LicensePlateLibTrreView::signalDelRoot);
    QSignalSpy leaf(&tree, &LicensePlateLibTrreView::signalDelLib);
    QSignalSpy edit(&tree, &LicensePlateLibTrreView::signalEditLib);
    QSignalSpy add(&tree, &LicensePlateLibTrreView::signalAddLib);
    // The root is current after the load, and it gets its own signal, whether or not it has
    // children.
    tree.slotDelteLib();
    QCOMPARE(root.size(), 1);
    QVERIFY(notLeaf.isEmpty() && leaf.isEmpty());
    QVERIFY(tree.selectLibrary(7));
    // A library with others below it is reported apart from one without, so that the page can
    // answer each in its own way.
    tree.slotDelteLib();
    QCOMPARE(notLeaf.size(), 1);
    QVERIFY(tree.selectLibrary(8));
    tree.slotDelteLib();
    QCOMPARE(leaf.size(), 1);
    // The signal carries all that the delete needs: the library, its parent and its code.
    QCOMPARE(leaf.first().at(0).toInt(), 8);
    QCOMPARE(leaf.first().at(1).toInt(), 7);
    QCOMPARE(leaf.first().at(2).toString(), QStringLiteral("001002001"));
    tree.slotEditLib();
    QCOMPARE(edit.size(), 1);
    tree.slotAddLib();
    // The new library goes below the current one, so 8 is the parent and the code is the first
    // free one under it.
    QCOMPARE(add.first().at(1).toInt(), 8);
    QCOMPARE(add.first().at(2).toString(), QStringLiteral("001002001001"));
    // Nothing current: delete and edit only log.
    tree.ClearNotes();
    tree.slotDelteLib();
    tree.slotEditLib();
    // Three deletes and one edit from before. The sum is still 4, so the two calls without a
    // current library emitted nothing.
    QCOMPARE(root.size() + notLeaf.size() + leaf.size() + edit.size(), 4);
}

void TestPlatesLive::treeFailedLoadKeepsTree()
{
    m_bFailLoad = false;
    setLibraries({library(5, 5, "001", "Plates"), library(6, 5, "001001", "Allowed")});
    LicensePlateLibTrreView tree;
    fakeSource(tree);
    tree.initLibTree();
    QVERIFY(tree.selectLibrary(6));
    // The load now fails while the tree is still filled, which is the case of a refresh without an
    // answer.
    m_bFailLoad = true;
    tree.initLibTree();
    QCOMPARE(tree.currentLibraryId(), 6);
    // The list behind the tree must survive along with the selection, or codes and paths would no
    // longer be found.
    QCOMPARE(tree.libraryList().size(), size_t(2));
    // After a clear the tree stays empty and no library is current.
    tree.ClearNotes();
    // After the clear there is nothing to keep, and the remembered library must not be reported as
    // current while its node is missing.
    tree.initLibTree();
    QCOMPARE(tree.currentLibraryId(), -1);
    QVERIFY(tree.libraryList().empty());
    m_bFailLoad = false;
}

// ---- recognition page ----

void TestPlatesLive::fake(LicensePlateRecognition &page)
{
    // Task ids are counted from the size of this list, so emptying it makes each page's first task
    // number 1.
    m_queued.clear();
    // Every analysis server is found, with the handle 5. A lookup that gives 0 means there is
    // none.
    page.setHandleLookup([](const QString &) { return 5L; });
    page.setTaskQueue(
            [this](long, const QList<QPair<QString, QString>> &files, QObject *, void *userData) {
                QueuedDownload d;
                d.files = files;
                d.userData = userData;
                // Taken before the download is appended, so the first one gets 1. The id is also
                // the return value by which the page knows its task.
                d.taskId = m_queued.size() + 1;
                m_queued << d;
                return d.taskId;
            });
}

void TestPlatesLive::finish(LicensePlateRecognition &page, const QueuedDownload &d, bool ok)
{
    // The page reads the pictures from disk once the reports are in, so they must be there first.
    // After a failure no file is written.
    if (ok) {
        for (const auto &file : d.files) {
            QImage picture(file.second.contains(QLatin1String("plate")) ? QSize(200, 50)
                                                                        : QSize(480, 270),
                           QImage::Format_RGB32);
            picture.fill(Qt::gray);
            // The format is named here, so the file is written as JPEG whatever its local name
            // ends in.
            QVERIFY(picture.save(file.first, "JPG"));
        }
    }
    // A progress report first changes nothing.
    QCoreApplication::postEvent(
            &page,
            new FileTransStateEvent(0, d.taskId, d.files.size(), 1, false, 50, 0, d.userData));
    // One report for each file, counted from 1. The flag is set only in the last report of a good
    // download, and a failed one has -1 in place of 100.
    for (int n = 1; n <= d.files.size(); ++n)
        QCoreApplication::postEvent(&page,
                                    new FileTransStateEvent(0, d.taskId, d.files.size(), n,
                                                            ok && n == d.files.size(),
                                                            ok ? 100 : -1, 0, d.userData));
    // Delivers the posted reports before returning, so the caller can check the page at once
    // without waiting.
    QCoreApplication::sendPostedEvents(&page);
}

void TestPlatesLive::onlyPlatesOneRowPerEntry()
{
    LicensePlateRecognition page;
    fake(page);
    // The page fetches pictures only while it is shown; hidden, it would merely keep the
    // notifications.
    page.show();
    page.processCompareNotify(plateNotify(0, QStringLiteral("FACE")));
    // Another kind of target must be dropped before anything is fetched for it.
    QVERIFY(m_queued.isEmpty());
    const QString p = PlateValidity::permanentText();
    // One recognition matched by three entries, with a permanent, an expired and an unreadable
    // period. Each becomes a record of its own, with its own download and row.
    page.processCompareNotify(plateNotify(
            3, QStringLiteral("KA1001"),
            {plateEntry(11, 6, QStringLiteral("KA1001"), p, p),
             plateEntry(12, 7, QStringLiteral("KA1001"), QStringLiteral("2020-01-01 00:00:00"),
                        QStringLiteral("2020-02-01 00:00:00")),
             plateEntry(13, 7, QStringLiteral("KA1001"), QStringLiteral("bad"), p)}));
    QCOMPARE(m_queued.size(), 3);
    QCOMPARE(page.pendingCount(), 3);
    // Each download has its own local names inside the cache, from the safe naming.
    QSet<QString> locals;
    for (const QueuedDownload &d : qAsConst(m_queued)) {
        QCOMPARE(d.files.size(), 2);
        QCOMPARE(d.files.at(0).second, QStringLiteral("plates/scene_01.jpg"));
        QCOMPARE(QFileInfo(d.files.at(0).first).absolutePath(),
                 ZRPClientAIManager::getPicCacheDir());
        locals << d.files.at(0).first << d.files.at(1).first;
    }
    // Three downloads of two files each. The server paths are the same throughout, so fewer than
    // six names would mean that two records share a file.
    QCOMPARE(locals.size(), 6);
    for (const QueuedDownload &d : qAsConst(m_queued))
        finish(page, d, true);
    // A record stops pending once its last report is in; one left over would stay for as long as
    // the page.
    QCOMPARE(page.pendingCount(), 0);
    KtTableView *table = page.tableView();
    QCOMPARE(table->rowCount(), 3);
    // Newest on top: the third entry (unreadable period) first.
    QCOMPARE(table->getCellText(0, 6), tkText("TK_InvalidValidityText"));
    QCOMPARE(table->getCellText(1, 6), tkText("TK_HaveExpired"));
    QCOMPARE(table->getCellText(2, 6), tkText("TK_PermanentValidity"));
    QCOMPARE(table->getCellText(0, 3), QStringLiteral("KA1001"));
    // "No." numbers the rows from the top, whatever the records' own numbers (7).
    for (int row = 0; row < 3; ++row)
        QCOMPARE(table->getCellText(row, 0), QString::number(row + 1));
    // A plate in no library.
    page.processCompareNotify(plateNotify(3, QStringLiteral("KZ9")));
    // Only the newest download is finished; the earlier ones already have their rows.
    finish(page, m_queued.last(), true);
    QCOMPARE(table->getCellText(0, 5), tkText("TK_NoEnterLib"));
    QCOMPARE(table->getCellText(0, 6), PlateValidity::noLibraryText());
    QCOMPARE(page.details()->plateLabel()->text(), QStringLiteral("KZ9"));
    QCOMPARE(page.details()->libraryLabel()->text(), tkText("TK_NoEnterLib"));
    // The details show the plate picture stretched to the panel.
    QCOMPARE(page.details()->pictureLabel()->pixmap(Qt::ReturnByValue).height(), 50);
    // Reports of a task that is not the page's change nothing.
    int unknown = 0;
    // Neither the task id 99 nor the address is one the page gave out. It must recognise that
    // before it uses the pointer, which leads to a plain int here.
    QCoreApplication::postEvent(&page,
                                new FileTransStateEvent(0, 99, 1, 1, true, 100, 0, &unknown));
    QCoreApplication::sendPostedEvents(&page);
    QCOMPARE(table->rowCount(), 4);
}

void TestPlatesLive::keptWhileHiddenShownInOrder()
{
    LicensePlateRecognition page;
    fake(page);
    // Hidden (another tab): nothing is fetched, the newest as many as the table holds kept.
    for (int i = 0; i < LicensePlateRecognition::kMaxRows + 2; ++i)
        page.processCompareNotify(plateNotify(3, QStringLiteral("KH%1").arg(i)));
    QVERIFY(m_queued.isEmpty());
    QCOMPARE(page.pendingCount(), 0);
    // Two more came than are kept, so KH0 and KH1, the oldest, were dropped and KH2 is now first.
    QCOMPARE(page.missedWhileHidden().size(), LicensePlateRecognition::kMaxRows);
    QCOMPARE(PlateRecognitionText::plateOf(page.missedWhileHidden().first()),
             QStringLiteral("KH2"));
    // Shown again: fetched oldest first; whichever download ends first, the rows stand in the
    // order the recognitions came, the newest on top.
    page.show();
    // Showing the page hands the kept notifications over to the download queue, so the list must
    // be empty and each of them queued once.
    QVERIFY(page.missedWhileHidden().isEmpty());
    QCOMPARE(m_queued.size(), LicensePlateRecognition::kMaxRows);
    // The downloads end in the reverse of the order they were queued, and every third one fails.
    // Neither may change where a row stands.
    for (int i = m_queued.size() - 1; i >= 0; --i)
        finish(page, m_queued.at(i), i % 3 != 1);
    KtTableView *table = page.tableView();
    QCOMPARE(table->rowCount(), LicensePlateRecognition::kMaxRows);
    // With 50 rows, row 0 holds KH51 and row 49 holds KH2.
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->getCellText(row, 3),
                 QStringLiteral("KH%1").arg(LicensePlateRecognition::kMaxRows + 1 - row));
    // The newest recognition finished first and the oldest last, yet the details must still show
    // the newest.
    QCOMPARE(page.details()->plateLabel()->text(),
             QStringLiteral("KH%1").arg(LicensePlateRecognition::kMaxRows + 1));
    // The list is emptied so that a new entry would be seen.
    m_queued.clear();
    // Without an analysis server: a warning, nothing queued.
    page.setHandleLookup([](const QString &) { return 0L; });
    page.processCompareNotify(plateNotify(3, QStringLiteral("KA1")));
    QVERIFY(m_queued.isEmpty());
    QCOMPARE(page.pendingCount(), 0);
    // A refused queue frees the record at once.
    page.setHandleLookup([](const QString &) { return 5L; });
    page.setTaskQueue(
            [](long, const QList<QPair<QString, QString>> &, QObject *, void *) { return -1; });
    page.processCompareNotify(plateNotify(3, QStringLiteral("KA1")));
    // No report will ever come for a task that was not accepted, so waiting for one would keep the
    // record forever.
    QCOMPARE(page.pendingCount(), 0);
}

void TestPlatesLive::fiftyRowsKept()
{
    LicensePlateRecognition page;
    fake(page);
    page.show();
    // One more than the table holds, with good and failed downloads taking turns: both kinds count
    // towards the limit.
    for (int i = 0; i < 51; ++i) {
        page.processCompareNotify(plateNotify(3, QStringLiteral("KB%1").arg(i)));
        finish(page, m_queued.last(), i % 2 == 0);
    }
    KtTableView *table = page.tableView();
    QCOMPARE(table->rowCount(), LicensePlateRecognition::kMaxRows);
    QCOMPARE(table->getCellText(0, 3), QStringLiteral("KB50"));
    // KB0 was pushed out at the bottom, so the last row is KB1.
    QCOMPARE(table->getCellText(49, 3), QStringLiteral("KB1"));
    // The oldest row's values went with it.
    QVERIFY(page.rowValues(QStringLiteral("plate-1")).plate.isEmpty());
    QCOMPARE(page.rowValues(QStringLiteral("plate-2")).plate, QStringLiteral("KB1"));
}

void TestPlatesLive::failedDownloadShowsPlaceholder()
{
    LicensePlateRecognition page;
    fake(page);
    page.show();
    page.processCompareNotify(plateNotify(3, QStringLiteral("KC1")));
    // No file is written and each report says failed; the recognition still has to get its row.
    finish(page, m_queued.last(), false);
    QCOMPARE(page.tableView()->rowCount(), 1);
    const LicensePlateRecognition::RowValues values = page.rowValues(page.latestRowId());
    // The placeholder replaces the path in the record itself, so whatever later opens this row
    // shows it too.
    QCOMPARE(QString::fromStdString(values.record.source.get_snap_detail_image_url()),
             PlateRecognitionText::placeholderPicture());
    // The plate picture's path is emptied, so nothing tries to load a file that never came.
    QVERIFY(values.record.source.get_second_picture_name().empty());
    QVERIFY(!page.details()->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // A file that arrived but is no picture: also the placeholder.
    page.processCompareNotify(plateNotify(3, QStringLiteral("KC2")));
    const QueuedDownload d = m_queued.last();
    for (const auto &file : d.files) {
        QFile f(file.first);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // The reports claim success for both files, so only reading the file can reveal that it is no
    // picture.
    QCoreApplication::postEvent(
            &page, new FileTransStateEvent(0, d.taskId, 2, 1, false, 100, 0, d.userData));
    QCoreApplication::postEvent(
            &page, new FileTransStateEvent(0, d.taskId, 2, 2, true, 100, 0, d.userData));
    QCoreApplication::sendPostedEvents(&page);
    QCOMPARE(page.tableView()->rowCount(), 2);
    QCOMPARE(QString::fromStdString(
                     page.rowValues(page.latestRowId()).record.source.get_snap_detail_image_url()),
             PlateRecognitionText::placeholderPicture());
}

void TestPlatesLive::savedStateRestoredOnce()
{
    // An empty state first, so that the page opens in its default layout and that mode can be
    // learned.
    AppContext::instance()->setLicensePlateRecognitionSaveInfo(LastSaveInfo());
    int defaultMode = -1;
    {
        LicensePlateRecognition fresh;
        defaultMode = fresh.getSplitMode();
    }
    // Were the default already 4, the restored mode could not be told from it and the test would
    // prove nothing.
    QVERIFY(defaultMode != 4);
    LastSaveInfo saved;
    saved.UUID = QStringLiteral("-3");
    saved.LayoutId = QStringLiteral("1");
    saved.LayoutMode = QStringLiteral("4");
    AppContext::instance()->setLicensePlateRecognitionSaveInfo(saved);
    {
        LicensePlateRecognition page;
        // The constructor alone restores the layout; the page need not be shown.
        QCOMPARE(page.getSplitMode(), 4);
    }
    // The state is used up by the first page that reads it, so the second one below opens in the
    // default layout again.
    QVERIFY(AppContext::instance()->getLicensePlateRecognitionSaveInfo().LayoutId.isEmpty());
    LicensePlateRecognition second;
    QCOMPARE(second.getSplitMode(), defaultMode);
}

void TestPlatesLive::hashInPlateOpensItsOwnValues()
{
    LicensePlateRecognition page;
    fake(page);
    page.show();
    const QString begin = QStringLiteral("2026-01-01 00:00:00");
    const QString end = QStringLiteral("2027-01-01 00:00:00");
    // The plate contains #, which would break a row id that joins values with that character. The
    // ids used below are therefore plain counters.
    page.processCompareNotify(plateNotify(
            3, QStringLiteral("KA#12"), {plateEntry(21, 6, QStringLiteral("KA#12"), begin, end)}));
    finish(page, m_queued.last(), true);
    page.processCompareNotify(plateNotify(3, QStringLiteral("K#B")));
    finish(page, m_queued.last(), true);
    const QString viewRow = QStringLiteral("plate-1");
    const QString addRow = QStringLiteral("plate-2");
    // For a plate in a library the row's button opens the entry for viewing. The dialog does not
    // exist before the first such click.
    page.slotOperatorButtonClicked(KtOperatorReviewLicensePlateLib, viewRow);
    QVERIFY(page.viewDialog());
    QCOMPARE(page.viewDialog()->plateEdit()->text(), QStringLiteral("KA#12"));
    // The period must come from this row's own entry, not just the plate.
    QVERIFY(page.viewDialog()->customTimeEdit()->text().contains(begin));
    page.viewDialog()->hide();
    // The second row is in no library, so its button opens the dialog for adding, with the plate
    // already filled in.
    page.slotOperatorButtonClicked(KtOperatorAddLicensePlateLib, addRow);
    QVERIFY(page.addDialog());
    QCOMPARE(page.addDialog()->plateEdit()->text(), QStringLiteral("K#B"));
    page.addDialog()->hide();
    // A row click shows that row in the details panel.
    page.slotRowClicked(viewRow);
    QCOMPARE(page.details()->plateLabel()->text(), QStringLiteral("KA#12"));
}

QTEST_MAIN(TestPlatesLive)
void TestPlatesLive::filterButtonsShowTheirTextsWhole()
{
    // Under the client's style, in English: "Restore Defaults" was cut to "estore Default",
    // its button squeezed by the dialog's first size.
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    // The texts must be loaded before the language is changed, and both come before the dialog is
    // built.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    BaseHelper::applyDefaultStyle();
    LicensePlateSearchDlg dialog;
    dialog.retranslateTexts();
    dialog.show();
    // The layout gives the buttons their final widths once the window is on screen; measured
    // earlier they would mean nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    // Guards the loop below, which would pass without checking anything if no buttons were found.
    QCOMPARE(buttons.size(), 3);
    for (QPushButton *button : buttons) {
        QVERIFY(!button->text().isEmpty());
        // The size hint includes the style's font and padding, so a button narrower than it cuts
        // its text. The text is printed to tell which one failed.
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }
    // Takes the application's style sheet away again; the language stays changed.
    qApp->setStyleSheet(QString());
}

#include "tst_plates_live.moc"
