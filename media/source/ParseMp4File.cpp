#include "media/source/ParseMp4File.h"

int ParseMp4File::open()
{
    return 0;
}

int ParseMp4File::play()
{
    return 0;
}

int ParseMp4File::close()
{
    return 1;
}

int ParseMp4File::setParam(int, int, int)
{
    return 0;
}

int ParseMp4File::seekFile()
{
    return 0;
}
