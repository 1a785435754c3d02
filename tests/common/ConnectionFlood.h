// A flood of connections to a port of 127.0.0.1 for the server benchmarks, on threads of its
// own until it is destroyed: plain TCP connections (never a TLS hello) opened at a rate, or
// connections that complete their TLS handshake (as fast as three threads manage, or at a
// rate), and stay open without a login. Each connection comes from the address `addressOf(n)` gives
// for its number. The newest 4,000 plain (100 TLS) connections a thread opened are kept open; the
// server closes most of them itself.
#pragma once

#include "tests/common/RawLink.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <QElapsedTimer>
#include <QSslSocket>
#include <QString>

class ConnectionFlood
{
public:
    enum Kind { Plain, Tls };

    ConnectionFlood(int port, std::function<QString(qint64)> addressOf, int perSecond,
                    Kind kind = Plain)
        : m_addressOf(std::move(addressOf))
    {
        const int threads = kind == Tls ? 3 : 1;
        for (int k = 0; k < threads; ++k)
            m_threads.emplace_back([=] {
                kind == Tls ? runTls(port, k, threads, perSecond) : runPlain(port, perSecond);
            });
    }
    ~ConnectionFlood()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    ConnectionFlood(const ConnectionFlood &) = delete;
    ConnectionFlood &operator=(const ConnectionFlood &) = delete;

    qint64 opened() const { return m_opened; }

private:
    void runPlain(int port, int perSecond)
    {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(quint16(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        std::deque<int> open;
        QElapsedTimer t;
        t.start();
        while (!m_stop) {
            const qint64 due = t.elapsed() * perSecond / 1000;
            while (m_opened < due && !m_stop) {
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (fd < 0)
                    break;
                sockaddr_in from {};
                from.sin_family = AF_INET;
                const QByteArray address = m_addressOf(m_opened).toLatin1();
                inet_pton(AF_INET, address.constData(), &from.sin_addr);
                ::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from);
                ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to);
                open.push_back(fd);
                ++m_opened;
                if (open.size() > 4000) {
                    ::close(open.front());
                    open.pop_front();
                }
            }
            // Pacing of the flood itself, not a wait for the server.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int fd : open)
            ::close(fd);
    }
    /// perSecond 0: as fast as the threads manage; else that many a second, all threads together.
    void runTls(int port, int first, int step, int perSecond)
    {
        std::deque<std::unique_ptr<QSslSocket>> open;
        QElapsedTimer t;
        t.start();
        for (qint64 n = first; !m_stop; n += step) {
            // Pacing of the flood itself, not a wait for the server.
            while (perSecond > 0 && !m_stop && n >= t.elapsed() * perSecond / 1000)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            auto s = std::make_unique<QSslSocket>();
            if (raw_link::connectTlsFrom(*s, port, m_addressOf(n)))
                ++m_opened;
            open.push_back(std::move(s));
            if (open.size() > 100)
                open.pop_front();
        }
    }

    const std::function<QString(qint64)> m_addressOf;
    std::atomic<bool> m_stop {false};
    std::atomic<qint64> m_opened {0};
    std::vector<std::thread> m_threads;
};
