#pragma once
// Source for local MP4 files: not supported yet; accepts every call and delivers nothing.

#include "media/source/ParseFile.h"

class ParseMp4File : public ParseFile
{
public:
    int open() override;
    int play() override;
    int close() override;
    int setParam(int, int, int) override;
    virtual int seekFile();
};
