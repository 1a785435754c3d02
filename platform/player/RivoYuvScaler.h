#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Scales a planar 4:2:0 picture (8-bit Y, U, V) bilinearly and converts it to BGRA in one pass,
// two rows at a time: each output row is blended from two source rows, widened or narrowed with
// per-column tables, and converted at once while it is still in the cache, so no scaled YUV
// picture is ever written out. The rows are blended 32 samples at a time (AVX2). The horizontal
// pass takes eight outputs per step with one byte shuffle and one multiply-add (SSSE3; two steps
// at once with AVX2; a plain loop where neither is there); it needs the outputs of a step to come
// from at most 16 neighbouring samples, which holds from enlargement down to a reduction of about
// 1.8 times, and with four outputs per step down to about 4.5 times. Stronger reductions are
// refused (the caller scales another way). With AVX2 and eight outputs a step, the column pass's
// 16-bit sums go straight into the colour conversion (chroma worked out once per pair of rows;
// where rows narrow below four fifths, both source luma rows go through the column pass and are
// blended there, which costs less than blending the wider source rows first); otherwise the
// scaled rows are converted by libyuv. Down to small reductions (about 1.25 times for luma, 1.05
// for chroma) the steps take their outputs in the order the conversion stores them, which saves it
// the lane exchanges. Where the outputs of two steps come from at most 16 neighbouring samples
// (from enlargement down to barely any reduction), one load serves both. Tables are kept between
// pictures of the same sizes. Not thread-safe; one per renderer.
class RivoYuvScaler
{
public:
    RivoYuvScaler();
    ~RivoYuvScaler();
    RivoYuvScaler(const RivoYuvScaler &) = delete;
    RivoYuvScaler &operator=(const RivoYuvScaler &) = delete;

    // Scales src (Y, U, V planes, chroma at half size, rounded up) into BGRA rows; fullRange
    // takes the samples as 0-255 (JPEG) instead of 16-235. False when the sizes are not
    // supported or memory is short.
    bool scale(const uint8_t *const src[3], const int srcStride[3], int srcW, int srcH,
               bool fullRange, uint8_t *out, int outStride, int dstW, int dstH);

private:
    // The bytes around a row's start that the fused conversion's loads reach: from `first`
    // (at most 0) up to `end`.
    struct Reach
    {
        int first = 0;
        int end = 0;
    };
    // Which outputs a step of the column pass gives, in which order.
    enum class Layout {
        // Eight (or four) neighbouring outputs a step, in order.
        InOrder,
        // Luma for the fused conversion: of every 32 outputs, the steps give 0-3 and 8-11, 4-7
        // and 12-15, 16-19 and 24-27, 20-23 and 28-31, so that the pixels come out of the byte
        // interleaving in order, with no exchange of vector halves.
        LumaQuads,
        // Chroma for the fused conversion: of every 16 outputs, the steps give 0, 1, 4, 5, 8, 9,
        // 12, 13 and 2, 3, 6, 7, 10, 11, 14, 15: doubled, they match the luma quads.
        ChromaPairs,
    };
    // The horizontal pass of one plane: for every step of eight (or four) outputs the first
    // source sample, a shuffle picking each output's two neighbours and their weights (6 bits
    // each, summing to 64).
    struct Columns
    {
        int srcW = 0;
        int dstW = 0;
        int perStep = 0; // outputs per step
        Layout layout = Layout::InOrder;
        // Eight outputs a step, and each pair of steps (0 and 1, 2 and 3, ...) takes its samples
        // from the sixteen at the first one's start, which both have: one load serves the pair.
        bool paired = false;
        std::vector<int32_t> start;
        std::vector<uint8_t> shuffle; // 16 bytes per step
        std::vector<uint8_t> weights; // 16 bytes per step
        // In order, eight outputs a step where they fit and four otherwise.
        bool build(int from, int to);
        // False when a step's outputs span more source samples than a step can take.
        bool buildSteps(int from, int to, int outputs, Layout order);
        // The output that slot `j` of step `k` gives (a step's first slot gives its first output).
        static int stepOutput(Layout order, int k, int j, int outputs);
        void apply(const uint8_t *row, uint8_t *out) const;
        Reach reach() const;
    };
    // The vertical pass: for every output row the upper source row and the lower one's weight
    // (0-256).
    struct Rows
    {
        // The source rows an output row is blended from, and the lower one's weight (0 where the
        // upper row is used alone, the last source row included).
        struct Pair
        {
            int upper;
            int lower;
            int weight;
        };
        std::vector<int32_t> upper;
        std::vector<int32_t> weight;
        int sources = 0;
        void build(int from, int to);
        Pair at(int row) const;
    };
    struct FreeBuffer
    {
        void operator()(uint8_t *p) const;
    };

    bool prepare(int srcW, int srcH, int dstW, int dstH);
    // The two source rows of output row `row` of a plane blended into `out`.
    void blendRow(const uint8_t *plane, int stride, const Rows &rows, int width, int row,
                  uint8_t *out);
    // Source luma row `row` where the fused conversion can read it: in place, or copied into
    // `copy` (a row buffer with room on either side).
    const uint8_t *lumaRow(const uint8_t *plane, int stride, int rows, int row,
                           uint8_t *copy) const;
    // One output row of a plane: blended source rows, then the column pass into `out`.
    void scaleRow(const uint8_t *plane, int stride, const Rows &rows, const Columns &columns,
                  int row, uint8_t *out);

    Columns m_lumaColumns;
    Columns m_chromaColumns;
    Rows m_lumaRows;
    Rows m_chromaRows;
    // The sizes the tables are for, and whether they could be made.
    int m_srcW = 0;
    int m_srcH = 0;
    int m_dstW = 0;
    int m_dstH = 0;
    bool m_ready = false;
    // The blended source row, two luma rows and one row each of U and V at the drawn size.
    std::unique_ptr<uint8_t, FreeBuffer> m_buffer;
    size_t m_bufferBytes = 0;
    uint8_t *m_blend = nullptr;
    // Room for the lower source luma row of an output row when it cannot be read in place (the
    // upper one takes the blended row's room, which the fused conversion then does not use).
    uint8_t *m_lowerCopy = nullptr;
    Reach m_lumaReach;
    uint8_t *m_luma = nullptr;
    int m_lumaStride = 0;
    uint8_t *m_u = nullptr;
    uint8_t *m_v = nullptr;
    // The blue, green and red chroma terms of a pair of rows, one after the other.
    int16_t *m_terms = nullptr;
    int m_termsStride = 0;
    // The conversion takes luma and chroma straight from the column pass.
    bool m_fused = false;
};
