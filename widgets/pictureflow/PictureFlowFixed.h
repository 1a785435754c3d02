#pragma once

#include <QRgb>

// Fixed-point helpers of the perspective slide strip: numbers with 10 fraction bits
// (1.0 = 1024), angles with 1024 units per turn, sine from a 65-entry table with
// linear interpolation. Quotients truncate toward zero; a division by zero gives 0.
int fixedMul(int a, int b);
int fixedDiv(int a, int b);
int fixedSin(int angle);
int fixedCos(int angle);
// Per channel (alpha included): c2 * (256 - b) / 256 + c1 * b / 256, 0 <= b <= 256.
QRgb blendPixel(QRgb c1, QRgb c2, int b);
