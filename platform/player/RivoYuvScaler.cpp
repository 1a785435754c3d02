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

// Two steps of eight outputs at once: each 128-bit lane takes one step's sixteen samples, shuffle
// and weights (the tables hold them one after the other), and the sixteen outputs are stored
// together. Returns the steps done; the SSSE3 loop does the rest.
__attribute__((target("avx2"))) size_t scalerColumnsAvx2(const uint8_t *row, uint8_t *out,
                                                         const int32_t *start,
                                                         const uint8_t *shuffle,
                                                         const uint8_t *weights, size_t steps)
{
    const __m256i round = _mm256_set1_epi16(32);
    size_t k = 0;
    for (; k + 2 <= steps; k += 2) {
        const __m256i samples = _mm256_inserti128_si256(
                _mm256_castsi128_si256(
                        _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + start[k]))),
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + start[k + 1])), 1);
        const __m256i pairs = _mm256_shuffle_epi8(
                samples, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(shuffle + 16 * k)));
        __m256i sum = _mm256_maddubs_epi16(
                pairs, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(weights + 16 * k)));
        scalerStore16(out + 8 * k, _mm256_srli_epi16(_mm256_add_epi16(sum, round), 6));
    }
    return k;
}

bool scalerHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Sixteen samples of two rows blended, as 16-bit values.
__attribute__((target("avx2"))) inline __m256i scalerBlend16(__m128i a, __m128i b, __m256i upper,
                                                             __m256i lower)
{
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(a), upper),
                                         _mm256_mullo_epi16(_mm256_cvtepu8_epi16(b), lower));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Blends two source rows, 32 samples a step and then 16: (a * (256 - w) + b * w + 128) / 256.
// Returns the samples done; the plain loop does the rest (no read past either row).
__attribute__((target("avx2"))) int scalerBlendAvx2(const uint8_t *first, const uint8_t *second,
                                                    uint8_t *out, int width, int weight)
{
    const __m256i upper = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
    const __m256i lower = _mm256_set1_epi16(static_cast<int16_t>(weight));
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(first + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(second + x));
        const __m256i low =
                scalerBlend16(_mm256_castsi256_si128(a), _mm256_castsi256_si128(b), upper, lower);
        const __m256i high = scalerBlend16(_mm256_extracti128_si256(a, 1),
                                           _mm256_extracti128_si256(b, 1), upper, lower);
        // The pack works per lane: put the four quarters back in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + x),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
    }
    if (x + 16 <= width) {
        scalerStore16(out + x,
                      scalerBlend16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(first + x)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(second + x)),
                                    upper, lower));
        x += 16;
    }
    return x;
}
#endif

// Blends two source rows: (a * (256 - weight) + b * weight) / 256, rounded.
void scalerBlendRows(const uint8_t *first, const uint8_t *second, int stride, uint8_t *out,
                     int width, int weight)
{
#ifdef RIVO_SCALER_SSSE3
    if (scalerHasAvx2()) {
        // Ours: libyuv's blend costs a call and a setup per row on top of the work.
        for (int x = scalerBlendAvx2(first, second, out, width, weight); x < width; ++x)
            out[x] = static_cast<uint8_t>((first[x] * (256 - weight) + second[x] * weight + 128) >>
                                          8);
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
    srcW = from;
    dstW = to;
    for (const int outputs : {kScalerStep, kScalerNarrowStep}) {
        if (buildSteps(from, to, outputs))
            return true;
    }
    return false;
}

bool RivoYuvScaler::Columns::buildSteps(int from, int to, int outputs)
{
    perStep = outputs;
    const size_t steps = static_cast<size_t>((to + outputs - 1) / outputs);
    start.assign(steps, 0);
    shuffle.assign(steps * 16, 0);
    weights.assign(steps * 16, 0);
    for (size_t k = 0; k < steps; ++k) {
        const int first = static_cast<int>(k) * outputs;
        const int base = static_cast<int>(scalerSourcePosition(first, from, to) >> 16);
        start[k] = base;
        for (int j = 0; j < outputs; ++j) {
            // Past the end of the line the last output is repeated (written into the slack).
            const int64_t position = scalerSourcePosition(std::min(first + j, to - 1), from, to);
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
    upper.assign(static_cast<size_t>(to), 0);
    weight.assign(static_cast<size_t>(to), 0);
    for (int i = 0; i < to; ++i) {
        const int64_t position = scalerSourcePosition(i, from, to);
        upper[static_cast<size_t>(i)] = static_cast<int32_t>(position >> 16);
        weight[static_cast<size_t>(i)] = static_cast<int32_t>((position & 0xFFFF) >> 8); // 0..255
    }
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
    if (!m_lumaColumns.build(srcW, dstW) || !m_chromaColumns.build(srcChromaW, dstChromaW))
        return false;
    m_lumaRows.build(srcH, dstH);
    m_chromaRows.build(srcChromaH, dstChromaH);

    const int blendBytes = scalerAlign(srcW + kScalerSlack);
    m_lumaStride = scalerAlign(dstW + kScalerSlack);
    const int chromaBytes = scalerAlign(dstChromaW + kScalerSlack);
    const size_t bytes = static_cast<size_t>(blendBytes) + 2 * static_cast<size_t>(m_lumaStride) +
            2 * static_cast<size_t>(chromaBytes);
    if (!m_buffer || m_bufferBytes < bytes) {
        m_buffer.reset(static_cast<uint8_t *>(av_mallocz(bytes)));
        m_bufferBytes = m_buffer ? bytes : 0;
        if (!m_buffer)
            return false;
    }
    m_blend = m_buffer.get();
    m_luma = m_blend + blendBytes;
    m_u = m_luma + 2 * m_lumaStride;
    m_v = m_u + chromaBytes;
    m_ready = true;
    return true;
}

void RivoYuvScaler::scaleRow(const uint8_t *plane, int stride, int srcRows, const Rows &rows,
                             const Columns &columns, int row, uint8_t *out)
{
    const int upper = rows.upper[static_cast<size_t>(row)];
    const int lower = std::min(upper + 1, srcRows - 1);
    const uint8_t *first = plane + static_cast<ptrdiff_t>(upper) * stride;
    const uint8_t *second = plane + static_cast<ptrdiff_t>(lower) * stride;
    const int weight = rows.weight[static_cast<size_t>(row)];
    if (weight == 0 || upper == lower)
        std::memcpy(m_blend, first, static_cast<size_t>(columns.srcW));
    else
        scalerBlendRows(first, second, stride, m_blend, columns.srcW, weight);
    columns.apply(m_blend, out);
}

bool RivoYuvScaler::scale(const uint8_t *const src[3], const int srcStride[3], int srcW, int srcH,
                          bool fullRange, uint8_t *out, int outStride, int dstW, int dstH)
{
    if (!src[0] || !src[1] || !src[2] || !prepare(srcW, srcH, dstW, dstH))
        return false;
    const int srcChromaH = (srcH + 1) / 2;
    for (int y = 0; y < dstH; y += 2) {
        const int rows = std::min(2, dstH - y);
        scaleRow(src[0], srcStride[0], srcH, m_lumaRows, m_lumaColumns, y, m_luma);
        if (rows == 2)
            scaleRow(src[0], srcStride[0], srcH, m_lumaRows, m_lumaColumns, y + 1,
                     m_luma + m_lumaStride);
        scaleRow(src[1], srcStride[1], srcChromaH, m_chromaRows, m_chromaColumns, y / 2, m_u);
        scaleRow(src[2], srcStride[2], srcChromaH, m_chromaRows, m_chromaColumns, y / 2, m_v);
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
