#pragma once

#include "pages/playback/timeline/RecordBarTextItem.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QColor>
#include <QGraphicsRectItem>
#include <QVector>

#include <memory>

class QGraphicsScene;

// One channel's row of the playback timeline: the recorded stretches around the centre time,
// coloured by record type, and the operator's cut (download) selections highlighted. The bar
// is three view widths wide (x from -w to 2w) so that the visible part can scroll by one width
// either way without repainting. Times are wall-clock seconds; the segment texts of an answer
// are parsed once when it is applied, never while painting.
class RecordBar : public QGraphicsRectItem
{
public:
    static const QColor &colorOfType(int recordType);
    static const QColor &highlightColor();

    RecordBar(QGraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~RecordBar() override;

    void setBarRect(qreal x, qreal y, qreal width, qreal height);
    void setCentreTime(ulong time);
    void setSpan(ulong span);
    void setXOffset(int offset);
    ulong centreTime() const { return m_ulCentreTime; }
    ulong span() const { return m_ulSpan; }
    int xOffset() const { return m_nXOffset; }

    void setRecordInfo(const RecordInfoBySegment &record);
    void applyRecord(const RecordInfoBySegment &record);
    void refresh();
    const RecordInfoBySegment &recordInfo() const { return m_objRecord; }
    bool hasSegments() const { return !m_objRecord.segments.isEmpty(); }

    void setCutMode(bool on);
    void setCutStart(ulong start);
    ulong cutStart() const { return m_ulCutStart; }
    void cutRange(ulong &start, ulong &end);
    bool isCutMode() const { return m_bCutMode; }
    bool addDownloadRanges(const RecordInfoBySegment &record);
    void clearCut();
    const QVector<RecordList> &cutRanges() const { return m_vecCutRanges; }
    const QVector<RecordList> &highlightedParts() const { return m_vecHighlighted; }
    const QVector<RecordList> &downloadRanges() const { return m_vecDownloadRanges; }

    void setLabelText(const QString &text);
    void setLabelBrush(const QColor &color);
    QString labelText() const;
    RecordBarTextItem *label() const { return m_pLabel; }

    virtual int timeToX(ulong time);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Stretch
    {
        quint32 begin = 0;
        quint32 end = 0;
        int type = 0;
    };
    static QVector<Stretch> parseStretches(const QVector<RecordList> &list, bool typed,
                                           int *unparsed);
    void recomputeHighlight();
    void paintStretches(QPainter *painter, const QVector<Stretch> &stretches, const QColor *colour);

    ulong m_ulCentreTime = 0;
    ulong m_ulSpan = 3600;
    int m_nXOffset = 0;
    RecordInfoBySegment m_objRecord;
    QVector<RecordList> m_vecCutRanges;
    QVector<RecordList> m_vecHighlighted;
    QVector<RecordList> m_vecDownloadRanges;
    ulong m_ulCutStart = 0;
    ulong m_ulCutEnd = 0;
    bool m_bCutMode = false;
    RecordBarTextItem *m_pLabel = nullptr; ///< owned by the scene it was added to
    std::unique_ptr<RecordBarTextItem> m_pOwnLabel; ///< the label of a bar without a scene
    QVector<Stretch> m_segmentStretches; ///< parsed once per applied record
    QVector<Stretch> m_highlightStretches;
};
