#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexFace.h"

#include <QDateTime>

class Piclab;
class QLabel;
class QVBoxLayout;

// One card of the over-temperature strip: the snapshot picture above the measured
// temperature, with a red "NEW" badge over the picture during the card's first minute.
class OverTempSnapItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit OverTempSnapItem(QWidget *parent = nullptr);

    void initForm() override;
    void doAfterWidgetShow() override;

    void setSnapInfo(const QString &picturePath, const ParlexSnapTargetSource &record);
    ParlexSnapTargetSource getSnapSource() const { return m_objSource; }
    QString getPicPath() const;
    QDateTime getCreateTime() const { return m_objCreateTime; }
    void setCreateTime(const QDateTime &time) { m_objCreateTime = time; }
    void setBadgeHidden(bool hidden);
    bool isBadgeHidden() const;

    Piclab *picWidget() const { return m_ui.PicWidget; }
    QLabel *labelTemp() const { return m_ui.labelTemp; }

signals:
    void signalAdd();
    void signalTemperature();
    void signalSearch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Ui
    {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        Piclab *PicWidget = nullptr;
        QLabel *labelTemp = nullptr;
    };
    Ui m_ui;
    QLabel *m_pBadge = nullptr;
    ParlexSnapTargetSource m_objSource;
    QDateTime m_objCreateTime;
};
