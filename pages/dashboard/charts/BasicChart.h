#pragma once
// One chart page of the data-statistics page: for a time range and an organization (or person
// group), a bar chart of one figure per organization, device, channel, person group or person;
// for the bar the operator rests on, a line chart of that figure over time and a donut of its
// composition. The service type (1-9) says which figure.
//
// Sources by concern: BasicChart.cpp (members, clearing, query conditions, the picker tree,
// show and hide), BasicChartForm.cpp (the form), BasicChartQueries.cpp (bar and drill-down
// requests), BasicChartLists.cpp (data lists from the answers), BasicChartBuilders.cpp (charts
// and the PDF export), BasicChartView.cpp (set-up, loading, titles, buttons, hovering, time
// range, search, paging and pie switching).
//
// Every request waits on the GUI thread while the event loop runs: a search, a drill-down or a
// pie switch that arrives while one is on the wire waits for it (a search is run again once it
// ends); the data lists change only after an answer came, and no lock is held meanwhile.

#include "app/ui/BaseWidget.h"
#include "pages/dashboard/charts/BasicChartForm.h"
#include "pages/dashboard/charts/StatisticsServiceType.h"
#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/tree/Node.h"

#include <functional>
#include <list>
#include <map>
#include <vector>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class ChartStatisticsSource;
class KtCalendarWidget;
class SearchSpanClock;
class KtChartView;
class KtTreeView;
class QComboBox;
class QFontMetrics;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class QAbstractButton;
class WaitingState;
namespace QtCharts {
class QBarSet;
class QChart;
class QPieSlice;
} // namespace QtCharts

class BasicChart : public BaseWidget
{
    Q_OBJECT
public:
    using PairList = QList<QPair<QString, int>>;

    /// The condition of the last paged query.
    struct QueryCondition
    {
        int userId = 0;
        QString startTime;
        QString endTime;
        int orgaId = 0;
        int timeGrain = 0;
    };

    /// What the two-set bar chart attaches to its sets for bar i (property "barUserData<256+i>").
    struct UserData
    {
        int index = 0;
        QString name;
    };
    static QByteArray userDataProperty(int index);

    /// How an export ended.
    enum class ExportResult { Cancelled, Written, Failed };

    explicit BasicChart(QWidget *parent = nullptr, unsigned serviceType = 1,
                        ChartStatisticsSource *source = nullptr);
    ~BasicChart() override;

