#include "platform/mediasynth/MediaSynthText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

struct MediaSynthText::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

MediaSynthText &MediaSynthText::instance()
{
    static MediaSynthText text;
    return text;
}

MediaSynthText::MediaSynthText()
    : m_impl(std::make_unique<Impl>())
{
    if (FT_Init_FreeType(&m_impl->library) != 0) {
        m_impl->library = nullptr;
        return;
    }
    std::string file;
    if (FcConfig *config = FcInitLoadConfigAndFonts()) {
        FcPattern *pattern =
                FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif:lang=zh-cn"));
        if (pattern) {
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern *match = FcFontMatch(config, pattern, &result)) {
                FcChar8 *path = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                    file = reinterpret_cast<const char *>(path);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        FcConfigDestroy(config);
    }
    if (file.empty() || FT_New_Face(m_impl->library, file.c_str(), 0, &m_impl->face) != 0)
        m_impl->face = nullptr;
}

MediaSynthText::~MediaSynthText()
{
    if (m_impl->face)
        FT_Done_Face(m_impl->face);
    if (m_impl->library)
        FT_Done_FreeType(m_impl->library);
}

bool MediaSynthText::hasFont() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_impl->face != nullptr;
}

int MediaSynthText::draw(uint8_t *plane, int stride, int width, int height, int x, int y,
                         int pixelHeight, const QString &text, uint8_t luma)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FT_Face face = m_impl->face;
    if (!face || !plane || pixelHeight <= 0)
        return 0;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const QVector<uint> codes = text.toUcs4();

    // Measure first, to darken a box behind the text.
    int total = 0;
    for (uint code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
            total += static_cast<int>(face->glyph->advance.x >> 6);
    }
    const int pad = std::max(2, pixelHeight / 6);
    const int boxTop = std::max(0, y - pad);
    const int boxBottom = std::min(height, y + pixelHeight + pad + pad);
    const int boxLeft = std::max(0, x - pad);
    const int boxRight = std::min(width, x + total + pad);
    for (int row = boxTop; row < boxBottom; ++row) {
        uint8_t *line = plane + static_cast<ptrdiff_t>(row) * stride;
        for (int col = boxLeft; col < boxRight; ++col)
            line[col] = static_cast<uint8_t>(16 + (line[col] - 16) / 4);
    }

    int penX = x;
    for (uint code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap &bitmap = glyph->bitmap;
        const int left = penX + glyph->bitmap_left;
        const int top = y + ascender - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int py = top + static_cast<int>(row);
            if (py < 0 || py >= height)
                continue;
            uint8_t *line = plane + static_cast<ptrdiff_t>(py) * stride;
            const unsigned char *src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = left + static_cast<int>(col);
                if (px < 0 || px >= width)
                    continue;
                const int alpha = src[col];
                line[px] = static_cast<uint8_t>((line[px] * (255 - alpha) + luma * alpha) / 255);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    return total;
}
