#include "app/core/DeviceConfigTabHooks.h"

namespace {

struct FaceAlgorithmTabHooks
{
    DeviceConfigTabHooks::Creator create;
    DeviceConfigTabHooks::Loader load;
    DeviceConfigTabHooks::Applier apply;
};

FaceAlgorithmTabHooks &faceAlgorithmTabHooks()
{
    static FaceAlgorithmTabHooks hooks;
    return hooks;
}

} // namespace

void DeviceConfigTabHooks::setFaceAlgorithmTab(Creator create, Loader load, Applier apply)
{
    faceAlgorithmTabHooks() = {std::move(create), std::move(load), std::move(apply)};
}

bool DeviceConfigTabHooks::hasFaceAlgorithmTab()
{
    return static_cast<bool>(faceAlgorithmTabHooks().create);
}

QWidget *DeviceConfigTabHooks::createFaceAlgorithmTab(QWidget *parent)
{
    return hasFaceAlgorithmTab() ? faceAlgorithmTabHooks().create(parent) : nullptr;
}

void DeviceConfigTabHooks::loadFaceAlgorithm(QWidget *page, ParlexChannel *channel)
{
    if (page && faceAlgorithmTabHooks().load)
        faceAlgorithmTabHooks().load(page, channel);
}

void DeviceConfigTabHooks::applyFaceAlgorithm(QWidget *page)
{
    if (page && faceAlgorithmTabHooks().apply)
        faceAlgorithmTabHooks().apply(page);
}

void DeviceConfigTabHooks::reset()
{
    faceAlgorithmTabHooks() = FaceAlgorithmTabHooks();
}
