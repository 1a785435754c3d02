#include "app/core/PersonEntryHooks.h"

namespace {

struct Entry
{
    PersonEntryHooks::Creator creator;
    PersonEntryHooks::Opener opener;
};

Entry &entry()
{
    static Entry e;
    return e;
}

} // namespace

void PersonEntryHooks::setEntry(Creator creator, Opener opener)
{
    entry().creator = std::move(creator);
    entry().opener = std::move(opener);
}

bool PersonEntryHooks::hasEntry()
{
    return bool(entry().creator) && bool(entry().opener);
}

QWidget *PersonEntryHooks::create(QWidget *parent)
{
    return hasEntry() ? entry().creator(parent) : nullptr;
}

bool PersonEntryHooks::open(QWidget *dialog, const QString &picturePath)
{
    if (!hasEntry() || !dialog)
        return false;
    entry().opener(dialog, picturePath);
    return true;
}
