#include "platform/player/RivoYuvScaler.h"

#include <algorithm>
#include <cstring>

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>

extern "C" {
#include <libavutil/mem.h>
}

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#include <tmmintrin.h>
#define RIVO_SCALER_SSSE3 1
#endif

namespace {
// Outputs per step of the column pass (eight, or four for stronger reductions), and the source
// samples one step may span.
constexpr int kScalerStep = 8;
constexpr int kScalerNarrowStep = 4;
constexpr int kScalerSpan = 16;
// Bytes after every row buffer, so a step may read and write whole vectors past the last sample.
constexpr int kScalerSlack = 64;
// Bytes before the first row buffer (each of the others follows another's slack), so a step may
// read a whole vector that ends where its samples begin.
constexpr size_t kScalerLead = 64;

int scalerAlign(int bytes)
{
    return (bytes + 63) & ~63;
}

// Position of output sample `i` of `to` in a line of `from` samples (centres aligned), in 1/65536.
int64_t scalerSourcePosition(int i, int from, int to)
{
    const int64_t position = ((2 * int64_t(i) + 1) * from * 65536) / (2 * int64_t(to)) - 32768;
    return std::clamp<int64_t>(position, 0, int64_t(from - 1) * 65536);
}

#ifdef RIVO_SCALER_SSSE3
__attribute__((target("ssse3"))) void scalerColumnsSsse3(const uint8_t *row, uint8_t *out,
                                                         const int32_t *start,
                                                         const uint8_t *shuffle,
                                                         const uint8_t *weights, size_t steps,
                                                         int perStep)
{
    const __m128i round = _mm_set1_epi16(32);
    for (size_t k = 0; k < steps; ++k) {
        const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + start[k]));
        const __m128i pairs = _mm_shuffle_epi8(
                samples, _mm_loadu_si128(reinterpret_cast<const __m128i *>(shuffle + 16 * k)));
        __m128i sum = _mm_maddubs_epi16(
                pairs, _mm_loadu_si128(reinterpret_cast<const __m128i *>(weights + 16 * k)));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, round), 6);
        // Eight bytes are stored; with four outputs per step the next step overwrites the rest.
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + static_cast<size_t>(perStep) * k),
                         _mm_packus_epi16(sum, sum));
    }
}

bool scalerHasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Stores sixteen 16-bit values (eight in each lane, in order) as sixteen bytes.
__attribute__((target("avx2"))) inline void scalerStore16(uint8_t *out, __m256i words)
{
    // The pack works per lane: each lane's eight bytes twice; the low quarters hold them.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(packed));
}

// Sixteen outputs of the column pass, in 1/64 (weights sum to 64), as 16-bit values in order:
// each 128-bit lane takes one step's sixteen samples, shuffle and weights (the tables hold them one
// after the other).
__attribute__((target("avx2"))) inline __m256i scalerColumnSums16(const uint8_t *row,
                                                                  const int32_t *start,
                                                                  const uint8_t *shuffle,
                                                                  const uint8_t *weights)
{
    // Two whole-vector loads and a blend of their halves: cheaper than inserting a half-vector
    // load into the upper lane. The first load's upper half lies past its samples and the second's
    // lower half before them; both are dropped (the row buffers have room on either side).
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + start[0]));
    const __m256i second =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + start[1] - 16));
    const __m256i samples = _mm256_blend_epi32(first, second, 0xF0);
    const __m256i pairs = _mm256_shuffle_epi8(
            samples, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(shuffle)));
    return _mm256_maddubs_epi16(pairs,
                                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(weights)));
}

// The same for two steps that take their samples from one run of sixteen (paired columns): one
// load into both lanes.
__attribute__((target("avx2"))) inline __m256i scalerPairedSums16(const uint8_t *row,
                                                                  const int32_t *start,
                                                                  const uint8_t *shuffle,
                                                                  const uint8_t *weights)
{
    const __m256i samples = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + start[0])));
    const __m256i pairs = _mm256_shuffle_epi8(
            samples, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(shuffle)));
    return _mm256_maddubs_epi16(pairs,
                                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(weights)));
}

template<bool paired>
__attribute__((target("avx2"))) inline __m256i scalerSums16(const uint8_t *row,
                                                            const int32_t *start,
                                                            const uint8_t *shuffle,
                                                            const uint8_t *weights)
{
    return paired ? scalerPairedSums16(row, start, shuffle, weights)
                  : scalerColumnSums16(row, start, shuffle, weights);
}

