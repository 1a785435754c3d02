/*
 * Turns fisheye and four-sensor pictures into flat views by remapping pixels. The setters and
 * mouse handlers change m_state under m_mutex and raise m_version when the picture must change.
 * For each frame, correct copies that state, lets layoutFor divide the output into cells and
 * rebuilds the remap table from sourcePoint only when something differs. Mouse positions are
 * resolved through the same layoutFor, so pointer and picture agree on where a view lies.
 */
#include "platform/player/RivoFisheyeCorrector.h"

#include <algorithm>
#include <cmath>

static_assert(sizeof(ST_FisheyeRectifyParam) == 104, "the fisheye block is 104 bytes");

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Truncates to an even number of at least 2: 7.9 gives 6 and 1.5 gives 2.
int evenDown(double v)
{
    return std::max(2, static_cast<int>(v) & ~1);
}

// Equidistant 180-degree lens: the angle from the axis grows linearly to the circle's edge.
bool lensPoint(const double d[3], int width, int height, double *x, double *y)
{
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double radius = std::min(width, height) / 2.0;
    const double rho = std::hypot(d[0], d[1]);
    const double theta = std::atan2(rho, d[2]);
    // The tolerance keeps directions on the very rim from being lost to rounding; anything further
    // round lies behind the lens and has no pixel.
    if (theta > kPi / 2 + 1e-9)
        return false;
    // The direction need not have unit length, since only ratios of its parts are used. In a 1000
    // x 800 picture the radius is 400, so (1, 0, 1), at 45 degrees, lands 200 pixels right of the
    // centre at (700, 400). On the axis rho is 0 and the centre is used, which avoids dividing by
    // it.
    const double r = radius * theta / (kPi / 2);
    *x = rho > 1e-12 ? cx + r * d[0] / rho : cx;
    *y = rho > 1e-12 ? cy + r * d[1] / rho : cy;
    return true;
}

// Direction, right and down vectors of a perspective view in lens coordinates (x right and y
// down in the circle, z along the lens axis).
void viewBasis(int mount, double pan, double tilt, double f[3], double r[3], double d[3])
{
    // On a wall, pan 0 and tilt 0 look along the lens axis, and a positive tilt looks up, because
    // y points down in the circle.
    if (mount == RivoFisheyeCorrector::Wall) {
        const double l = pan * kDeg, b = tilt * kDeg;
        const double v[3][3] = {
                {std::cos(b) * std::sin(l), -std::sin(b), std::cos(b) * std::cos(l)},
                {std::cos(l), 0.0, -std::sin(l)},
                {std::sin(b) * std::sin(l), std::cos(b), std::sin(b) * std::cos(l)}};
        std::copy(v[0], v[0] + 3, f);
        std::copy(v[1], v[1] + 3, r);
        std::copy(v[2], v[2] + 3, d);
        return;
    }
    // Ceiling and desktop: tilt is the angle below (ceiling) or above (desktop) the horizon.
    const double th = (90.0 - tilt) * kDeg, ph = pan * kDeg;
    // A desktop lens faces up, so the axis points to the top of the view instead of the bottom.
    // Flipping both right and down turns the view by 180 degrees about its direction without
    // mirroring it.
    const double sign = mount == RivoFisheyeCorrector::Desktop ? -1.0 : 1.0;
    f[0] = std::sin(th) * std::cos(ph);
    f[1] = std::sin(th) * std::sin(ph);
    f[2] = std::cos(th);
    r[0] = -sign * std::sin(ph);
    r[1] = sign * std::cos(ph);
    // The right vector stays perpendicular to the lens axis, which keeps the horizon level at any
    // pan.
    r[2] = 0.0;
    d[0] = -sign * std::cos(th) * std::cos(ph);
    d[1] = -sign * std::cos(th) * std::sin(ph);
    d[2] = sign * std::sin(th);
}

} // namespace

