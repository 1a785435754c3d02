#pragma once
// Source for RTSP streams: not supported yet; accepts every call and delivers nothing.

#include "media/source/ParseFile.h"

class ReadRTSPFile : public ParseFile
{
public:
    int open() override;
    int play() override;
    int close() override;
    int setParam(int, int, int) override;
};