// Two steps of eight outputs at once, stored together. Returns the steps done; the SSSE3 loop does
// the rest.
__attribute__((target("avx2"))) size_t scalerColumnsAvx2(const uint8_t *row, uint8_t *out,
                                                         const int32_t *start,
                                                         const uint8_t *shuffle,
                                                         const uint8_t *weights, size_t steps)
{
    const __m256i round = _mm256_set1_epi16(32);
    size_t k = 0;
    for (; k + 2 <= steps; k += 2) {
        const __m256i sum = scalerColumnSums16(row, start + k, shuffle + 16 * k, weights + 16 * k);
        scalerStore16(out + 8 * k, _mm256_srli_epi16(_mm256_add_epi16(sum, round), 6));
    }
    return k;
}

bool scalerHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The lower row's share in a blend of two rows by a 16-bit multiply-add: the 0-255 weight taken
// to 1/128, kept within 1-127 so that both shares fit a signed byte (a weight of 0 is a copy).
int scalerBlendShare(int weight)
{
    return std::clamp((weight + 1) >> 1, 1, 127);
}

// Blends two source rows, 32 samples a step: (a * (128 - s) + b * s + 64) / 128, the samples of
// both rows interleaved and multiplied by the pair of shares at once. A row that does not end on a
// whole step ends with a step taken back to its end (nothing is read past either row). Returns the
// samples done: rows shorter than a step are left to the plain loop.
__attribute__((target("avx2"))) int scalerBlendAvx2(const uint8_t *first, const uint8_t *second,
                                                    uint8_t *out, int width, int share)
{
    const __m256i shares = _mm256_set1_epi16(static_cast<int16_t>((share << 8) | (128 - share)));
    const __m256i round = _mm256_set1_epi16(64);
    if (width < 32)
        return 0;
    for (int x = 0;; x += 32) {
        if (x + 32 > width)
            x = width - 32;
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(first + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(second + x));
        const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), shares);
        const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), shares);
        // Unpacking and packing both work per lane, so the order comes back as it was.
        _mm256_storeu_si256(
                reinterpret_cast<__m256i *>(out + x),
                _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, round), 7),
                                    _mm256_srli_epi16(_mm256_add_epi16(high, round), 7)));
        if (x + 32 == width)
            return width;
    }
}

// Luma in 1/64 and chroma worked out once per pair of rows, then added: B = Y' + bu * U',
// G = Y' - gu * U' - gv * V', R = Y' + rv * V', with U' = U - 128 and V' = V - 128, all in 1/64.
// The chroma factors are in 1/131072 (a rounding multiply of (U - 128) * 256 keeps the top 17
// bits). In video range Y' = (Y - 16) * 255 / 219: Y plus a rounding multiply by the factor's part
// above one (5386 in 1/32768), which rounds Y times the whole factor (19077 in 1/16384) once, and
// black's share is taken off with the chroma terms.
struct ScalerMatrix
{
    bool fullRange;
    int16_t lumaAboveOne;
    int16_t blueU;
    int16_t greenU;
    int16_t greenV;
    int16_t redV;
    // Black's luma after the luma factor, in 1/64, taken off with the chroma terms.
    int16_t black;
};
// Video range (16-235): 255 / 219, 2.017232, 0.391762, 0.812968, 1.596027; black 16 * 64 * 255 /
// 219.
constexpr ScalerMatrix kScalerVideoRange {false, 5386, 16525, 3209, 6660, 13075, 1192};
// Full range (JPEG): 1.772, 0.344136, 0.714136, 1.402.
constexpr ScalerMatrix kScalerFullRange {true, 0, 14516, 2819, 5850, 11485, 0};

// Where the chroma terms of a pixel go: in pixel order (for luma in order), or in the order of the
// luma quads. The column pass gives chroma in order, or already in the quads' order (chroma pairs).
enum class ScalerTerms { PixelOrder, QuadOrder, QuadOrderFromPairs };

