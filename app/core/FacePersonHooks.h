#pragma once

#include <functional>

class QWidget;

// Filled by the face pages: the settings dialog of the comparison previews (voice and display
// strategies). While nothing is registered, the pages that offer it hide the button that opens
// it.
class FacePersonHooks
{
public:
    // Creates the settings dialog with the parent; it emits ParmChanged() after a change.
    using SettingsCreator = std::function<QWidget *(QWidget *parent)>;

    static void setSettingsCreator(SettingsCreator creator);
    static bool hasSettingsCreator();
    // Null when nothing is registered.
    static QWidget *createSettings(QWidget *parent);

    // Forget it (tests).
    static void reset();
};
