// ParlexMutex: a scoped lock over a Poco mutex.
//
//   Poco::Mutex m;
//   { ParlexMutex lock(m, 210); ... }   // locked for the scope
//
// The second argument is a patience in milliseconds: a lock not obtained within
// it is reported once on the "CU" logger (warning) and then waited for; the
// scope never runs without the lock. waitedLong() tells whether that happened.
#pragma once

#include <Poco/Mutex.h>

class ParlexMutex
{
public:
    explicit ParlexMutex(Poco::Mutex &mutex, long patienceMs = 210);
    ~ParlexMutex();
    ParlexMutex(const ParlexMutex &) = delete;
    ParlexMutex &operator=(const ParlexMutex &) = delete;

    bool waitedLong() const { return m_waitedLong; }

private:
    Poco::Mutex &m_mutex;
    bool m_waitedLong = false;
};