// Sixteen outputs of a chroma row's column pass as (sample - 128) * 256, 16-bit, put so that
// doubling them per lane gives the terms' order: for pixel order the quarters as 0, 2, 1, 3; for
// the luma quads outputs 0, 1, 4, 5, 8, 9, 12, 13 in the first lane and the others in the second.
template<ScalerTerms order, bool paired>
__attribute__((target("avx2"))) inline __m256i scalerChromaSamples(const uint8_t *row,
                                                                   const int32_t *start,
                                                                   const uint8_t *shuffle,
                                                                   const uint8_t *weights)
{
    __m256i sums = scalerSums16<paired>(row, start, shuffle, weights);
    if (order == ScalerTerms::PixelOrder)
        sums = _mm256_permute4x64_epi64(sums, 0xD8);
    else if (order == ScalerTerms::QuadOrder)
        sums = _mm256_permutevar8x32_epi32(sums, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    return _mm256_slli_epi16(_mm256_sub_epi16(sums, _mm256_set1_epi16(128 * 64)), 2);
}

// Each of sixteen chroma terms twice, for two neighbouring pixels.
__attribute__((target("avx2"))) inline void scalerStoreTerms(int16_t *out, __m256i terms)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), _mm256_unpacklo_epi16(terms, terms));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + 16), _mm256_unpackhi_epi16(terms, terms));
}

// The blue, green and red chroma terms of `count` output pixels (rounded up to 32) from blended
// rows of U and V through their column pass, with the final rounding (half of 1/64) added in and
// black's luma taken off.
template<ScalerTerms order, bool paired>
__attribute__((target("avx2"))) void scalerChromaTermsAvx2(const uint8_t *u, const uint8_t *v,
                                                           const int32_t *start,
                                                           const uint8_t *shuffle,
                                                           const uint8_t *weights, int16_t *blue,
                                                           int16_t *green, int16_t *red, int count,
                                                           const ScalerMatrix &matrix)
{
    const __m256i round = _mm256_set1_epi16(static_cast<int16_t>(32 - matrix.black));
    const __m256i blueU = _mm256_set1_epi16(matrix.blueU);
    const __m256i greenU = _mm256_set1_epi16(matrix.greenU);
    const __m256i greenV = _mm256_set1_epi16(matrix.greenV);
    const __m256i redV = _mm256_set1_epi16(matrix.redV);
    for (int x = 0; x < count; x += 32) {
        // Sixteen chroma outputs: two steps of the column pass.
        const size_t k = static_cast<size_t>(x) / 16;
        const __m256i cu = scalerChromaSamples<order, paired>(u, start + k, shuffle + 16 * k,
                                                              weights + 16 * k);
        const __m256i cv = scalerChromaSamples<order, paired>(v, start + k, shuffle + 16 * k,
                                                              weights + 16 * k);
        scalerStoreTerms(blue + x, _mm256_add_epi16(_mm256_mulhrs_epi16(cu, blueU), round));
        scalerStoreTerms(green + x,
                         _mm256_sub_epi16(_mm256_sub_epi16(round, _mm256_mulhrs_epi16(cu, greenU)),
                                          _mm256_mulhrs_epi16(cv, greenV)));
        scalerStoreTerms(red + x, _mm256_add_epi16(_mm256_mulhrs_epi16(cv, redV), round));
    }
}

// One channel of 32 pixels as bytes: luma plus the channel's chroma terms, in 1/64, clamped. Per
// lane: pixels 0-7 and 16-23, then 8-15 and 24-31.
__attribute__((target("avx2"))) inline __m256i scalerChannel(__m256i low, __m256i high,
                                                             const int16_t *terms)
{
    const __m256i *at = reinterpret_cast<const __m256i *>(terms);
    return _mm256_packus_epi16(
            _mm256_srai_epi16(_mm256_adds_epi16(low, _mm256_loadu_si256(at)), 6),
            _mm256_srai_epi16(_mm256_adds_epi16(high, _mm256_loadu_si256(at + 1)), 6));
}

// Sixteen luma outputs of an output row in 1/64: the column pass of its upper source row, or with
// `blended` of both its rows, blended by the lower one's weight (in 1/32768) without rounding
// either to bytes first.
template<bool paired, bool blended>
__attribute__((target("avx2"))) inline __m256i scalerLumaSums16(const uint8_t *upper,
                                                                const uint8_t *lower, __m256i down,
                                                                const int32_t *start,
                                                                const uint8_t *shuffle,
                                                                const uint8_t *weights)
{
    const __m256i top = scalerSums16<paired>(upper, start, shuffle, weights);
    if (!blended)
        return top;
    const __m256i bottom = scalerSums16<paired>(lower, start, shuffle, weights);
    return _mm256_add_epi16(top, _mm256_mulhrs_epi16(_mm256_sub_epi16(bottom, top), down));
}

