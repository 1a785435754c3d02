#pragma once

#include "pages/attendance/rules/ScheduleTimeRule.h"
#include "widgets/dialog/KtDialog.h"

#include <QList>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The pop-up in which time rules and the cycle days they go on are picked for a shift. Ticked
// rules never overlap: ticking one unticks every other ticked rule whose span overlaps or
// touches it. OK sends one list per offered day (empty for an unticked day).
class AddScheduleTimeWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit AddScheduleTimeWidget(QWidget *parent = nullptr);
    ~AddScheduleTimeWidget() override;

    /// Offers the day boxes 1 to n.
    void setDayCount(int n);
    /// Fills the rule list from the attendance manager's time rules and unticks the days (done
    /// 500 ms after each showing).
    void loadTimeRules();
    QListWidget *ruleList() const { return listWidget; }
    QCheckBox *dayBox(int day) const;
    /// The list text of a rule: "name (hh:mm~hh:mm)", the end "24:00" from 1440 on.
    static QString ruleText(const QString &name, int clockIn, int clockOut);

signals:
    void sendAddScheduleTime(ScheduleTimeRuleVec rules);

public slots:
    void slot_clickedListItem(QListWidgetItem *item);
    void on_surePushButton_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    QLabel *selectScheduleTimeLabel = nullptr;
    QListWidget *listWidget = nullptr;
    QLabel *selectAddScheduleTimeLabel = nullptr;
    QPushButton *surePushButton = nullptr;
    QList<QCheckBox *> m_dayBoxes;
};
