#pragma once

#include "app/core/AppTypes.h"
#include "app/settings/LastSaveInfo.h"

#include <functional>

class BaseWidget;

// The page behind each function id. Page libraries sit above the shell's tab widget and may
// not link it, so each registers the creator of its page here at start-up and the shell's
// page factory builds pages from this table. Id 0 is the function-card home page.
class PageCreators
{
public:
    using Creator = std::function<BaseWidget *(int functionId, int previewId,
                                               const LastSaveInfo &record, const ParamMap &params)>;

    static void registerCreator(int functionId, Creator creator);
    static void unregisterCreator(int functionId);
    static bool hasCreator(int functionId);
    // The creator of the id, empty when none is registered.
    static Creator creator(int functionId);
    // Forget every creator (tests).
    static void reset();
};
