// The plate snapshot search against platformd: the seeded plate snapshots of the plate
// cameras found a page at a time with their pictures from both analysis servers, the plate
// text filter, library names and validity of listed plates, refused requests, and an export
// of the whole history into a workbook; picture names of a hostile or foldered server; and the
// recognitions the live page was just pushed, found by a search over their time.
#include "pages/plates/search/AiSearchWidget.h"

#include "pages/plates/PlatesInstall.h"
#include "pages/plates/bigimage/CarBigImageWidget.h"
#include "pages/plates/recognition/LicensePlateRecognition.h"
#include "platform/xlsx/xlsxdocument.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "tests/common/PlatformdFixture.h"
#include "tests/common/ServingTransferSdk.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/KtTreeView.h"

#include <QDateTimeEdit>
#include <QImageReader>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {
constexpr int kSearchWait = 60000;

std::vector<std::string> plateChannels()
{
    std::vector<std::string> out;
    for (const ParlexDevice &d : ZrpClient::instance()->getDevices())
        if (d.get_device_type_id() == 16)
            for (const ParlexChannel &c : ZrpClient::instance()->getChannelList()[d.get_id()])
                out.push_back(c.get_channel_uid());
    return out;
}
} // namespace

class TestPlateSearchPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void seededHistoryPagedWithPictures();
    void plateTextAndRefusals();
    void exportOfTheHistory();
    void serverPictureNamesStayInTheCache();
    void pushedRecognitionsFoundBySearch();
    void everyCameraTickedByDefault();

private:
    bool login(bool asOperator = false);
    void openPage();
    bool search();

    PlatformdFixture m_pd;
    std::unique_ptr<AiSearchWidget> m_page;
    QTemporaryDir m_dir;
};

void TestPlateSearchPlatform::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    PlatesInstall::install();
    QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
    ZrpClient::setRestartHandler([] {});
}

void TestPlateSearchPlatform::init()
{
    QVERIFY(login());
}

void TestPlateSearchPlatform::cleanup()
{
    if (m_page)
        m_page->doBeforeClose();
    m_page.reset();
}

bool TestPlateSearchPlatform::login(bool asOperator)
{
    const std::string user = asOperator ? m_pd.operatorUser() : m_pd.adminUser();
    const std::string password = asOperator ? m_pd.operatorPassword() : m_pd.adminPassword();
    if (!ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                      QString::fromStdString(user),
                                      QString::fromStdString(password)))
        return false;
    ZRPClientAIManager::instance()->initIAUServerHandles();
    return true;
}

void TestPlateSearchPlatform::openPage()
{
    m_page.reset(new AiSearchWidget());
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->tree()->isEmpty(), kSearchWait);
    m_page->tree()->setRootCheckState(Qt::Checked);
    const QDateTime now = QDateTime::currentDateTime();
    m_page->startEdit()->setDateTime(now.addDays(-5));
    m_page->endEdit()->setDateTime(now.addSecs(60));
}

bool TestPlateSearchPlatform::search()
{
    m_page->on_pushButtonFind_clicked();
    if (!QTest::qWaitFor([&] { return m_page->isSearching(); }, kSearchWait))
        return false;
    return QTest::qWaitFor([&] { return !m_page->isSearching(); }, kSearchWait);
}

// A search of what the cameras recognized: an offline camera (whose past recognitions, and
// those it still sends, are on the platform) is searched like the others unless unticked.
void TestPlateSearchPlatform::everyCameraTickedByDefault()
{
    ZrpClient *client = ZrpClient::instance();
    ParlexDevice *offline = nullptr;
    for (const ParlexDevice &d : client->getDevices())
        if (d.get_device_type_id() == 16 && d.get_device_state() == 1) {
            offline = client->getDevicesById(d.get_id());
            break;
        }
    QVERIFY(offline);
    client->changeDeviceState(offline, 0);
    std::vector<ParlexChannel> channels;
    client->getChannelsOfDevice(offline->get_id(), channels);
    QCOMPARE(int(channels.size()), 1);
    QCOMPARE(channels.front().get_channel_state(), 0);

    m_page.reset(new AiSearchWidget());
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->tree()->isEmpty(), kSearchWait);
    QVector<Node> ticked;
    m_page->tree()->getCheckedItemData(ticked, true);
    bool offlineTicked = false;
    int cameras = 0;
    for (const Node &n : qAsConst(ticked)) {
        if (n.type == 16 || n.type == 18)
            ++cameras;
        offlineTicked = offlineTicked || n.id == channels.front().get_id();
    }
    QVERIFY(offlineTicked);
    int plateCameras = 0;
    for (const ParlexDevice &d : client->getDevices())
        plateCameras += d.get_device_type_id() == 16 || d.get_device_type_id() == 18 ? 1 : 0;
    QCOMPARE(cameras, plateCameras);
    client->changeDeviceState(offline, 1);
}

