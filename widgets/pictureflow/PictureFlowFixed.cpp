#include "widgets/pictureflow/PictureFlowFixed.h"

#include <QtGlobal>

int fixedMul(int a, int b)
{
    return int((qint64(a) * qint64(b)) >> 10);
}

int fixedDiv(int a, int b)
{
    if (b == 0)
        return 0;
    // Scaled by multiplying: a left shift of a negative value is undefined.
    return int((qint64(a) * (qint64(1) << 20) / qint64(b)) >> 10);
}

int fixedSin(int angle)
{
    static const int sineTable[65] = {
            3,    103,  202,  300,  394,  485,  571,  652,   726,   793,   853,   904,   947,
            980,  1004, 1019, 1023, 1018, 1003, 978,  944,   901,   849,   789,   721,   647,
            566,  479,  388,  294,  196,  97,   -4,   -104,  -203,  -301,  -395,  -486,  -572,
            -653, -727, -794, -854, -905, -948, -981, -1005, -1020, -1024, -1019, -1004, -979,
            -945, -902, -850, -790, -722, -648, -567, -480,  -389,  -295,  -197,  -98,   3};
    const int a = angle & 1023;
    const int i = a / 16;
    const int p = sineTable[i];
    const int q = sineTable[i + 1];
    return p + (q - p) * (a - 16 * i) / 16;
}

int fixedCos(int angle)
{
    return fixedSin(angle + 256);
}

QRgb blendPixel(QRgb c1, QRgb c2, int b)
{
    const quint32 x = c1;
    const quint32 y = c2;
    quint32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const quint32 a = (x >> shift) & 0xff;
        const quint32 c = (y >> shift) & 0xff;
        const quint32 mixed = (c * quint32(256 - b)) / 256 + (a * quint32(b)) / 256;
        result |= (mixed & 0xff) << shift;
    }
    return result;
}
