#include "app/core/ShellWidgetRegistry.h"

#include <array>

namespace {
struct Registry
{
    std::array<ShellWidgetRegistry::Factory, ShellWidgetRegistry::KindCount> factories;
    ShellWidgetRegistry::AlarmQueueFn alarmQueue;
    ShellWidgetRegistry::SnapTargetOpenerFn snapTargetOpener;
};

Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

void ShellWidgetRegistry::setFactory(Kind kind, Factory factory)
{
    if (kind >= 0 && kind < KindCount)
        registry().factories[kind] = std::move(factory);
}

bool ShellWidgetRegistry::has(Kind kind)
{
    return kind >= 0 && kind < KindCount && bool(registry().factories[kind]);
}

QWidget *ShellWidgetRegistry::create(Kind kind, QWidget *parent)
{
    if (!has(kind))
        return nullptr;
    return registry().factories[kind](parent);
}

void ShellWidgetRegistry::setAlarmQueue(AlarmQueueFn fn)
{
    registry().alarmQueue = std::move(fn);
}

void ShellWidgetRegistry::appendAlarm(QWidget *dialog, int typeFlag, const QVariant &alarm)
{
    if (registry().alarmQueue)
        registry().alarmQueue(dialog, typeFlag, alarm);
}

void ShellWidgetRegistry::setSnapTargetOpener(SnapTargetOpenerFn fn)
{
    registry().snapTargetOpener = std::move(fn);
}

bool ShellWidgetRegistry::openSnapTarget(QWidget *dialog, const ParlexSnapTargetSource &record)
{
    if (!dialog || !registry().snapTargetOpener)
        return false;
    registry().snapTargetOpener(dialog, record);
    return true;
}

void ShellWidgetRegistry::reset()
{
    registry() = Registry();
}
