// The chart pages over a fake statistics source and a hand-filled client cache (offscreen).

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/dashboard/charts/BasicChart.h"
#include "pages/dashboard/charts/BasicChartForm.h"
#include "pages/dashboard/charts/ChartStatisticsSource.h"
#include "pages/dashboard/charts/DataStaticsWidget.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/FirstShow.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/tree/KtTreeView.h"

#include <functional>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

using namespace QtCharts;

namespace {

// Answers by request class; every request is recorded with its JSON form.
class FakeChartSource : public ChartStatisticsSource
{
public:
    // One recorded request. The body is the JSON form taken at the moment of sending, so a request
    // object that is reused or destroyed later does not change what the tests read.
    struct Sent
    {
        QString cls;
        QJsonObject body;
    };
    // Requests in the order of sending. Tests count them, look at the first or last one, and clear
    // the list to start a new observation.
    QList<Sent> sent;
    QHash<QString, std::function<bool(ParlexResponseMessage &)>> answers;
    // The leading space belongs to the text: the tip expected in outcomes is "TK_GetFailed (no
    // link)", the key followed directly by this string.
    QString error = QStringLiteral(" (no link)");
    QVector<Node> groups;

    // Records the request before it looks for an answer. Handlers rely on that order: those in
    // pieSwitching read sent.last() to see which request they are answering. A class without a
    // registered answer succeeds and leaves the response as the caller made it, which the tests
    // use as "no records". A handler may lead to further sends, but it must not replace its own
    // entry in answers while it runs.
    bool send(ParlexRequestMessage &request, ParlexResponseMessage &response) override
    {
        const QString cls = QString::fromStdString(request.getClassName());
        sent << Sent {cls, request.toJson()};
        const auto it = answers.constFind(cls);
        return it == answers.constEnd() ? true : it.value()(response);
    }
    QString errorString() const override { return error; }
    QVector<Node> personGroupNodes() override { return groups; }

    // Registers a fixed answer under the request class derived from the response class: the ending
    // "ResponseMessage" becomes "RequestMessage", the name send looks up. A second call for the
    // same response type replaces the first, as drillDown does after answerEverything.
    template<class Response>
    void answer(const Response &value, bool ok = true)
    {
        QString cls = QString::fromLatin1(Response::kClassName);
        cls.replace(QStringLiteral("ResponseMessage"), QStringLiteral("RequestMessage"));
        // The value is captured by copy, so the caller's local may go out of scope. The response
        // is filled only if it really has the registered type; the result is returned either way.
        answers[cls] = [value, ok](ParlexResponseMessage &r) {
            if (auto *typed = dynamic_cast<Response *>(&r))
                *typed = value;
            return ok;
        };
    }
    // Makes the request fail: the response is reset to a default one and send returns false. The
    // error text then comes from errorString.
    template<class Response>
    void fail()
    {
        answer(Response(), false);
    }
    // Short names for comparisons: 9 characters go at the front and 14 at the end, so
    // "ParlexGetSnapSamplesRequestMessage" becomes "SnapSamples". A recorded class has to have
    // both parts, since chopped must not be asked for more characters than there are.
    QStringList classes() const
    {
        QStringList out;
        for (const Sent &s : sent)
            out << s.cls.mid(9).chopped(14); // without "ParlexGet" and "RequestMessage"
        return out;
    }
};

// Keeps the tips instead of showing them.
class Page : public BasicChart
{
public:
    // The clock stands still at 2024-03-10 14:30:00, so ranges and file names counted from now
    // have known values: the default hour range is "2024-03-10 00~2024-03-10 14". The source is
    // held by the base class as a pointer and must outlive the page.
    explicit Page(FakeChartSource *source, int type = 1)
        : BasicChart(nullptr, 1, source)
    {
        setClock([] { return QDateTime(QDate(2024, 3, 10), QTime(14, 30, 0)); });
        setServiceType(type);
    }
    // Text and kind of each tip in order. The kinds seen in outcomes are 1 for no records, 2 for a
    // missing organization and 3 for a failed request.
    QList<QPair<QString, int>> tips;
    void setTips(const QString &text, int kind) override { tips << qMakePair(text, kind); }
};

// Every device made here belongs to group 2, the organization seedCache names East. An empty IP is
// a case of its own: listBuilders needs a camera without one to see the channel name used instead.
ParlexDevice device(int id, const char *uid, const char *name, const char *ip, int type)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_uid(uid);
    d.set_device_name(name);
    d.set_device_ip(ip);
    d.set_device_type_id(type);
    d.set_group_id(2);
    return d;
}

// The UID is a std::string because channelTraffic puts it together at run time. The device id must
// be that of the device the channel is added under.
ParlexChannel channel(int id, int deviceId, const std::string &uid, const char *name,
                      const char *ip)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_device_id(deviceId);
    c.set_channel_uid(uid);
    c.set_channel_name(name);
    c.set_channel_ip(ip);
    c.set_channel_type_id(1);
    return c;
}

// Organizations Root (1), East (2), West (3); three cameras all named "Cam A" (the third
// without an IP address) and a recorder with a channel "Door"; two alarm types and a reason.
void seedCache()
{
    // The client is a single instance shared by all tests, so its caches are emptied first.
    // Otherwise the organizations and devices of an earlier test would pile up under the new ones.
    ZrpClient *c = ZrpClient::instance();
    c->resetCaches();
    const char *names[] = {"Root", "East", "West"};
    for (int i = 0; i < 3; ++i) {
        ParlexGroup g;
        g.set_id(i + 1);
        // Codes nest by prefix: Root is "001", East "001001" and West "001002". Root names itself
        // as its parent, since the parent id is 1 for all three.
        g.set_group_code(i == 0 ? "001" : QStringLiteral("00100%1").arg(i).toStdString());
        g.set_group_parent_id(1);
        g.set_group_name(names[i]);
        c->getOrgas() << g;
    }
    ParlexUser user;
    // The logged-in user belongs to Root, the organization above the other two.
    user.set_id(1);
    user.set_group_id(1);
    c->loginUserResponse().addUser(user);
    ParlexDeviceChannelPrivilege &set = c->privilegeSet();
    set.AddDevice(device(10, "C10", "Cam A", "10.0.0.1", 1));
    set.AddChannel(10, channel(101, 10, "C10_001", "ch-10", "10.0.0.1"));
    set.AddDevice(device(11, "C11", "Cam A", "10.0.0.2", 1));
    set.AddChannel(11, channel(111, 11, "C11_001", "ch-11", "10.0.0.2"));
    set.AddDevice(device(12, "C12", "Cam A", "", 1));
    set.AddChannel(12, channel(121, 12, "C12_001", "ch-12", ""));
    set.AddDevice(device(20, "N20", "Recorder", "10.0.0.20", 5));
    set.AddChannel(20, channel(201, 20, "N20_001", "Door", "10.0.0.20"));
    // Runs after the privilege set is filled. channelTraffic repeats it after adding channels of
    // its own, and any other code that extends the set should do the same.
    c->buildChannelMap();
    ParlexAlarmType motion;
    // Alarm type 2001 and reason 1 are the codes the tables know. Tests use 2099 and 7 as codes
    // without a name and expect the bare number in their place.
    motion.set_alarm_type_code(2001);
    motion.set_alarm_type_name("Motion");
    c->typeTables().alarm_types.push_back(motion);
    ParlexOverTemperatureReason fever;
    fever.set_id(1);
    fever.set_reason_type_name("Fever");
    c->typeTables().over_temperature_reasons.push_back(fever);
}

// Builds the answer of chart type 1 from pairs of organization id and alarm count. The records
// keep the order given, which matters where equal counts are sorted.
ParlexGetAlarmStatisticsOfOrgasResponseMessage orgaAlarms(
        std::initializer_list<QPair<int, int>> bars)
{
    ParlexGetAlarmStatisticsOfOrgasResponseMessage r;
    for (const auto &b : bars) {
        ST_AlarmStatisticsOfOrgasRecords rec;
        rec.organization_id = b.first;
        rec.alarm_count = b.second;
        r.records.push_back(rec);
    }
    return r;
}

// The first vertical axis that carries numbers, or null if there is none. Callers read its maximum
// at once, so it is meant for bar charts that have such an axis.
QValueAxis *valueAxis(QChart *chart)
{
    for (QAbstractAxis *a : chart->axes(Qt::Vertical))
        if (auto *v = qobject_cast<QValueAxis *>(a))
            return v;
    return nullptr;
}

// Lets an expected list be written inside QCOMPARE: the parentheses of the call protect the commas
// between the braces, which the macro would otherwise take for further arguments. Comparisons with
// the result depend on the order of the entries.
BasicChart::PairList pairs(std::initializer_list<QPair<QString, int>> list)
{
    return BasicChart::PairList(list);
}

