#include "gis/track/TrackPoint.h"

#include <QHash>

QPointF positionToPoint(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QPointF(0, 0);
    return QPointF(parts.at(0).trimmed().toDouble(), parts.at(1).trimmed().toDouble());
}

QList<QPointF> trackLegPoints(const QPointF &a, const QPointF &b, int steps)
{
    QList<QPointF> out;
    const int s = qMax(1, steps);
    const float ax = float(a.x());
    const float ay = float(a.y());
    const float dx = float(b.x()) - ax;
    const float dy = float(b.y()) - ay;
    for (int i = 0; i <= s; ++i) {
        const float t = float(i) / float(s);
        out << QPointF(int(ax + dx * t), int(ay + dy * t));
    }
    return out;
}

QList<QPointF> trackReplayPoints(const QList<QPointF> &positions, int steps)
{
    QList<QPointF> out;
    if (positions.size() == 1)
        out << QPointF(int(positions.first().x()), int(positions.first().y()));
    for (int i = 1; i < positions.size(); ++i)
        out << trackLegPoints(positions.at(i - 1), positions.at(i), steps);
    return out;
}

void buildTrackSegments(const QList<TrackStop> &stops, QList<QList<TrackPoint>> &segments,
                        QList<QStringList> &pictures)
{
    segments.clear();
    pictures.clear();
    QHash<int, QString> latestPicture;
    for (const TrackStop &s : stops)
        latestPicture.insert(s.point.channelId, s.picture);
    QList<TrackPoint> current;
    QStringList currentPictures;
    QString currentMap;
    int lastChannel = -1;
    auto close = [&] {
        if (current.isEmpty())
            return;
        segments << current;
        pictures << currentPictures;
        current.clear();
        currentPictures.clear();
    };
    for (const TrackStop &s : stops) {
        if (s.point.channelId == lastChannel)
            continue;
        lastChannel = s.point.channelId;
        if (!current.isEmpty() && s.mapFile != currentMap)
            close();
        current << s.point;
        currentPictures << latestPicture.value(s.point.channelId);
        currentMap = s.mapFile;
    }
    close();
}

int trackPictureIndex(int trackId, int steps)
{
    return (trackId + 1) / (qMax(1, steps) + 1);
}