RivoFisheyeCorrector::RivoFisheyeCorrector(int openMode)
{
    m_state.openMode = openMode;
    defaultViews(Ceiling, &m_state);
}

// Resets the angles and zoom of all views but leaves mount and modes alone. On a live object the
// caller holds m_mutex.
void RivoFisheyeCorrector::defaultViews(int mount, State *state)
{
    static const float wallPan[kViews] = {0, -50, 0, 50, -30, 30, -60, 60};
    static const float wallTilt[kViews] = {0, 0, -35, 0, -20, -20, 20, 20};
    for (int i = 0; i < kViews; ++i) {
        if (mount == Wall) {
            state->pan[i] = wallPan[i];
            state->tilt[i] = wallTilt[i];
        } else {
            // The first four views look at 0, 90, 180 and 270 degrees, the last four between them
            // at 45, 135, 225 and 315.
            state->pan[i] = i < 4 ? 90.0f * i : 45.0f + 90.0f * (i - 4);
            state->tilt[i] = 30.0f;
        }
        state->zoom[i] = 1.0f;
    }
}

bool RivoFisheyeCorrector::validShowMode(int mount, int mode)
{
    if (mount < Ceiling || mount > Wall)
        return false;
    switch (mode) {
    case Circle:
    case OneView:
    case TwoViews:
    case FourViews:
    case CircleThreeViews:
    case CircleEightViews:
    case Panorama180: // two 180-degree strips, or one panorama on a wall
        return true;
    case Panorama360:
    case Panorama360OneView:
    case Panorama360ThreeViews:
    case Panorama360SixViews:
    case Panorama360EightViews:
        // These layouts contain a full 360-degree ring, which is offered only where the lens axis
        // is vertical.
        return mount == Ceiling || mount == Desktop;
    default:
        return false;
    }
}

// Checks all the views, even those the show mode does not display, because setParameters stores
// them all.
bool RivoFisheyeCorrector::validBlock(const ST_FisheyeRectifyParam &block)
{
    if (!validShowMode(block.nMountType, block.nShowMode))
        return false;
    const bool wall = block.nMountType == Wall;
    for (int i = 0; i < kViews; ++i) {
        const float pan = block.fPan[i], tilt = block.fTilt[i], zoom = block.fZoom[i];
        // Needed before the range tests: comparisons with NaN are false, so NaN would pass them.
        if (!std::isfinite(pan) || !std::isfinite(tilt) || !std::isfinite(zoom))
            return false;
        if (zoom < kMinZoom || zoom > kMaxZoom)
            return false;
        if (wall ? (pan < -90 || pan > 90 || tilt < -90 || tilt > 90)
                 : (pan < -360 || pan > 360 || tilt < 0 || tilt > 90))
            return false;
    }
    return true;
}

int RivoFisheyeCorrector::setMountType(int mount)
{
    if (mount < Ceiling || mount > Wall)
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returning before the version is raised spares a table rebuild.
    if (mount == m_state.mount)
        return RIVO_OK;
    // Views of a wall mount and of the other two mounts do not share their ranges.
    if ((mount == Wall) != (m_state.mount == Wall))
        defaultViews(mount, &m_state);
    m_state.mount = mount;
    // The remembered drag cell belongs to the old layout, so a drag in progress ends here.
    m_dragView = -1;
    ++m_version;
    return RIVO_OK;
}

int RivoFisheyeCorrector::setShowMode(int mode, bool wall)
{
    // Ceiling stands for desktop here too, as both accept the same modes and share ceilingMode.
    if (!validShowMode(wall ? Wall : Ceiling, mode))
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    (wall ? m_state.wallMode : m_state.ceilingMode) = mode;
    m_dragView = -1;
    ++m_version;
    return RIVO_OK;
}

