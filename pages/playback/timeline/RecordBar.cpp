/*
 * Paints one timeline row and works out which recorded stretches fall inside the cut selections.
 * Record texts become numeric stretches in applyRecord, recomputeHighlight intersects them with
 * the cut ranges, and paint maps both to pixels through timeToX. The centre time, the span and the
 * x offset are shared by all the drawing, yet their setters only store the value, so a caller has
 * to ask for a repaint afterwards, for instance with refresh.
 */
#include "pages/playback/timeline/RecordBar.h"

#include "pages/playback/timeline/RecordBarTextItem.h"

#include "media/playback/PlaybackTime.h"
#include "serverlink/ZrpClient.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

// The colours are function-local statics because a reference is returned and must outlive the
// call. Types other than 1, 2 and 3 share the last colour, which includes the 0 that untyped
// stretches carry.
const QColor &RecordBar::colorOfType(int recordType)
{
    static const QColor s_type1(0, 255, 0);
    static const QColor s_type2(240, 64, 64);
    static const QColor s_type3(252, 233, 20);
    static const QColor s_other(48, 80, 248);
    switch (recordType) {
    case 1:
        return s_type1;
    case 2:
        return s_type2;
    case 3:
        return s_type3;
    default:
        return s_other;
    }
}

const QColor &RecordBar::highlightColor()
{
    static const QColor s_highlight(53, 188, 218);
    return s_highlight;
}

RecordBar::RecordBar(QGraphicsScene *scene, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
    m_pLabel = new RecordBarTextItem();
    if (scene)
        scene->addItem(m_pLabel); // the scene owns it from here
    else
        m_pOwnLabel.reset(m_pLabel);
    m_pLabel->setText(QString());
    // A placeholder size that stands until setBarRect gives the row its real rectangle.
    setRect(0, 0, 2000, 20);
    m_pLabel->setPos(15, 0);
}

RecordBar::~RecordBar() = default;

void RecordBar::setBarRect(qreal x, qreal y, qreal width, qreal height)
{
    setRect(x, y, width, height);
    m_pLabel->setTopOfRect(QRectF(x, y, width, height));
}

void RecordBar::setCentreTime(ulong time)
{
    m_ulCentreTime = time;
}

void RecordBar::setSpan(ulong span)
{
    m_ulSpan = span;
}

void RecordBar::setXOffset(int offset)
{
    m_nXOffset = offset;
}

// Stores the record and names the row, but parses nothing: the painted stretches stay the earlier
// ones until applyRecord runs. The label is the device address, a dash and a name, which is the
// device's own for an IPC type and the channel's otherwise. A missing device leaves the channel
// name alone, and an unknown channel leaves the old label.
void RecordBar::setRecordInfo(const RecordInfoBySegment &record)
{
    m_objRecord = record;
    if (record.channelUid.isEmpty())
        return;
    ZrpClient *client = ZrpClient::instance();
    const ParlexChannel *channel = client->getChannelByUid(record.channelUid.toStdString());
    if (!channel)
        return;
    QString name = QString::fromStdString(channel->get_channel_name());
    const ParlexDevice *device = client->getDevicesById(channel->get_device_id());
    if (!device) {
        setLabelText(name);
        return;
    }
    if (ZrpClient::isIPCDeviceType(device->get_device_type_id()))
        name = QString::fromStdString(device->get_device_name());
    setLabelText(QString::fromStdString(device->get_device_ip()) + QStringLiteral("-") + name);
}

// An entry is dropped when either of its times fails to parse, so positions in the result need not
// match those in the list. With `typed` the record type comes from values[1]; cut and highlight
// ranges pass false and get 0. `unparsed` may be null when the caller does not want the count.
QVector<RecordBar::Stretch> RecordBar::parseStretches(const QVector<RecordList> &list, bool typed,
                                                      int *unparsed)
{
    QVector<Stretch> out;
    out.reserve(list.size());
    for (const RecordList &entry : list) {
        Stretch s;
        if (!PlaybackTime::parse(entry.beginTime, s.begin) ||
            !PlaybackTime::parse(entry.endTime, s.end)) {
            if (unparsed)
                ++*unparsed;
            continue;
        }
        s.type = typed ? entry.values[1] : 0;
        out.append(s);
    }
    return out;
}

void RecordBar::applyRecord(const RecordInfoBySegment &record)
{
    // A caller may pass back what recordInfo() returned, which is this very member; the copy is
    // then pointless and skipped.
    if (&record != &m_objRecord)
        m_objRecord = record;
    int unparsed = 0;
    m_segmentStretches = parseStretches(m_objRecord.segments, true, &unparsed);
    if (unparsed > 0)
        qWarning() << "RecordBar: " << unparsed << " segment(s) of " << m_objRecord.channelUid
                   << " have times that do not parse; they are not painted";
    // Highlights are intersections with the segments just replaced, so they would show the
    // previous record if they were not worked out again.
    if (!m_vecCutRanges.isEmpty())
        recomputeHighlight();
    update();
}

void RecordBar::refresh()
{
    if (!m_vecCutRanges.isEmpty())
        recomputeHighlight();
    update();
}

