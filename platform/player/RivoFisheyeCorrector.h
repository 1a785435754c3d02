#pragma once

#include "platform/player/RivoRemapTable.h"
#include "platform/playerapi/RivoPlayerSDK.h"

#include <cstdint>
#include <mutex>
#include <vector>

// Correction of fisheye and four-eye pictures of one port. The settings (mount type, show mode,
// pan, tilt and zoom of up to eight perspective views, four-eye show mode) may change from any
// thread; correct() runs on the decode thread, rebuilds its remap table when the settings or the
// picture shape changed and applies it to each picture.
class RivoFisheyeCorrector
{
public:
    enum Mount { Ceiling = 0, Desktop = 1, Wall = 2 };
    // The numbers of the client's fisheye tool.
    enum ShowMode {
        Circle = RIVO_FISHEYE_SHOW_CIRCLE, // the picture as it comes
        CircleThreeViews = RIVO_FISHEYE_SHOW_CIRCLE_THREE_VIEWS,
        CircleEightViews = RIVO_FISHEYE_SHOW_CIRCLE_EIGHT_VIEWS,
        Panorama180 = RIVO_FISHEYE_SHOW_PANORAMA_180, // two strips; one panorama on a wall
        Panorama360 = RIVO_FISHEYE_SHOW_PANORAMA_360, // ceiling and desktop
        Panorama360OneView = RIVO_FISHEYE_SHOW_PANORAMA_360_ONE_VIEW,
        Panorama360ThreeViews = RIVO_FISHEYE_SHOW_PANORAMA_360_THREE_VIEWS,
        Panorama360SixViews = RIVO_FISHEYE_SHOW_PANORAMA_360_SIX_VIEWS,
        Panorama360EightViews = RIVO_FISHEYE_SHOW_PANORAMA_360_EIGHT_VIEWS,
        TwoViews = RIVO_FISHEYE_SHOW_TWO_VIEWS,
        FourViews = RIVO_FISHEYE_SHOW_FOUR_VIEWS,
        OneView = RIVO_FISHEYE_SHOW_ONE_VIEW,
        DoublePanorama = Panorama180, // the 180-degree mode of ceiling and desktop
        WallPanorama = Panorama180, // the 180-degree mode of a wall
    };
    enum FourEyeMode { Strip = 0, Grid = 1, Sensor1 = 2, Sensor2 = 3, Sensor3 = 4, Sensor4 = 5 };
    enum CellKind { CircleCell, RingCell, WallPanoramaCell, ViewCell, SensorCell, StripCell };

    static constexpr int kViews = RIVO_FISHEYE_VIEWS;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 8.0;
    static constexpr double kViewFieldDegrees = 90.0; // horizontal field of a view at zoom 1
    static constexpr double kRingNearDegrees = 20.0; // panorama rows end this far from the axis
    static constexpr double kWallHalfHeightDegrees = 45.0;
    static constexpr double kSensorFieldDegrees = 100.0; // four-eye sensor: 90 plus 2 x 5 overlap
    static constexpr int64_t kCruiseStepUs = 5000000;

    // One rectangle of the corrected picture and what it shows.
    struct Cell
    {
        int x = 0, y = 0, w = 0, h = 0;
        CellKind kind = CircleCell;
        int index = 0; // view, sensor or strip number
        bool contains(double px, double py) const
        {
            return px >= x && py >= y && px < x + w && py < y + h;
        }
    };
    struct Layout
    {
        int width = 0;
        int height = 0;
        std::vector<Cell> cells; // empty: the picture is shown unchanged
    };
    struct State
    {
        int openMode = RIVO_OPEN_NORMAL;
        int mount = Ceiling;
        int ceilingMode = Circle;
        int wallMode = Circle;
        int fourEyeMode = Strip;
        bool autoCruise = false;
        float pan[kViews] {};
        float tilt[kViews] {};
        float zoom[kViews] {};
        int showMode() const { return mount == Wall ? wallMode : ceilingMode; }
    };

    explicit RivoFisheyeCorrector(int openMode);

    int setMountType(int mount);
    int setShowMode(int mode, bool wall);
    int setParameters(const ST_FisheyeRectifyParam &block);
    ST_FisheyeRectifyParam parameters() const;
    int setFourEyeMode(int mode);
    int setAutoCruise(bool on);

    // Mouse operations in the coordinates of the corrected picture: a press of button 0 (action
    // 1) on a perspective view grabs it, drags turn it, a release (action 0) lets it go; the
    // wheel zooms the view under the pointer (positive steps zoom in).
    int mouseButton(int button, int action, double x, double y);
    int mouseDrag(double x, double y);
    int mouseScroll(double steps, double x, double y);

    // The corrected picture, or a new reference to the source when nothing is to be corrected;
    // null when out of memory. With `unchanged`, a source that needs no correction is not
    // referenced again: null comes back and `*unchanged` is set (cleared otherwise).
    RivoRemapTable::FramePtr correct(const AVFrame &source, int64_t timeStampUs,
                                     bool *unchanged = nullptr);
    // Size of the corrected picture of the last source (0 x 0 before the first).
    void outputSize(int *width, int *height) const;

    // Layout and source mapping for a source of the given size (used by the table and tests).
    static Layout layoutFor(const State &state, int sourceWidth, int sourceHeight,
                            int cruiseStep = 0);
    static bool sourcePoint(const State &state, const Cell &cell, int sourceWidth, int sourceHeight,
                            double x, double y, double *sourceX, double *sourceY);
    static void defaultViews(int mount, State *state);
    static bool validShowMode(int mount, int mode);
    static bool validBlock(const ST_FisheyeRectifyParam &block);
    State state() const;

private:
    int grabbedView(double x, double y, Cell *cell) const;

    mutable std::mutex m_mutex;
    State m_state;
    uint64_t m_version = 1;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_cruiseStep = 0;
    int m_dragView = -1;
    Cell m_dragCell;
    double m_dragX = 0;
    double m_dragY = 0;
    bool m_cruiseRunning = false;
    int64_t m_cruiseStartUs = 0;

    // Decode thread only.
    RivoRemapTable m_table;
    uint64_t m_tableVersion = 0;
    int m_tableCruiseStep = -1;
};
