#pragma once

// Start-up registration of the map layer: the map live video window (kind 7) with the video
// window factory, the map tree as the side panel's map page, and the task run after each
// login (the tile server of the platform logged in to, and the offline tile package).
// Calling it again does no harm.
class GisInstall
{
public:
    static void install();
};
