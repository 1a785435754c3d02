#include "app/core/FacePersonHooks.h"

namespace {
struct FacePersonHookTable
{
    FacePersonHooks::PersonAdder adder;
    FacePersonHooks::SettingsCreator settings;
};

FacePersonHookTable &facePersonHookTable()
{
    static FacePersonHookTable table;
    return table;
}
} // namespace

void FacePersonHooks::setPersonAdder(PersonAdder adder)
{
    facePersonHookTable().adder = std::move(adder);
}

bool FacePersonHooks::hasPersonAdder()
{
    return bool(facePersonHookTable().adder);
}

bool FacePersonHooks::addPerson(QWidget *parent, const QString &picturePath)
{
    if (!hasPersonAdder())
        return false;
    facePersonHookTable().adder(parent, picturePath);
    return true;
}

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
