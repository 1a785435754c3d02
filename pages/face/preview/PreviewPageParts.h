#pragma once

#include "app/settings/LastSaveInfo.h"

class FormVideoPlayer;

// What the face live previews keep of a saved state: it is used once.
class PreviewPageParts
{
public:
    // Puts the saved layout on the grid (when it names one) and returns what is kept of the
    // saved state once used: the channel pairs, the texts go.
    static LastSaveInfo applySavedLayout(FormVideoPlayer *grid, const LastSaveInfo &saved);
};