int RivoFisheyeCorrector::setParameters(const ST_FisheyeRectifyParam &block)
{
    // The block is checked before anything is stored, so a rejected one leaves the state
    // unchanged.
    if (!validBlock(block))
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The mount goes first because the next statement uses it to choose which mode to set.
    m_state.mount = block.nMountType;
    (m_state.mount == Wall ? m_state.wallMode : m_state.ceilingMode) = block.nShowMode;
    std::copy(block.fPan, block.fPan + kViews, m_state.pan);
    std::copy(block.fTilt, block.fTilt + kViews, m_state.tilt);
    std::copy(block.fZoom, block.fZoom + kViews, m_state.zoom);
    m_dragView = -1;
    ++m_version;
    return RIVO_OK;
}

ST_FisheyeRectifyParam RivoFisheyeCorrector::parameters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ST_FisheyeRectifyParam block {};
    block.nMountType = m_state.mount;
    block.nShowMode = m_state.showMode();
    std::copy(m_state.pan, m_state.pan + kViews, block.fPan);
    std::copy(m_state.tilt, m_state.tilt + kViews, block.fTilt);
    std::copy(m_state.zoom, m_state.zoom + kViews, block.fZoom);
    return block;
}

RivoFisheyeCorrector::State RivoFisheyeCorrector::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

int RivoFisheyeCorrector::setFourEyeMode(int mode)
{
    if (mode < Strip || mode > Sensor4)
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.fourEyeMode = mode;
    ++m_version;
    return RIVO_OK;
}

int RivoFisheyeCorrector::setAutoCruise(bool on)
{
    // No version change is needed: correct compares the cruise step separately and rebuilds the
    // table when that moves.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.autoCruise = on;
    return RIVO_OK;
}

