#pragma once

#include "gis/maptools/AlarmUnitWidget.h"

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexAlarms.h"

#include <QTimer>

#include <deque>

class QLabel;
class QListWidget;
class QPushButton;

// The real-time alarms of the cameras on a map: newest on top, at most 100 rows whose numbers
// keep counting up until the list is cleared. Alarms that come in a burst are shown together
// a moment later, on the rows already there (a row's video window moves with its alarm), so a
// flood of alarms costs the screen no more than the hundred rows it can show. While the cursor
// is on the list, new alarms wait until it leaves.
class AlarmPopDialog : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 100;

    /// videoHost: where the rows' alarm video windows are laid (empty: this dialog's parent).
    explicit AlarmPopDialog(QWidget *parent = nullptr, QWidget *videoHost = nullptr);
    ~AlarmPopDialog() override;

    void addAlarmMessage(const ParlexAlarmMessage &alarm);
    void addAlarm(AlarmUnitWidget::Param param);
    void setShow(bool show);
    /// Rows shown, counting alarms not yet laid out.
    int rowCount() const;
    /// The row widget at a row (0 = newest), or null; alarms not yet laid out are laid first.
    AlarmUnitWidget *unitAt(int row) const;
    QListWidget *listWidget() const { return m_pListWidget; }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void on_pushButtonClear_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kSettleMs = 50;
    // Lays the alarms that came since the last time onto the rows, newest first; while the
    // cursor is on the list, only when asked to even then.
    void showPending(bool evenUnderCursor);
    AlarmUnitWidget *rowUnit(int row) const;

    QWidget *m_pVideoHost;
    std::deque<AlarmUnitWidget::Param> m_pending; // oldest first, at most kMaxRows
    int m_nLastNumber = 0;
    QTimer m_settleTimer;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClear = nullptr;
    QListWidget *m_pListWidget = nullptr;
};
