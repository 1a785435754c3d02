#include "platform/utility/ParlexMutex.h"

#include <Poco/Logger.h>

ParlexMutex::ParlexMutex(Poco::Mutex &mutex, long patienceMs)
    : m_mutex(mutex)
{
    // Free (the usual case): taken at once, without reading the clock for a deadline.
    if (m_mutex.tryLock() || (patienceMs > 0 && m_mutex.tryLock(patienceMs)))
        return;
    m_waitedLong = true;
    Poco::Logger::get("CU").warning("ParlexMutex: lock not obtained within %ld ms, still waiting",
                                    patienceMs);
    m_mutex.lock();
}

ParlexMutex::~ParlexMutex()
{
    m_mutex.unlock();
}
