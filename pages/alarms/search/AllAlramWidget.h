#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QList>
#include <QMap>

#include <functional>
#include <vector>

class AlarmResultPage;
class AlarmSearchWidget;
class CalendarWidget;
class KtCheckboxComboBox;
class KtComboBoxWithTree;
class KtTreeView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The all-alarm search page (function id 11): one condition panel over the platform's alarms
// of six categories, and one result page per category under it. The page sends no query of
// its own; it checks the conditions and hands them to the result page of the category.
class AllAlramWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kFunctionId = 11;
    static constexpr int kUnset = -99999;
    // At most this many channels are searched at once (unless all are).
    static constexpr int kMaxChannels = 64;
    static constexpr int kMaxDevNameLength = 20;

    enum Category {
        ServerAlarm = 1,
        DeviceAlarm = 2,
        ChannelAlarm = 3,
        CompareAlarmCategory = 4,
        OverTemperatureCategory = 5,
        LicensePlateCategory = 6
    };

    // Who builds the result page of categories 4, 5 and 6 (the licence-plate page fills its
    // own from its library); a category without one gets an empty placeholder page.
    using ResultPageCreator = std::function<AlarmResultPage *()>;
    static void setResultPageCreator(int category, ResultPageCreator creator);
    // Who answers whether the user holds a menu privilege (by default the user manager).
    using PrivilegeCheck = std::function<bool(int menuId)>;
    static void setPrivilegeCheck(PrivilegeCheck check);

    explicit AllAlramWidget(QWidget *parent = nullptr);
    ~AllAlramWidget() override;

    void processSpecialParam(const ParamMap &params) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void setTips(const QString &str, int type) override;

protected:
    void showEvent(QShowEvent *event) override;

public:
    static std::vector<Node> alarmTypesToNodes(const std::vector<ParlexAlarmType> &types);

    // For the shell and tests.
    int currentCategory() const;
    QComboBox *categoryCombo() const { return m_pComboAlramType; }
    KtCheckboxComboBox *subTypeCombo() const { return m_pComboAlramSubType; }
    QComboBox *stateCombo() const { return m_pComboProStatus; }
    KtCheckboxComboBox *channelCombo() const { return m_pComboChannelList; }
    QLineEdit *timeEdit() const { return m_pLineEditTime; }
    QLineEdit *devNameEdit() const { return m_pLineEditDevName; }
    QWidget *currentResultPage() const;
    AlarmSearchWidget *serverPage() const { return m_pPageServerAlarm; }
    AlarmSearchWidget *devicePage() const { return m_pPageDeviceAlram; }
    AlarmSearchWidget *channelPage() const { return m_pPageChannelAlarm; }
    AlarmResultPage *overTemperaturePage() const { return m_pPageAlarmOverTemp; }
    AlarmResultPage *comparePage() const { return m_pPageCompareAlarm; }
    AlarmResultPage *licensePlatePage() const { return m_pPageLicensePlateAlarm; }
    QPushButton *searchButton() const { return m_pButtonSearch; }
    bool notShown() const { return m_bNotShown; }
    int presetAlarmType() const { return m_nPresetAlarmType; }
    const QList<int> &presetChannelIds() const { return m_listPresetChannelIds; }
    QString lastTips() const { return m_strTips; }

signals:
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                  const int &streamId);
    void lockscreen();

public slots:
    void showKtCalendarWidget(bool checked);
    void slotCalendarChanged(QDateTime begin, QDateTime end);
    void on_pushButtonSearch_clicked();
    void on_pushButtonProcess_clicked();
    void slotAlramTypeChanged(int index);
    void slotEnableSearchBtn(bool enable);
    void slotProStatusChanged(int index);
    void slotDevTypeChanged(int index);

private:
    void buildForm();
    void loadConditions();
    void loadChannelList();
    void loadChannelList(const QList<int> &channelIds);
    void keepChannelNodes(QVector<Node> &nodes) const;
    void loadSubTypes(std::vector<Node> nodes, int category);
    void loadProcessStates(int category);
    void translateLabels();
    void showPageOf(int category);
    void loadGroupCombo(KtComboBoxWithTree *combo, KtTreeView *&view, const QVector<Node> &nodes);
    void showTimeRange(const QDateTime &begin, const QDateTime &end);
    // Until the operator chooses a range, its end is now: moved to the clock when the page is
    // shown and before each search.
    void followClock();

    CalendarWidget *m_pCalendarWidget = nullptr;
    KtTreeView *m_pPersonGroupView = nullptr;
    KtTreeView *m_pPlateLibView = nullptr;
    QMap<int, std::vector<Node>> m_mapAlarmTypeNodes;
    int m_nPresetAlarmType = kUnset;
    QList<int> m_listPresetChannelIds;
    bool m_bNotShown = true;
    bool m_bTimeChosen = false; // the operator chose the time range

    QLabel *m_pLabelAlarmTyoe = nullptr;
    QComboBox *m_pComboAlramType = nullptr;
    KtCheckboxComboBox *m_pComboAlramSubType = nullptr;
    QLabel *m_pLabelProStatus = nullptr;
    QComboBox *m_pComboProStatus = nullptr;
    QLabel *m_pLabelTime = nullptr;
    QLineEdit *m_pLineEditTime = nullptr;
    QLabel *m_pLabelPersonGroup = nullptr;
    KtComboBoxWithTree *m_pComboPerson = nullptr;
    QLabel *m_pLabelLicensePlate = nullptr;
    KtComboBoxWithTree *m_pComboPlate = nullptr;
    QLabel *m_pLabelDevName = nullptr;
    QLineEdit *m_pLineEditDevName = nullptr;
    QLabel *m_pLabelChannel = nullptr;
    KtCheckboxComboBox *m_pComboChannelList = nullptr;
    QPushButton *m_pButtonSearch = nullptr;
    QPushButton *m_pButtonProcess = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    AlarmSearchWidget *m_pPageDeviceAlram = nullptr;
    AlarmResultPage *m_pPageAlarmOverTemp = nullptr;
    AlarmResultPage *m_pPageCompareAlarm = nullptr;
    AlarmSearchWidget *m_pPageServerAlarm = nullptr;
    AlarmSearchWidget *m_pPageChannelAlarm = nullptr;
    AlarmResultPage *m_pPageLicensePlateAlarm = nullptr;
};