// Answers every query of every type with a little data.
void answerEverything(FakeChartSource &fake)
{
    // One answer follows for the bar query of each of the nine chart types. The detail queries for
    // a single bar are not registered here, so they succeed with empty responses through the
    // default in send. Tests that look at details add or replace answers after this call.
    fake.answer(orgaAlarms({{1, 5}, {2, 3}}));
    ParlexGetAlarmStatisticsOfDevicesResponseMessage devices;
    // Page 1 of 3: the paged bar title of chart type 2 must then end in "1 / 3", which
    // reportIsTheChartsWithoutTheControls checks.
    devices.page_count = 3;
    devices.page_number = 1;
    ST_AlarmStatisticsOfDevicesRecords d;
    d.device_uid = "C10_001";
    d.alarm_count = 4;
    devices.records.push_back(d);
    fake.answer(devices);
    ParlexGetOnlineStatisticsOfOrgasResponseMessage online;
    ST_OnlineStatisticsOfOrgasRecords o;
    o.organization_id = 2;
    o.count = 90;
    online.records.push_back(o);
    fake.answer(online);
    ParlexGetOnlineStatisticsOfDevicesResponseMessage onlineDevices;
    ST_OnlineStatisticsOfDevicesRecords od;
    od.uid = "N20_001";
    od.count = 50;
    onlineDevices.records.push_back(od);
    onlineDevices.page_count = 1;
    onlineDevices.page_number = 1;
    fake.answer(onlineDevices);
    ParlexGetTemperatureStatisticsOfGroupsResponseMessage groups;
    ST_TemperatureStatisticsOfGroupsRecords g;
    g.person_group_id = 2;
    g.group_name = "Staff";
    g.count = 3;
    groups.records.push_back(g);
    fake.answer(groups);
    ParlexGetTemperatureStatisticsOfPersonsResponseMessage persons;
    ST_TemperatureStatisticsOfPersonsRecords p;
    p.person_id = 7;
    p.person_name = "Ann";
    p.count = 2;
    persons.records.push_back(p);
    persons.page_count = 1;
    persons.page_number = 1;
    fake.answer(persons);
    ParlexGetSnapDetailSamplesOfOrgasResponseMessage traffic;
    ST_SnapDetailSamplesOfOrgasRecords t;
    t.organization_id = 3;
    ST_SnapDetailSamplesOfOrgasRecordsSamples v;
    // Image type 4 counts vehicles and 2 counts pedestrians; pieSwitching answers its detail
    // requests by the same two numbers. The organization answer here holds vehicles only, the
    // channel answer below pedestrians only, so each leaves one of the two bar sets without a
    // figure of its own.
    v.image_type = 4;
    v.count = 12;
    t.samples.push_back(v);
    traffic.records.push_back(t);
    fake.answer(traffic);
    ParlexGetSnapSamplesResponseMessage samples;
    ST_SnapSamplesSamples s;
    s.time_label = "2024-03-10 08";
    ST_SnapSamplesSamplesChannels ch;
    ch.channel_uid = "C11_001";
    ST_SnapSamplesSamplesChannelsItems item;
    item.image_type = 2;
    item.count = 6;
    ch.items.push_back(item);
    s.channels.push_back(ch);
    samples.samples.push_back(s);
    fake.answer(samples);
    ParlexGetTempAlarmHandleStatisticsOfOrgaResponseMessage handling;
    ST_TempAlarmHandleStatisticsOfOrgaRecords h;
    h.state = 2;
    h.count = 4;
    h.time_label = "2024-03-10 09";
    handling.records.push_back(h);
    fake.answer(handling);
}

// Records what a painter draws: each text with the pen it is drawn with, and the pictures.
class RecordingEngine : public QPaintEngine
{
public:
    // All features are claimed so that QPainter hands the drawing on as it is, instead of
    // emulating what the engine lacks through other calls that would blur the record.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // QPainter reports state changes, not the whole state with every drawing call. The pen may be
    // read only when its dirty flag is set, and it is kept because later texts are drawn with it
    // without another report.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    // Pixmaps and images end up in one list of target rectangles. The report must leave that list
    // empty, which shows that it is drawn and not copied from the screen.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { pictures << r; }
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        pictures << r;
    }
    // Without this override the base class would turn the text into a path and the words would be
    // lost. One entry is one laid-out piece of text, so searches may have to match the beginning
    // of an entry and not a whole sentence.
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        texts << qMakePair(item.text(), m_pen.color());
    }
    // Shapes are dropped on purpose. The base class breaks lines, rectangles and ellipses down
    // into these path and polygon calls, so nothing else has to be overridden.
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }

    QList<QPair<QString, QColor>> texts;
    QList<QRectF> pictures;

private:
    QPen m_pen;
};

// A paint device without a surface: it gives QPainter the recording engine and enough metrics to
// lay out text and charts. Its 2000 by 2830 pixels match the rectangle that the report is drawn
// into.
class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 2830;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 256;
        case PdmDevicePixelRatio:
            return 1;
        // This metric is a fixed-point number. Returning the scale itself means a ratio of exactly
        // 1; a plain 1 would be read as a tiny fraction and spoil every size derived from it.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    // Mutable because paintEngine is const in QPaintDevice but must hand out an engine that can be
    // changed.
    mutable RecordingEngine engine;
};

// The title labels hold HTML. A text document strips the tags and entities, and simplified turns
// line breaks and runs of blanks into single spaces, so titles can be compared with drawn text or
// a suffix such as "2 / 3".
QString plainTitle(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().simplified();
}

// Camera channels "Gate camera 1" ... with the given vehicle counts (channel i has count i + 1
// unless given), all in one sample, as the platform answers the traffic of every channel.
ParlexGetSnapSamplesResponseMessage channelTraffic(int channels)
{
    // Extends the cache made by seedCache, so it has to run after init and before the page loads.
    // Ids start at 500 for devices and 5000 for channels, clear of the seeded ones.
    ZrpClient *c = ZrpClient::instance();
    ParlexDeviceChannelPrivilege &set = c->privilegeSet();
    ParlexGetSnapSamplesResponseMessage answer;
    ST_SnapSamplesSamples sample;
    sample.time_label = "2024-03-10 08";
    // Index 0 gives UID "T100_001", "Gate camera 1" and 1 vehicle; index 22 gives "T122_001",
    // "Gate camera 23" and 23 vehicles. The highest number is therefore the first bar in
    // descending order, and a UID is 99 above the camera's number.
    for (int i = 0; i < channels; ++i) {
        const std::string uid = "T" + std::to_string(100 + i);
        const std::string name = "Gate camera " + std::to_string(i + 1);
        set.AddDevice(device(500 + i, uid.c_str(), name.c_str(), "", 1));
        set.AddChannel(500 + i, channel(5000 + i, 500 + i, uid + "_001", name.c_str(), ""));
        ST_SnapSamplesSamplesChannels entry;
        entry.channel_uid = uid + "_001";
        ST_SnapSamplesSamplesChannelsItems vehicles;
        vehicles.image_type = 4;
        vehicles.count = i + 1;
        entry.items.push_back(vehicles);
        sample.channels.push_back(entry);
    }
    c->buildChannelMap();
    answer.samples.push_back(sample);
    return answer;
}

QStringList shownCategories(BasicChart &page)
{
    // The first chart view is the bar chart. value(0) gives null for an empty list, so first() is
    // reached only when there is a view. Without a chart or a category axis the result is an empty
    // list.
    QChart *chart = page.chartViews().value(0) ? page.chartViews().first()->chart() : nullptr;
    if (!chart)
        return {};
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            return categories->categories();
    return {};
}

// A person group with a UID made from its id, such as "002" for 2. The flag marks the node at the
// top of the tree.
Node groupNode(int id, const char *name, bool top)
{
    Node n;
    n.id = id;
    n.uid = QStringLiteral("00%1").arg(id);
    n.name = QLatin1String(name);
    n.topLevel = top;
    return n;
}

} // namespace

// Drives BasicChart and DataStaticsWidget through their public methods, with FakeChartSource in
// place of the platform. Most tests follow one pattern: register answers, build a Page, then
// either show it and wait for its first search or call its builders directly, and finally compare
// the lists, the widgets and the recorded requests.
class TestBasicChart : public QObject
{
    Q_OBJECT

private:
    // Pages keep a pointer to this object. It is a member and init assigns to it in place, so its
    // address stays the same throughout the run.
    FakeChartSource m_fake;

    // A page shown as the data-statistics page shows it; its first search has run.
    void showAndLoad(Page &page)
    {
        // The wait ends as soon as a chart exists or a request was recorded, whichever comes
        // first, so the data may still be on its way. Callers add a wait for the list they need. A
        // failed check in here ends this helper only, not the test that called it.
        page.resize(1200, 800);
        page.show();
        QVERIFY(runFirstShowNow(&page));
        QTRY_VERIFY_WITH_TIMEOUT(!page.chartViews().isEmpty() || !m_fake.sent.isEmpty(), 3000);
    }

private slots:
    // Runs before every test function and every data row. It starts from a freshly seeded cache
    // and a new fake, which drops all answers and recorded requests of the test before, including
    // handlers that captured locals of that test by reference.
    void init()
    {
        seedCache();
        m_fake = FakeChartSource();
        m_fake.groups = {groupNode(1, "All", true), groupNode(2, "Staff", false)};
    }

