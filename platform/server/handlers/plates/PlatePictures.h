#pragma once

#include "platform/server/store/SeedPictureCache.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVector>

class PlatformServer;

// The pictures of the plate recognitions the analysis servers hold: one scene picture per
// slot (a car on the road with its plate drawn in) and the plate cut out of it, in the file
// store under "plates/". The plate's rectangle in the scene is fixed per slot, so the detail
// request of a scene answers it without keeping anything else.
class PlatePictures
{
public:
    static constexpr int kSlots = 64;
    static constexpr int kSceneWidth = 960;
    static constexpr int kSceneHeight = 540;

    static QString scenePath(int slot);
    static QString platePath(int slot);
    static QRect plateRect(int slot);
    // The slot a scene picture was drawn as (a recognition's "plates/scene_NN.jpg" or a
    // searched snapshot's "plates/search/scene_N.jpg", a leading "/" allowed) and its plate
    // picture; false when the path names no scene picture.
    static bool sceneOf(const QString &path, int *slot, QString *platePicture);
    // Draws the two pictures of the slot with the plate text; false when they could not be
    // written.
    static bool draw(PlatformServer &server, int slot, const QString &plate);
    // The same two pictures under names of the caller's (relative to the file store), the car
    // and plate placed as in `slot`; the seed takes them from its picture cache.
    static bool drawTo(PlatformServer &server, int slot, const QString &plate,
                       const QString &sceneName, const QString &plateName,
                       const SeedPictureCache &cache = SeedPictureCache());

private:
    // The two pictures of the slot, encoded: a function of the slot and the plate alone.
    static bool render(int slot, const QString &plate, QVector<QByteArray> &out);
};
