#pragma once

#include "app/ui/BaseWidget.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class KtChartView;
class ParlexGetSnapSamplesResponseMessage;
class ParlexGetSnapStatisticsResponseMessage;
class ParlexRequestMessage;
class QFrame;
class QGridLayout;
class QLabel;
class QTimer;
class QVBoxLayout;

namespace QtCharts {
class QBarSet;
class QChart;
} // namespace QtCharts

// The snapshot statistics of the intelligent preview: today's and all snapshots of persons and
// non-motor vehicles (image type 2) and of cars (image type 4) in a small table, and a
// horizontal bar chart of each of the six whole hours before the current one. It polls the
// platform by itself: the day's figures every 60 s, the hourly samples at minute 3 of every
// hour (the first time once the first figures came, or 8 s after they were asked for), both
// asynchronously. Of each kind only the answer to the last request sent is taken: a late
// answer to an older request is dropped, and a samples answer still counts when the next
// figures were asked for before it came.
class StatisticalDataWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kPersonType = 2;
    static constexpr int kCarType = 4;

    // The time of the schedule and of the requests (tests set their own).
    using Clock = std::function<QDateTime()>;
    // Sends an asynchronous request whose answer is posted to the receiver; its handle.
    using Sender = std::function<long(ParlexRequestMessage &request, QObject *receiver)>;

    explicit StatisticalDataWidget(QWidget *parent = nullptr);
    ~StatisticalDataWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doBeforeClose() override;

    void setClock(Clock clock) { m_fnNow = std::move(clock); }
    void setSender(Sender sender) { m_fnSend = std::move(sender); }
    QTimer *pollTimer() const { return m_pTimer; }

    // The samples span at a time: the six whole hours before its hour, each end as
    // "yyyy-MM-dd H:00:00" and "yyyy-MM-dd H:59:59" (the hour without a leading zero).
    static void samplesSpan(const QDateTime &now, QString &start, QString &end);
    // The largest value of a list, 0 for none.
    static int getMaxValue(const QList<int> &values);

    void requestSnapStatistics();
    void requestSnapSamples();
    void handleSnapStatistics(const ParlexGetSnapStatisticsResponseMessage &response);
    void handleSnapSamples(const ParlexGetSnapSamplesResponseMessage &response);
    void showCallout(const QString &text, const QPoint &position);

    // The handle of the last request sent, and of the last of each kind.
    long pendingHandle() const { return m_nPendingHandle; }
    long statisticsHandle() const { return m_nStatisticsHandle; }
    long samplesHandle() const { return m_nSamplesHandle; }
    bool samplesReady() const { return m_bSamplesReady; }
    const QDateTime &nextStatisticsTime() const { return m_objNextStatistics; }
    const QDateTime &nextSamplesTime() const { return m_objNextSamples; }
    const QList<int> &carValues() const { return m_listCar; }
    const QList<int> &otherValues() const { return m_listOther; }
    const QList<QString> &hourLabels() const { return m_listHours; }
    QString personToday() const;
    QString personTotal() const;
    QString carToday() const;
    QString carTotal() const;
    KtChartView *chartView() const { return m_pChartView; }
    QLabel *callout() const { return m_pCallout; }

public slots:
    void slot_BarSelected(bool status, int index, QtCharts::QBarSet *barset);
    void handleRequestMessage();

protected:
    bool event(QEvent *event) override;

private:
    void setupForm();
    void updateChart();
    QtCharts::QChart *createChart();
    QDateTime now() const;
    long send(ParlexRequestMessage &request);

    struct Ui
    {
        QVBoxLayout *verticalLayout_4 = nullptr;
        QGridLayout *gridLayout = nullptr;
        QLabel *typeText = nullptr;
        QLabel *todayText = nullptr;
        QLabel *countText = nullptr;
        QFrame *line = nullptr;
        QLabel *labelCar = nullptr;
        QLabel *carNumLabel = nullptr;
        QLabel *carCountLabel = nullptr;
        QFrame *line_2 = nullptr;
        QLabel *labelPerson = nullptr;
        QLabel *personNumLabel = nullptr;
        QLabel *personCountLabel = nullptr;
        QFrame *line_3 = nullptr;
        QLabel *HourStatisticsResourceText = nullptr;
        QWidget *widget = nullptr;
    };
    Ui m_ui;
    KtChartView *m_pChartView = nullptr;
    QList<int> m_listCar;
    QList<int> m_listOther;
    QList<QString> m_listHours;
    QLabel *m_pCallout = nullptr;
    QString m_strCallout;
    long m_nPendingHandle = 0;
    long m_nStatisticsHandle = 0;
    long m_nSamplesHandle = 0;
    bool m_bSamplesReady = false;
    QTimer *m_pTimer = nullptr;
    QDateTime m_objNextStatistics;
    QDateTime m_objNextSamples;
    QDateTime m_objSamplesNotBefore;
    bool m_bFirstTick = true;
    Clock m_fnNow;
    Sender m_fnSend;
};
