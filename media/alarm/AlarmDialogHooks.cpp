/*
 * Keeps one process-wide set of callbacks that the setters replace and the other methods look up
 * at each call. The picture tile falls back to a Piclab when no usable callback is set, while the
 * reason editor and the thermal pictures simply do nothing. Callers can ask beforehand whether
 * those two are set.
 */
#include "media/alarm/AlarmDialogHooks.h"

#include "widgets/picture/Piclab.h"

namespace {
struct AlarmHookSet
{
    AlarmDialogHooks::PictureTile tile;
    AlarmDialogHooks::ReasonEditor reasonEditor;
    AlarmDialogHooks::ThermalPictures thermal;
};

AlarmHookSet &alarmHookSet()
{
    // Built on first use, so a setter works however early it is called.
    static AlarmHookSet h;
    return h;
}
} // namespace

void AlarmDialogHooks::setPictureTile(PictureTile tile)
{
    alarmHookSet().tile = std::move(tile);
}

void AlarmDialogHooks::setReasonEditor(ReasonEditor editor)
{
    alarmHookSet().reasonEditor = std::move(editor);
}

void AlarmDialogHooks::setThermalPictures(ThermalPictures pictures)
{
    alarmHookSet().thermal = std::move(pictures);
}

QWidget *AlarmDialogHooks::createPictureTile(QWidget *parent)
{
    // A tile needs both callbacks, since one that could be created but not filled would stay
    // blank. A create that returns null also leads to the Piclab.
    if (alarmHookSet().tile.create && alarmHookSet().tile.fill)
        if (QWidget *tile = alarmHookSet().tile.create(parent))
            return tile;
    // The client's picture tile: a picture over the second and third text line.
    auto *tile = new Piclab(parent);
    tile->setType(1);
    // The dialogs give their tiles fixed sizes; the picture keeps its proportions in them.
    tile->setPicScaledContents(false);
    return tile;
}

void AlarmDialogHooks::fillPictureTile(QWidget *tile, const QString &picture, const QString &second,
                                       const QString &third)
{
    // The type of the tile decides, not the current callbacks, so a Piclab made before a
    // registration is still filled correctly after it.
    if (auto *own = qobject_cast<Piclab *>(tile)) {
        // An alarm without a (readable) picture must not keep the previous alarm's one.
        own->setPicture(picture);
        // A reported path that differs from the requested one is taken as a failed load.
        if (picture.isEmpty() || own->getPicPath() != picture) {
            if (own->hasPicture())
                own->slotDeletePic();
        }
        own->setSecondLabelText(second);
        own->setThirdLabelText(third);
        return;
    }
    if (tile && alarmHookSet().tile.fill)
        alarmHookSet().tile.fill(tile, picture, second, third);
}

bool AlarmDialogHooks::hasReasonEditor()
{
    return bool(alarmHookSet().reasonEditor);
}

void AlarmDialogHooks::openReasonEditor(QWidget *parent)
{
    if (alarmHookSet().reasonEditor)
        alarmHookSet().reasonEditor(parent);
}

bool AlarmDialogHooks::hasThermalPictures()
{
    return bool(alarmHookSet().thermal);
}

void AlarmDialogHooks::showThermalPictures(QWidget *anchor, bool show, const QString &uid,
                                           const QString &start, const QString &end)
{
    if (alarmHookSet().thermal)
        alarmHookSet().thermal(anchor, show, uid, start, end);
}

void AlarmDialogHooks::reset()
{
    // Tiles from a dropped create callback stay alive, but fillPictureTile() then leaves them
    // unchanged unless they are Piclabs.
    alarmHookSet() = AlarmHookSet();
}
