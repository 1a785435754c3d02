/*
 * Supplies the answers for operations a kind of stream does not offer: 0, with no effect. setTimes
 * keeps copies of its strings, to be read at a later open.
 */
#include "media/source/ZRPStreamControler.h"

int ZRPStreamControler::talkOpen(long, int)
{
    return 0;
}

int ZRPStreamControler::talkClose(long, bool)
{
    return 0;
}

int ZRPStreamControler::sendMediaData(long, ST_SDKAVFrameInfo *)
{
    return 0;
}

int ZRPStreamControler::playBackCtrl(long, ParlexRequestMessage *, ParlexResponseMessage *)
{
    return 0;
}

void ZRPStreamControler::setTimes(const std::string &startTime, const std::string &endTime,
                                  const std::string &playFromTime)
{
    m_strStartTime = startTime;
    m_strEndTime = endTime;
    m_strPlayFromTime = playFromTime;
}
