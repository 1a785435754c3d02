#pragma once

#include <QString>

#include <functional>

class QWidget;

// Filled by the face pages: the dialog in which one captured face is enrolled as a person of
// a face library. Screens of other pages (the thermal snapshot list) create it through this
// hook, keep it as their child and open it with a picture; it shows in add mode with no
// library chosen. The dialog emits "signalClose()" at every hide and "signalAddPerson()"
// after a successful add, so an opener can connect to them by name.
class PersonEntryHooks
{
public:
    // Creates a hidden entry dialog owned by `parent`.
    using Creator = std::function<QWidget *(QWidget *parent)>;
    // Shows the picture in a dialog made by the creator and opens it in add mode.
    using Opener = std::function<void(QWidget *entry, const QString &picturePath)>;

    static void setEntry(Creator creator, Opener opener);
    static bool hasEntry();
    // Null when nothing is registered.
    static QWidget *create(QWidget *parent);
    // False when nothing is registered or `entry` is null (nothing was opened).
    static bool open(QWidget *entry, const QString &picturePath);
};