    BasicChartForm *form() { return ui; }
    int serviceType() const { return m_serviceType; }
    int timeGrain() const { return m_timeGrain; }
    bool isDescending() const { return m_descending; }
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_totalPages; }

    /// Source of "now" (tests); the system clock by default.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;
    /// Asks where to export (the save-file dialog by default); empty cancels.
    void setExportPathChooser(std::function<QString(const QString &defaultName)> chooser);
    /// Delay of the drill-down after resting on a bar (800 ms).
    void setRequestDelay(int ms) { m_requestDelayMs = ms; }

    // ---- form and service type ----
    void setServiceType(int type);
    void setButtonHighlight(QPushButton *button, bool on);
    void setButtonTexts();

    // ---- data lists (read by the builders, and by tests) ----
    const PairList &barDataList() const { return m_barDataList; }
    const PairList &secondBarDataList() const { return m_secondBarDataList; }
    const PairList &lineDataList() const { return m_lineDataList; }
    const PairList &secondLineDataList() const { return m_secondLineDataList; }
    const PairList &pieDataList() const { return m_pieDataList; }
    const QList<QPair<QString, QString>> &devDataList() const { return m_devDataList; }
    const PairList &devTypeList() const { return m_devTypeList; }
    QString selectedBarName() const { return m_selectedBarName; }
    const QList<KtChartView *> &chartViews() const { return m_chartViews; }
    QLabel *pieCountLabel() const { return m_pieCountLabel; }
    QComboBox *pieTypeComboBox() const { return m_pieTypeComboBox; }
    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    QLabel *calloutLabel() const { return m_calloutLabel; }
    KtTreeView *orgaTreeView() const { return m_orgaTreeView; }

    void clearBarChartData();
    void clearPieAndLineChartData();
    void clearPieChartData();
    void clearAllChartData();
    void compareCondition();
    bool addTreeView();
    void removeAllSeries();
    void connectChartViews();

    // ---- queries (BasicChartQueries.cpp) ----
    int getChartData();
    int getOrgaID();
    std::vector<int> getOrgaIDList();
    void getChartDataByBarId(const QString &key);
    /// The details of another bar are awaited: nothing of the bar shown before stays in the
    /// line chart and the donut, which show that they wait; Retry asks for `key` again.
    quint64 awaitDetails(const QString &key);
    int getAlarmOfOrgas();
    int getAlarmOfDevices();
    int getOnlineOfOrgas();
    int getOnlineOfDevices();
    int getTemperatureOfGroups();
    int getTemperatureOfPersons();
    int getTrafficsStatisticsOfOrgas();
    int getTrafficsStatisticsOfDevice();
    int getTemperatureStatisticsOfDevGroups();
    void setBarList(const std::vector<ST_AlarmStatisticsOfOrgasRecords> &records);
    void setBarList(const std::vector<ST_AlarmStatisticsOfDevicesRecords> &records);
    void setSnapSamplesBarList(const std::vector<ST_SnapSamplesSamples> &samples);
    void getAlarmOfOrga(const QString &key);
    void getAlarmOfDevice(const QString &key);
    void getOnlineOfOrga(const QString &key);
    void getOnlineOfDevice(const QString &key);
    void getTemperatureOfGroup(const QString &key);
    void getTempStatisticsDistributionOfGroups(const QString &key, int mode);
    void getTemperatureOfPerson(const QString &key);
    void getTrafficsOfOrga(const QString &key);
    void getTrafficsOfDevice(const QString &key);
    void getTempDistributionOfOrgas(const QString &key);
    void setDeviceTrafficLineList(const QString &key);
    void loadTrafficAttributes(const QString &key, int form);
    bool querySnapDetailSamples(const QString &key, int imageType, int form,
                                std::vector<ST_SnapDetailSamplesDetails> &details);
    void setTemperatureClassPieList(
            const std::vector<ST_TempStatisticsDistributionOfOrgasRecords> &records);
    static QList<int> getAttributeKinds(const std::vector<ST_SnapDetailSamplesDetails> &details);

    // ---- data lists from answers (BasicChartLists.cpp) ----
    void setOnlineBarList(const std::vector<ST_OnlineStatisticsOfOrgasRecords> &records);
    void setOnlineBarList(const std::vector<ST_OnlineStatisticsOfDevicesRecords> &records);
    void setGroupsBarList(const std::vector<ST_TemperatureStatisticsOfGroupsRecords> &records);
    void setPersonsBarList(const std::vector<ST_TemperatureStatisticsOfPersonsRecords> &records);
    void setOrgasTrafficBarList(const std::vector<ST_SnapDetailSamplesOfOrgasRecords> &records);
    void setHandleBarList(const std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> &records);
    void addOrgaBarItem(int orgaId, int count);
    void addDeviceBarItem(const QString &uid, int count);
    void addChannelTrafficBarItem(const QString &uid,
                                  const std::vector<ST_SnapSamplesSamplesChannelsItems> &items);
    void addTrafficBarItem(int orgaId,
                           const std::vector<ST_SnapDetailSamplesOfOrgasRecordsSamples> &samples);
    void addHandleBarItem(int orgaId,
                          const std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> &records);
    void setAlarmLineList(const std::vector<ST_AlarmStatisticsOfOrgaRecords> &records);
    void setAlarmLineList(const std::vector<ST_AlarmStatisticsOfDeviceRecords> &records);
    void setOnlineLineList(const std::vector<ST_OnlineStatisticsOfOrgaRecords> &records);
    void setOnlineLineList(const std::vector<ST_OnlineStatisticsOfDeviceRecords> &records);
    void setGroupTempLineList(const std::vector<ST_TemperatureStatisticsOfGroupRecords> &records);
    void setPersonTempLineList(const std::vector<ST_TemperatureStatisticsOfPersonRecords> &records);
    void setOrgaTrafficLineList(const std::vector<ST_SnapDetailSamplesOfOrgaRecords> &records);
    void setOrgaHandleLineList(
            const std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> &records);
    void addStatisticPoint(const QString &label, int count, int type);
    void sortLinePoints();
    static PairList sortByValue(const PairList &list);
    /// Merges (text, n) into the list: an existing text adds up, a new one is appended.
    static void mergeInto(PairList &list, const QString &text, int n);
    void setAttributePieList(const std::vector<ST_SnapDetailSamplesDetails> &groups, int kind);
    void setAbnormalPieList(
            const std::vector<ST_TempStatisticsDistributionOfGroupsRecords> &records);
    void setReasonPieList(const std::vector<ST_TempStatisticsDistributionOfGroupsRecords> &records);
    // The slice name of an over-temperature reason (-1: the figures without one).
    static QString overTempReasonName(int reasonId);

    // ---- charts and export (BasicChartBuilders.cpp) ----
    QtCharts::QChart *createBarChart();
    QtCharts::QChart *createTwoSetBarChart();
    QtCharts::QChart *createLineChart();
    QtCharts::QChart *createTwoLineChart();
    QtCharts::QChart *createPieChart();
    int getMaxValue(const QList<int> &values);
    static QStringList getNameList(const PairList &list);
    static QList<int> getValueList(const PairList &list);
    static int sumValues(const QList<int> &values);
    /// Axis tops: the next hundred above, and the next step of the leading digit.
    static int hundredsTop(int max);
    /// The value axis top of this page's charts; `digit` picks the leading-digit rule.
    int valueAxisTop(int max, bool digit) const;
    static int leadingDigitTop(int max);
    /// The donut's entries: largest first, TK_Other last, more than eight folded into TK_Other.
    static PairList foldPieEntries(PairList entries, const QString &otherName);
    /// A bar's name as its axis label: escaped, on up to three lines of `width` pixels.
    static QString wrapCategory(const QString &name, const QFontMetrics &metrics, int width);
    static constexpr int kCategoryLines = 3;
    /// The axis labels of the bars shown, wrapped to the room each bar has.
    QStringList barCategories(const PairList &bars) const;
    /// A category of the hour grain: the hour of a date-time label longer than 12 characters.
    static QString shortHourLabel(const QString &label);
    /// "value | 12.5% value" of a donut slice; 0.0 % when the total is 0.
    static QString sliceLabel(const QString &name, int value, int total);
    ExportResult exportChartsToPdf();
    /// The file the last export wrote or tried to write (".pdf" added to a name without one).
    QString lastExportFile() const { return m_strLastExportFile; }
    // Why the last export wrote nothing (translated where the client knows the reason).
    QString lastExportError() const { return m_strLastExportError; }
    /// The folder the export proposes: the user's documents, else the home folder.
    static QString exportFolder();
    /// Draws the report into `page` (of any device): the bar chart's title (with the page of
    /// paged bars) over the chosen organization, range and grain, then each chart under its
    /// title, dark on white;
    /// the page's buttons and boxes are not part of it.
    void drawReport(QPainter &painter, const QRectF &page);
    /// What the report says the charts are of: organization, scope, range and grain.
    QStringList reportTexts();
    /// Writes the report as one A4 page to the file; false when it could not be written.
    bool exportChartsToFile(const QString &fileName);

    // ---- set-up, loading, titles (BasicChartView.cpp) ----
    void initForm() override;
    void retranslateTexts() override;
    void loadChart();
    QString getChartTitle(QLabel *label);
    static QString getTimeGrainText(int grain);
    void getOrgaNodeList(QVector<Node> &nodes);
    void reselectFirstBar();
    static bool samePairLists(const PairList &a, const PairList &b);
    void showCallout(const QString &text, const QPoint &globalPos);
    void refreshDetailCharts();
    void setChartViewsStyle(bool antialiasing);
    void setPageInfo(int pageCount, int currentPage);
    void updatePageWidgets();
    /// Whether the page's bars and lines come in two sets (vehicles and pedestrians, accepted
    /// and unaccepted alarms).
    static bool hasTwoBarSets(int type)
    {
        return type == TrafficsStatisticsOfOrgas || type == TrafficsStatisticsOfDevices ||
                type == TemperatureStatisticsOfDevGroups;
    }
    /// Whether the page has a donut (online rates have none).
    static bool hasPieChart(int type)
    {
        return type != OnlineStatisticsOfOrgas && type != OnlineStatisticsOfDevices;
    }
    /// Whether the bars come whole and are paged here (the traffic of camera channels, which
    /// the platform answers for every channel at once) rather than a page per request.
    static bool pagesLocally(int type) { return type == TrafficsStatisticsOfDevices; }
    /// The bars of a list on the page shown: one page of `m_pageSize` where the bars are paged
    /// here, else the whole list.
    PairList shownBars(const PairList &list) const;
    /// The page count of the bars held, the page shown kept within it.
    void setLocalPages();
    /// Draws the page now shown: asked of the platform, or taken from the bars held.
    void showPage();
    void reloadOrgaTree();
    void refreshPieChart();
    /// The text of the pie's total: in full below a million, else millions with two decimals.
    static QString totalText(int total);
    /// The range the grain allows from start to end, and the tip when it was cut (empty when
    /// not). At hour grain the end stays on the start's day.
    static QPair<QDateTime, QDateTime> limitRange(const QDateTime &start, const QDateTime &end,
                                                  int grain, QString *tip);
    static QString rangeFormat(int grain);
    bool isBusy() const { return m_busy > 0; }
    SearchSpanClock *spanClock() const { return m_pSpanClock; }
    /// The line chart and the donut waiting for the figures of the bar rested on.
    WaitingState *lineWait() const { return m_pLineWait; }
    WaitingState *barWait() const { return m_pBarWait; }
    WaitingState *pieWait() const { return m_pPieWait; }
    /// The translated text of a key.
    static QString tk(const char *key);

