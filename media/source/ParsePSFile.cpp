#include "media/source/ParsePSFile.h"

int ParsePSFile::open()
{
    return 0;
}

int ParsePSFile::play()
{
    return 0;
}

int ParsePSFile::close()
{
    return 0;
}

int ParsePSFile::setParam(int, int, int)
{
    return 0;
}
