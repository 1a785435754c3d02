/*
 * Names, places, draws and recognises the scene and plate pictures. The slot ties it together:
 * plateRect derives the plate's position from it both when render draws and when a detail request
 * asks later, so the two agree without a stored rectangle. drawTo prepares the directories and
 * hands render to the picture cache as the way to produce the bytes. A change to plateRect also
 * shifts the rectangles reported for pictures already on disk.
 */
#include "platform/server/handlers/plates/PlatePictures.h"

#include "platform/mediasynth/MediaSynthText.h"
#include "platform/server/core/PlatformServer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

QString PlatePictures::scenePath(int slot)
{
    // Padded to two digits, as sceneOf expects: slot 7 becomes "plates/scene_07.jpg".
    return QStringLiteral("plates/scene_%1.jpg").arg(slot, 2, 10, QLatin1Char('0'));
}

QString PlatePictures::platePath(int slot)
{
    return QStringLiteral("plates/plate_%1.jpg").arg(slot, 2, 10, QLatin1Char('0'));
}

QRect PlatePictures::plateRect(int slot)
{
    // Any slot is folded into the range, so a snapshot id works too: 67 becomes 3 and gives x 480,
    // y 330. The furthest box ends at x 740, y 440, inside the 960 by 540 scene; render writes
    // pixels by this box and relies on that.
    const int s = qAbs(slot) % kSlots;
    return QRect(300 + (s % 5) * 60, 330 + (s % 3) * 30, 200, 50);
}

bool PlatePictures::sceneOf(const QString &path, int *slot, QString *platePicture)
{
    static const QRegularExpression live(QStringLiteral("^plates/scene_(\\d{2})\\.jpg$"));
    // Nine digits at most, so the number always fits an int.
    static const QRegularExpression searched(
            QStringLiteral("^plates/search/scene_(\\d{1,9})\\.jpg$"));
    QString name = path;
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    QRegularExpressionMatch m = live.match(name);
    if (m.hasMatch()) {
        const int n = m.captured(1).toInt();
        // Two digits reach 99, but slots end at 63: "plates/scene_64.jpg" is not a scene.
        if (n >= kSlots)
            return false;
        *slot = n;
        *platePicture = platePath(n);
        return true;
    }
    m = searched.match(name);
    if (!m.hasMatch())
        return false;
    // Drawn with the snapshot's id as its slot (drawTo).
    *slot = m.captured(1).toInt();
    *platePicture = QStringLiteral("plates/search/plate_%1.jpg").arg(m.captured(1));
    return true;
}

bool PlatePictures::draw(PlatformServer &server, int slot, const QString &plate)
{
    return drawTo(server, slot, plate, scenePath(slot), platePath(slot));
}

// Raise with any change to what drawTo draws or how it encodes: cached pictures of the older
// drawing are then never served (SeedPictureCache).
static const char kDrawVersion[] = "plates 1";

bool PlatePictures::drawTo(PlatformServer &server, int slot, const QString &plate,
                           const QString &sceneName, const QString &plateName,
                           const SeedPictureCache &cache)
{
    const QDir files(server.filesDir());
    // Both directories are made, since the caller may name different ones for the two pictures.
    if (!files.mkpath(QFileInfo(sceneName).path()) || !files.mkpath(QFileInfo(plateName).path()))
        return false;
    // A slot is drawn again while a client may still be downloading its last pictures:
    // each file is replaced whole (written aside, then renamed), never seen half written.
    const QByteArray key =
            QByteArray(kDrawVersion) + '\n' + QByteArray::number(slot) + '\n' + plate.toUtf8();
    // The key holds all that the pictures depend on. The plate is captured by reference, so the
    // function may run only during this call.
    return cache.write(
            key, {files.filePath(sceneName), files.filePath(plateName)},
            [slot, &plate](QVector<QByteArray> &out) { return render(slot, plate, out); });
}

bool PlatePictures::render(int slot, const QString &plate, QVector<QByteArray> &out)
{
    const QRect box = plateRect(slot);
    QImage scene(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
    scene.fill(QColor(96, 100, 104));
    {
        // The block ends the painter before the pixels are written directly further down.
        QPainter p(&scene);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 62, 66));
        // Starts a third of the way down and runs past the lower edge, where the painter clips it.
        p.drawRect(0, kSceneHeight / 3, kSceneWidth, kSceneHeight);
        // The car around its plate.
        p.setBrush(QColor::fromHsv((slot * 53) % 360, 120, 170));
        p.drawRoundedRect(box.adjusted(-170, -190, 170, 40), 30, 30);
        p.setBrush(QColor(40, 50, 70));
        p.drawRect(box.adjusted(-120, -170, 120, -110));
        p.setBrush(QColor(245, 245, 235));
        p.drawRect(box);
    }
    // The plate text, dark on the plate.
    QImage text(box.width(), box.height(), QImage::Format_Grayscale8);
    text.fill(0);
    // Drawn into a buffer of one byte per pixel and the plate's size, then copied over below.
    MediaSynthText::instance().draw(text.bits(), text.bytesPerLine(), text.width(), text.height(),
                                    10, 9, 32, plate, 255);
    for (int y = 0; y < text.height(); ++y) {
        const uchar *src = text.constScanLine(y);
        auto *dst = reinterpret_cast<QRgb *>(scene.scanLine(box.top() + y)) + box.left();
        // Only pixels above half strength are copied, in one dark colour, so the letters get hard
        // edges.
        for (int x = 0; x < text.width(); ++x)
            if (src[x] > 128)
                dst[x] = qRgb(20, 20, 20);
    }
    // The plate picture is cut from the finished scene, so this has to follow the text.
    out = {SeedPictureCache::encode(scene, "JPG"),
           SeedPictureCache::encode(scene.copy(box), "JPG")};
    return !out.at(0).isEmpty() && !out.at(1).isEmpty();
}
