#pragma once

#include "app/ui/BaseWidget.h"

#include <QDateTime>

class QLabel;
class QListWidget;
class QListWidgetItem;

// Time chooser: a title and three lists of hours ("00".."23"), minutes and seconds
// ("00".."59"); a click reports the item's text.
class TimeSelectWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TimeSelectWidget(QWidget *parent = nullptr);

    void setDateTime(const QDateTime &dateTime);

signals:
    void hourChanged(QString hour);
    void minuteChanged(QString minute);
    void secondChanged(QString second);

private slots:
    void slot_itemClicked(QListWidgetItem *item);

private:
    QLabel *m_pLabel = nullptr;
    QListWidget *m_pListHour = nullptr;
    QListWidget *m_pListMinute = nullptr;
    QListWidget *m_pListSecond = nullptr;
};
