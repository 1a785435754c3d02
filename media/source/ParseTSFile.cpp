#include "media/source/ParseTSFile.h"

int ParseTSFile::open()
{
    return 1;
}

int ParseTSFile::play()
{
    return 0;
}

int ParseTSFile::close()
{
    return 1;
}

int ParseTSFile::setParam(int, int, int)
{
    return 0;
}