void TestPlateSearchPlatform::seededHistoryPagedWithPictures()
{
    openPage();
    QVERIFY(search());
    QCOMPARE(m_page->channelMap().size(), 2);
    QCOMPARE(int(m_page->pageRecords().size()), 50);
    QVERIFY(m_page->totalCount() > 100);
    QCOMPARE(m_page->table()->rowCount(), 50);
    std::set<std::string> servers;
    int listed = 0;
    for (size_t i = 0; i < m_page->pageRecords().size(); ++i) {
        const SnapInfoRecord &r = m_page->pageRecords()[i];
        servers.insert(r.get_iau_server_uid());
        QVERIFY(!r.get_plate().empty());
        QVERIFY(!r.get_camera_name().empty());
        const QString picture = m_page->pagePictures().at(int(i));
        QVERIFY2(!QImageReader(picture).size().isEmpty(), qPrintable(picture));
        QVERIFY(picture.startsWith(ZRPClientAIManager::getPicCacheDir()));
        if (!r.get_plate_library().empty()) {
            ++listed;
            // A listed plate shows its validity, never the text of a plate in no library.
            QVERIFY(m_page->table()->getCellText(int(i), 6) != QStringLiteral("---"));
        }
    }
    QCOMPARE(int(servers.size()), 2);
    QVERIFY(listed > 0);
    // Page 2 numbers its rows on.
    m_page->slot_GoToPage(2, 50);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isSearching() && m_page->pageNumber() == 2, kSearchWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->table()->getCellText(0, 0), QStringLiteral("51"),
                              kSearchWait);

    // A row's big picture frames its plate where the analysis server says it is, not the
    // edges of the picture.
    KtTableData row;
    QVERIFY(m_page->table()->getRowData(m_page->table()->tableWidget()->item(0, 0), row));
    m_page->slot_OperatorButtonClicked(KtOperatorReviewImages, row.m_strDataId);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->bigImage() && m_page->bigImage()->isVisible(), kSearchWait);
    QCOMPARE(m_page->bigImage()->plateRect().size(), QSize(203, 53));
    m_page->bigImage()->close();
}

void TestPlateSearchPlatform::plateTextAndRefusals()
{
    openPage();
    QVERIFY(search());
    const std::string plate = m_page->pageRecords().front().get_plate();
    m_page->plateEdit()->setText(QString::fromStdString(plate).mid(1, 4).toLower());
    QVERIFY(search());
    QVERIFY(!m_page->pageRecords().empty());
    for (const SnapInfoRecord &r : m_page->pageRecords())
        QVERIFY(QString::fromStdString(r.get_plate())
                        .contains(QString::fromStdString(plate).mid(1, 4), Qt::CaseInsensitive));

    // The server refuses a reversed range, and a channel outside the caller's role.
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const long handle = ZrpClient::instance()->getLoginHandle();
    ParlexGetSnapInfoRequestMessage reversed;
    reversed.setBeginTime("2026-12-10 00:00:00");
    reversed.setEndTime("2026-12-01 00:00:00");
    reversed.setImageTypeList({3});
    reversed.setChnUIDList(plateChannels());
    ParlexGeSnapInfoResponseMessage response;
    QVERIFY(!ai->getSnapInfo(reversed, response, handle));
    const std::vector<std::string> all = plateChannels();
    QVERIFY(login(true));
    ParlexGetSnapInfoRequestMessage foreign;
    foreign.setImageTypeList({3});
    foreign.setChnUIDList(all);
    QVERIFY(!ai->getSnapInfo(foreign, response, ZrpClient::instance()->getLoginHandle()));
}