// Depends on its arguments alone, so equal inputs give equal cells. A layout without cells keeps
// the source size and tells correct to pass the frame through.
RivoFisheyeCorrector::Layout RivoFisheyeCorrector::layoutFor(const State &state, int sourceWidth,
                                                             int sourceHeight, int cruiseStep)
{
    Layout layout;
    // Odd sizes are rounded down for the cells, so 1921 counts as 1920.
    const int w = sourceWidth & ~1, h = sourceHeight & ~1;
    layout.width = sourceWidth;
    layout.height = sourceHeight;
    if (w < 16 || h < 16)
        return layout;
    auto add = [&](int x, int y, int cw, int ch, CellKind kind, int index) {
        Cell cell;
        cell.x = x;
        cell.y = y;
        cell.w = cw;
        cell.h = ch;
        cell.kind = kind;
        cell.index = index;
        layout.cells.push_back(cell);
    };
    if (state.openMode == RIVO_OPEN_FOUR_EYE) {
        // The source holds four sensor pictures side by side, each a quarter of the width.
        const int sensorW = w / 4;
        switch (state.fourEyeMode) {
        case Strip:
            // Each sensor contributes only 90 degrees of its field, since neighbours overlap, so
            // the strip is narrower than the source.
            layout.width = evenDown(4 * sensorW * 90.0 / kSensorFieldDegrees);
            layout.height = h;
            add(0, 0, layout.width, h, StripCell, 0);
            break;
        case Grid:
            // A 4000 x 1000 source becomes 2000 x 2000, with sensor index 2 at (0, 1000).
            layout.width = 2 * sensorW;
            layout.height = 2 * h;
            for (int k = 0; k < 4; ++k)
                add((k % 2) * sensorW, (k / 2) * h, sensorW, h, SensorCell, k);
            break;
        default:
            layout.width = sensorW & ~1;
            layout.height = h;
            // Cruising counts on from the chosen sensor and wraps: offset 2 with step 3 gives 5 %
            // 4, index 1.
            add(0, 0, layout.width, h, SensorCell,
                (state.fourEyeMode - Sensor1 + std::max(0, cruiseStep)) % 4);
            break;
        }
        return layout;
    }
    if (state.openMode != RIVO_OPEN_FISHEYE)
        return layout;
    const int halfW = w / 2, halfH = h / 2;
    // A row of views under a 360-degree strip that takes the upper part of the picture.
    auto panoramaAndViews = [&](int rows, int perRow) {
        // At 1920 x 1080 with two rows of four, the strip is 432 high and each view 480 x 324, so
        // view 5 starts at (480, 756).
        const int stripH = evenDown(h * 0.4);
        layout.width = w;
        layout.height = h;
        add(0, 0, w, stripH, RingCell, 0);
        const int rowH = (h - stripH) / rows;
        const int viewW = w / perRow;
        for (int k = 0; k < rows * perRow; ++k)
            add((k % perRow) * viewW, stripH + (k / perRow) * rowH, viewW, rowH, ViewCell, k);
    };
    switch (state.showMode()) {
    case Panorama360: {
        // The height uses the same pixels per degree as the width: a strip 3600 wide has 10 in
        // both directions.
        const int ringH = evenDown(w * (90.0 - kRingNearDegrees) / 360.0);
        layout.width = w;
        layout.height = ringH;
        add(0, 0, w, ringH, RingCell, 0);
        break;
    }
    case Panorama180:
        if (state.mount == Wall) {
            layout.width = w;
            layout.height = evenDown(w * 2 * kWallHalfHeightDegrees / 180.0);
            add(0, 0, w, layout.height, WallPanoramaCell, 0);
        } else {
            // Each strip spreads half a turn over the full width and is therefore about twice as
            // tall as the 360-degree one. Indices 1 and 2 tell sourcePoint which half to draw.
            const int ringH = evenDown(w * (90.0 - kRingNearDegrees) / 180.0);
            layout.width = w;
            layout.height = 2 * ringH;
            add(0, 0, w, ringH, RingCell, 1);
            add(0, ringH, w, ringH, RingCell, 2);
        }
        break;
    case Panorama360OneView:
        panoramaAndViews(1, 1);
        break;
    case Panorama360ThreeViews:
        panoramaAndViews(1, 3);
        break;
    case Panorama360SixViews:
        panoramaAndViews(2, 3);
        break;
    case Panorama360EightViews:
        panoramaAndViews(2, 4);
        break;
    case TwoViews:
        layout.width = w;
        layout.height = h;
        add(0, 0, halfW, h, ViewCell, 0);
        add(halfW, 0, halfW, h, ViewCell, 1);
        break;
    case CircleEightViews: {
        // 3 x 3: the circle in the middle, the eight views around it.
        layout.width = w;
        layout.height = h;
        const int thirdW = w / 3, thirdH = h / 3;
        // Counts views separately from cells because the middle cell takes none: cell 5 shows view
        // 4.
        int view = 0;
        for (int k = 0; k < 9; ++k) {
            const int x = (k % 3) * thirdW, y = (k / 3) * thirdH;
            if (k == 4)
                add(x, y, thirdW, thirdH, CircleCell, 0);
            else
                add(x, y, thirdW, thirdH, ViewCell, view++);
        }
        break;
    }
    case OneView:
        layout.width = w;
        layout.height = h;
        add(0, 0, w, h, ViewCell, 0);
        break;
    case FourViews:
    case CircleThreeViews:
        layout.width = w;
        layout.height = h;
        for (int k = 0; k < 4; ++k) {
            // The circle replaces view 0, so the other three cells show views 1 to 3.
            const bool circle = k == 0 && state.showMode() == CircleThreeViews;
            add((k % 2) * halfW, (k / 2) * halfH, halfW, halfH, circle ? CircleCell : ViewCell, k);
        }
        break;
    default:
        break; // the circle as it comes
    }
    return layout;
}

