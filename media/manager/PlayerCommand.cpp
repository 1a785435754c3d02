/*
 * Implements assignment of a command and the fixed picture format. The copy constructor is
 * defaulted but assignment lists the fields by hand, so a new field must be added here too or
 * assignment silently drops it.
 */
#include "media/manager/PlayerCommand.h"

#include <cstring>

PlayerCommand &PlayerCommand::operator=(const PlayerCommand &other)
{
    if (this == &other)
        return *this;
    m_bStep = other.m_bStep;
    m_bSecond = other.m_bSecond;
    m_bStretch = other.m_bStretch;
    m_bDrawVideo = other.m_bDrawVideo;
    m_bStartJob = other.m_bStartJob;
    m_bGridFeed = other.m_bGridFeed;
    m_bStream = other.m_bStream;
    m_strMediaPath = other.m_strMediaPath;
    m_strSnapshotPath = other.m_strSnapshotPath;
    m_strRecordFolder = other.m_strRecordFolder;
    m_strRecordName = other.m_strRecordName;
    m_nRecordSizeLimit = other.m_nRecordSizeLimit;
    // Passes through the setter, which writes "JPG" again rather than copying the other buffer.
    setPictureFormat(other.m_szPictureFormat);
    m_nCommandType = other.m_nCommandType;
    m_nSpeedIndex = other.m_nSpeedIndex;
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nTalkEncoderType = other.m_nTalkEncoderType;
    m_hWindowHandle = other.m_hWindowHandle;
    m_nVolume = other.m_nVolume;
    m_nTimeSeconds = other.m_nTimeSeconds;
    m_nSliceBegin = other.m_nSliceBegin;
    m_nSliceEnd = other.m_nSliceEnd;
    m_dWheelAngle = other.m_dWheelAngle;
    m_wheelDeltaPoint = other.m_wheelDeltaPoint;
    m_cursorPosition = other.m_cursorPosition;
    m_pShowWindow = other.m_pShowWindow;
    m_pWindow = other.m_pWindow;
    m_nOpenMode = other.m_nOpenMode;
    m_nWindowId = other.m_nWindowId;
    return *this;
}

// The argument is unnamed because it is not read; a null pointer is therefore harmless.
void PlayerCommand::setPictureFormat(const char *)
{
    // Clearing the whole buffer supplies the terminator, since the copy below writes three letters
    // and no zero byte.
    std::memset(m_szPictureFormat, 0, sizeof(m_szPictureFormat));
    std::memcpy(m_szPictureFormat, "JPG", 3);
}
