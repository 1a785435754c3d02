#pragma once

#include "gis/maptools/AlarmUnitWidget.h"

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexAlarms.h"

class QLabel;
class QListWidget;
class QPushButton;

// The real-time alarms of the cameras on a map: newest on top, at most 100 rows whose numbers
// keep counting up until the list is cleared.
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
    int rowCount() const;
    /// The row widget at a row (0 = newest), or null.
    AlarmUnitWidget *unitAt(int row) const;
    QListWidget *listWidget() const { return m_pListWidget; }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void on_pushButtonClear_clicked();

private:
    QWidget *m_pVideoHost;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClear = nullptr;
    QListWidget *m_pListWidget = nullptr;
};