// One output row: the column pass of its luma (one source row, already blended or needing none,
// or with `blended` its two source rows, blended here), kept in 1/64, plus the chroma terms,
// straight into BGRA, 32 pixels a step (the last step through a small buffer, so nothing is written
// past the row). With `quads` the column pass gives luma in the quads' order and the interleaved
// pixels come out in order; otherwise their vector halves are exchanged. The pixels are stored
// through the cache, where the X server finds them right after: streaming stores past it cost the
// player more for every tile from 320 x 180 up to 1920 x 1080, and at 240 x 135 about the same.
template<bool quads, bool paired, bool blended>
__attribute__((target("avx2"))) void scalerConvertRowAvx2(
        const uint8_t *upper, const uint8_t *lower, int lowerWeight, const int32_t *start,
        const uint8_t *shuffle, const uint8_t *weights, const int16_t *blue, const int16_t *green,
        const int16_t *red, uint8_t *out, int width, const ScalerMatrix &matrix)
{
    const __m256i down = _mm256_set1_epi16(static_cast<int16_t>(lowerWeight));
    const __m256i lumaAboveOne = _mm256_set1_epi16(matrix.lumaAboveOne);
    const __m256i opaque = _mm256_set1_epi8(-1);
    alignas(32) uint8_t last[32 * 4];
    for (int x = 0; x < width; x += 32) {
        const size_t k = static_cast<size_t>(x) / kScalerStep;
        __m256i y0 = scalerLumaSums16<paired, blended>(upper, lower, down, start + k,
                                                       shuffle + 16 * k, weights + 16 * k);
        __m256i y1 = scalerLumaSums16<paired, blended>(
                upper, lower, down, start + k + 2, shuffle + 16 * k + 32, weights + 16 * k + 32);
        if (!matrix.fullRange) {
            // A multiply and an add rather than a shift and a multiply: the shift would take the
            // shuffles' pipe, which the packing and interleaving below keep busy.
            y0 = _mm256_add_epi16(y0, _mm256_mulhrs_epi16(y0, lumaAboveOne));
            y1 = _mm256_add_epi16(y1, _mm256_mulhrs_epi16(y1, lumaAboveOne));
        }
        const __m256i b = scalerChannel(y0, y1, blue + x);
        const __m256i g = scalerChannel(y0, y1, green + x);
        const __m256i r = scalerChannel(y0, y1, red + x);
        // In order: pixels 0-7 | 8-15 and 16-23 | 24-31; quads: 0-3, 8-11 | 4-7, 12-15 and so on.
        const __m256i bgLow = _mm256_unpacklo_epi8(b, g);
        const __m256i bgHigh = _mm256_unpackhi_epi8(b, g);
        const __m256i raLow = _mm256_unpacklo_epi8(r, opaque);
        const __m256i raHigh = _mm256_unpackhi_epi8(r, opaque);
        // In order: 0-3 | 8-11, 4-7 | 12-15, 16-19 | 24-27, 20-23 | 28-31; quads: 0-7, 8-15, ...
        const __m256i p0 = _mm256_unpacklo_epi16(bgLow, raLow);
        const __m256i p1 = _mm256_unpackhi_epi16(bgLow, raLow);
        const __m256i p2 = _mm256_unpacklo_epi16(bgHigh, raHigh);
        const __m256i p3 = _mm256_unpackhi_epi16(bgHigh, raHigh);
        uint8_t *dst = x + 32 <= width ? out + static_cast<size_t>(x) * 4 : last;
        const __m256i pixels0 = quads ? p0 : _mm256_permute2x128_si256(p0, p1, 0x20);
        const __m256i pixels1 = quads ? p1 : _mm256_permute2x128_si256(p0, p1, 0x31);
        const __m256i pixels2 = quads ? p2 : _mm256_permute2x128_si256(p2, p3, 0x20);
        const __m256i pixels3 = quads ? p3 : _mm256_permute2x128_si256(p2, p3, 0x31);
        auto *at = reinterpret_cast<__m256i *>(dst);
        _mm256_storeu_si256(at, pixels0);
        _mm256_storeu_si256(at + 1, pixels1);
        _mm256_storeu_si256(at + 2, pixels2);
        _mm256_storeu_si256(at + 3, pixels3);
        if (dst == last)
            std::memcpy(out + static_cast<size_t>(x) * 4, last, static_cast<size_t>(width - x) * 4);
    }
}

using ScalerConvertRow = void (*)(const uint8_t *, const uint8_t *, int, const int32_t *,
                                  const uint8_t *, const uint8_t *, const int16_t *,
                                  const int16_t *, const int16_t *, uint8_t *, int,
                                  const ScalerMatrix &);