// Tests every segment against every cut with strict comparisons: segment 100 to 200 and cut 150 to
// 250 give 150 to 200, while a cut starting at 200 gives nothing. Overlapping cuts are not merged.
// The text form serves highlightedParts(), and parsing it again fills the numeric form that paint
// uses.
void RecordBar::recomputeHighlight()
{
    m_vecHighlighted.clear();
    const QVector<Stretch> cuts = parseStretches(m_vecCutRanges, false, nullptr);
    for (const Stretch &segment : qAsConst(m_segmentStretches)) {
        for (const Stretch &cut : cuts) {
            if (segment.begin < cut.end && cut.begin < segment.end) {
                RecordList part;
                part.beginTime = PlaybackTime::format(qMax(segment.begin, cut.begin));
                part.endTime = PlaybackTime::format(qMin(segment.end, cut.end));
                part.channelUid = m_objRecord.channelUid;
                m_vecHighlighted.append(part);
            }
        }
    }
    m_highlightStretches = parseStretches(m_vecHighlighted, false, nullptr);
}

// Switching on marks the centre time as the start; switching off takes the centre time as the end
// and stores the range. The start is whatever m_ulCutStart holds by then, so setCutStart may move
// it in between. Caching is off meanwhile because the live stretch changes with the centre time.
void RecordBar::setCutMode(bool on)
{
    if (on) {
        m_bCutMode = true;
        m_ulCutStart = m_ulCentreTime;
        setCacheMode(QGraphicsItem::NoCache);
        return;
    }
    m_bCutMode = false;
    m_ulCutEnd = m_ulCentreTime;
    // The timeline may have been moved backwards during the cut; swapping keeps begin before end,
    // which the overlap test in recomputeHighlight needs.
    if (quint32(m_ulCentreTime) < quint32(m_ulCutStart))
        std::swap(m_ulCutStart, m_ulCutEnd);
    if (m_ulCutStart != m_ulCutEnd) {
        RecordList range;
        range.beginTime = PlaybackTime::format(quint32(m_ulCutStart));
        range.endTime = PlaybackTime::format(quint32(m_ulCutEnd));
        m_vecCutRanges.append(range);
        recomputeHighlight();
    }
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    update();
}

void RecordBar::setCutStart(ulong start)
{
    m_ulCutStart = start;
}

// An end of 0 counts as not set. The centre time then fills it and is stored, so a second call
// returns the same end even if the timeline has moved.
void RecordBar::cutRange(ulong &start, ulong &end)
{
    start = m_ulCutStart;
    if (m_ulCutEnd == 0)
        m_ulCutEnd = m_ulCentreTime;
    end = m_ulCutEnd;
}

// Collects the segments for downloadRanges() without painting them or removing duplicates; the
// result is false when the record brought none.
bool RecordBar::addDownloadRanges(const RecordInfoBySegment &record)
{
    for (const RecordList &segment : record.segments)
        m_vecDownloadRanges.append(segment);
    return !record.segments.isEmpty();
}

void RecordBar::clearCut()
{
    m_bCutMode = false;
    m_vecCutRanges.clear();
    m_vecHighlighted.clear();
    m_highlightStretches.clear();
    m_vecDownloadRanges.clear();
    m_ulCutStart = 0;
    m_ulCutEnd = 0;
    update();
}

void RecordBar::setLabelText(const QString &text)
{
    m_pLabel->setTextInRect(text, rect());
}

void RecordBar::setLabelBrush(const QColor &color)
{
    m_pLabel->setTextBrushColor(color);
}

QString RecordBar::labelText() const
{
    return m_pLabel->text();
}

// The bar's width stands for three spans, and x = 0 is half a span before the centre. With width
// 3000 and span 3600 a pixel is 3.6 seconds, so the centre time lies at 1800 / 3.6 = 500, less the
// offset. The distance is truncated before the sign is put back, so both sides round towards zero.
int RecordBar::timeToX(ulong time)
{
    const qreal width = rect().width();
    if (width <= 0 || m_ulSpan == 0)
        return -m_nXOffset;
    const double scale = double(m_ulSpan) * 3.0 / width;
    const quint32 origin = quint32(m_ulCentreTime) - quint32(m_ulSpan / 2);
    const qint64 d = qint64(quint32(time)) - qint64(origin);
    int x = int(std::abs(double(d)) / scale);
    if (d < 0)
        x = -x;
    return x - m_nXOffset;
}

void RecordBar::paintStretches(QPainter *painter, const QVector<Stretch> &stretches,
                               const QColor *colour)
{
    const quint32 centre = quint32(m_ulCentreTime);
    // Outside cut mode the whole bar is filled, one and a half spans each way (5400 seconds for a
    // span of 3600); in cut mode only the visible half span each way (1800) is. Stretches wholly
    // outside are skipped.
    const quint32 half = m_bCutMode ? quint32(m_ulSpan / 2) : quint32(quint32(m_ulSpan) * 3u / 2u);
    const quint32 windowBegin = centre - half;
    const quint32 windowEnd = centre + half;
    const QRectF bar = rect();
    for (const Stretch &s : stretches) {
        if (s.end < windowBegin || s.begin > windowEnd)
            continue;
        const int x1 = timeToX(s.begin);
        const int x2 = timeToX(s.end);
        painter->fillRect(QRectF(x1 - 1, bar.y(), x2 - x1, bar.height()),
                          colour ? *colour : colorOfType(s.type));
    }
}

void RecordBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::NoPen);
    paintStretches(painter, m_segmentStretches, nullptr);
    // Drawn after the segments so that the highlight covers the type colours; the cut in progress
    // comes last.
    paintStretches(painter, m_highlightStretches, &highlightColor());
    if (m_bCutMode && m_ulCutStart != 0) {
        Stretch live;
        // The centre may lie on either side of the start while cutting, so the two are put in
        // order here without touching the stored start.
        live.begin = qMin(quint32(m_ulCutStart), quint32(m_ulCentreTime));
        live.end = qMax(quint32(m_ulCutStart), quint32(m_ulCentreTime));
        paintStretches(painter, {live}, &highlightColor());
    }
}
