/*
 * Runs a private Xvfb process and drives it over a single xcb connection. start() picks a display
 * number, launches the server and polls until a connection succeeds; only then are m_connection
 * and m_display set. The window methods and grab() use m_connection unchecked, so they need a
 * start() that returned true. Methods that change a window finish with sync(), so the change is in
 * effect before another client, such as the player, looks at it.
 */
#include "tests/platform/player/RivoTestXServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

RivoTestXServer::RivoTestXServer(const QStringList &extraArguments, int screenW, int screenH)
    : m_extra(extraArguments)
    , m_screenW(screenW)
    , m_screenH(screenH)
{
}

RivoTestXServer::~RivoTestXServer()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    // Terminating first gives the server a chance to remove its lock file and socket; it is killed
    // only if it has not gone after five seconds.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

bool RivoTestXServer::start()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return false;
    // Display numbers far from the ones xvfb-run picks; a taken one fails fast and the next is
    // tried.
    for (int number = 140 + static_cast<int>(QCoreApplication::applicationPid() % 200);
         number < 600; number += 7) {
        // The first number depends on the process id, so test processes running side by side
        // mostly begin apart: id 1234 gives 140 + 34 = 174, then 181, 188 and so on below 600. A
        // lock file marks a number as taken without the cost of a launch.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        const QString display = QStringLiteral(":%1").arg(number);
        QStringList arguments {display,
                               QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"),
                               QStringLiteral("-screen"),
                               QStringLiteral("0"),
                               QStringLiteral("%1x%2x24").arg(m_screenW).arg(m_screenH)};
        arguments += m_extra;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(xvfb, arguments);
        // Gives up instead of trying the next number, as the same executable would be launched
        // again.
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (m_process.state() == QProcess::Running && timer.elapsed() < 10000) {
            xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
            // xcb_connect returns an object even when it fails, so the error has to be asked for,
            // and a failed connection still has to be disconnected to free it.
            if (connection && !xcb_connection_has_error(connection)) {
                m_connection = connection;
                m_display = display;
                return true;
            }
            if (connection)
                xcb_disconnect(connection);
            QThread::msleep(50);
        }
        // The process must have ended before the next round, since a QProcess that is still
        // running cannot be started again.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    return false;
}

bool RivoTestXServer::hasExtension(const char *name) const
{
    if (!m_connection)
        return false;
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
            m_connection,
            xcb_query_extension(m_connection, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
    const bool present = reply && reply->present;
    free(reply);
    return present;
}

uint32_t RivoTestXServer::createWindow(int x, int y, int w, int h, uint32_t background)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const uint32_t window = xcb_generate_id(m_connection);
    // The values must follow the order of the mask bits, background pixel before
    // override-redirect. The latter keeps a window manager from moving or framing the window.
    const uint32_t values[] = {background, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w),
                      static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, window);
    sync();
    return window;
}

void RivoTestXServer::resizeWindow(uint32_t window, int w, int h)
{
    const uint32_t values[] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    sync();
}

void RivoTestXServer::setMapped(uint32_t window, bool mapped)
{
    if (mapped)
        xcb_map_window(m_connection, window);
    else
        xcb_unmap_window(m_connection, window);
    sync();
}

void RivoTestXServer::destroyWindow(uint32_t window)
{
    xcb_destroy_window(m_connection, window);
    sync();
}

void RivoTestXServer::sync()
{
    // The server handles one connection's requests in order, so the reply to this cheap query
    // proves that the earlier ones are done. It says nothing about requests other clients have
    // sent.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

QImage RivoTestXServer::grab(uint32_t window, int w, int h)
{
    sync();
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                          static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u),
            nullptr);
    if (!reply)
        return QImage();
    QImage image(w, h, QImage::Format_RGB32);
    const uint8_t *data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    // Needs four bytes per pixel, as a 24-bit screen delivers: 240 x 135 takes 129600 bytes.
    // Shorter data gives a null image instead of a read past the reply.
    if (length >= w * h * 4) {
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), data + static_cast<size_t>(y) * w * 4,
                        static_cast<size_t>(w) * 4);
    } else {
        image = QImage();
    }
    free(reply);
    return image;
}