// The row conversion for luma in the quads' order or in order, and for paired columns or not.
template<bool blended>
ScalerConvertRow scalerConvertRowFor(bool quads, bool paired)
{
    if (quads)
        return paired ? scalerConvertRowAvx2<true, true, blended>
                      : scalerConvertRowAvx2<true, false, blended>;
    return paired ? scalerConvertRowAvx2<false, true, blended>
                  : scalerConvertRowAvx2<false, false, blended>;
}

using ScalerChromaTerms = void (*)(const uint8_t *, const uint8_t *, const int32_t *,
                                   const uint8_t *, const uint8_t *, int16_t *, int16_t *,
                                   int16_t *, int, const ScalerMatrix &);

// The chroma terms' pass for an order, and for paired columns or not.
ScalerChromaTerms scalerChromaTermsFor(ScalerTerms order, bool paired)
{
    switch (order) {
    case ScalerTerms::PixelOrder:
        return paired ? scalerChromaTermsAvx2<ScalerTerms::PixelOrder, true>
                      : scalerChromaTermsAvx2<ScalerTerms::PixelOrder, false>;
    case ScalerTerms::QuadOrder:
        return paired ? scalerChromaTermsAvx2<ScalerTerms::QuadOrder, true>
                      : scalerChromaTermsAvx2<ScalerTerms::QuadOrder, false>;
    case ScalerTerms::QuadOrderFromPairs:
        break;
    }
    return paired ? scalerChromaTermsAvx2<ScalerTerms::QuadOrderFromPairs, true>
                  : scalerChromaTermsAvx2<ScalerTerms::QuadOrderFromPairs, false>;
}
#endif

// Blends two source rows by the lower one's weight (1-255 of 256), rounded.
void scalerBlendRows(const uint8_t *first, const uint8_t *second, int stride, uint8_t *out,
                     int width, int weight)
{
#ifdef RIVO_SCALER_SSSE3
    if (scalerHasAvx2()) {
        // Ours: libyuv's blend costs a call and a setup per row on top of the work.
        const int share = scalerBlendShare(weight);
        for (int x = scalerBlendAvx2(first, second, out, width, share); x < width; ++x)
            out[x] = static_cast<uint8_t>((first[x] * (128 - share) + second[x] * share + 64) >> 7);
        return;
    }
#endif
    libyuv::InterpolatePlane(first, stride, second, stride, out, width, width, 1, weight);
}
} // namespace

void RivoYuvScaler::FreeBuffer::operator()(uint8_t *p) const
{
    av_free(p);
}

RivoYuvScaler::RivoYuvScaler() = default;
RivoYuvScaler::~RivoYuvScaler() = default;

bool RivoYuvScaler::Columns::build(int from, int to)
{
    for (const int outputs : {kScalerStep, kScalerNarrowStep}) {
        if (buildSteps(from, to, outputs, Layout::InOrder))
            return true;
    }
    return false;
}

int RivoYuvScaler::Columns::stepOutput(Layout order, int k, int j, int outputs)
{
    switch (order) {
    case Layout::LumaQuads:
        return k / 4 * 32 + (k % 4) / 2 * 16 + (k % 2) * 4 + j / 4 * 8 + j % 4;
    case Layout::ChromaPairs:
        return k / 2 * 16 + (k % 2) * 2 + j / 2 * 4 + j % 2;
    case Layout::InOrder:
        break;
    }
    return k * outputs + j;
}