// Maps an output position inside a cell back to the source position whose colour belongs there.
// False means that no source pixel exists for it.
bool RivoFisheyeCorrector::sourcePoint(const State &state, const Cell &cell, int sourceWidth,
                                       int sourceHeight, double x, double y, double *sourceX,
                                       double *sourceY)
{
    // Position within the cell as a fraction, 0 at the left or top edge and 1 at the right or
    // bottom.
    const double u = (x - cell.x) / cell.w;
    const double v = (y - cell.y) / cell.h;
    const int w = sourceWidth, h = sourceHeight;
    switch (cell.kind) {
    case CircleCell: {
        const double side = std::min(cell.w, cell.h);
        const double radius = std::min(w, h) / 2.0;
        // The circle keeps its shape in a centred square. A 640 x 360 cell at the origin uses x
        // from 140 to 500; with a 1920 x 1080 source, x = 140 reads column 420, the circle's left
        // edge.
        const double ox = cell.x + (cell.w - side) / 2, oy = cell.y + (cell.h - side) / 2;
        if (x < ox || y < oy || x >= ox + side || y >= oy + side)
            return false;
        *sourceX = w / 2.0 - radius + (x - ox) / side * 2 * radius;
        *sourceY = h / 2.0 - radius + (y - oy) / side * 2 * radius;
        return true;
    }
    case RingCell: {
        // Index 0 covers the whole turn, 1 its first half and 2 its second.
        const double span = cell.index == 0 ? 2 * kPi : kPi;
        double phi = (cell.index == 2 ? kPi : 0.0) + u * span;
        const double farDeg = 90.0, nearDeg = kRingNearDegrees;
        double thetaDeg = farDeg - (farDeg - nearDeg) * v; // ceiling: horizon on top
        // Seen from a lens that faces up, the surroundings run the other way round, so the sweep
        // is reversed as well as the vertical order.
        if (state.mount == Desktop) {
            phi = -phi;
            thetaDeg = nearDeg + (farDeg - nearDeg) * v; // desktop: sky on top
        }
        const double theta = thetaDeg * kDeg;
        const double d[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                             std::cos(theta)};
        return lensPoint(d, w, h, sourceX, sourceY);
    }
    case WallPanoramaCell: {
        // Longitude and latitude change evenly across the cell, and its middle looks straight
        // along the lens axis.
        const double l = (-90.0 + 180.0 * u) * kDeg;
        const double b = (kWallHalfHeightDegrees - 2 * kWallHalfHeightDegrees * v) * kDeg;
        const double d[3] = {std::cos(b) * std::sin(l), -std::sin(b), std::cos(b) * std::cos(l)};
        return lensPoint(d, w, h, sourceX, sourceY);
    }
    case ViewCell: {
        const int i = std::min(std::max(cell.index, 0), kViews - 1);
        double f[3], r[3], dn[3];
        viewBasis(state.mount, state.pan[i], state.tilt[i], f, r, dn);
        // Limited here as well, because the state comes from the caller and a zoom of 0 would
        // divide by zero.
        const double zoom = std::min(kMaxZoom, std::max(kMinZoom, double(state.zoom[i])));
        // Distance to the image plane, in pixels, at which the cell's width spans the field of
        // view divided by zoom. At a 90-degree field a 640-pixel cell gives 320, so its right edge
        // looks 45 degrees to the right. Rows use the same distance, which keeps pixels square.
        const double focal = (cell.w / 2.0) / std::tan(kViewFieldDegrees / zoom / 2 * kDeg);
        const double a = (x - cell.x - cell.w / 2.0) / focal;
        const double b = (y - cell.y - cell.h / 2.0) / focal;
        const double d[3] = {f[0] + a * r[0] + b * dn[0], f[1] + a * r[1] + b * dn[1],
                             f[2] + a * r[2] + b * dn[2]};
        return lensPoint(d, w, h, sourceX, sourceY);
    }
    case SensorCell: {
        const double sensorW = (w & ~1) / 4;
        *sourceX = (cell.index % 4) * sensorW + u * sensorW;
        *sourceY = v * h;
        return true;
    }
    case StripCell: {
        const double sensorW = (w & ~1) / 4;
        // Stays just below 4, because u = 1 would otherwise select a fifth sensor.
        const double along = std::min(std::max(u * 4, 0.0), 4.0 - 1e-9);
        const int k = static_cast<int>(along);
        // Share of a sensor picture skipped on each side as overlap. With a field of 100 degrees
        // it would be 0.05, leaving the middle 0.9 in use.
        const double overlap = (kSensorFieldDegrees - 90.0) / 2 / kSensorFieldDegrees;
        const double inner = 90.0 / kSensorFieldDegrees;
        *sourceX = k * sensorW + sensorW * (overlap + inner * (along - k));
        *sourceY = v * h;
        return true;
    }
    }
    return false;
}

