#include "platform/player/RivoSnapshotWriter.h"

#include "platform/playerapi/RivoPlayerSDK.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {
std::string rivoSnapshotUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void rivoSnapshotPut16(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void rivoSnapshotPut32(std::vector<uint8_t> &out, uint32_t v)
{
    rivoSnapshotPut16(out, v & 0xFFFF);
    rivoSnapshotPut16(out, v >> 16);
}
} // namespace

RivoSnapshotWriter::Format RivoSnapshotWriter::formatFor(const char *formatText,
                                                         const std::string &path)
{
    std::string text = formatText ? rivoSnapshotUpper(formatText) : std::string();
    if (text.empty()) {
        const size_t dot = path.rfind('.');
        text = dot == std::string::npos ? std::string("JPG")
                                        : rivoSnapshotUpper(path.substr(dot + 1));
    }
    if (text == "JPG" || text == "JPEG")
        return Format::Jpeg;
    if (text == "BMP")
        return Format::Bmp;
    return Format::Unknown;
}

int RivoSnapshotWriter::write(const AVFrame *picture, const std::string &path, Format format)
{
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return RIVO_ERR_NO_PICTURE;
    if (path.empty())
        return RIVO_ERR_PARAM;
    switch (format) {
    case Format::Jpeg:
        return writeJpeg(picture, path);
    case Format::Bmp:
        return writeBmp(picture, path);
    case Format::Unknown:
        break;
    }
    return RIVO_ERR_PARAM;
}

int RivoSnapshotWriter::writeFile(const std::string &path, const uint8_t *data, size_t length)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return RIVO_ERR_FILE;
    const bool ok = std::fwrite(data, 1, length, file) == length;
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        std::remove(path.c_str());
        return RIVO_ERR_FILE;
    }
    return RIVO_OK;
}

int RivoSnapshotWriter::writeJpeg(const AVFrame *picture, const std::string &path)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        return RIVO_ERR_CODEC;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    AVFrame *converted = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    SwsContext *sws = nullptr;
    int result = RIVO_ERR_CODEC;
    do {
        if (!ctx || !converted || !packet)
            break;
        ctx->width = picture->width;
        ctx->height = picture->height;
        ctx->pix_fmt = AV_PIX_FMT_YUVJ420P;
        ctx->time_base = AVRational {1, 25};
        ctx->flags |= AV_CODEC_FLAG_QSCALE;
        ctx->global_quality = FF_QP2LAMBDA * 3;
        if (avcodec_open2(ctx, codec, nullptr) < 0)
            break;
        converted->format = AV_PIX_FMT_YUVJ420P;
        converted->width = picture->width;
        converted->height = picture->height;
        if (av_frame_get_buffer(converted, 0) < 0)
            break;
        sws = sws_getContext(picture->width, picture->height,
                             static_cast<AVPixelFormat>(picture->format), picture->width,
                             picture->height, AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr, nullptr,
                             nullptr);
        if (!sws)
            break;
        sws_scale(sws, picture->data, picture->linesize, 0, picture->height, converted->data,
                  converted->linesize);
        converted->quality = ctx->global_quality;
        converted->pts = 0;
        if (avcodec_send_frame(ctx, converted) < 0 || avcodec_send_frame(ctx, nullptr) < 0)
            break;
        if (avcodec_receive_packet(ctx, packet) < 0)
            break;
        result = writeFile(path, packet->data, static_cast<size_t>(packet->size));
    } while (false);
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&converted);
    avcodec_free_context(&ctx);
    return result;
}

int RivoSnapshotWriter::writeBmp(const AVFrame *picture, const std::string &path)
{
    const int w = picture->width;
    const int h = picture->height;
    const int rowBytes = (w * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes) * h);
    SwsContext *sws = sws_getContext(w, h, static_cast<AVPixelFormat>(picture->format), w, h,
                                     AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws)
        return RIVO_ERR_CODEC;
    std::vector<uint8_t> topDown(static_cast<size_t>(rowBytes) * h);
    uint8_t *dst[4] = {topDown.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {rowBytes, 0, 0, 0};
    sws_scale(sws, picture->data, picture->linesize, 0, h, dst, dstStride);
    sws_freeContext(sws);
    // BMP rows run bottom-up.
    for (int row = 0; row < h; ++row)
        std::copy_n(topDown.data() + static_cast<size_t>(row) * rowBytes, rowBytes,
                    pixels.data() + static_cast<size_t>(h - 1 - row) * rowBytes);

    std::vector<uint8_t> file;
    file.reserve(54 + pixels.size());
    file.push_back('B');
    file.push_back('M');
    rivoSnapshotPut32(file, static_cast<uint32_t>(54 + pixels.size()));
    rivoSnapshotPut32(file, 0);
    rivoSnapshotPut32(file, 54);
    rivoSnapshotPut32(file, 40);
    rivoSnapshotPut32(file, static_cast<uint32_t>(w));
    rivoSnapshotPut32(file, static_cast<uint32_t>(h));
    rivoSnapshotPut16(file, 1);
    rivoSnapshotPut16(file, 24);
    rivoSnapshotPut32(file, 0);
    rivoSnapshotPut32(file, static_cast<uint32_t>(pixels.size()));
    rivoSnapshotPut32(file, 2835);
    rivoSnapshotPut32(file, 2835);
    rivoSnapshotPut32(file, 0);
    rivoSnapshotPut32(file, 0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return writeFile(path, file.data(), file.size());
}
