// The attribute and comparison searches against platformd: an attribute search over the seeded
// snapshots (results, detail panel and the picture browser with its crops), the attribute export
// with face pictures from both analysis servers, a comparison search with its cards and the
// comparison export with pictures; the workbooks are read back. Picture names of a hostile or
// foldered server stay in the picture cache.
#include "pages/face/attrsearch/AttrSearchRules.h"
#include "pages/face/attrsearch/FormExportSet.h"
#include "pages/face/attrsearch/FormFieldedBigImageWidget.h"
#include "pages/face/attrsearch/FormPersonFielded.h"
#include "pages/face/comparesearch/AICompareSearchExport.h"
#include "pages/face/comparesearch/AICompareSearchWidget.h"
#include "pages/face/comparesearch/CompareTableWidget.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/face/FaceInstall.h"
#include "platform/xlsx/xlsxdocument.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ServingTransferSdk.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/picture/Piclab.h"
#include "widgets/slider/QxtSpanSlider.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kPlatformWait = 60000;
}

namespace {

// The comparison search page on screen; its first showing runs the search of yesterday and
// today, and that has ended.
bool openedWithItsFirstSearch(AICompareSearchWidget &page)
{
    page.resize(1500, 900);
    page.show();
    return QTest::qWaitForWindowExposed(&page) &&
            QTest::qWaitFor([&page] { return !page.table()->cache().isEmpty(); }, kPlatformWait) &&
            QTest::qWaitFor([&page] { return page.searchButton()->isEnabled(); }, kPlatformWait);
}

} // namespace

class TestAttrSearchPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attributeSearchShowsResultsAndDetail();
    void attributeExportWithPictures();
    void comparisonSearchAndExport();
    void comparisonExportShowsThatItWaits();
    void serverPictureNamesStayInTheCache();

private:
    // Runs the page's search with every camera ticked over the last four days.
    bool attributeSearch(FormPersonFielded &page);

    PlatformdFixture m_pd;
    QTemporaryDir m_dir;
};

void TestAttrSearchPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    FaceInstall::install();
    // The client's style sheets: their sizes are part of what the pages lay out.
    BaseHelper::applyDefaultStyle();
    QVERIFY(m_dir.isValid());
    PlatformdFixture::Options options;
    QVERIFY2(m_pd.start(options), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
}

void TestAttrSearchPlatform::init()
{
    QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                         QString::fromStdString(m_pd.adminUser()),
                                         QString::fromStdString(m_pd.adminPassword())));
    ZRPClientAIManager::instance()->initIAUServerHandles();
    ZRPClientAIManager::instance()->initPersonGroup();
}

void TestAttrSearchPlatform::cleanup()
{
    FaceFileDialogs::setSaveChooser(nullptr);
    m_pd.clearFaults();
    serving_sdk::uninstall();
    m_pd.rewrite(QString(), QString());
}

bool TestAttrSearchPlatform::attributeSearch(FormPersonFielded &page)
{
    page.deviceTree()->setRootCheckState(Qt::Checked);
    const QDateTime now = QDateTime::currentDateTime();
    page.endEdit()->setDateTime(now.addSecs(60));
    page.beginEdit()->setDateTime(now.addDays(-4));
    page.on_pushButtonQuery_clicked();
    return QTest::qWaitFor([&] { return !page.isSearching(); }, kPlatformWait);
}

