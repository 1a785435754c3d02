#pragma once

#include <QWidget>

#include <functional>

class VideoSubWin;

// Video window classes by window type. The media layer cannot link the pages whose windows
// it lays out, so each page registers the creator of its window class at start-up (live view
// for 1, 14, 23, 25, 39 and 46, playback for 2, maps for 7, alarms for 8 and 11,
// configuration for 16, face capture for 30). A type without a creator creates nothing.
class VideoSubWinCreators
{
public:
    using Creator = std::function<VideoSubWin *(int windowType, QWidget *parent)>;

    static void registerCreator(int windowType, Creator creator);
    static void unregisterCreator(int windowType);
    static bool hasCreator(int windowType);
    // The new window with `parent` as its parent, or null (logged) when no creator is known
    // for the type or the creator made nothing.
    static VideoSubWin *create(int windowType, QWidget *parent);
    // Forget every creator (tests).
    static void reset();
};
