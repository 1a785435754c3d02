#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/thermal/history/HistoryTemperatureCurve.h"
#include "serverlink/CuZRPClientManager.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"
#include "widgets/tree/KtTreeView.h"

#include <functional>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>

class CalendarWidget;
class KtCalendarWidget;
class KtComboBoxWithTree;
class KtPageToolView;
class KtTableView;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitingState;
class QSpacerItem;
class QWidget;

// The temperature history page: the readings the platform stored for the measuring areas of
// thermal cameras, either as a filtered table a page at a time (list mode) or, for one camera,
// as curves of all its areas over a day or an hour (curve mode).
class ThermalHistoryTemperatureWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 38;
    static constexpr int CurvePageSize = 1000;

    explicit ThermalHistoryTemperatureWidget(QWidget *parent = nullptr);
    ~ThermalHistoryTemperatureWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doAfterWidgetShow() override;

    // One channel of the device trees: {server id, channel uid, channel id}.
    struct ChannelChoice
    {
        bool single = false;
        bool all = false;
        QString uid;
        int channelId = 0;
    };

    // ---- requests (the thermal history manager, or a stand-in for tests) ----
    using AreaNamesQuery = std::function<bool(ParlexGetThermalAreaInfoRequestMessage &,
                                              QMap<int, QString> &, QString &error)>;
    using HistoryPageQuery =
            std::function<bool(ParlexGetThermalHistoryAreaTemperatureRequestMessage &,
                               std::vector<ThermalHistoryRecord> &, ZrpPageInfo &, QString &error)>;
    // The page query of the thermal history manager.
    static HistoryPageQuery managerHistoryQuery();
    void setAreaNamesQuery(AreaNamesQuery query) { m_fnAreaNames = std::move(query); }
    void setHistoryPageQuery(HistoryPageQuery query) { m_fnHistoryPage = std::move(query); }
    // The display unit (1 Fahrenheit), the configured one from construction on; the curve
    // follows it.
    void setDisplayUnit(int unit);
    // Source of "now" (tests); the system clock by default.
    void setClock(std::function<QDateTime()> clock) { m_fnNow = std::move(clock); }

    // ---- pure parts ----
    static QList<KtTableColumn> buildTableHeaders();
    static QList<KtTableDataList> buildRows(const std::vector<ThermalHistoryRecord> &records,
                                            int pageNumber, int pageSize, int unit);
    static QString temperatureCell(float celsius, int unit);
    // Splits "start~end"; false unless there are exactly two parts.
    static bool splitTimeRange(const QString &text, QString &start, QString &end);
    // Celsius of a typed bound in the display unit.
    static float typedToCelsius(const QString &text, int unit);
    static ParlexQueryHistAreaTemp packListQuery(const ChannelChoice &channel, const QString &cmuId,
                                                 const QVariant &areaId, const QString &start,
                                                 const QString &end, float minCelsius,
                                                 float maxCelsius, int recordType, int interval,
                                                 const QString &keyword);
    // The fixed curve query of one camera and span (interval 5 s hour view, 60 s day view).
    static ParlexQueryHistAreaTemp packCurveQuery(const ChannelChoice &channel,
                                                  const QString &cmuId, const QString &start,
                                                  const QString &end, bool hourView);
    // The end of a span, never later than now ("yyyy-MM-dd HH:mm:ss").
    static QString clampEnd(const QString &end, const QDateTime &now);
    // "yyyy-MM-dd" of a day, always zero-padded.
    static QString curveDateText(const QDate &date);
    // The span of the curve date: the whole day, or hour `hour` in the hour view.
    static void curveSpan(const QString &date, bool hourView, int hour, QString &start,
                          QString &end);
    // Every record of each area, one area per request sequence in pages of CurvePageSize; an
    // area without records, or whose first page fails, is left out (`error` gets the text of
    // the first such failure); a failing later page is skipped.
    static ThermalHistoryData fetchAreas(const QList<int> &areaIds,
                                         const ParlexQueryHistAreaTemp &query,
                                         const HistoryPageQuery &pageQuery, int *requests = nullptr,
                                         QString *error = nullptr);

    // ---- page operations ----
    void resetFilters();
    void initListDeviceTree();
    void initCurveDeviceTree();
    ChannelChoice getListSelection() const;
    ChannelChoice getCurveSelection() const;
    void loadCurveAreas();
    void fetchCurveData(const QString &start, const QString &end, int view);
    int mode() const { return m_nMode; }
    QList<int> curveAreaIds() const { return m_listAreaIds; }
    ThermalHistoryData curveData() const { return m_mapCurveData; }

    // ---- form, for tests ----
    HistoryTemperatureCurve *curve() const { return m_pCurve; }
    WaitingState *curveWait() const { return m_pCurveWait; }
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pageTool() const { return m_pPageTool; }
    KtComboBoxWithTree *deviceCombo() const { return m_pComboDevice; }
    KtComboBoxWithTree *curveDeviceCombo() const { return m_pComboDevCurve; }
    KtTreeView *listTree() const { return m_pListTree; }
    KtTreeView *curveTree() const { return m_pCurveTree; }
    QComboBox *areaCombo() const { return m_pComboArea; }
    QComboBox *typeCombo() const { return m_pComboType; }
    QComboBox *intervalCombo() const { return m_pComboInterval; }
    QLineEdit *timeEdit() const { return m_pEditTime; }
    QLineEdit *minEdit() const { return m_pEditMin; }
    QLineEdit *maxEdit() const { return m_pEditMax; }
    QLineEdit *keywordEdit() const { return m_pEditKeyword; }
    QLineEdit *curveDateEdit() const { return m_pEditCurve; }
    QPushButton *listButton() const { return m_pButtonList; }
    QPushButton *curveButton() const { return m_pButtonCurve; }
    QPushButton *searchButton() const { return m_pButtonSearch; }
    QWidget *listWidget() const { return m_pWidgetList; }
    // The request of the last list page sent.
    const ParlexGetThermalHistoryAreaTemperatureRequestMessage &lastListRequest() const
    {
        return m_lastListRequest;
    }

