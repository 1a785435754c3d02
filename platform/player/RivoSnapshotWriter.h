#pragma once

#include <string>

extern "C" {
#include <libavutil/frame.h>
}

// Writes a decoded picture to a JPEG or BMP file at its own size.
class RivoSnapshotWriter
{
public:
    enum class Format { Jpeg, Bmp, Unknown };

    // "JPG"/"JPEG"/"BMP" (any case); null or empty: taken from the file name, else JPEG.
    static Format formatFor(const char *formatText, const std::string &path);
    // 0 on success, else RIVO_ERR_*.
    static int write(const AVFrame *picture, const std::string &path, Format format);

private:
    static int writeJpeg(const AVFrame *picture, const std::string &path);
    static int writeBmp(const AVFrame *picture, const std::string &path);
    static int writeFile(const std::string &path, const uint8_t *data, size_t length);
};