signals:
    void barSetChanged(QString name);

public slots:
    void slotPieSelected(QtCharts::QPieSlice *slice, bool state);
    void slotLineSelected(const QPointF &point, bool state);
    void slotBarSelected(bool status, int index, QtCharts::QBarSet *barset);
    void slotBarSetChanged(QString name);
    bool slotOrgaInfoLoad();
    void slotDataTimeChanged(const QDateTime &start, const QDateTime &end, int grain);
    void slotSearch();
    void on_pushButtonMonth_clicked();
    void on_pushButtonDay_clicked();
    void on_pushButtonHour_clicked();
    void on_pushButtonAsc_clicked();
    void on_pushButtonDesc_clicked();
    void showKtCalendarWidget(bool checked = false);
    void slotCalendarChanged(const QDateTime &start, const QDateTime &end);
    void slotNext();
    void on_pushButtonExport_clicked();
    void slotPrevious();
    void slotRecvMouseMove(QPoint pos);
    void slotTimerReq();
    void slot_switchPieChart(QAbstractButton *button = nullptr);
    void slot_switchPieType(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

private:
    // A grain's default range was put in the range field.
    void followGrain(int grain);
    // Counts the requests on the wire; slots that would send wait for them (a search is run
    // again once they are over).
    class Busy
    {
    public:
        explicit Busy(BasicChart *page)
            : m_page(page)
        {
            ++m_page->m_busy;
        }
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        BasicChart *m_page;
    };
    /// Sends through the source; the answer is written into `response` only on success.
    template<class Request, class Response>
    bool sendRequest(Request &request, Response &response);
    /// A bar query over the organisations (person groups) chosen in the tree, `ids` the
    /// request's list of them: 1 when there are none, else as the other bar queries.
    template<class Response, class Request, class Build>
    int listBarQuery(const char *name, std::vector<int> Request::*ids, Build build);
    /// A paged bar query of what the organisation (person group) chosen in the tree holds,
    /// `owner` the request's id of it.
    template<class Response, class Request, class Build>
    int pagedBarQuery(const char *name, int Request::*owner, Build build);
    /// A drill-down query of one bar: `fill` names the bar in the request. Nothing is sent
    /// without a whole time range.
    template<class Request, class Response, class Fill, class Build>
    void detailQuery(const char *name, Fill fill, Build build);
    /// The two parts of lineEdit's text when it splits at "~" into exactly two, else empty.
    QStringList rangeParts() const;
    int scopeValue() const;
    void finishRequests();
    void placeCallout(const QPoint &globalPos);
    QString orgaName(int orgaId) const;
    bool channelShowName(const QString &uid, QString &name, int &type) const;
    QList<int> chartValues(bool bothBarLists);

    BasicChartForm *ui = nullptr;
    PairList m_barDataList;
    PairList m_secondBarDataList;
    PairList m_lineDataList;
    PairList m_secondLineDataList;
    PairList m_pieDataList;
    PairList m_devTypeList;
    KtChartView *m_barChartView = nullptr;
    KtChartView *m_lineChartView = nullptr;
    KtChartView *m_pieChartView = nullptr;
    KtTreeView *m_orgaTreeView = nullptr;
    QString m_selectedBarName;
    QList<KtChartView *> m_chartViews;
    ParlexUser m_currentUser;
    int m_timeGrain = 3;
    int m_serviceType = 1;
    KtCalendarWidget *m_calendar = nullptr;
    // The range's end follows the clock until the operator chooses a range.
    SearchSpanClock *m_pSpanClock = nullptr;
    std::list<ParlexGroup> m_orgaList;
    std::vector<int> m_orgaIdList;
    QList<QPair<QString, QString>> m_devDataList;
    QueryCondition m_lastCondition;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QLabel *m_pieCountLabel = nullptr;
    QLabel *m_calloutLabel = nullptr;
    QComboBox *m_pieTypeComboBox = nullptr;
    int m_currentPage = 1;
    int m_totalPages = 1;
    int m_pageSize = 10;
    QMutex m_dataMutex;
    QTimer *m_requestTimer = nullptr;
    QString m_calloutTemplate;
    bool m_descending = true;
    std::vector<ST_SnapSamplesSamples> m_snapSamples;
    QStringList m_lineNames;
    QMap<int, std::vector<ST_SnapDetailSamplesDetails>> m_trafficByImageType;
    std::vector<ST_TempStatisticsDistributionOfGroupsRecords> m_tempDistributionByEtiology;
    std::vector<ST_TempStatisticsDistributionOfGroupsRecords> m_tempDistributionByNumber;
    std::vector<ST_TempAlarmHandleStatisticsOfOrgaRecords> m_tempAlarmHandleList;

    ChartStatisticsSource *m_source = nullptr;
    std::function<QDateTime()> m_clock;
    std::function<QString(const QString &)> m_exportPathChooser;
    QString m_strLastExportFile;
    QString m_strLastExportError;
    int m_requestDelayMs = 800;
    int m_busy = 0;
    WaitingState *m_pLineWait = nullptr;
    WaitingState *m_pBarWait = nullptr; ///< the bars waiting for their search
    WaitingState *m_pPieWait = nullptr;
    /// The error of the last request that failed while a bar's figures were asked for.
    QString m_strDetailError;
    bool m_searchPending = false;
    QString m_pendingBarName;
    enum class PendingSort { None, Ascending, Descending };
    PendingSort m_pendingSort = PendingSort::None;
    QPointer<QWidget> m_loading;
    // The width bar labels are wrapped to, when not the bar chart view's (the report's).
    int m_categoryRoom = 0;
};

Q_DECLARE_METATYPE(BasicChart::UserData)