void TestAttrSearchPlatform::attributeSearchShowsResultsAndDetail()
{
    FormPersonFielded page;
    page.resize(1500, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(attributeSearch(page));
    QVERIFY(!page.tiles().isEmpty());
    const int total = page.pageTool()->getTotalCount();
    QVERIFY2(total >= page.tiles().size(), qPrintable(QString::number(total)));
    QVERIFY(page.exportButton()->isEnabled());
    // The results name pictures that start with "/" and carry their properties.
    for (Piclab *t : page.tiles()) {
        const ST_MSGQueryCategoricalPropertyFaceNotifyInfo r = page.recordOf(t);
        QVERIFY(QString::fromStdString(r.str_small_pic_url).startsWith(QLatin1Char('/')));
        QVERIFY(r.n_face_width > 0);
        QVERIFY(r.f_confidence > 0);
    }
    // A narrower confidence range gives no more results than before.
    page.rangeBox(3)->setChecked(true);
    QVERIFY(attributeSearch(page));
    for (Piclab *t : page.tiles())
        QVERIFY(page.recordOf(t).f_confidence <= 0.8f + 1e-4f);
    QVERIFY(page.pageTool()->getTotalCount() <= total);
    // A click shows the detail; the browser asks for the faces in the scene picture.
    QVERIFY(!page.tiles().isEmpty());
    QTest::mouseClick(page.tiles().first(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page.detailValue(QStringLiteral("labelSizeValue"))->text().isEmpty(),
                             20000);
    page.slot_showBigPicBrowser();
    QVERIFY(page.browser());
    QTRY_VERIFY_WITH_TIMEOUT(page.browser()->thumbnails().size() == 2, 20000);
    QVERIFY(!page.browser()->currentRect().isEmpty());
    // Each related face keeps its whole size once laid out; the strip scrolls instead.
    for (QPushButton *face : page.browser()->thumbnails())
        QTRY_COMPARE(face->size(), QSize(150, 187));
    // The range ends sit under their bars, wherever the layout put the bars.
    page.on_pushButtonMoreCondition_clicked(true);
    QTRY_VERIFY(page.slider(AttrSearchRules::RowCount - 1)->y() > 100);
    for (int row = 0; row < AttrSearchRules::RowCount; ++row) {
        QxtSpanSlider *bar = page.slider(row);
        QVERIFY(bar && bar->minimumLabel() && bar->maximumLabel());
        QCOMPARE(bar->minimumLabel()->y(), bar->y() + bar->height() + 4);
        QCOMPARE(bar->maximumLabel()->y(), bar->minimumLabel()->y());
    }
}

void TestAttrSearchPlatform::attributeExportWithPictures()
{
    FormPersonFielded page;
    page.resize(1500, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(attributeSearch(page));
    const QString path = m_dir.filePath(QStringLiteral("attr/export.xlsx"));
    QDir().mkpath(QFileInfo(path).path());
    FaceFileDialogs::setSaveChooser([path](const QString &, const QString &) { return path; });
    page.on_pushButtonExport_clicked();
    FormExportSet *dialog = page.exportDialog();
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &FormExportSet::exportFinished);
    dialog->slotGroupButtonClicked(1);
    dialog->okButton()->click();
    QVERIFY(finished.wait(kPlatformWait) || !finished.isEmpty());
    QVERIFY(finished.first().first().toBool());
    QXlsx::Document doc(path);
    QCOMPARE(doc.read(1, 12).toString(), AppLanguageTr::text(QStringLiteral("TK_picPath")));
    int rows = 0;
    int pictures = 0;
    for (int row = 2; !doc.read(row, 1).toString().isEmpty(); ++row) {
        ++rows;
        const QString cell = doc.read(row, 12).toString();
        if (QFileInfo(cell).isFile()) {
            QVERIFY(cell.startsWith(
                    QFileInfo(m_dir.filePath(QStringLiteral("attr/pic"))).absoluteFilePath()));
            ++pictures;
        }
    }
    // Every result of both analysis servers, each with its downloaded picture.
    QVERIFY2(rows >= page.pageTool()->getTotalCount(), qPrintable(QString::number(rows)));
    QCOMPARE(pictures, rows);
}

void TestAttrSearchPlatform::comparisonSearchAndExport()
{
    AICompareSearchWidget page;
    QVERIFY(openedWithItsFirstSearch(page));
    QVERIFY(page.pendingTaskIds().isEmpty());
    QVERIFY(page.isSubscribed());
    const int total = page.pageTool()->getTotalCount();
    QVERIFY(total > 0);
    QCOMPARE(page.table()->columnCount(), 4);
    // Over temperature only.
    page.temperatureBox()->setCurrentIndex(1);
    page.on_pushButtonSearch_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(page.searchButton()->isEnabled(), kPlatformWait);
    QVERIFY(page.pageTool()->getTotalCount() <= total);
    page.temperatureBox()->setCurrentIndex(0);
    // The export with the big pictures.
    const QString path = m_dir.filePath(QStringLiteral("cmp/export.xlsx"));
    QDir().mkpath(QFileInfo(path).path());
    QSignalSpy ended(&page, &AICompareSearchWidget::exportEnded);
    page.slotExportParamConfirmed(path, 2);
    QVERIFY(ended.wait(kPlatformWait) || !ended.isEmpty());
    QVERIFY(ended.first().first().toBool());
    QXlsx::Document doc(path);
    QCOMPARE(doc.read(1, 13).toString(), AppLanguageTr::text(QStringLiteral("TK_picPath")));
    int rows = 0;
    for (int row = 2; !doc.read(row, 10).toString().isEmpty(); ++row) {
        ++rows;
        const QString cell = doc.read(row, 13).toString();
        QVERIFY2(QFileInfo(cell).isFile(), qPrintable(cell));
    }
    QCOMPARE(rows, total);
    // Hidden and shown again: the page listens again.
    page.hide();
    QTRY_VERIFY(!page.isSubscribed());
    page.show();
    QTRY_VERIFY(page.isSubscribed());
}

void TestAttrSearchPlatform::comparisonExportShowsThatItWaits()
{
    AICompareSearchWidget page;
    QVERIFY(openedWithItsFirstSearch(page));
    // The export's first page is held: its progress is there meanwhile, busy, and Cancel
    // ends the export at once; the late answer writes nothing.
    const QString records = QStringLiteral("ParlexGetSnapCompareResultRequestMessage");
    const QString path = m_dir.filePath(QStringLiteral("cmp-wait/export.xlsx"));
    QDir().mkpath(QFileInfo(path).path());
    QSignalSpy ended(&page, &AICompareSearchWidget::exportEnded);
    QVERIFY(m_pd.hold(records, 1));
    NestedSteps steps;
    steps.when([&] { return m_pd.heldCount(records) == 1; },
               [&] {
                   auto *progress = page.findChild<DevProgressDialog *>();
                   steps.check(progress && progress->isVisible(), "the progress shows");
                   if (!progress)
                       return;
                   steps.check(progress->progressBar()->maximum() == 0, "busy: no total yet");
                   progress->cancelButton()->click();
                   steps.check(!progress->isVisible(), "Cancel closes it");
                   steps.check(ended.count() == 1, "the export ended");
                   steps.check(m_pd.release(records) == 1, "the late answer released");
               });
    steps.start();
    page.slotExportParamConfirmed(path, 0);
    QVERIFY2(steps.waitDone(kPlatformWait), qPrintable(steps.progress()));
    QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join(QStringLiteral("; "))));
    QTest::qWait(300);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!ended.first().first().toBool());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!page.isExporting());
    auto *progress = page.findChild<DevProgressDialog *>();
    QVERIFY(!progress || !progress->isVisible());
}

