#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

// Draws text into an 8-bit luma plane with a system font (FreeType, found through fontconfig).
// Without a usable font nothing is drawn. Safe to use from several threads.
class MediaSynthText
{
public:
    static MediaSynthText &instance();
    ~MediaSynthText();

    // Draws text with its top-left corner at (x, y), pixelHeight tall, in the given luma value
    // over a darker box. Returns the width drawn (0 when no font is available).
    int draw(uint8_t *plane, int stride, int width, int height, int x, int y, int pixelHeight,
             const QString &text, uint8_t luma);
    bool hasFont() const;

private:
    MediaSynthText();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    mutable std::mutex m_mutex;
};