void RivoFisheyeCorrector::outputSize(int *width, int *height) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Based on the size of the last frame given to correct, so the answer can change when the
    // stream's resolution does.
    const Layout layout = layoutFor(m_state, m_sourceWidth, m_sourceHeight, m_cruiseStep);
    if (width)
        *width = layout.width;
    if (height)
        *height = layout.height;
}

// The table and its version are used outside the lock, so calls must not overlap; setters and
// mouse handlers may run meanwhile.
RivoRemapTable::FramePtr RivoFisheyeCorrector::correct(const AVFrame &source, int64_t timeStampUs,
                                                       bool *unchanged)
{
    if (unchanged)
        *unchanged = false;
    // A caller that supplies the flag gets it set with a null result and goes on using its own
    // frame; otherwise a new reference to the source is returned.
    const auto passThrough = [&] {
        if (unchanged) {
            *unchanged = true;
            return RivoRemapTable::FramePtr();
        }
        return RivoRemapTable::FramePtr(av_frame_clone(&source));
    };
    State state;
    uint64_t version = 0;
    int step = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sourceWidth = source.width;
        m_sourceHeight = source.height;
        // Only the single-sensor modes cruise; strip and grid already show all four.
        const bool cruising = m_state.openMode == RIVO_OPEN_FOUR_EYE && m_state.autoCruise &&
                m_state.fourEyeMode >= Sensor1;
        if (!cruising) {
            m_cruiseRunning = false;
            m_cruiseStep = 0;
        } else {
            // Cruising starts at its first frame, and again whenever the time stamps jump back, as
            // after a seek.
            if (!m_cruiseRunning || timeStampUs < m_cruiseStartUs) {
                m_cruiseRunning = true;
                m_cruiseStartUs = timeStampUs;
            }
            // Unsigned: any two stream time stamps have a defined difference.
            const uint64_t elapsed =
                    static_cast<uint64_t>(timeStampUs) - static_cast<uint64_t>(m_cruiseStartUs);
            m_cruiseStep = static_cast<int>((elapsed / kCruiseStepUs) % 4);
        }
        // Copied under the lock so that the slow mapping below works on one consistent state
        // without holding up the mouse handlers.
        state = m_state;
        version = m_version;
        step = m_cruiseStep;
    }
    const Layout layout = layoutFor(state, source.width, source.height, step);
    if (layout.cells.empty() || !RivoRemapTable::supportsFormat(source.format))
        return passThrough();
    // Building the table is the costly part, so it is reused while settings, cruise step and
    // source format still match.
    if (version != m_tableVersion || step != m_tableCruiseStep || !m_table.fits(source)) {
        const int w = source.width, h = source.height;
        const auto mapping = [&](double x, double y, double *sx, double *sy) {
            // Positions in no cell have no source. Thirds of a width of 1000 are 333 each, which
            // leaves column 999 uncovered.
            for (const Cell &cell : layout.cells) {
                if (cell.contains(x, y))
                    return sourcePoint(state, cell, w, h, x, y, sx, sy);
            }
            return false;
        };
        // Zero marks the table as unusable before the attempt, so that a failed build does not
        // pass for a current one.
        m_tableVersion = 0;
        if (!m_table.build(mapping, layout.width, layout.height, source))
            return passThrough();
        m_tableVersion = version;
        m_tableCruiseStep = step;
    }
    return m_table.apply(source);
}