bool RivoYuvScaler::Columns::buildSteps(int from, int to, int outputs, Layout order)
{
    srcW = from;
    dstW = to;
    perStep = outputs;
    layout = order;
    // Whole groups of four steps, so a row can be taken 32 outputs at a time.
    const size_t steps = static_cast<size_t>((to + 4 * outputs - 1) / (4 * outputs) * 4);
    start.assign(steps, 0);
    shuffle.assign(steps * 16, 0);
    weights.assign(steps * 16, 0);
    for (size_t k = 0; k < steps; ++k) {
        const int first = stepOutput(order, static_cast<int>(k), 0, outputs);
        const int base =
                static_cast<int>(scalerSourcePosition(std::min(first, to - 1), from, to) >> 16);
        start[k] = base;
        for (int j = 0; j < outputs; ++j) {
            // Past the end of the line the last output is repeated (written into the slack).
            const int output = stepOutput(order, static_cast<int>(k), j, outputs);
            const int64_t position = scalerSourcePosition(std::min(output, to - 1), from, to);
            const int left = static_cast<int>(position >> 16);
            const int right = std::min(left + 1, from - 1);
            const int fraction = static_cast<int>((position & 0xFFFF) >> 10); // 0..63
            if (right - base >= kScalerSpan)
                return false;
            shuffle[16 * k + 2 * j] = static_cast<uint8_t>(left - base);
            shuffle[16 * k + 2 * j + 1] = static_cast<uint8_t>(right - base);
            weights[16 * k + 2 * j] = static_cast<uint8_t>(64 - fraction);
            weights[16 * k + 2 * j + 1] = static_cast<uint8_t>(fraction);
        }
    }
    // Where each pair of steps finds all its samples in the sixteen from the first one's start,
    // the second step starts there too (its shuffle moved along), so a pair takes one load.
    paired = outputs == kScalerStep;
    for (size_t k = 0; paired && k < steps; k += 2) {
        const int shift = start[k + 1] - start[k];
        for (size_t i = 16 * (k + 1); paired && i < 16 * (k + 2); ++i)
            paired = shuffle[i] + shift < kScalerSpan;
    }
    for (size_t k = 0; paired && k < steps; k += 2) {
        const int shift = start[k + 1] - start[k];
        start[k + 1] = start[k];
        for (size_t i = 16 * (k + 1); i < 16 * (k + 2); ++i)
            shuffle[i] = static_cast<uint8_t>(shuffle[i] + shift);
    }
    return true;
}

void RivoYuvScaler::Columns::apply(const uint8_t *row, uint8_t *out) const
{
#ifdef RIVO_SCALER_SSSE3
    if (scalerHasSsse3()) {
        size_t done = 0;
        if (perStep == kScalerStep && scalerHasAvx2())
            done = scalerColumnsAvx2(row, out, start.data(), shuffle.data(), weights.data(),
                                     start.size());
        scalerColumnsSsse3(row, out + static_cast<size_t>(perStep) * done, start.data() + done,
                           shuffle.data() + 16 * done, weights.data() + 16 * done,
                           start.size() - done, perStep);
        return;
    }
#endif
    for (size_t k = 0; k < start.size(); ++k) {
        const uint8_t *samples = row + start[k];
        for (int j = 0; j < perStep; ++j) {
            const size_t at = 16 * k + 2 * static_cast<size_t>(j);
            const int sum =
                    samples[shuffle[at]] * weights[at] + samples[shuffle[at + 1]] * weights[at + 1];
            out[static_cast<size_t>(perStep) * k + static_cast<size_t>(j)] =
                    static_cast<uint8_t>((sum + 32) >> 6);
        }
    }
}

void RivoYuvScaler::Rows::build(int from, int to)
{
    sources = from;
    upper.assign(static_cast<size_t>(to), 0);
    weight.assign(static_cast<size_t>(to), 0);
    for (int i = 0; i < to; ++i) {
        const int64_t position = scalerSourcePosition(i, from, to);
        upper[static_cast<size_t>(i)] = static_cast<int32_t>(position >> 16);
        weight[static_cast<size_t>(i)] = static_cast<int32_t>((position & 0xFFFF) >> 8); // 0..255
    }
}

RivoYuvScaler::Rows::Pair RivoYuvScaler::Rows::at(int row) const
{
    const int first = upper[static_cast<size_t>(row)];
    const int second = std::min(first + 1, sources - 1);
    return {first, second, first == second ? 0 : weight[static_cast<size_t>(row)]};
}

RivoYuvScaler::Reach RivoYuvScaler::Columns::reach() const
{
    // As the fused conversion loads them: each pair of steps with one 16-byte load at the first
    // one's start (paired) or a whole vector at each start, the second ending 16 past its start.
    Reach r {0, 0};
    for (size_t k = 0; k + 1 < start.size(); k += 2) {
        const int first = paired ? start[k] : std::min(start[k], start[k + 1] - 16);
        const int end = paired ? start[k] + 16 : std::max(start[k] + 32, start[k + 1] + 16);
        r.first = std::min(r.first, first);
        r.end = std::max(r.end, end);
    }
    return r;
}

const uint8_t *RivoYuvScaler::lumaRow(const uint8_t *plane, int stride, int rows, int row,
                                      uint8_t *copy) const
{
    // Read in place where every load stays between the plane's first sample and its last one;
    // otherwise (the first and last rows, mostly) from a copy with room on either side.
    const ptrdiff_t at = static_cast<ptrdiff_t>(row) * stride;
    const ptrdiff_t last = static_cast<ptrdiff_t>(rows - 1) * stride + m_srcW;
    if (stride > 0 && at + m_lumaReach.first >= 0 && at + m_lumaReach.end <= last)
        return plane + at;
    std::memcpy(copy, plane + at, static_cast<size_t>(m_srcW));
    return copy;
}