// Results whose face names climb out of the cache are fetched by no one and show the
// placeholder; two faces of one name in folders of their own each show their own picture.
void TestAttrSearchPlatform::serverPictureNamesStayInTheCache()
{
    FormPersonFielded page;
    page.resize(1500, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(attributeSearch(page));
    QList<QPair<QString, QString>> faces;
    for (Piclab *t : page.tiles())
        faces << qMakePair(QString::fromStdString(page.recordOf(t).str_iau_uid),
                           QString::fromStdString(page.recordOf(t).str_small_pic_url));
    // This server roots its names at "/".
    QVERIFY(!serving_sdk::seedNames(m_pd, faces, QStringLiteral(".png"), QStringLiteral("/"))
                     .isEmpty());
    // Nothing of an earlier run is taken from the cache: every picture is fetched.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    serving_sdk::install();
    QVERIFY(attributeSearch(page));
    int placeholders = 0;
    QSet<QString> foldered;
    for (Piclab *t : page.tiles()) {
        const QString small = QString::fromStdString(page.recordOf(t).str_small_pic_url);
        if (small.contains(QLatin1String("kt-escape"))) {
            ++placeholders;
            QVERIFY(!serving_sdk::shows(t->getPicPath(), small));
            continue;
        }
        if (small.startsWith(QLatin1String("/day-"))) {
            QVERIFY2(serving_sdk::shows(t->getPicPath(), small), qPrintable(small));
            foldered.insert(small);
        }
    }
    QVERIFY(placeholders >= 1);
    QCOMPARE(foldered, (QSet<QString> {"/day-a/1.png", "/day-b/1.png"}));
    QCOMPARE(serving_sdk::escaped(ZRPClientAIManager::getPicCacheDir()), QStringList());
}

QTEST_MAIN(TestAttrSearchPlatform)
#include "tst_attrsearch_platform.moc"
