#pragma once

#include <cstddef>
#include <cstdint>

// G.711 A-law and mu-law conversion of 16-bit linear samples.
class RivoG711
{
public:
    static uint8_t linearToAlaw(int16_t sample);
    static int16_t alawToLinear(uint8_t value);
    static uint8_t linearToUlaw(int16_t sample);
    static int16_t ulawToLinear(uint8_t value);

    // Whole buffers; ulaw selects mu-law, else A-law.
    static void encode(const int16_t *samples, size_t count, bool ulaw, uint8_t *out);
    static void decode(const uint8_t *values, size_t count, bool ulaw, int16_t *out);
};
