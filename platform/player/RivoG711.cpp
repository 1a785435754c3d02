/*
 * Converts 16-bit samples to one-byte A-law or mu-law values and back. The encoders pack sign,
 * segment and four step bits under an inverting mask; the decoders undo the mask and rebuild a
 * value near the original. No state is kept between calls.
 */
#include "platform/player/RivoG711.h"

namespace {
const int16_t kRivoG711AlawSegEnd[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
const int16_t kRivoG711UlawSegEnd[8] = {0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF, 0x1FFF};

// Gives the first segment whose upper end holds the value, or 8 above the last one.
int rivoG711Segment(int value, const int16_t *table)
{
    for (int i = 0; i < 8; ++i) {
        if (value <= table[i])
            return i;
    }
    return 8;
}
} // namespace

uint8_t RivoG711::linearToAlaw(int16_t sample)
{
    int pcm = sample >> 3;
    int mask;
    if (pcm >= 0) {
        mask = 0xD5;
    } else {
        mask = 0x55;
        // Maps -1 to 0 and -4096 to 4095, so the magnitude stays inside the last segment.
        pcm = -pcm - 1;
    }
    const int seg = rivoG711Segment(pcm, kRivoG711AlawSegEnd);
    if (seg >= 8)
        return static_cast<uint8_t>(0x7F ^ mask);
    // Sample 1000 gives pcm 125, segment 2 and step 15, so 0x2F, masked to 0xFA; alawToLinear()
    // turns that into 1008.
    int aval = seg << 4;
    if (seg < 2)
        aval |= (pcm >> 1) & 0x0F;
    else
        aval |= (pcm >> seg) & 0x0F;
    return static_cast<uint8_t>(aval ^ mask);
}

int16_t RivoG711::alawToLinear(uint8_t value)
{
    const int a = value ^ 0x55;
    int t = (a & 0x0F) << 4;
    const int seg = (a & 0x70) >> 4;
    switch (seg) {
    case 0:
        t += 8;
        break;
    case 1:
        t += 0x108;
        break;
    default:
        t += 0x108;
        t <<= seg - 1;
        break;
    }
    return static_cast<int16_t>((a & 0x80) ? t : -t);
}

uint8_t RivoG711::linearToUlaw(int16_t sample)
{
    const int bias = 0x84;
    const int clip = 8159;
    int pcm = sample >> 2;
    int mask;
    if (pcm < 0) {
        pcm = -pcm;
        mask = 0x7F;
    } else {
        mask = 0xFF;
    }
    if (pcm > clip)
        pcm = clip;
    pcm += bias >> 2;
    const int seg = rivoG711Segment(pcm, kRivoG711UlawSegEnd);
    // A clipped 8159 plus 33 is 8192, one past the table. Full scale takes the top code here, as
    // segment 8 would spill into the sign bit.
    if (seg >= 8)
        return static_cast<uint8_t>(0x7F ^ mask);
    const int uval = (seg << 4) | ((pcm >> (seg + 1)) & 0x0F);
    return static_cast<uint8_t>(uval ^ mask);
}

int16_t RivoG711::ulawToLinear(uint8_t value)
{
    const int bias = 0x84;
    const int u = static_cast<uint8_t>(~value);
    int t = ((u & 0x0F) << 3) + bias;
    // 0xCE inverts to 0x31: 140 shifted by 3 is 1120, less the bias 988.
    t <<= (u & 0x70) >> 4;
    return static_cast<int16_t>((u & 0x80) ? (bias - t) : (t - bias));
}

void RivoG711::encode(const int16_t *samples, size_t count, bool ulaw, uint8_t *out)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = ulaw ? linearToUlaw(samples[i]) : linearToAlaw(samples[i]);
}

void RivoG711::decode(const uint8_t *values, size_t count, bool ulaw, int16_t *out)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = ulaw ? ulawToLinear(values[i]) : alawToLinear(values[i]);
}
