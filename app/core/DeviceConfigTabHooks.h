#pragma once

#include <functional>

class ParlexChannel;
class QWidget;

// Pages of other areas that the IP-camera configuration dialog hosts as tabs without linking
// them: the face-algorithm settings of a face box (filled by the face pages). The dialog asks
// for the page when it builds its form; while nothing is registered the tab is not shown.
//
// The page reads a channel's parameters from the device when `load` is called and writes them
// back on `apply`; it reports results itself.
class DeviceConfigTabHooks
{
public:
    using Creator = std::function<QWidget *(QWidget *parent)>;
    using Loader = std::function<void(QWidget *page, ParlexChannel *channel)>;
    using Applier = std::function<void(QWidget *page)>;

    static void setFaceAlgorithmTab(Creator create, Loader load, Applier apply);
    static bool hasFaceAlgorithmTab();
    // Null when nothing is registered.
    static QWidget *createFaceAlgorithmTab(QWidget *parent);
    // Nothing when nothing is registered or the page is null.
    static void loadFaceAlgorithm(QWidget *page, ParlexChannel *channel);
    static void applyFaceAlgorithm(QWidget *page);

    // Forget every registration (tests).
    static void reset();
};