public slots:
    void slotGoToPage(int pageNum, int pageSize);
    void slotCalendarChanged(const QDateTime &start, const QDateTime &end);
    void showKtCalendarWidget(bool);
    void on_pushButtonSearch_clicked();
    void devTreeItemClicked(int);
    void slot_modeSwitch();
    void slot_CurveDevChanged(int);
    void slot_CurveCalendarChanged(const QDateTime &begin, const QDateTime &end);
    void slot_showCurveKtCalendarWidget(bool);
    void slot_timeCoefficientChanged(int hour);

private:
    // Where the page's notes come down: over the list or the curve, whichever shows.
    QWidget *toastParent();
    void buildForm();
    void setTexts();
    void applyMode();
    int unit() const;
    QDateTime now() const;
    static ChannelChoice selectionOf(KtTreeView *tree);
    // The area names of a channel; a failure is told as an error toast. `gone` when the page
    // was destroyed while the request waited.
    bool queryAreaNames(const QString &uid, QMap<int, QString> &names, bool &gone);
    KtTreeView *rebuildTree(KtTreeView *old, KtComboBoxWithTree *combo, bool withAllNode,
                            bool deleteAtOnce);

    int m_nMode = 0;
    int m_nUnit = 0;
    AreaNamesQuery m_fnAreaNames;
    HistoryPageQuery m_fnHistoryPage;
    std::function<QDateTime()> m_fnNow;
    ParlexGetThermalHistoryAreaTemperatureRequestMessage m_lastListRequest;
    CalendarWidget *m_pCalendar = nullptr;
    KtCalendarWidget *m_pCurveCalendar = nullptr;
    QPointer<KtTreeView> m_pListTree;
    QPointer<KtTreeView> m_pCurveTree;
    QList<int> m_listAreaIds;
    ThermalHistoryData m_mapCurveData;

    QPushButton *m_pButtonList = nullptr;
    QPushButton *m_pButtonCurve = nullptr;
    QButtonGroup *m_pModeGroup = nullptr;
    QSpacerItem *m_pModeSpacer = nullptr;
    QSpacerItem *m_pCurveSpacer = nullptr;
    QList<QWidget *> m_listListFilters;
    QList<QWidget *> m_listCurveFilters;
    QLabel *m_pLabelDevice = nullptr;
    KtComboBoxWithTree *m_pComboDevice = nullptr;
    QLabel *m_pLabelTime = nullptr;
    QLineEdit *m_pEditTime = nullptr;
    QLabel *m_pLabelArea = nullptr;
    QComboBox *m_pComboArea = nullptr;
    QLabel *m_pLabelType = nullptr;
    QComboBox *m_pComboType = nullptr;
    QLabel *m_pLabelRange = nullptr;
    QLineEdit *m_pEditMin = nullptr;
    QLabel *m_pLabelDash = nullptr;
    QLineEdit *m_pEditMax = nullptr;
    QLabel *m_pLabelKeyword = nullptr;
    QLineEdit *m_pEditKeyword = nullptr;
    QLabel *m_pLabelInterval = nullptr;
    QComboBox *m_pComboInterval = nullptr;
    QLabel *m_pLabelDevCurve = nullptr;
    KtComboBoxWithTree *m_pComboDevCurve = nullptr;
    QLabel *m_pLabelTimeCurve = nullptr;
    QLineEdit *m_pEditCurve = nullptr;
    QLabel *m_pLabel6 = nullptr;
    QPushButton *m_pButtonSearch = nullptr;
    WaitingState *m_pListWait = nullptr; ///< the list part waiting for its page
    WaitingState *m_pCurveWait = nullptr; ///< the curve waiting for its period's records
    QWidget *m_pWidgetList = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPageTool = nullptr;
    HistoryTemperatureCurve *m_pCurve = nullptr;
};
