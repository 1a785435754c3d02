#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <cstdint>

struct xcb_connection_t;

// An X server of the test's own (Xvfb with extra arguments, e.g. without MIT-SHM), plain
// windows on it and their pixels read back. Point DISPLAY at display() before the player
// connects.
class RivoTestXServer
{
public:
    explicit RivoTestXServer(const QStringList &extraArguments = {}, int screenW = 1280,
                             int screenH = 1024);
    ~RivoTestXServer();
    RivoTestXServer(const RivoTestXServer &) = delete;
    RivoTestXServer &operator=(const RivoTestXServer &) = delete;

    // Starts the server on a free display and connects to it; false when Xvfb is missing or
    // does not come up.
    bool start();
    QString display() const { return m_display; }
    qint64 pid() const { return m_process.processId(); }
    bool hasExtension(const char *name) const;

    // A mapped window filled with `background` (0xRRGGBB) until someone draws into it.
    uint32_t createWindow(int x, int y, int w, int h, uint32_t background = 0x808080);
    void resizeWindow(uint32_t window, int w, int h);
    void setMapped(uint32_t window, bool mapped);
    void destroyWindow(uint32_t window);
    // Waits until the server has handled every request sent so far.
    void sync();
    // The window's pixels (RGB32).
    QImage grab(uint32_t window, int w, int h);

private:
    QProcess m_process;
    QStringList m_extra;
    int m_screenW;
    int m_screenH;
    QString m_display;
    xcb_connection_t *m_connection = nullptr;
};
