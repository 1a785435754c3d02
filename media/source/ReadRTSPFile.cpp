/*
 * Answers open and close with 1, play and setParam with 0.
 */
#include "media/source/ReadRTSPFile.h"

int ReadRTSPFile::open()
{
    return 1;
}

int ReadRTSPFile::play()
{
    return 0;
}

int ReadRTSPFile::close()
{
    return 1;
}

int ReadRTSPFile::setParam(int, int, int)
{
    return 0;
}
