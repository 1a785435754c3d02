#pragma once

#include <QString>

// A camera a comparison strategy can be deployed to, as the strategy editor lists it.
struct CompareStrategyCamera
{
    QString uid;
    QString label; // shown name, four spaces and the tag
    bool taken = false; // has such strategies already: listed, not selectable
};
