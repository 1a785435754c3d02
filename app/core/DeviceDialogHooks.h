#pragma once

#include <QWidget>

#include <functional>

class ParlexDevice;

// Dialogs of device management that other pages open without linking it: the firmware upgrade
// dialog of one device. Device management registers them at start-up; a page finds a dialog
// nobody registered missing (and hides what would open it).
//
// The upgrade dialog is told its device before every show and emits signalCloseDlg() when the
// operator closes it; its opener then deletes it.
class DeviceDialogHooks
{
public:
    using UpgradeDialogFactory = std::function<QWidget *(QWidget *parent)>;
    using UpgradeDeviceSetter = std::function<void(QWidget *dialog, const ParlexDevice *device)>;

    static void setUpgradeDialog(UpgradeDialogFactory factory, UpgradeDeviceSetter setDevice);
    static bool hasUpgradeDialog();
    // Null when nothing is registered.
    static QWidget *createUpgradeDialog(QWidget *parent);
    static void setUpgradeDevice(QWidget *dialog, const ParlexDevice *device);

    // Forget every registration (tests).
    static void reset();
};
