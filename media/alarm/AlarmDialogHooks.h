#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// What the alarm dialogs take from pages above them, filled at start-up by those pages:
//  - the picture tile (by default the client's Piclab of type 1);
//  - the over-temperature reason editor (the thermal pages; until then the add-reason
//    buttons are hidden);
//  - the strip of thermal snapshots of an alarm (the thermal pages; until then the
//    view-pictures button is hidden).
class AlarmDialogHooks
{
public:
    // A tile with a picture and two text lines.
    struct PictureTile
    {
        std::function<QWidget *(QWidget *parent)> create;
        std::function<void(QWidget *tile, const QString &picture, const QString &second,
                           const QString &third)>
                fill;
    };
    // Opens the reason editor (created with `parent` on first use and kept by it).
    using ReasonEditor = std::function<void(QWidget *parent)>;
    // Shows the thermal snapshots of a channel from `start` to `end` next to `anchor`, or
    // closes them (`show` false).
    using ThermalPictures = std::function<void(QWidget *anchor, bool show, const QString &uid,
                                               const QString &start, const QString &end)>;

    static void setPictureTile(PictureTile tile);
    static void setReasonEditor(ReasonEditor editor);
    static void setThermalPictures(ThermalPictures pictures);

    static QWidget *createPictureTile(QWidget *parent);
    static void fillPictureTile(QWidget *tile, const QString &picture, const QString &second,
                                const QString &third);
    static bool hasReasonEditor();
    static void openReasonEditor(QWidget *parent);
    static bool hasThermalPictures();
    static void showThermalPictures(QWidget *anchor, bool show, const QString &uid,
                                    const QString &start, const QString &end);
    // Back to the defaults (tests).
    static void reset();
};
