/*
 * Shows a camera as one of several pictures and switches between them as its state changes.
 * m_strCurrent holds the path of the picture to draw; the setters and the alarm methods only
 * choose that path and request a repaint, and paint() loads it through the shared pixmap cache.
 * m_bGrouped selects between the group pictures and the camera's own, while m_bOnline remembers
 * what to return to when an alarm ends. Blinking has no timer here: each call of toggleAlarmIcon()
 * is one step.
 */
#include "gis/items/GisMapGraphIpcButton.h"

#include "serverlink/ZrpClient.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// The path is the key, so all buttons with the same picture share one pixmap. Qt may evict entries
// at any time, in which case the next paint loads the file again.
QPixmap cachedPicture(const QString &path)
{
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    return picture;
}

} // namespace

// The order of the list matters, as the constructor picks the pictures by index. Type 4, for
// example, gives "map_deviceIPdome.png", then the same base with "_disabled", "_alarm" and
// "_alarm2"; an unlisted type gets the plain "map_device" set.
QStringList GisMapGraphIpcButton::picturesOfType(int channelTypeId)
{
    QString base;
    switch (channelTypeId) {
    case 4:
        base = QStringLiteral("map_deviceIPdome");
        break;
    case 14:
        base = QStringLiteral("map_deviceThermoDetector");
        break;
    case 15:
    case 16:
        base = QStringLiteral("map_deviceFaceDetect");
        break;
    case 999:
        base = QStringLiteral("map_deviceOtherDevice");
        break;
    default:
        base = QStringLiteral("map_device");
        break;
    }
    const QString dir = QStringLiteral(":/images/default/map/");
    return {dir + base + QStringLiteral(".png"), dir + base + QStringLiteral("_disabled.png"),
            dir + base + QStringLiteral("_alarm.png"), dir + base + QStringLiteral("_alarm2.png")};
}

GisMapGraphIpcButton::GisMapGraphIpcButton(QGraphicsView *view, QPointF pos, int channelId,
                                           const QString &name)
    : GisMapGraphButton(view, pos, channelId, name)
    , m_strGroupNormal(QStringLiteral(":/images/default/map/map_devices_normal.png"))
    , m_strGroupAlarm(QStringLiteral(":/images/default/map/map_devices_alarm.png"))
{
    const ParlexChannel *channel = ZrpClient::instance()->getChannelById(channelId);
    // An unknown channel counts as type 0 and so gets the default pictures. The type is read only
    // here; a later change of it does not alter an existing button.
    const QStringList pictures = picturesOfType(channel ? channel->get_channel_type_id() : 0);
    m_strNormal = pictures.at(0);
    m_strDisabled = pictures.at(1);
    m_strAlarm = pictures.at(2);
    m_strAlarm2 = pictures.at(3);
    m_strCurrent = m_strNormal;
}

// Spans -42 to 32 both ways, so it encloses the picture drawn from -32 to 32 with a margin at the
// left and top. It has to cover everything paint() draws, or traces stay behind when the item
// moves.
QRectF GisMapGraphIpcButton::boundingRect() const
{
    return QRectF(-42, -42, 74, 74);
}

// 99 gives "99" and 100 gives "99+".
QString GisMapGraphIpcButton::groupText() const
{
    return m_nGroupCount < 100 ? QString::number(m_nGroupCount) : QStringLiteral("99+");
}

void GisMapGraphIpcButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                 QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setPen(QPen(Qt::black, 0));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawPixmap(QRect(-32, -32, 64, 64), cachedPicture(m_strCurrent));
    if (m_bGrouped) {
        painter->setPen(QColor(255, 255, 255, 255));
        QFont font = painter->font();
        font.setPointSize(10);
        font.setWeight(QFont::Bold);
        painter->setFont(font);
        // Centred on the round badge of the group picture (its pixels 14 to 30 of 64, across
        // and down), and never cut where "99+" is wider than the badge.
        painter->drawText(QRectF(-18, -18, 17, 17), Qt::AlignCenter | Qt::TextDontClip,
                          groupText());
    }
}

// Successive calls on an ungrouped camera give alarm, second alarm, alarm and so on, never passing
// through the normal picture; a group alternates between its normal and alarm pictures.
void GisMapGraphIpcButton::toggleAlarmIcon()
{
    if (m_bGrouped) {
        m_strCurrent = m_strCurrent == m_strGroupAlarm ? m_strGroupNormal : m_strGroupAlarm;
    } else if (m_strCurrent == m_strNormal || m_strCurrent == m_strDisabled) {
        // An offline camera blinks too: its alarm may be what took it offline.
        m_strCurrent = m_strAlarm;
    } else if (m_strCurrent == m_strAlarm) {
        m_strCurrent = m_strAlarm2;
    } else if (m_strCurrent == m_strAlarm2) {
        m_strCurrent = m_strAlarm;
    }
    update();
}

// Ends the blinking from any step, returning to the group picture if grouped, else to the one
// matching the last setOnline().
void GisMapGraphIpcButton::endAlarmIcon()
{
    m_strCurrent = m_bGrouped ? m_strGroupNormal : m_bOnline ? m_strNormal : m_strDisabled;
    update();
}

// Any count, even 0 or 1, switches to the group look. The online state is left alone, and a blink
// in progress falls back to the normal group picture until the next toggle.
void GisMapGraphIpcButton::setGroupCount(int count)
{
    m_nGroupCount = count;
    m_bGrouped = true;
    m_strCurrent = m_strGroupNormal;
    update();
}

// Also the way out of a group: it brings back the camera's own picture. A blink in progress is
// reset, so the next toggle starts with the first alarm picture.
void GisMapGraphIpcButton::setOnline(bool online)
{
    m_bGrouped = false;
    m_bOnline = online;
    m_strCurrent = online ? m_strNormal : m_strDisabled;
    update();
}
