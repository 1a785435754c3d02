#pragma once

#include "app/ui/BaseWidget.h"

#include <functional>
#include <QMap>

class QHBoxLayout;
class QListWidget;
class QTabWidget;

// The page of the attendance module's two function cards: live attendance, attendance
// records, groups, scheduling and the settings pages (attendance points, holidays, app push
// rules). It always builds every tab; setTabMode then keeps the tabs of one card (1 records,
// function id 40; 2 groups, scheduling and settings, function id 41).
//
// The live, records and scheduling tabs and the three settings pages come from a creator
// table that the pages fill as they join the program; while a creator is missing its place
// shows a placeholder.
class AttendanceManage : public BaseWidget
{
    Q_OBJECT
public:
    /// Tab indexes at build time.
    enum Tab { LiveTab = 0, RecordsTab = 1, GroupsTab = 2, ScheduleTab = 3, SettingsTab = 4 };
    /// Rows of the settings list.
    enum Setting { PointsSetting = 0, HolidaysSetting = 1, PushRulesSetting = 2 };
    using Creator = std::function<BaseWidget *()>;

    static constexpr int kRecordsFunctionId = 40;
    static constexpr int kConfigFunctionId = 41;

    /// The page of a tab (LiveTab, RecordsTab or ScheduleTab); empty: a placeholder.
    static void setTabCreator(int tab, Creator creator);
    /// The page of a settings row; empty: a placeholder.
    static void setSettingsCreator(int row, Creator creator);
    static bool hasTabCreator(int tab);
    static bool hasSettingsCreator(int row);
    /// Registers the page for the two function cards.
    static void install();

    explicit AttendanceManage(QWidget *parent = nullptr);
    ~AttendanceManage() override;

    void setTabMode(int mode);
    QTabWidget *tabs() const { return tabWidget; }
    QListWidget *settingsList() const { return listWidget; }
    /// The page built for a tab index (at build time) and for a settings row.
    BaseWidget *tabPage(int tab) const;
    BaseWidget *settingsPage(int row) const { return m_settings.value(row); }

    void doBeforeClose() override;

public slots:
    void slotItemsChange(int row);

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    QTabWidget *tabWidget = nullptr;
    QListWidget *listWidget = nullptr;
    QWidget *widget_Content = nullptr;
    QHBoxLayout *m_pContentLayout = nullptr;
    QList<BaseWidget *> m_tabPages; ///< at their build-time index
    QMap<int, BaseWidget *> m_settings;
};
