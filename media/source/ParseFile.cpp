#include "media/source/ParseFile.h"

#include "media/source/ParseMp4File.h"
#include "media/source/ParsePSFile.h"
#include "media/source/ParseTSFile.h"
#include "media/source/ParseZRPFile.h"
#include "media/source/ReadRTSPFile.h"

std::unique_ptr<ParseFile> ParseFile::create(int kind)
{
    switch (kind) {
    case KindTS:
        return std::make_unique<ParseTSFile>();
    case KindPS:
        return std::make_unique<ParsePSFile>();
    case KindMp4:
        return std::make_unique<ParseMp4File>();
    case KindRTSP:
        return std::make_unique<ReadRTSPFile>();
    case KindZRP:
        return std::make_unique<ParseZRPFile>();
    default:
        return nullptr;
    }
}

int ParseFile::play()
{
    return 0;
}

int ParseFile::pause()
{
    return 0;
}

int ParseFile::continuePlay(const QString &)
{
    return 0;
}

int ParseFile::stepFrame(const bool *)
{
    return 0;
}

int ParseFile::resume()
{
    return 0;
}

int ParseFile::setSpeed(const int *)
{
    return 0;
}

int ParseFile::locate(const int *)
{
    return 0;
}

int ParseFile::drag(const int *)
{
    return 0;
}

int ParseFile::locateGridPixmap(const int *)
{
    return 0;
}

int ParseFile::getPlayType()
{
    return m_nPlayType;
}

int ParseFile::getStreamId()
{
    return m_nStreamId;
}

int ParseFile::openTalk(const int *)
{
    return 0;
}

int ParseFile::closeTalk()
{
    return 0;
}

int ParseFile::sendMediaData(const ST_AVFrameData *)
{
    return 0;
}

bool ParseFile::parseZRPUrl(const QString &)
{
    return true;
}

void ParseFile::setFilePath(const QByteArray &path)
{
    m_strFilePath = path;
    // A path that does not parse leaves the source without a stream; open reports it.
    parseZRPUrl(QString::fromUtf8(path));
}
