#include "app/core/StrategyTabHooks.h"

namespace {

StrategyTabHooks::Creator &mailCreator()
{
    static StrategyTabHooks::Creator c;
    return c;
}

StrategyTabHooks::Creator &plateCreator()
{
    static StrategyTabHooks::Creator c;
    return c;
}

} // namespace

void StrategyTabHooks::setMailStrategyList(Creator creator)
{
    mailCreator() = std::move(creator);
}

void StrategyTabHooks::setPlateStrategyList(Creator creator)
{
    plateCreator() = std::move(creator);
}

QWidget *StrategyTabHooks::createMailStrategyList()
{
    return mailCreator() ? mailCreator()() : nullptr;
}

QWidget *StrategyTabHooks::createPlateStrategyList()
{
    return plateCreator() ? plateCreator()() : nullptr;
}

void StrategyTabHooks::reset()
{
    mailCreator() = nullptr;
    plateCreator() = nullptr;
}
