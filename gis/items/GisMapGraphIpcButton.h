#pragma once

#include "gis/items/GisMapGraphButton.h"

// The icon of a camera on the map: its channel type's picture (normal, disabled when offline,
// two alarm pictures while it blinks) or, while it stands for a group of overlapping cameras,
// the group picture with the count ("99+" from 100 on).
class GisMapGraphIpcButton : public GisMapGraphButton
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 2 };

    GisMapGraphIpcButton(QGraphicsView *view, QPointF pos, int channelId, const QString &name);

    void toggleAlarmIcon() override;
    void endAlarmIcon() override;
    void setGroupCount(int count) override;
    void setOnline(bool online) override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    QString currentPicture() const { return m_strCurrent; }
    QString normalPicture() const { return m_strNormal; }
    QString disabledPicture() const { return m_strDisabled; }
    QString alarmPicture() const { return m_strAlarm; }
    QString secondAlarmPicture() const { return m_strAlarm2; }
    bool isGrouped() const { return m_bGrouped; }
    bool isOnline() const { return m_bOnline; }
    int groupCount() const { return m_nGroupCount; }
    /// The count as drawn: the number below 100, else "99+".
    QString groupText() const;

    /// The pictures of a channel type: normal, disabled, alarm, second alarm.
    static QStringList picturesOfType(int channelTypeId);

private:
    QString m_strNormal;
    QString m_strAlarm;
    QString m_strAlarm2;
    QString m_strCurrent;
    QString m_strGroupNormal;
    QString m_strGroupAlarm;
    QString m_strDisabled;
    bool m_bGrouped = false;
    bool m_bOnline = true;
    int m_nGroupCount = 0;
};