bool RivoYuvScaler::prepare(int srcW, int srcH, int dstW, int dstH)
{
    if (srcW == m_srcW && srcH == m_srcH && dstW == m_dstW && dstH == m_dstH)
        return m_ready;
    m_srcW = srcW;
    m_srcH = srcH;
    m_dstW = dstW;
    m_dstH = dstH;
    m_ready = false;
    if (srcW < 2 || srcH < 2 || dstW < 2 || dstH < 2)
        return false;
    const int srcChromaW = (srcW + 1) / 2, srcChromaH = (srcH + 1) / 2;
    const int dstChromaW = (dstW + 1) / 2, dstChromaH = (dstH + 1) / 2;
#ifdef RIVO_SCALER_SSSE3
    const bool avx2 = scalerHasAvx2();
#else
    const bool avx2 = false;
#endif
    // The luma quads, and chroma to match where the reduction allows it; otherwise in order.
    m_fused = avx2 && m_lumaColumns.buildSteps(srcW, dstW, kScalerStep, Layout::LumaQuads) &&
            (m_chromaColumns.buildSteps(srcChromaW, dstChromaW, kScalerStep, Layout::ChromaPairs) ||
             m_chromaColumns.buildSteps(srcChromaW, dstChromaW, kScalerStep, Layout::InOrder));
    if (!m_fused) {
        if (!m_lumaColumns.build(srcW, dstW) || !m_chromaColumns.build(srcChromaW, dstChromaW))
            return false;
        m_fused = avx2 && m_lumaColumns.perStep == kScalerStep &&
                m_chromaColumns.perStep == kScalerStep;
    }
    m_lumaRows.build(srcH, dstH);
    m_chromaRows.build(srcChromaH, dstChromaH);
    m_lumaReach = m_lumaColumns.reach();

    const int blendBytes = scalerAlign(srcW + kScalerSlack);
    m_lumaStride = scalerAlign(dstW + kScalerSlack);
    // Chroma rows at the drawn size, or blended at the source size.
    const int chromaBytes = scalerAlign(std::max(srcChromaW, dstChromaW) + kScalerSlack);
    // The chroma terms of a pair of rows: three 16-bit values per output pixel, in groups of 32.
    m_termsStride = (dstW + 31) / 32 * 32;
    const size_t termBytes = 3 * sizeof(int16_t) * static_cast<size_t>(m_termsStride);
    const size_t bytes = kScalerLead + 2 * static_cast<size_t>(blendBytes) +
            2 * static_cast<size_t>(m_lumaStride) + 2 * static_cast<size_t>(chromaBytes) +
            termBytes;
    if (!m_buffer || m_bufferBytes < bytes) {
        m_buffer.reset(static_cast<uint8_t *>(av_mallocz(bytes)));
        m_bufferBytes = m_buffer ? bytes : 0;
        if (!m_buffer)
            return false;
    }
    m_blend = m_buffer.get() + kScalerLead;
    m_lowerCopy = m_blend + blendBytes;
    m_luma = m_lowerCopy + blendBytes;
    m_u = m_luma + 2 * m_lumaStride;
    m_v = m_u + chromaBytes;
    m_terms = reinterpret_cast<int16_t *>(m_v + chromaBytes);
    m_ready = true;
    return true;
}

void RivoYuvScaler::blendRow(const uint8_t *plane, int stride, const Rows &rows, int width, int row,
                             uint8_t *out)
{
    const Rows::Pair pair = rows.at(row);
    const uint8_t *first = plane + static_cast<ptrdiff_t>(pair.upper) * stride;
    if (pair.weight == 0)
        std::memcpy(out, first, static_cast<size_t>(width));
    else
        scalerBlendRows(first, plane + static_cast<ptrdiff_t>(pair.lower) * stride, stride, out,
                        width, pair.weight);
}

void RivoYuvScaler::scaleRow(const uint8_t *plane, int stride, const Rows &rows,
                             const Columns &columns, int row, uint8_t *out)
{
    blendRow(plane, stride, rows, columns.srcW, row, m_blend);
    columns.apply(m_blend, out);
}

