#pragma once

class FormPlayer;
class VideoSubWin;

// Gives the video grids their fisheye panel and panorama bar: one of each per grid, made on
// first use, connected to the window they serve each time they are shown.
class FisheyeToolInstaller
{
public:
    static void install();

    static void showFishEyeTool(FormPlayer *grid, VideoSubWin *window);
    static void closeFishEyeTool(FormPlayer *grid, int winId);
    static void showFourEyeTool(FormPlayer *grid, VideoSubWin *window);
    static void closeFourEyeTool(FormPlayer *grid, int winId);
};
