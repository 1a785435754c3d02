#include "app/core/FacePersonHooks.h"

namespace {
struct FacePersonHookTable
{
    FacePersonHooks::SettingsCreator settings;
};

FacePersonHookTable &facePersonHookTable()
{
    static FacePersonHookTable table;
    return table;
}
} // namespace

void FacePersonHooks::setSettingsCreator(SettingsCreator creator)
{
    facePersonHookTable().settings = std::move(creator);
}

bool FacePersonHooks::hasSettingsCreator()
{
    return bool(facePersonHookTable().settings);
}

QWidget *FacePersonHooks::createSettings(QWidget *parent)
{
    return hasSettingsCreator() ? facePersonHookTable().settings(parent) : nullptr;
}

void FacePersonHooks::reset()
{
    facePersonHookTable() = FacePersonHookTable();
}
