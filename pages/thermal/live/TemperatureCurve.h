#pragma once

#include "media/liveview/TemperatureCurveBase.h"
#include "pages/thermal/live/SplineWidget.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableData.h"

#include <functional>
#include <vector>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>

class KtTableView;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;
class QTimer;
class WaitingState;

// Live temperature curves of a thermal channel: a small chart per measuring area in use, the
// chosen area again in a large chart, and a table of every area's latest values, polled at an
// interval the operator picks. The live view keeps one dialog and reuses it per channel.
class QMouseEvent;

class TemperatureCurve : public TemperatureCurveBase
{
    Q_OBJECT
public:
    static constexpr int ListLimit = 60;

    explicit TemperatureCurve(QWidget *parent = nullptr);
    ~TemperatureCurve() override;

    void setChannelUid(int channelId) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void doCancel() override;

    // ---- requests (the measuring-area manager, or a stand-in for tests) ----
    using AreaInfoQuery =
            std::function<bool(ParlexGetThermalAreaInfoRequestMessage &,
                               ParlexGetThermalAreaInfoResponseMessage &, QString &error)>;
    using AreaTemperatureQuery =
            std::function<bool(ParlexGetThermalAreaTemperatureRequestMessage &,
                               ParlexGetThermalAreaTemperatureResponseMessage &, QString &error)>;
    void setAreaInfoQuery(AreaInfoQuery query) { m_fnAreaInfo = std::move(query); }
    void setAreaTemperatureQuery(AreaTemperatureQuery query)
    {
        m_fnAreaTemperature = std::move(query);
    }

    // ---- pure parts ----
    // Brings the readings into the display unit (1 Fahrenheit), deciding on the first
    // element's unit.
    static void alignUnits(ParlexThermalAreaTemperatureList &list, int displayUnit);
    // The seconds of an interval text ("5s" -> 5); 0 when it holds none.
    static int intervalSeconds(const QString &text);
    // The texts under the two ends of the big chart's time axis for a polling interval:
    // "60 s" and "0 s" for 1 s, else "n min" and "0 min".
    static QPair<QString, QString> axisEndsFor(int seconds);
    // The value cell: red when an alarm value is known and reached.
    static QString compareTempText(float temp, float alarm, bool alarmKnown);

    // ---- state, for tests ----
    QList<ParlexThermalAreaTemperatureList> sampleHistory() const { return m_listHistory; }
    QList<QDateTime> sampleTimes() const { return m_listTimes; }
    std::vector<ThermalAreaRule> areas() const { return m_vecAreas; }
    QHash<int, float> alarmValues() const { return m_hashAlarm; }
    QList<SplineWidget *> smallCharts() const { return m_listCharts; }
    SplineWidget *bigChart() const { return m_pBigChart; }
    QTimer *pollTimer() const { return m_pTimer; }
    QComboBox *intervalCombo() const { return m_pComboBox; }
    KtTableView *table() const { return m_pTable; }
    QListWidget *areaList() const { return m_pListWidget; }
    WaitingState *areasWait() const { return m_pAreasWait; }
    QLabel *areaNameLabel() const { return m_pLabelAreaName; }
    QString channelUidText() const { return m_strChannelUid; }

signals:
    void getData(ParlexThermalAreaTemperatureList areaTemperatureList, QDateTime receivedDatetime);

public slots:
    void getChartData();
    void loadChart();
    void on_pushButtonClose_clicked();
    void slotItemChanged(int index);
    void slotIntervalsChaged(int index);
    // The channel's measuring areas; false (with the reason in `error`) when they were not
    // read.
    bool searchAvailableArea(QString *error = nullptr);
    void slotTemperatureDataReceived(ParlexThermalAreaTemperatureList areaTemperatureList,
                                     QDateTime receivedDatetime);
    void organizeHeaders(QList<KtTableColumn> &headers);
    void orgaAreaTemperature(const ParlexThermalAreaTemperature &AreaTemperature,
                             KtTableDataList &rowData);
    QString compareTemp(float temp, float alarm);
    void setAxisTitle();
    void on_pushButtonMin_clicked();
    void slot_pushButtonMaximizationClicked();

protected:
    // The window has a title row of its own (it is frameless): dragging it moves the window.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void retranslateLabels(bool deviceName);
    void clearSamples();

    AreaInfoQuery m_fnAreaInfo;
    AreaTemperatureQuery m_fnAreaTemperature;
    QList<SplineWidget *> m_listCharts;
    SplineWidget *m_pBigChart = nullptr;
    QString m_strChannelUid;
    QString m_strServerId;
    int m_nDeviceId = -99999;
    QTimer *m_pTimer = nullptr;
    QStackedLayout *m_pBigLayout = nullptr;
    std::vector<ThermalAreaRule> m_vecAreas;
    QHash<int, float> m_hashAlarm;
    QList<ParlexThermalAreaTemperatureList> m_listHistory;
    QList<QDateTime> m_listTimes;
    int m_nListLimit = ListLimit;
    bool m_bRebuild = true;
    bool m_bMaximized = false;
    bool m_bPolling = false;
    int m_nGeneration = 0;

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelMonitoring = nullptr;
    QLabel *m_pLabelDeviceName = nullptr;
    QPushButton *m_pButtonMin = nullptr;
    QPushButton *m_pButtonMax = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QListWidget *m_pListWidget = nullptr;
    WaitingState *m_pAreasWait = nullptr; ///< the area list waiting for the channel's areas
    QLabel *m_pLabelAreaName = nullptr;
    QComboBox *m_pComboBox = nullptr;
    QWidget *m_pWidgetBigChart = nullptr;
    KtTableView *m_pTable = nullptr;
    bool m_bDragging = false;
    QPoint m_objDragOffset;
};
