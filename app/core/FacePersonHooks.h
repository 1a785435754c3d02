#pragma once

#include <QString>

#include <functional>

class QWidget;

// Filled by the face pages: the person editor opened in add mode with a snapshot picture,
// and the settings dialog of the comparison previews (voice and display strategies). While
// nothing is registered, the pages that offer them hide the buttons that open them.
class FacePersonHooks
{
public:
    // Opens the person editor over `parent` to add a person with the picture (a local path).
    using PersonAdder = std::function<void(QWidget *parent, const QString &picturePath)>;
    // Creates the settings dialog with the parent; it emits ParmChanged() after a change.
    using SettingsCreator = std::function<QWidget *(QWidget *parent)>;

    static void setPersonAdder(PersonAdder adder);
    static bool hasPersonAdder();
    // False when nothing is registered (nothing was opened).
    static bool addPerson(QWidget *parent, const QString &picturePath);

    static void setSettingsCreator(SettingsCreator creator);
    static bool hasSettingsCreator();
    // Null when nothing is registered.
    static QWidget *createSettings(QWidget *parent);

    // Forget both (tests).
    static void reset();
};