// The caller holds m_mutex. Positions are in output pixels, and only perspective views can be
// grabbed, not circles or strips.
int RivoFisheyeCorrector::grabbedView(double x, double y, Cell *cell) const
{
    const Layout layout = layoutFor(m_state, m_sourceWidth, m_sourceHeight, m_cruiseStep);
    for (const Cell &c : layout.cells) {
        if (c.kind == ViewCell && c.contains(x, y)) {
            *cell = c;
            return c.index;
        }
    }
    return -1;
}

int RivoFisheyeCorrector::mouseButton(int button, int action, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (button != 0)
        return RIVO_OK;
    if (action == 1) {
        // A press outside every view stores -1, which makes the following drags do nothing.
        m_dragView = grabbedView(x, y, &m_dragCell);
        m_dragX = x;
        m_dragY = y;
    } else if (action == 0) {
        m_dragView = -1;
    }
    return RIVO_OK;
}

int RivoFisheyeCorrector::mouseDrag(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Moves without a grabbed view are accepted and ignored.
    if (m_dragView < 0 || m_dragCell.w <= 0)
        return RIVO_OK;
    const int i = m_dragView;
    // The picture follows the pointer: the view turns against the drag, by the angle the drag
    // spans at the view's centre. Panning turns about the lens axis (wall: about the vertical),
    // which moves the centre by the sine of its distance to that axis.
    double pan = m_state.pan[i], tilt = m_state.tilt[i];
    // Same image distance as in sourcePoint, with the current zoom, so scrolling during a drag
    // adjusts the speed.
    const double focal =
            (m_dragCell.w / 2.0) / std::tan(kViewFieldDegrees / m_state.zoom[i] / 2 * kDeg);
    const double axisDistance = std::cos(tilt * kDeg); // tilt counts from the horizon
    // At a distance of 320, ten pixels are 10 / 320 radians, about 1.8 degrees.
    const double dy = (y - m_dragY) / focal / kDeg;
    // At tilt 60 the cosine is 0.5 and the pan doubles. The lower bound of 0.2 limits the gain to
    // five times, where the cosine nears 0 at tilt 90.
    const double dx = (x - m_dragX) / focal / kDeg / std::max(0.2, axisDistance);
    // Each move is measured from the previous one, not from the press.
    m_dragX = x;
    m_dragY = y;
    switch (m_state.mount) {
    case Wall:
        pan = std::min(90.0, std::max(-90.0, pan - dx));
        tilt = std::min(90.0, std::max(-90.0, tilt + dy));
        break;
    case Desktop:
        // Signs are opposite to the ceiling case because right and down are flipped in viewBasis.
        // The 720 keeps fmod from returning a negative angle: 10 - 30 + 720 = 700 gives 340.
        pan = std::fmod(pan + dx + 720.0, 360.0);
        tilt = std::min(90.0, std::max(0.0, tilt + dy));
        break;
    default:
        pan = std::fmod(pan - dx + 720.0, 360.0);
        tilt = std::min(90.0, std::max(0.0, tilt - dy));
        break;
    }
    m_state.pan[i] = static_cast<float>(pan);
    m_state.tilt[i] = static_cast<float>(tilt);
    ++m_version;
    return RIVO_OK;
}

int RivoFisheyeCorrector::mouseScroll(double steps, double x, double y)
{
    if (!std::isfinite(steps) || !std::isfinite(x) || !std::isfinite(y))
        return RIVO_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    Cell cell;
    const int i = grabbedView(x, y, &cell);
    if (i < 0)
        return RIVO_OK;
    // Each step multiplies the zoom by 1.25, so two steps give 1.5625. Limiting the steps to 40
    // keeps the power finite before the zoom itself is limited.
    const double zoom = m_state.zoom[i] * std::pow(1.25, std::max(-40.0, std::min(40.0, steps)));
    m_state.zoom[i] = static_cast<float>(std::min(kMaxZoom, std::max(kMinZoom, zoom)));
    ++m_version;
    return RIVO_OK;
}
