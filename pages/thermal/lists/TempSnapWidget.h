#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/thermal/SnapComparesMessage.h"

class QListWidget;
class QVBoxLayout;
class TempSnapItem;

// The column of temperature snapshots of the screening page: the newest card on top, at
// most 30 cards, the bottom card leaving first. Every card's report is forwarded.
class TempSnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TempSnapWidget(QWidget *parent = nullptr);

    void appendTempSnap(const SnapComparesMessage &result);
    void removeOverflowItem();

    QListWidget *listWidget() const { return m_ui.listWidget; }
    int count() const;
    TempSnapItem *itemAt(int row) const;

    static constexpr int kMaxCount = 30;
    static constexpr int kCardWidth = 330;
    static constexpr int kCardHeight = 143;

signals:
    void sendTempInfo(QString name, QString temp, int p_nTemperatureState, QString time,
                      int p_nArchiveGroupID);
    void signalStopRefresh();
    void signalRefresh();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        QListWidget *listWidget = nullptr;
    };
    Ui m_ui;
};