void TestPlateSearchPlatform::exportOfTheHistory()
{
    QVERIFY(m_dir.isValid());
    openPage();
    m_page->plateEdit()->setText(QStringLiteral("KZ"));
    QVERIFY(search());
    const int total = m_page->totalCount();
    QVERIFY(total > 0);
    const QString path = m_dir.filePath(QStringLiteral("history.xlsx"));
    m_page->fileChooser().setSave(
            [&](const QString &, const QString &, const QString &) { return path; });
    m_page->slot_ExportLicensePlateInfo(false);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isExporting(), kSearchWait);
    QCOMPARE(m_page->lastExportResult(), int(AiSearchWidget::ExportWhole));
    QXlsx::Document book(path);
    QVERIFY(book.isLoadPackage());
    QCOMPARE(book.dimension().lastRow(), total + 1);
    for (int row = 2; row <= total + 1; ++row)
        QVERIFY(book.read(row, 3).toString().startsWith(QLatin1String("KZ")));
}

// A server whose names climb out of the cache, or keep pictures of the same name in folders of
// their own: a climbing name is fetched by no one and its row keeps the placeholder; every other
// row shows its own picture, whatever its folder, all of them straight in the cache.
void TestPlateSearchPlatform::serverPictureNamesStayInTheCache()
{
    openPage();
    QVERIFY(search());
    QList<QPair<QString, QString>> pictures;
    for (const SnapInfoRecord &r : m_page->pageRecords())
        pictures << qMakePair(QString::fromStdString(r.get_iau_server_uid()),
                              QString::fromStdString(r.get_picture_url()));
    QVERIFY(!serving_sdk::seedNames(m_pd, pictures, QStringLiteral(".jpg")).isEmpty());
    // Nothing of an earlier run is taken from the cache: every picture is fetched.
    QDir(ZRPClientAIManager::getPicCacheDir()).removeRecursively();
    serving_sdk::install();
    const bool searched = search();
    serving_sdk::uninstall();
    QVERIFY(m_pd.rewrite(QString(), QString()));
    QVERIFY(searched);
    const QString cache = ZRPClientAIManager::getPicCacheDir();
    QList<QPair<QString, QString>> rows;
    for (size_t i = 0; i < m_page->pageRecords().size(); ++i)
        rows << qMakePair(QString::fromStdString(m_page->pageRecords()[i].get_picture_url()),
                          m_page->pagePictures().at(int(i)));
    // A row whose picture did not come shows the placeholder: no picture of its own.
    QCOMPARE(serving_sdk::wronglyShown(rows, QString()), QStringList());
    QCOMPARE(serving_sdk::escaped(cache), QStringList());
}

// What the live page shows as recognised a moment ago is what a search over that moment finds:
// the same plate at the same time on the same camera, with its own picture.
void TestPlateSearchPlatform::pushedRecognitionsFoundBySearch()
{
    LicensePlateRecognition live;
    live.resize(1400, 800);
    live.show();
    const QDateTime from = QDateTime::currentDateTime().addSecs(-2);
    QVERIFY(m_pd.schedule(300));
    QTRY_VERIFY_WITH_TIMEOUT(live.tableView()->rowCount() >= 4, kSearchWait);
    QVERIFY(m_pd.schedule(0));
    QList<LicensePlateRecognition::RowValues> seen;
    for (int n = 1; n <= live.tableView()->rowCount(); ++n)
        seen << live.rowValues(QStringLiteral("plate-%1").arg(n));

    openPage();
    m_page->startEdit()->setDateTime(from);
    m_page->endEdit()->setDateTime(QDateTime::currentDateTime().addSecs(60));
    QVERIFY(search());
    QVERIFY(m_page->totalCount() >= seen.size());
    for (const LicensePlateRecognition::RowValues &row : qAsConst(seen)) {
        const std::string time = row.record.source.get_capture_time();
        int found = -1;
        for (size_t i = 0; i < m_page->pageRecords().size() && found < 0; ++i) {
            const SnapInfoRecord &r = m_page->pageRecords()[i];
            if (r.get_plate() == row.plate.toStdString() && r.get_snapshot_time() == time &&
                r.get_channel_uid() == row.record.source.get_channel_uid())
                found = int(i);
        }
        QVERIFY2(found >= 0,
                 qPrintable(row.plate + QLatin1Char(' ') + QString::fromStdString(time)));
        const QString picture = m_page->pagePictures().at(found);
        QVERIFY2(!QImageReader(picture).size().isEmpty(), qPrintable(picture));
    }
}

QTEST_MAIN(TestPlateSearchPlatform)
#include "tst_platesearch_platform.moc"
