#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/thermal/SnapComparesMessage.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <functional>
#include <vector>
#include <QDateTime>
#include <QHash>
#include <QList>

class DashboardHost;
class DayStatisticDropDownBox;
class FileTransTask;
class FileTransStateEvent;
class LabelDynamicSwitch;
class OptionalLabel;
class QLabel;
class QTimer;

// Where the person snapshot panel's data comes from (the platform's when a member is empty); tests
// put fakes in.
struct PersonSnapSources
{
    std::function<bool(ParlexGetTemporaryGroupInfoRequestMessage &,
                       ParlexGetTemporaryGroupInfoResponseMessage &, QString &error)>
            queryStrangers;
    /// Session handle of a face-analysis server (> 0 usable).
    std::function<long(const QString &serverUid)> serverHandle;
    /// Queues a download; answers the task id.
    std::function<int(const FileTransTask &task)> addTask;
    std::function<QDateTime()> clock;
    int userId = -1;
};

// Four person snapshot cards of the dashboard in one of two views: today's strangers seen most
// often, or the latest snapshots of persons over the temperature limit. The view is chosen in
// the drop-down, with the switch's arrows, or in turn every 10 s.
//
// The strangers come from a query of today's temporary-library records (on every dashboard
// refresh), the over-temperature snapshots from the live comparison notifications; a record
// becomes a card once its picture is on disk. Each picture download keeps its kind and its own
// copy of the record it belongs to, so a completion that arrives after the next query is
// recognised and dropped. Over-temperature snapshots that come while the panel is hidden are
// kept (as many as it keeps results) and fetched when it is shown again.
class PersonSnapStatistic : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 10000;
    static constexpr int kMaxResults = 6;
    static constexpr int kCards = 4;
    static constexpr int kFourthCardHeight = 840;

    using Sources = PersonSnapSources;

    PersonSnapStatistic(QWidget *parent, DashboardHost *host, Sources sources = {});
    ~PersonSnapStatistic() override;

    void initForm() override;
    void retranslateTexts() override;
    void doBeforeClose() override;

    /// Every dashboard refresh: today's strangers are asked for again.
    void refreshStrangerInfo();
    void queryStrangerSnapInfo();
    void processCompareNotify(const ParlexCompareNotifyMessage &message);
    void compareNotifyReceived(const SnapComparesMessage &result);

    /// Strangers ordered for the cards: most seen first, among equal counts the later first.
    static std::vector<TempGroupRecord> orderStrangers(std::vector<TempGroupRecord> records);

    // ---- state, for tests ----
    bool strangerView() const { return m_bStrangerView; }
    bool autoSwitch() const { return m_bAutoSwitch; }
    QTimer *switchTimer() const { return m_switchTimer; }
    QTimer *updateTimer() const { return m_updateTimer; }
    DayStatisticDropDownBox *dropDownBox() const { return m_box; }
    LabelDynamicSwitch *dynamicSwitch() const { return m_switch; }
    OptionalLabel *labelSelect() const { return m_labelSelect; }
    const QList<TempGroupRecord> &readyStrangers() const { return m_readyStrangers; }
    const QList<SnapComparesMessage> &overTemperatureResults() const { return m_overTemp; }
    /// Over-temperature snapshots kept while the panel is hidden, oldest first.
    const QList<SnapComparesMessage> &missedWhileHidden() const { return m_missed; }
    /// Whether a snapshot is one the over-temperature view shows.
    static bool isOverTemperature(const ParlexSnapTargetSource &source);
    int pendingDownloads() const { return m_tasks.size(); }
    QLabel *cardLabel(const char *kind, int card) const;

signals:
    void sig_toast(QString text, int kind);

public slots:
    void slotRefreshTimeOut();
    void slotUpdateTimeOut();
    void slotCheckBoxAutoSwitchClicked(bool on);
    void slotRadioButtonAlarmClicked();
    void slotRadioButtonPersonCarClicked();
    void slotDynamicSwitchClicked(bool first);
    void slotDynamicStateChanged(bool run);
    void slotLabelSelectclicked(bool open);
    void slotResizeWidget();
    void slotCompareNotifyReceived(ParlexCompareNotifyMessageList list);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One download on its way: what it is for, with its own copy of the record.
    struct PendingDownload
    {
        bool stranger = false;
        int generation = 0;
        TempGroupRecord record;
        SnapComparesMessage result;
    };

    void buildForm();
    void refreshView();
    void clearCards();
    void fillCard(int card, const QString &picture, const QString &name, const QString &count,
                  const QString &time, const QString &channel);
    void updateStrangerSnap();
    void updateOvertemperatureSnap();
    void downloadPic(const QString &url, const TempGroupRecord &record);
    void download(FileTransStateEvent *event);
    void toast(const QString &text, int kind);
    QDateTime now() const;

    DashboardHost *m_host = nullptr;
    Sources m_sources;
    QLabel *m_labelTitle = nullptr;
    OptionalLabel *m_labelSelect = nullptr;
    LabelDynamicSwitch *m_switch = nullptr;
    DayStatisticDropDownBox *m_box = nullptr;
    QTimer *m_switchTimer = nullptr;
    QTimer *m_updateTimer = nullptr;
    QLabel *m_pictures[kCards] = {};
    QLabel *m_names[kCards] = {};
    QLabel *m_counts[kCards] = {};
    QLabel *m_times[kCards] = {};
    QLabel *m_channels[kCards] = {};
    bool m_bStrangerView = true;
    bool m_bAutoSwitch = true;
    std::vector<TempGroupRecord> m_strangers;
    QList<TempGroupRecord> m_readyStrangers;
    QList<SnapComparesMessage> m_overTemp;
    QList<SnapComparesMessage> m_missed;
    QHash<int, PendingDownload> m_tasks;
    int m_generation = 0;
    QList<QMetaObject::Connection> m_connections;
};
