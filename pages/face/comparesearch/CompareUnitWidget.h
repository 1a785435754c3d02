#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/face/comparesearch/CompareUnitInfo.h"

class CircleWidget;
class CompareUnitPicLabel;

// One comparison card on a dark background: the library face (left), the similarity ring with
// the time, and the snapshot with its camera and coloured temperature (right).
class CompareUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CompareUnitWidget(QWidget *parent = nullptr);

    void setCompareInfo(const CompareUnitInfo &info);
    const CompareUnitInfo &info() const { return m_info; }
    CompareUnitPicLabel *source() const { return widgetSrc; }
    CompareUnitPicLabel *destination() const { return widgetDst; }
    CircleWidget *circle() const { return m_pCircle; }

    // The temperature text as the card shows it: coloured by its state unless it is "...".
    static QString temperatureMarkup(const QString &text, int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCircleData(int similarity, const QString &time);
    void setSrcInfo(const QString &picture, const QString &name, const QString &library,
                    const QString &toolTip);
    void setDstInfo(const QString &picture, const QString &channel, const QString &temperature,
                    int state);

    CompareUnitInfo m_info;
    QWidget *widget = nullptr;
    CompareUnitPicLabel *widgetSrc = nullptr;
    CompareUnitPicLabel *widgetDst = nullptr;
    CircleWidget *m_pCircle = nullptr;
};