bool RivoYuvScaler::scale(const uint8_t *const src[3], const int srcStride[3], int srcW, int srcH,
                          bool fullRange, uint8_t *out, int outStride, int dstW, int dstH)
{
    if (!src[0] || !src[1] || !src[2] || !prepare(srcW, srcH, dstW, dstH))
        return false;
#ifdef RIVO_SCALER_SSSE3
    if (m_fused) {
        // Luma and chroma go from the column pass into the conversion without being rounded to
        // bytes and stored; chroma is worked out once for both rows of a pair (the U and V rows
        // hold them blended at the source size).
        const ScalerMatrix &matrix = fullRange ? kScalerFullRange : kScalerVideoRange;
        const int srcChromaW = (srcW + 1) / 2;
        const Columns &l = m_lumaColumns;
        const Columns &c = m_chromaColumns;
        // The order the luma steps give their outputs in decides the chroma terms' order.
        const bool quads = l.layout == Layout::LumaQuads;
        ScalerTerms order = ScalerTerms::PixelOrder;
        if (quads)
            order = c.layout == Layout::ChromaPairs ? ScalerTerms::QuadOrderFromPairs
                                                    : ScalerTerms::QuadOrder;
        const ScalerChromaTerms chromaTerms = scalerChromaTermsFor(order, c.paired);
        const ScalerConvertRow convertRow = scalerConvertRowFor<false>(quads, l.paired);
        const ScalerConvertRow convertBlended = scalerConvertRowFor<true>(quads, l.paired);
        // Two luma rows are blended in the column pass where it gives clearly fewer outputs than
        // a row has samples (below four fifths, where that measured faster); otherwise before it,
        // at the source width.
        const bool blendInPass = dstW * 5 < srcW * 4;
        int16_t *blue = m_terms;
        int16_t *green = blue + m_termsStride;
        int16_t *red = green + m_termsStride;
        for (int y = 0; y < dstH; y += 2) {
            blendRow(src[1], srcStride[1], m_chromaRows, srcChromaW, y / 2, m_u);
            blendRow(src[2], srcStride[2], m_chromaRows, srcChromaW, y / 2, m_v);
            chromaTerms(m_u, m_v, c.start.data(), c.shuffle.data(), c.weights.data(), blue, green,
                        red, dstW, matrix);
            for (int row = y; row < std::min(y + 2, dstH); ++row) {
                const Rows::Pair pair = m_lumaRows.at(row);
                // The upper row alone, both rows into the column pass, or both blended first.
                ScalerConvertRow convert = convertRow;
                const uint8_t *first = m_blend;
                const uint8_t *second = m_blend;
                if (pair.weight == 0) {
                    first = second = lumaRow(src[0], srcStride[0], srcH, pair.upper, m_blend);
                } else if (blendInPass) {
                    convert = convertBlended;
                    first = lumaRow(src[0], srcStride[0], srcH, pair.upper, m_blend);
                    second = lumaRow(src[0], srcStride[0], srcH, pair.lower, m_lowerCopy);
                } else {
                    blendRow(src[0], srcStride[0], m_lumaRows, srcW, row, m_blend);
                }
                convert(first, second, pair.weight << 7, l.start.data(), l.shuffle.data(),
                        l.weights.data(), blue, green, red,
                        out + static_cast<ptrdiff_t>(row) * outStride, dstW, matrix);
            }
        }
        return true;
    }
#endif
    for (int y = 0; y < dstH; y += 2) {
        const int rows = std::min(2, dstH - y);
        scaleRow(src[0], srcStride[0], m_lumaRows, m_lumaColumns, y, m_luma);
        if (rows == 2)
            scaleRow(src[0], srcStride[0], m_lumaRows, m_lumaColumns, y + 1, m_luma + m_lumaStride);
        scaleRow(src[1], srcStride[1], m_chromaRows, m_chromaColumns, y / 2, m_u);
        scaleRow(src[2], srcStride[2], m_chromaRows, m_chromaColumns, y / 2, m_v);
        // libyuv's "ARGB" is B, G, R, A in memory. A chroma stride of 0: both rows use it.
        uint8_t *dst = out + static_cast<ptrdiff_t>(y) * outStride;
        const int result = fullRange ? libyuv::J420ToARGB(m_luma, m_lumaStride, m_u, 0, m_v, 0, dst,
                                                          outStride, dstW, rows)
                                     : libyuv::I420ToARGB(m_luma, m_lumaStride, m_u, 0, m_v, 0, dst,
                                                          outStride, dstW, rows);
        if (result != 0)
            return false;
    }
    return true;
}