    // One row for each chart type: which controls the page shows, its default grain, the class of
    // its first request and some keys that the request's JSON must contain. Grain 3 is hours and 2
    // is days. The keys are compared letter for letter, so they are written exactly as the request
    // writes them.
    void serviceTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("pie");
        QTest::addColumn<bool>("scope");
        QTest::addColumn<bool>("hour");
        QTest::addColumn<bool>("radios");
        QTest::addColumn<bool>("paging");
        QTest::addColumn<int>("grain");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("1 alarms of organizations")
                << 1 << true << true << true << false << false << 3 << "AlarmStatisticsOfOrgas"
                << QStringList {"list_org", "organization_scope", "sort_order", "user_id"};
        QTest::newRow("2 alarms of devices")
                << 2 << true << false << true << false << true << 3 << "AlarmStatisticsOfDevices"
                << QStringList {"organization_id", "page_number", "page_size"};
        QTest::newRow("3 online of organizations")
                << 3 << false << true << true << false << false << 3 << "OnlineStatisticsOfOrgas"
                << QStringList {"list_org", "organization_scope"};
        QTest::newRow("4 online of devices")
                << 4 << false << false << true << false << true << 3 << "OnlineStatisticsOfDevices"
                << QStringList {"organization_id", "page_size"};
        QTest::newRow("5 temperature of groups")
                << 5 << true << true << false << false << false << 2
                << "TemperatureStatisticsOfGroups"
                << QStringList {"person_gorup_id_list", "organization_scope"};
        QTest::newRow("6 temperature of persons") << 6 << true << false << false << false << true
                                                  << 2 << "TemperatureStatisticsOfPersons"
                                                  << QStringList {"person_group_id", "page_number"};
        QTest::newRow("7 traffic of organizations")
                << 7 << true << true << true << true << false << 3 << "SnapDetailSamplesOfOrgas"
                << QStringList {"list_org", "organization_scope"};
        // The platform answers every channel at once: the page pages them itself.
        QTest::newRow("8 traffic of channels")
                << 8 << true << false << true << true << true << 3 << "SnapSamples"
                << QStringList {"cmd", "time_grain"};
        QTest::newRow("9 over-temperature handling")
                << 9 << true << false << true << false << false << 3
                << "TempAlarmHandleStatisticsOfOrga" << QStringList {"query_statistics_of_orga"};
    }

    // Checks a chart type in two stages: the controls and the default range straight after
    // construction, then the first request and the charts after the page was shown.
    void serviceTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, pie);
        QFETCH(bool, scope);
        QFETCH(bool, hour);
        QFETCH(bool, radios);
        QFETCH(bool, paging);
        QFETCH(int, grain);
        QFETCH(QString, request);
        QFETCH(QStringList, fields);
        answerEverything(m_fake);
        Page page(&m_fake, type);
        BasicChartForm *f = page.form();
        // The page is not shown yet, so isVisible would be false for every control. isHidden tells
        // whether the page itself hid the widget.
        QCOMPARE(!f->widgetPie->isHidden(), pie);
        QCOMPARE(!f->comboBoxOrgType->isHidden(), scope);
        QCOMPARE(!f->pushButtonHour->isHidden(), hour);
        QCOMPARE(!f->carRadio->isHidden(), radios);
        QCOMPARE(!f->personRadio->isHidden(), radios);
        QCOMPARE(page.timeGrain(), grain);
        // The range of the default grain: today by hour, or the last 7 days.
        QCOMPARE(f->lineEdit->text(),
                 grain == 3 ? QStringLiteral("2024-03-10 00~2024-03-10 14")
                            : QStringLiteral("2024-03-03~2024-03-10"));

        showAndLoad(page);
        QTRY_VERIFY(!page.chartViews().isEmpty());
        QVERIFY(!m_fake.sent.isEmpty());
        QCOMPARE(m_fake.classes().first(), request);
        // Later detail requests are appended behind the bar query, so the first entry is the one
        // the row describes.
        const QJsonObject body = m_fake.sent.first().body;
        for (const QString &field : fields)
            QVERIFY2(body.contains(field), qPrintable(field));
        // Not every request has a start time. Where there is one, it must be the part of the range
        // text before "~", for example "2024-03-10 00".
        if (body.contains(QStringLiteral("start_time")))
            QCOMPARE(body.value(QStringLiteral("start_time")).toString(),
                     f->lineEdit->text().section(QLatin1Char('~'), 0, 0));
        // The paging buttons are created only for the paged types, so the pointer itself tells
        // whether there is paging.
        QCOMPARE(page.previousButton() != nullptr, paging);
        // A bar chart and a line chart exist for every type; the pie adds the third view.
        QCOMPARE(page.chartViews().size(), pie ? 3 : 2);
        QVERIFY(!page.barDataList().isEmpty());
    }

    // The ways a first search can end without bars. Answer 1 registers nothing, because the fake
    // then reports success with an empty response.
    void outcomes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("answer"); // 0 fails, 1 empty, 2 no organization
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("kind");
        QTest::newRow("failure") << 1 << 0 << "TK_GetFailed (no link)" << 3;
        QTest::newRow("no records") << 1 << 1 << "TK_NoRecords" << 1;
        QTest::newRow("paged failure") << 4 << 0 << "TK_GetFailed (no link)" << 3;
        QTest::newRow("no organization") << 3 << 2 << "TK_orgNotExist" << 2;
    }

    void outcomes()
    {
        QFETCH(int, type);
        QFETCH(int, answer);
        QFETCH(QString, tip);
        QFETCH(int, kind);
        // Both rows that fail share this block. Each page asks for one of the two classes, and the
        // other answer stays unused.
        if (answer == 0) {
            m_fake.fail<ParlexGetAlarmStatisticsOfOrgasResponseMessage>();
            m_fake.fail<ParlexGetOnlineStatisticsOfDevicesResponseMessage>();
        }
        // The organizations are removed before the page is built, so it finds an empty cache from
        // the start.
        if (answer == 2)
            ZrpClient::instance()->getOrgas().clear();
        Page page(&m_fake, type);
        // The steps of showAndLoad without its wait: with no organization no request comes, and
        // that wait could run into its timeout.
        page.resize(1200, 800);
        page.show();
        QVERIFY(runFirstShowNow(&page));
        if (answer == 2) {
            // No organization: the picker stays empty and nothing is asked.
            QTRY_VERIFY(!page.tips.isEmpty());
            QCOMPARE(page.tips.last(), qMakePair(tip, kind));
            QVERIFY(m_fake.sent.isEmpty());
            return;
        }
        QTRY_VERIFY(!page.tips.isEmpty());
        QCOMPARE(page.tips.last(), qMakePair(tip, kind));
        QVERIFY(page.barDataList().isEmpty());
        if (answer == 1) {
            // Nothing in the range: the charts show empty, under their titles.
            QVERIFY(!page.chartViews().isEmpty());
            QVERIFY(page.form()->labelBarChartTitle->isVisible());
            QVERIFY(!page.form()->labelBarChartTitle->text().isEmpty());
        }
    }

    // The rows pin the edges of both roundings. hundredsTop goes to the next full hundred above
    // the value: 99 gives 100, but 100 gives 200. leadingDigitTop raises the first digit by one:
    // 37 gives 40, 40 gives 50 and 1000 gives 2000. Small values have tops of their own: 0 gives 5
    // and 7 gives 10. The top lies above the value in every row, so the highest bar does not touch
    // the edge.
    void axisTops_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("hundreds");
        QTest::addColumn<int>("digit");
        QTest::newRow("0") << 0 << 100 << 5;
        QTest::newRow("7") << 7 << 100 << 10;
        QTest::newRow("10") << 10 << 100 << 20;
        QTest::newRow("37") << 37 << 100 << 40;
        QTest::newRow("40") << 40 << 100 << 50;
        QTest::newRow("99") << 99 << 100 << 100;
        QTest::newRow("100") << 100 << 200 << 200;
        QTest::newRow("101") << 101 << 200 << 200;
        QTest::newRow("123") << 123 << 200 << 200;
        QTest::newRow("250") << 250 << 300 << 300;
        QTest::newRow("1000") << 1000 << 1100 << 2000;
    }

    void axisTops()
    {
        QFETCH(int, max);
        QFETCH(int, hundreds);
        QFETCH(int, digit);
        QCOMPARE(BasicChart::hundredsTop(max), hundreds);
        QCOMPARE(BasicChart::leadingDigitTop(max), digit);
    }

    // The built charts: axis top by type, bar widths, the device split, hour labels.
    void builtCharts()
    {
        // These pages are not shown. Bars are added by hand and the chart is built from the lists,
        // so no request is involved. createBarChart hands the chart to the caller, here to a
        // unique_ptr.
        Page alarms(&m_fake, 1);
        alarms.addOrgaBarItem(2, 37);
        std::unique_ptr<QChart> chart(alarms.createBarChart());
        QCOMPARE(valueAxis(chart.get())->max(), 100.0);
        auto *series = qobject_cast<QStackedBarSeries *>(chart->series().first());
        // The width is a share of the room for one category, and that room shrinks as bars are
        // added. One bar gets 0.075 and two get 0.15, so a bar looks equally wide in both charts.
        QCOMPARE(series->barWidth(), 0.075);

        Page groups(&m_fake, 5);
        groups.addOrgaBarItem(2, 37);
        groups.addOrgaBarItem(3, 5);
        chart.reset(groups.createBarChart());
        // The same 37 that ends at 100 for type 1 ends at 40 here: type 5 takes its top from the
        // leading digit, type 1 from the next hundred.
        QCOMPARE(valueAxis(chart.get())->max(), 40.0);
        QCOMPARE(qobject_cast<QStackedBarSeries *>(chart->series().first())->barWidth(), 0.15);

        // A percentage axis ends at 100 even when every device was online.
        Page online(&m_fake, 3);
        online.addOrgaBarItem(2, 100);
        chart.reset(online.createBarChart());
        QCOMPARE(valueAxis(chart.get())->max(), 100.0);

        // Device bars: a camera in the IPC set, the recorder's channel in the recorder set.
        Page devices(&m_fake, 2);
        // Each bar set needs a value for every category, so a device counts in its own set and
        // gives 0 in the other: the camera is (3, 0) and the recorder's channel (0, 5). A missing
        // 0 would move the later values to the wrong category.
        devices.addDeviceBarItem(QStringLiteral("C10_001"), 3);
        devices.addDeviceBarItem(QStringLiteral("N20_001"), 5);
        chart.reset(devices.createBarChart());
        series = qobject_cast<QStackedBarSeries *>(chart->series().first());
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->barSets().at(0)->at(0), 3.0);
        QCOMPARE(series->barSets().at(0)->at(1), 0.0);
        QCOMPARE(series->barSets().at(1)->at(0), 0.0);
        QCOMPARE(series->barSets().at(1)->at(1), 5.0);

        // What precedes the blank is cut off, here the date. A label without a blank is a plain
        // date and stays whole.
        QCOMPARE(BasicChart::shortHourLabel(QStringLiteral("2020-04-01 13")), QStringLiteral("13"));
        QCOMPARE(BasicChart::shortHourLabel(QStringLiteral("2020-04-01")),
                 QStringLiteral("2020-04-01"));
    }

    // Covers folding many slices into a few, the label format including a total of zero, and the
    // shortening of long names.
    void donut()
    {
        BasicChart::PairList entries;
        for (int i = 1; i <= 12; ++i)
            entries.append({QStringLiteral("s%1").arg(i), i});
        entries.append({QStringLiteral("TK_Other"), 100});
        // Thirteen entries become nine: the eight largest named ones, s12 down to s5, and a last
        // slice for the rest. The entry already called TK_Other takes no part in the ranking,
        // although its 100 is the largest value; it joins the rest instead of making a second
        // slice of that name.
        const BasicChart::PairList folded =
                BasicChart::foldPieEntries(entries, QStringLiteral("TK_Other"));
        QCOMPARE(folded.size(), 9);
        QCOMPARE(folded.first(), qMakePair(QStringLiteral("s12"), 12));
        // s4 .. s1 and the entry already named TK_Other.
        QCOMPARE(folded.last(), qMakePair(QStringLiteral("TK_Other"), 4 + 3 + 2 + 1 + 100));
        // Eight entries are the most that stay as they are.
        entries = entries.mid(0, 8);
        QCOMPARE(BasicChart::foldPieEntries(entries, QStringLiteral("TK_Other")).size(), 8);

        // The arguments are name, count and total: 1 of 8 is 12.5 %. The percentage is padded to
        // five characters, as in " 12.5" and "  0.0", so that the figures line up below each other
        // in the legend.
        QCOMPARE(BasicChart::sliceLabel(QStringLiteral("a"), 1, 8), QStringLiteral("a |  12.5% 1"));
        // A donut of zeros reads 0.0 %, never "nan".
        QCOMPARE(BasicChart::sliceLabel(QStringLiteral("a"), 0, 0), QStringLiteral("a |   0.0% 0"));
        Page page(&m_fake, 5);
        // An empty answer still makes two slices, both with the value 0, so the total to divide by
        // is 0 as well.
        page.setAbnormalPieList({});
        std::unique_ptr<QChart> chart(page.createPieChart());
        auto *pie = qobject_cast<QPieSeries *>(chart->series().first());
        QCOMPARE(pie->count(), 2);
        for (QPieSlice *s : pie->slices())
            QVERIFY2(!s->label().contains(QLatin1String("nan")), qPrintable(s->label()));
        // A name too long for the legend gives way; its share and count stay whole.
        ST_OnlineStatisticsOfOrgaRecords longName;
        longName.time_label = "Over-temperature alarm of the north gate camera";
        longName.count = 76;
        page.setOnlineLineList(std::vector<ST_OnlineStatisticsOfOrgaRecords> {longName});
        // reset deletes the previous chart together with its series, so pie must be fetched again
        // before it is used.
        chart.reset(page.createPieChart());
        pie = qobject_cast<QPieSeries *>(chart->series().first());
        const QString label = pie->slices().first()->label();
        QVERIFY2(label.startsWith(QLatin1String("Over-")), qPrintable(label));
        QVERIFY2(label.endsWith(QLatin1String(" | 100.0% 76")), qPrintable(label));
        // Measured in the default font, because the limit is a width in pixels and not a number of
        // characters.
        QVERIFY(QFontMetrics(QFont()).horizontalAdvance(label) <= 200);
    }

    // The page remembers the condition of its last search. Paging belongs to that condition: it
    // survives a repeated search, and any change sends it back to page 1 of 1, since the old page
    // count says nothing about the new range.
    void conditionsAndPaging()
    {
        Page page(&m_fake, 2);
        page.form()->lineEdit->setText(QStringLiteral("2024-03-01~2024-03-05"));
        page.compareCondition();
        // The arguments are the total and then the current page, so this is page 2 of 3.
        page.setPageInfo(3, 2);
        page.compareCondition(); // the same condition keeps the page
        QCOMPARE(page.currentPage(), 2);
        QCOMPARE(page.totalPages(), 3);
        page.form()->lineEdit->setText(QStringLiteral("2024-03-01~2024-03-06"));
        page.compareCondition();
        QCOMPARE(page.currentPage(), 1);
        QCOMPARE(page.totalPages(), 1);
        page.setPageInfo(-1, 4); // negative figures are ignored
        QCOMPARE(page.totalPages(), 1);
        // Without one "~" nothing is sent.
        page.form()->lineEdit->setText(QStringLiteral("2024-03-01"));
        // A range text that cannot be split into start and end stops the search before a request
        // is made, and the result is 0.
        QCOMPARE(page.getChartData(), 0);
        QVERIFY(m_fake.sent.isEmpty());
        page.slotPrevious(); // on page 1: nothing
        QVERIFY(m_fake.sent.isEmpty());
    }

    // Limits by grain: six months for 1, seven days for 2, one calendar day for 3. The limit
    // itself is still allowed, so exactly 6 months or 7 days pass without a tip, while one day
    // more is cut back to the limit. The start stays and the end moves.
    void rangeLimits_data()
    {
        QTest::addColumn<int>("grain");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QDateTime>("limited");
        QTest::addColumn<QString>("tip");
        const QDateTime jan(QDate(2020, 1, 15), QTime(0, 0));
        QTest::newRow("9 months cut to 6")
                << 1 << jan << QDateTime(QDate(2020, 9, 20), QTime(0, 0))
                << QDateTime(QDate(2020, 7, 15), QTime(0, 0)) << "TK_TimeInterval(0-6 months)";
        QTest::newRow("6 months stay") << 1 << jan << QDateTime(QDate(2020, 7, 15), QTime(0, 0))
                                       << QDateTime(QDate(2020, 7, 15), QTime(0, 0)) << QString();
        QTest::newRow("7 days stay") << 2 << jan << jan.addDays(7) << jan.addDays(7) << QString();
        QTest::newRow("8 days cut")
                << 2 << jan << jan.addDays(8) << jan.addDays(7) << "TK_TimeInterval(0-7 days)";
        const QDateTime yesterday(QDate(2024, 3, 9), QTime(10, 0));
        QTest::newRow("hours over midnight")
                << 3 << yesterday << QDateTime(QDate(2024, 3, 10), QTime(9, 0))
                << QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59)) << "TK_TimeInterval(1 day)";
        // A valid range of an earlier day stays as entered, whatever today's date.
        QTest::newRow("past day stays") << 3 << QDateTime(QDate(2024, 1, 5), QTime(10, 0))
                                        << QDateTime(QDate(2024, 1, 5), QTime(20, 0))
                                        << QDateTime(QDate(2024, 1, 5), QTime(20, 0)) << QString();
    }

    // Checks the limit twice: first as the pure function with its tip, then through the slot,
    // where the cut range must appear in the line edit and the user must be told once.
    void rangeLimits()
    {
        QFETCH(int, grain);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QDateTime, limited);
        QFETCH(QString, tip);
        QString cut;
        const auto range = BasicChart::limitRange(start, end, grain, &cut);
        QCOMPARE(range.second, limited);
        QCOMPARE(cut, tip);

        Page page(&m_fake, 1);
        // Tips left from construction would spoil the count below.
        page.tips.clear();
        page.slotDataTimeChanged(start, end, grain);
        const QString format = BasicChart::rangeFormat(grain);
        QCOMPARE(page.form()->lineEdit->text(),
                 start.toString(format) + QLatin1Char('~') + limited.toString(format));
        QCOMPARE(page.tips.size(), tip.isEmpty() ? 0 : 1);
    }

    // Below one million the number is written out. From there on it is given in millions with two
    // rounded decimals: 2345678 becomes 2.35.
    void totals()
    {
        QCOMPARE(BasicChart::totalText(999999), QStringLiteral("999999"));
        QCOMPARE(BasicChart::totalText(1000000), QStringLiteral("1.00TK_Million"));
        QCOMPARE(BasicChart::totalText(2345678), QStringLiteral("2.35TK_Million"));
    }

    // Feeds the methods that turn records into bar, line and pie lists, without showing a page or
    // sending a request.
    void listBuilders()
    {
        Page page(&m_fake, 2);
        // Equal show names: the second by its IP, the third (no IP) by its channel name.
        page.addDeviceBarItem(QStringLiteral("C10_001"), 1);
        page.addDeviceBarItem(QStringLiteral("C11_001"), 2);
        page.addDeviceBarItem(QStringLiteral("C12_001"), 3);
        page.addDeviceBarItem(QStringLiteral("nope"), 4); // skipped
        page.addDeviceBarItem(QStringLiteral("C10"), 5); // a device: its name, taken: its IP
        // Names have to differ, because a category axis drops a name it already holds and the bars
        // would no longer match their labels. The last entry is the device C10: "Cam A" is taken,
        // so it appears under its IP 10.0.0.1.
        QCOMPARE(BasicChart::getNameList(page.barDataList()),
                 (QStringList {"Cam A", "10.0.0.2", "ch-12", "10.0.0.1"}));
        // This list runs parallel to the bars and keeps the UID behind each shown name, so a bar
        // can be traced back to its device even when it is labelled with an IP.
        QCOMPARE(page.devDataList().at(1).second, QStringLiteral("C11_001"));

        // Alarm details: points add up per label; count 0 gives a point and no slice.
        ST_AlarmStatisticsOfOrgaRecords a;
        a.time_label = "2024-03-01";
        a.alarm_type = 2001;
        a.count = 2;
        ST_AlarmStatisticsOfOrgaRecords b = a;
        b.alarm_type = 2099;
        b.count = 1;
        ST_AlarmStatisticsOfOrgaRecords zero = a;
        zero.time_label = "2024-02-28";
        zero.count = 0;
        page.setAlarmLineList({a, b, zero});
        // Before sorting, entries stand in the order in which their labels first came. The two
        // records of 2024-03-01 make one point of 2 + 1 = 3 but two slices, because their alarm
        // types differ. Type 2099 has no name in the tables and shows its number.
        QCOMPARE(page.lineDataList(), pairs({{"2024-03-01", 3}, {"2024-02-28", 0}}));
        QCOMPARE(page.pieDataList(), pairs({{"Motion", 2}, {"2099", 1}}));
        // Year, month and day come in this order in the labels, so sorting them as text is sorting
        // by time.
        page.sortLinePoints();
        QCOMPARE(page.lineDataList().first().first, QStringLiteral("2024-02-28"));

        // Online details: each label is a point and a slice.
        ST_OnlineStatisticsOfOrgaRecords o;
        o.time_label = "2024-03-01";
        o.count = 80;
        page.setOnlineLineList(std::vector<ST_OnlineStatisticsOfOrgaRecords> {o});
        QCOMPARE(page.pieDataList(), pairs({{"2024-03-01", 80}}));

        // Person details: reasons by name; figures without one are one slice named so,
        // whatever their days.
        ST_TemperatureStatisticsOfPersonRecords r1;
        // Reason 1 is "Fever" in the tables, and -1 means that no reason was given. The two
        // records without a reason lie on different days: they make one slice of 1 + 4 = 5, but
        // stay separate on the line, where the first day adds up to 2 + 1 = 3.
        r1.time_label = "2024-03-01";
        r1.over_temperature_reason_id = 1;
        r1.count = 2;
        ST_TemperatureStatisticsOfPersonRecords r2 = r1;
        r2.over_temperature_reason_id = -1;
        r2.count = 1;
        ST_TemperatureStatisticsOfPersonRecords r3 = r2;
        r3.time_label = "2024-03-02";
        r3.count = 4;
        page.setPersonTempLineList({r1, r2, r3});
        const QString none = AppLanguageTr::text(QStringLiteral("TK_WithoutReason"));
        QCOMPARE(page.pieDataList(),
                 (BasicChart::PairList {{QStringLiteral("Fever"), 2}, {none, 5}}));
        QCOMPARE(page.lineDataList(), pairs({{"2024-03-01", 3}, {"2024-03-02", 4}}));

        // Ascending, with equal values in reverse order of their arrival: c before a. Read
        // backwards the list gives b, a, c, so the descending view keeps the original order of
        // equal bars and the two views are exact mirrors.
        const BasicChart::PairList sorted =
                BasicChart::sortByValue(pairs({{"a", 1}, {"b", 2}, {"c", 1}}));
        QCOMPARE(sorted, pairs({{"c", 1}, {"a", 1}, {"b", 2}}));
    }

    // Sorting works on the lists already loaded and does not repeat the bar query. Only the
    // details follow, because another bar may now stand first.
    void sortButtons()
    {
        m_fake.answer(orgaAlarms({{1, 1}, {2, 2}, {3, 1}}));
        Page page(&m_fake, 1);
        showAndLoad(page);
        QTRY_COMPARE(page.barDataList().size(), 3);
        // Descending after the search: (East 2), (Root 1), (West 1).
        QCOMPARE(page.barDataList(), pairs({{"East", 2}, {"Root", 1}, {"West", 1}}));
        QVERIFY(page.isDescending());
        // The count is taken after the first search has ended, so a difference could come only
        // from the click.
        const int before = m_fake.sent.size();
        page.on_pushButtonDesc_clicked(); // the order shown: nothing reloads
        QCOMPARE(m_fake.sent.size(), before);
        page.on_pushButtonAsc_clicked();
        QCOMPARE(page.barDataList(), pairs({{"West", 1}, {"Root", 1}, {"East", 2}}));
        QVERIFY(!page.isDescending());
        // The new first bar's details were asked for.
        QCOMPARE(m_fake.sent.last().body.value(QStringLiteral("organization_id")).toInt(), 3);

        // Two-set charts: the second list follows the first.
        Page traffic(&m_fake, 7);
        // One element per image type: vehicles (4) fill the first list and pedestrians (2) the
        // second. Both lists share their positions, so they must be reordered together or a bar
        // would show the pedestrians of another organization.
        std::vector<ST_SnapDetailSamplesOfOrgasRecordsSamples> s(2);
        s[0].image_type = 4;
        s[1].image_type = 2;
        s[0].count = 1;
        s[1].count = 10;
        traffic.addTrafficBarItem(1, s);
        s[0].count = 5;
        s[1].count = 20;
        traffic.addTrafficBarItem(2, s);
        traffic.on_pushButtonDesc_clicked();
        QCOMPARE(traffic.barDataList(), pairs({{"East", 5}, {"Root", 1}}));
        QCOMPARE(traffic.secondBarDataList(), pairs({{"East", 20}, {"Root", 10}}));
    }

    // A real request may process events while it waits, so a click can arrive in the middle of it.
    // The handler below imitates this by clicking from inside send. The page must remember the
    // wish and carry it out after the request has returned.
    void sortWaitsForTheRequestOnTheWire()
    {
        m_fake.answer(orgaAlarms({{1, 1}, {2, 2}, {3, 3}}));
        Page page(&m_fake, 1);
        showAndLoad(page);
        QTRY_COMPARE(page.barDataList().size(), 3);
        QCOMPARE(page.barDataList(), pairs({{"West", 3}, {"East", 2}, {"Root", 1}}));
        // A click on the other order while the details of the first bar are on the wire.
        int depth = 0;
        // The deepest nesting seen. It would reach 2 if the page sent another detail request from
        // within the one being answered.
        int deepest = 0;
        bool clicked = false;
        // Answers the details of a single organization, the request that follows a sort. The
        // lambda refers to locals of this test, so it must not be called after the test; init
        // replaces the fake before the next one.
        m_fake.answers[QStringLiteral("ParlexGetAlarmStatisticsOfOrgaRequestMessage")] =
                [&](ParlexResponseMessage &) {
                    deepest = qMax(deepest, ++depth);
                    // Clicks once only. The details loaded after the delayed sort come through
                    // here again and would otherwise start another round.
                    if (!clicked) {
                        clicked = true;
                        page.on_pushButtonDesc_clicked();
                    }
                    --depth;
                    return true;
                };
        // The page stands in descending order. This click sorts ascending and asks for the details
        // of Root, during which the handler clicks back to descending. When the call returns the
        // ascending lists must still be in place; the second order is applied only once the event
        // loop runs again, which QTRY_VERIFY below allows.
        page.on_pushButtonAsc_clicked();
        QVERIFY(clicked);
        // No request of its own inside the one on the wire, and the lists untouched by it.
        QCOMPARE(deepest, 1);
        QCOMPARE(page.barDataList(), pairs({{"Root", 1}, {"East", 2}, {"West", 3}}));
        // Once it is back, the order asked for last is applied, and its first bar loads.
        QTRY_VERIFY(page.isDescending());
        QCOMPARE(page.barDataList(), pairs({{"West", 3}, {"East", 2}, {"Root", 1}}));
        QCOMPARE(m_fake.sent.last().body.value(QStringLiteral("organization_id")).toInt(), 3);
    }

    // Follows the pie through its switches: between attributes with the combo box, between
    // vehicles and pedestrians with the radio buttons, and between reasons and numbers for type 5.
    void pieSwitching()
    {
        // Vehicles: car types, one the client cannot name; colours. Pedestrians: genders.
        auto details = [](int kind, std::initializer_list<QPair<int, int>> values) {
            ST_SnapDetailSamplesDetails d;
            d.attribute_kind = kind;
            for (const auto &v : values) {
                ST_SnapDetailSamplesDetailsValues value;
                value.attribute_value = v.first;
                value.count = v.second;
                d.values.push_back(value);
            }
            return d;
        };
        ParlexGetSnapDetailSamplesResponseMessage vehicles;
        // Kind 1 holds car types, kind 3 car colours and kind 5 genders. Car type 99 has no name,
        // so its 9 goes to the "Other" slice, which stays last although it is the largest.
        vehicles.details = {details(1, {{0, 5}, {99, 9}, {4, 3}}), details(3, {{3, 7}})};
        ParlexGetSnapDetailSamplesResponseMessage pedestrians;
        pedestrians.details = {details(5, {{1, 4}, {2, 6}})};
        answerEverything(m_fake);
        ParlexGetSnapDetailSamplesOfOrgaResponseMessage lines;
        ST_SnapDetailSamplesOfOrgaRecords line;
        line.time_label = "2024-03-10 08";
        lines.records.push_back(line);
        m_fake.answer(lines);
        // Vehicles and pedestrians are asked for with the same request class, so the answer is
        // chosen by the image type in the body that send has just recorded.
        m_fake.answers[QStringLiteral("ParlexGetSnapDetailSamplesRequestMessage")] =
                [&](ParlexResponseMessage &r) {
                    auto *typed = dynamic_cast<ParlexGetSnapDetailSamplesResponseMessage *>(&r);
                    const int image =
                            m_fake.sent.last().body.value(QStringLiteral("image_type")).toInt();
                    *typed = image == 4 ? vehicles : pedestrians;
                    return true;
                };
        using T = AppTranslationHelper;
        const QString other = AppLanguageTr::text(QStringLiteral("TK_Other"));
        Page traffic(&m_fake, 7);
        showAndLoad(traffic);
        QTRY_VERIFY(!traffic.pieDataList().isEmpty());
        // Vehicles first: the first attribute, named values by count, "Other" last however
        // many it counts.
        QCOMPARE(traffic.pieDataList(),
                 pairs({{T::getCarTypeText(0), 5}, {T::getCarTypeText(4), 3}, {other, 9}}));
        // The combo box belongs to the page and is refilled rather than replaced, so this pointer
        // stays usable through the changes below.
        QComboBox *kinds = traffic.pieTypeComboBox();
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->itemText(1), T::getAttributeTypeText(3));
        // The argument is the position in the combo box, not the attribute's own number: position
        // 1 is kind 3, the colours.
        traffic.slot_switchPieType(1);
        QCOMPARE(traffic.pieDataList(), pairs({{T::getCarColorText(3), 7}}));
        // Pedestrians: their own attributes, the combo refilled.
        traffic.form()->personRadio->click();
        QCOMPARE(traffic.pieDataList(),
                 pairs({{T::getGenderText(2), 6}, {T::getGenderText(1), 4}}));
        QCOMPARE(kinds->count(), 1);
        QCOMPARE(kinds->itemText(0), T::getAttributeTypeText(5));
        traffic.form()->carRadio->click();
        QCOMPARE(traffic.pieDataList().last(), qMakePair(other, 9));
        QCOMPARE(kinds->count(), 2);

        // Temperature of groups: by reason, two reasons named alike as one slice; by number,
        // abnormal against normal; and back.
        ParlexOverTemperatureReason alike;
        // A second reason with the name of the first. The pie adds up by name, so 2 of reason 1
        // and 3 of reason 2 become one slice "Fever" with 5.
        alike.set_id(2);
        alike.set_reason_type_name("Fever");
        ZrpClient::instance()->typeTables().over_temperature_reasons.push_back(alike);
        auto record = [](int reason, int count, int abnormal, int total) {
            ST_TempStatisticsDistributionOfGroupsRecords r;
            r.over_temperature_reason_id = reason;
            r.count = count;
            r.abnormal_count = abnormal;
            r.total_count = total;
            return r;
        };
        ParlexGetTempStatisticsDistributionOfGroupsResponseMessage byReason;
        byReason.records = {record(1, 2, 0, 0), record(2, 3, 0, 0)};
        ParlexGetTempStatisticsDistributionOfGroupsResponseMessage byNumber;
        // Two records that have to be added: 4 + 1 = 5 abnormal out of 30 + 10 = 40, which leaves
        // 35 normal.
        byNumber.records = {record(-1, 0, 4, 30), record(-1, 0, 1, 10)};
        m_fake.answers[QStringLiteral(
                "ParlexGetTempStatisticsDistributionOfGroupsRequestMessage")] =
                [&](ParlexResponseMessage &r) {
                    auto *typed = dynamic_cast<
                            ParlexGetTempStatisticsDistributionOfGroupsResponseMessage *>(&r);
                    // Both pies of type 5 use one request class and differ in distribution_mode: 2
                    // asks for reasons, and the other mode for normal and abnormal numbers.
                    const int mode = m_fake.sent.last()
                                             .body.value(QStringLiteral("distribution_mode"))
                                             .toInt();
                    *typed = mode == 2 ? byReason : byNumber;
                    return true;
                };
        Page groups(&m_fake, 5);
        showAndLoad(groups);
        QTRY_VERIFY(!groups.pieDataList().isEmpty());
        QCOMPARE(groups.pieDataList(), pairs({{QStringLiteral("Fever"), 5}}));
        QCOMPARE(groups.pieTypeComboBox()->count(), 2);
        groups.slot_switchPieType(1);
        QCOMPARE(groups.pieDataList(),
                 pairs({{AppLanguageTr::text(QStringLiteral("TK_Normal")), 35},
                        {AppLanguageTr::text(QStringLiteral("TK_Abnormal")), 5}}));
        groups.slot_switchPieType(0);
        QCOMPARE(groups.pieDataList(), pairs({{QStringLiteral("Fever"), 5}}));
    }

    // Over-temperature figures without a reason are one named slice, in the list, the legend
    // and the hover tip alike; reasons the tables do not hold keep their number.
    void reasonPieNamesFiguresWithoutReason()
    {
        auto record = [](int reason, int count) {
            ST_TempStatisticsDistributionOfGroupsRecords r;
            r.over_temperature_reason_id = reason;
            r.count = count;
            return r;
        };
        Page page(&m_fake, 5);
        // The two records with -1 add up to 5 although another one stands between them. The slices
        // keep the order of first appearance and are not sorted by value.
        page.setReasonPieList({record(-1, 4), record(1, 2), record(-1, 1), record(7, 3)});
        const QString none = AppLanguageTr::text(QStringLiteral("TK_WithoutReason"));
        QCOMPARE(page.pieDataList(), pairs({{none, 5}, {QStringLiteral("Fever"), 2}, {"7", 3}}));
        std::unique_ptr<QChart> chart(page.createPieChart());
        auto *pie = qobject_cast<QPieSeries *>(chart->series().first());
        QCOMPARE(pie->count(), 3);
        QPieSlice *slice = pie->slices().first();
        // The name leads the label, elided as the legend's room asks.
        QVERIFY2(slice->label().startsWith(none.left(4)), qPrintable(slice->label()));
        // An empty name leaves just the tail of the label, here for 5 of 5 + 2 + 3 = 10. The name
        // in front may be shortened, but share and count must be complete.
        QVERIFY2(slice->label().endsWith(BasicChart::sliceLabel(QString(), 5, 10)),
                 qPrintable(slice->label()));
        const auto markers = chart->legend()->markers(pie);
        QCOMPARE(markers.size(), 3);
        QCOMPARE(markers.first()->label(), slice->label());
        // Calls the hover slot directly, as if the mouse had entered the slice.
        page.slotPieSelected(slice, true);
        QVERIFY(page.calloutLabel());
        QVERIFY2(page.calloutLabel()->text().contains(slice->label()),
                 qPrintable(page.calloutLabel()->text()));
    }

    // Hovering over a bar loads its details after a delay, so that passing over several bars does
    // not send a request for each. The second half calls the loading method directly and checks
    // which requests each type sends, and in which order.
    void drillDown()
    {
        answerEverything(m_fake);
        m_fake.answer(orgaAlarms({{1, 5}, {2, 3}, {3, 1}}));
        Page page(&m_fake, 1);
        // The delay is set longer than one wait of 500 ms below but shorter than two, which is
        // what makes a restarted timer distinguishable from one that kept running.
        page.setRequestDelay(800);
        showAndLoad(page);
        QTRY_COMPARE(page.barDataList().size(), 3);
        auto *series = qobject_cast<QStackedBarSeries *>(
                page.chartViews().first()->chart()->series().first());
        QBarSet *set = series->barSets().first();
        const int before = m_fake.sent.size();
        // Sweeping over East and West: the timer restarts; only West loads, once.
        page.slotBarSelected(true, 1, set);
        QTest::qWait(500);
        page.slotBarSelected(true, 2, set);
        QTest::qWait(500);
        // 1000 ms have passed since East was entered. A timer that was not restarted would have
        // fired at 800 ms and sent a request by now.
        QCOMPARE(m_fake.sent.size(), before);
        QTRY_COMPARE(m_fake.sent.size(), before + 1);
        QCOMPARE(m_fake.sent.last().body.value(QStringLiteral("organization_id")).toInt(), 3);
        QVERIFY(page.calloutLabel() && page.calloutLabel()->isVisible());
        // Back on the same bar: nothing more; leaving hides the callout.
        page.slotBarSelected(true, 2, set);
        // Waits longer than the delay, so a request for the bar already loaded would show up in
        // the count.
        QTest::qWait(1000);
        QCOMPARE(m_fake.sent.size(), before + 1);
        page.slotBarSelected(false, 2, set);
        QVERIFY(!page.calloutLabel()->isVisible());

        // Type 5: group figures, by reason, by number; types 7 and 8: vehicles, then pedestrians.
        m_fake.sent.clear();
        Page groups(&m_fake, 5);
        // Loads at once, without the hover delay, and works on a page that was not shown. The key
        // is the person group's id as text.
        groups.getChartDataByBarId(QStringLiteral("2"));
        QCOMPARE(m_fake.classes(),
                 (QStringList {"TemperatureStatisticsOfGroup", "TempStatisticsDistributionOfGroups",
                               "TempStatisticsDistributionOfGroups"}));
        QCOMPARE(m_fake.sent.at(1).body.value(QStringLiteral("distribution_mode")).toInt(), 2);
        QCOMPARE(m_fake.sent.at(2).body.value(QStringLiteral("distribution_mode")).toInt(), 1);
        for (int type : {7, 8}) {
            m_fake.sent.clear();
            Page traffic(&m_fake, type);
            ParlexGetSnapDetailSamplesOfOrgaResponseMessage lines;
            ST_SnapDetailSamplesOfOrgaRecords rec;
            rec.time_label = "2024-03-10 08";
            lines.records.push_back(rec);
            m_fake.answer(lines);
            // The key depends on the type: an organization id for type 7, a channel UID for type
            // 8.
            traffic.getChartDataByBarId(type == 7 ? QStringLiteral("2")
                                                  : QStringLiteral("C10_001"));
            QStringList imageTypes;
            for (const auto &s : m_fake.sent)
                if (s.cls == QLatin1String("ParlexGetSnapDetailSamplesRequestMessage"))
                    imageTypes << QString::number(
                            s.body.value(QStringLiteral("image_type")).toInt());
            QCOMPARE(imageTypes, (QStringList {"4", "2"}));
            const QJsonObject last = m_fake.sent.last().body;
            QCOMPARE(last.value(QStringLiteral("organization_id")).toInt(), type == 7 ? 2 : -99999);
        }
    }

    // A drill-down asks nothing while the range text is no whole range (the bars stay from the
    // last whole one); with a whole range it asks for the bar.
    void drillDownNeedsAWholeRange_data()
    {
        // The key is what the type knows its bars by, given as text: an organization id, a channel
        // UID or a person id.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("request");
        QTest::newRow("1 alarms of an organization") << 1 << "2"
                                                     << "AlarmStatisticsOfOrga";
        QTest::newRow("2 alarms of a device") << 2 << "C10_001"
                                              << "AlarmStatisticsOfDevice";
        QTest::newRow("3 online of an organization") << 3 << "2"
                                                     << "OnlineStatisticsOfOrga";
        QTest::newRow("4 online of a device") << 4 << "N20_001"
                                              << "OnlineStatisticsOfDevice";
        QTest::newRow("6 temperature of a person") << 6 << "7"
                                                   << "TemperatureStatisticsOfPerson";
    }

    // Asks for the same bar twice, first with half a range and then with a whole one. The first
    // call must leave no request at all, the second exactly one.
    void drillDownNeedsAWholeRange()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(QString, request);
        answerEverything(m_fake);
        Page page(&m_fake, type);
        m_fake.sent.clear();
        page.form()->lineEdit->setText(QStringLiteral("2024-03-01"));
        page.getChartDataByBarId(key);
        QVERIFY(m_fake.sent.isEmpty());
        page.form()->lineEdit->setText(QStringLiteral("2024-03-01~2024-03-05"));
        page.getChartDataByBarId(key);
        QCOMPARE(m_fake.classes(), QStringList {request});
        // The end time is the part after "~", taken from the text as it stands now.
        QCOMPARE(m_fake.sent.first().body.value(QStringLiteral("end_time")).toString(),
                 QStringLiteral("2024-03-05"));
    }

    // Runs the export through its three results, Written, Failed and Cancelled, and checks what is
    // left in the folder after each kind of attempt.
    void exportToPdf()
    {
        QTemporaryDir dir;
        Page page(&m_fake, 1);
        page.resize(1136, 648);
        // Given without an ending: the export has to add ".pdf" itself.
        const QString target = dir.filePath(QStringLiteral("report"));
        QString offered;
        // Takes the place of the file dialog: it receives the proposed name and returns the chosen
        // path.
        page.setExportPathChooser([&](const QString &name) {
            offered = name;
            return target;
        });
        // A file of the user's beside the target is none of the export's business.
        QFile beside(target + QStringLiteral(".pdf.part"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write("the user's");
        beside.close();
        QCOMPARE(page.exportChartsToPdf(), BasicChart::ExportResult::Written);
        // The name comes from the page's fixed clock. The time is written with dashes, because a
        // colon is not allowed in file names on every platform.
        QCOMPARE(offered, QStringLiteral("StatisticCharts_2024-03-10 14-30-00.pdf"));
        QCOMPARE(page.lastExportFile(), target + QStringLiteral(".pdf"));
        QVERIFY(beside.open(QIODevice::ReadOnly));
        QCOMPARE(beside.readAll(), QByteArray("the user's"));
        beside.close();
        // Removed so that the listing of the folder further down can expect the report alone.
        QVERIFY(beside.remove());
        QFile pdf(target + QStringLiteral(".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.size() > 1000);
        QVERIFY(pdf.read(5) == "%PDF-");
        pdf.close();

        // A missing folder, a path under a regular file: failure, nothing left behind.
        for (const QString &bad : {dir.filePath(QStringLiteral("missing/report.pdf")),
                                   target + QStringLiteral(".pdf/inner.pdf")}) {
            // The path is captured by copy, since the chooser stays in the page after this round
            // of the loop has ended.
            page.setExportPathChooser([bad](const QString &) { return bad; });
            QCOMPARE(page.exportChartsToPdf(), BasicChart::ExportResult::Failed);
            // The failure says why, not only where.
            QVERIFY2(!page.lastExportError().isEmpty(), qPrintable(bad));
        }
        // The good report of the first export must survive the failed attempts, and no partly
        // written file may lie next to it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"report.pdf"});
        // An empty path stands for a closed dialog. It counts as cancelled and not as a failure.
        page.setExportPathChooser([](const QString &) { return QString(); });
        QCOMPARE(page.exportChartsToPdf(), BasicChart::ExportResult::Cancelled);
    }

    // Points the process at an empty home folder and asks for the export folder twice, before and
    // after a "Documents" folder exists there.
    void exportProposesTheUsersFolder()
    {
        // A home without a documents folder: the home itself, not the program's folder.
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDirs = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux the documents folder can be named in a file in the configuration folder.
        // Redirecting only HOME could let the settings of the account running the tests decide.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const QString without = BasicChart::exportFolder();
        QDir(home.path()).mkdir(QStringLiteral("Documents"));
        const QString with = BasicChart::exportFolder();
        // Restored before the comparisons: a failed QCOMPARE leaves the function at once, and the
        // later tests would then run with a home folder that has been deleted.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldDirs);
        // Canonical paths resolve symbolic links, since a temporary folder may be reached through
        // one.
        QCOMPARE(QDir(without).canonicalPath(), QDir(home.path()).canonicalPath());
        QCOMPARE(QDir(with).canonicalPath(),
                 QDir(home.filePath(QStringLiteral("Documents"))).canonicalPath());
    }

    // Draws the report on the recording device and checks the record: titles, heading and axis
    // texts must be there, while controls and pictures must not.
    void reportIsTheChartsWithoutTheControls()
    {
        answerEverything(m_fake);
        Page page(&m_fake, 2);
        showAndLoad(page);
        QTRY_VERIFY(!page.barDataList().isEmpty());
        RecordingDevice device;
        QPainter painter(&device);
        // Type 2 is used because it is paged: its title carries "1 / 3" from answerEverything. The
        // rectangle covers the whole recording device.
        page.drawReport(painter, QRectF(0, 0, 2000, 2830));
        painter.end();
        const RecordingEngine &drawn = device.engine;
        // Finds a text that was drawn as one piece and matches completely. The result points into
        // the record, or is null if there is no such text.
        auto drawnText = [&](const QString &text) -> const QPair<QString, QColor> * {
            for (const auto &t : drawn.texts)
                if (t.first == text)
                    return &t;
            return nullptr;
        };
        // Each chart's title, dark on the white page (on screen they are light on dark).
        const BasicChartForm *form = page.form();
        for (const QLabel *label :
             {form->labelBarChartTitle, form->labelLineChartTitle, form->labelPieChartTitle}) {
            const QString title = plainTitle(label);
            QVERIFY(!title.isEmpty());
            bool found = false;
            for (const auto &t : drawn.texts)
                if (t.first.startsWith(title)) {
                    found = true;
                    // Lightness runs from 0 to 255, so below 100 is a dark colour that can be read
                    // on white paper.
                    QVERIFY2(t.second.lightness() < 100, qPrintable(t.second.name()));
                }
            QVERIFY2(found, qPrintable(title));
        }
        // What the charts are of: the range and the grain, and the page of the paged bars.
        const QString heading = page.reportTexts().join(QStringLiteral("  \u00B7  "));
        QVERIFY(heading.contains(form->lineEdit->text()));
        QVERIFY(drawnText(heading));
        QVERIFY2(plainTitle(form->labelBarChartTitle).endsWith(QStringLiteral("1 / 3")),
                 qPrintable(plainTitle(form->labelBarChartTitle)));
        // The charts are drawn, not pictured: no grab of the page with its buttons and boxes.
        QVERIFY(drawn.pictures.isEmpty());
        for (const QString &control :
             {form->pushButtonExport->text(), form->pushButtonMonth->text(),
              form->pushButtonDay->text(), form->pushButtonHour->text(), form->labelSort->text()})
            QVERIFY2(!drawnText(control), qPrintable(control));
        // The bar chart's texts (its axis) are there too.
        bool axisText = false;
        // Looks for a part of the text, because the axis label may be wrapped or drawn in several
        // pieces.
        for (const auto &t : drawn.texts)
            axisText = axisText || t.first.contains(QLatin1String("Cam A"));
        QVERIFY(axisText);
    }

    // The platform sends all channels at once, and the page cuts the list into pages itself. With
    // 23 cameras in descending order, page 1 holds cameras 23 to 14, page 2 holds 13 to 4 and page
    // 3 holds 3 to 1.
    void cameraTrafficIsPaged()
    {
        // Besides building the answer this call puts the 23 cameras into the client cache, so it
        // has to come before the page loads and looks up their names.
        m_fake.answer(channelTraffic(23));
        Page page(&m_fake, 8);
        showAndLoad(page);
        QTRY_COMPARE(page.barDataList().size(), 23);
        // Ten bars a page, the most first; every label whole.
        QCOMPARE(page.totalPages(), 3);
        QCOMPARE(page.currentPage(), 1);
        // barDataList keeps all 23 bars; shownBars gives the part that belongs to the current
        // page.
        QCOMPARE(page.shownBars(page.barDataList()).size(), 10);
        QStringList labels = shownCategories(page);
        QCOMPARE(labels.size(), 10);
        QVERIFY2(labels.first().contains(QLatin1String("camera 23")), qPrintable(labels.first()));
        for (const QString &label : labels)
            QVERIFY2(!label.contains(QLatin1String("...")) && !label.contains(QChar(0x2026)),
                     qPrintable(label));
        QVERIFY(page.nextButton() && !page.nextButton()->isHidden());
        QVERIFY(page.previousButton()->isHidden());
        // The details shown are those of the page's first bar.
        auto detailsOf = [&] {
            // The channel of the latest request. Camera 23 has the UID T122_001 and camera 13 has
            // T112_001.
            return m_fake.sent.last().body.value(QStringLiteral("channel_uid")).toString();
        };
        QCOMPARE(detailsOf(), QStringLiteral("T122_001"));
        // Paging asks nothing of the platform but the details of the page's first bar.
        auto samplesAsked = [&] {
            int n = 0;
            for (const auto &sent : m_fake.sent)
                n += sent.cls == QLatin1String("ParlexGetSnapSamplesRequestMessage") ? 1 : 0;
            return n;
        };
        // Turning a page adds detail requests to the record, so the bar query is counted by
        // itself.
        const int asked = samplesAsked();
        page.slotNext();
        QCOMPARE(page.currentPage(), 2);
        QCOMPARE(samplesAsked(), asked);
        // The title says which page of how many.
        QVERIFY2(plainTitle(page.form()->labelBarChartTitle).endsWith(QStringLiteral("2 / 3")),
                 qPrintable(plainTitle(page.form()->labelBarChartTitle)));
        labels = shownCategories(page);
        QCOMPARE(labels.size(), 10);
        QVERIFY2(labels.first().contains(QLatin1String("camera 13")), qPrintable(labels.first()));
        QCOMPARE(detailsOf(), QStringLiteral("T112_001"));
        QVERIFY(!page.previousButton()->isHidden());
        page.slotNext();
        QCOMPARE(shownCategories(page).size(), 3);
        QVERIFY(page.nextButton()->isHidden());
        page.slotNext(); // on the last page: nothing
        QCOMPARE(page.currentPage(), 3);
        // The hover callout names the bar of this page.
        QChart *chart = page.chartViews().first()->chart();
        auto *series = qobject_cast<QBarSeries *>(chart->series().first());
        QVERIFY(series);
        // Index 0 counts within the page on screen. On page 3 it stands for the 21st bar of the
        // whole list, which is camera 3; without adding the offset of the page, the callout would
        // name camera 23.
        page.slotBarSelected(true, 0, series->barSets().first());
        QCOMPARE(page.selectedBarName(), QStringLiteral("Gate camera 3"));
        QVERIFY(page.calloutLabel()->text().contains(QLatin1String("Vehicle")) ||
                page.calloutLabel()->text().contains(QLatin1String("TK_Vehicle")));
        // Another order starts again at its first page, the fewest first.
        page.on_pushButtonAsc_clicked();
        QCOMPARE(page.currentPage(), 1);
        QVERIFY2(shownCategories(page).first().contains(QLatin1String("camera 1")),
                 qPrintable(shownCategories(page).first()));
        // Leaves the first page again, so that the change of range has something to reset.
        page.slotNext();
        QCOMPARE(page.currentPage(), 2);
        // Another range too.
        page.on_pushButtonDay_clicked();
        QTRY_COMPARE(page.currentPage(), 1);
        QCOMPARE(page.totalPages(), 3);
    }

    void categoryLabelsWrap_data()
    {
        // The room is the width of `room`'s text.
        QTest::addColumn<QString>("name");
        // The room is given as a text and measured at run time, because widths in pixels depend on
        // the font of the machine.
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("label");
        QTest::newRow("fits") << "Gate 1"
                              << "Gate 1 and more"
                              << "Gate 1";
        QTest::newRow("two lines") << "Front gate camera"
                                   << "Front gate"
                                   << "Front gate<br>camera";
        // Labels are rich text, in which "<br>" breaks the line. Characters such as "&" and "<" in
        // a name must be escaped, or they would be read as markup.
        QTest::newRow("escaped") << "A&B <1>"
                                 << "A&B <1> and more"
                                 << "A&amp;B &lt;1&gt;";
        QTest::newRow("three lines at most") << "one two three four five six"
                                             << "three"
                                             << "one<br>two<br>three";
    }

    void categoryLabelsWrap()
    {
        QFETCH(QString, name);
        QFETCH(QString, room);
        QFETCH(QString, label);
        // The braces make this a variable; with parentheses the line would declare a function.
        const QFontMetrics metrics {QFont()};
        const int width = metrics.horizontalAdvance(room);
        const QString got = BasicChart::wrapCategory(name, metrics, width);
        if (QTest::currentDataTag() != QLatin1String("three lines at most")) {
            QCOMPARE(got, label);
            return;
        }
        // The words left over go to the last line, which ends in an ellipsis.
        const QStringList lines = got.split(QStringLiteral("<br>"));
        // Six words with room for about one each, but only kCategoryLines lines. The first two
        // lines are compared exactly. Where the last one is cut depends on the font, so only its
        // ellipsis and its width are checked.
        QCOMPARE(lines.size(), BasicChart::kCategoryLines);
        QCOMPARE(lines.mid(0, 2), label.split(QStringLiteral("<br>")).mid(0, 2));
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
        QVERIFY(metrics.horizontalAdvance(lines.last()) <= width);
        // A word longer than the room is cut with an ellipsis, not left to overflow.
        QVERIFY(BasicChart::wrapCategory(QStringLiteral("Supercalifragilistic"), metrics,
                                         metrics.horizontalAdvance(QStringLiteral("Super")))
                        .endsWith(QChar(0x2026)));
    }

    // Which tabs each statistics group shows, in which order and under which titles. The last row
    // passes a number that matches no group: all nine tabs stay, and the empty list of titles
    // means that titles are not compared.
    void dataStatisticsGroups_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("12") << 0 << QList<int> {1, 2, 3, 4}
                            << QStringList {"TK_OrganizationAlm", "TK_DeviceAlmStatistics",
                                            "TK_OrganizationOnline", "TK_DeviceOnline"};
        QTest::newRow("35") << 1 << QList<int> {9, 5, 6}
                            << QStringList {"TK_OrganizationOverTemp",
                                            "TK_PersonnelGroupingOverTemp", "TK_PersonnelOverTemp"};
        QTest::newRow("34") << 2 << QList<int> {7, 8}
                            << QStringList {"TK_OrgaTrafficsStatistics",
                                            "TK_DeviceTrafficsStatistics"};
        QTest::newRow("other") << 7 << QList<int> {1, 2, 3, 4, 9, 5, 6, 7, 8} << QStringList();
    }

    void dataStatisticsGroups()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, types);
        QFETCH(QStringList, titles);
        DataStaticsWidget page(nullptr, &m_fake);
        page.setStatisticsGroup(group);
        QTabWidget *tabs = page.tabWidget();
        QCOMPARE(tabs->count(), types.size());
        QCOMPARE(tabs->currentIndex(), 0);
        // A language change gives every remaining tab its title again.
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, QString());
        // sendEvent delivers the event before it returns, so the titles cleared above can be
        // checked right away.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&page, &change);
        for (int i = 0; i < tabs->count(); ++i) {
            auto *chart = qobject_cast<BasicChart *>(tabs->widget(i));
            QVERIFY(chart);
            // Compares by position, so the order of the tabs is checked along with their presence.
            QCOMPARE(chart->serviceType(), types.at(i));
            if (!titles.isEmpty())
                QCOMPARE(tabs->tabText(i), titles.at(i));
        }
        // The list of pages holds nine for every group: choosing a group takes tabs away but keeps
        // the pages.
        QCOMPARE(page.chartPages().size(), 9);
        QVERIFY(m_fake.sent.isEmpty()); // nothing is asked before a tab is shown
    }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The include
// below brings in the generated meta-object code, which is needed here because the Q_OBJECT class
// is defined in a source file and not in a header.
QTEST_MAIN(TestBasicChart)
#include "tst_basicchart.moc"
