/*
 * Holds the player's entry points as a set of pointers and builds frame records from synthetic
 * packets. A test calls load() first and goes on only if it returns true, because until then the
 * pointers are null. frameOf() is static and needs no loaded library; the record it returns
 * borrows the packet's bytes instead of copying them. The struct has no destructor and releases
 * nothing, so closing a stream or an MP4 file that was opened through it is up to the test.
 */
#pragma once

// The player library's entry points, resolved at run time as the client does.
#include "platform/mediasynth/MediaSynthStream.h"
#include "platform/playerapi/RivoPlayerLoader.h"
#include "platform/playerapi/RivoPlayerSDK.h"

#include <QLibrary>

struct RivoPlayerTestApi
{
    RivoFn_Player_OpenStream openStream = nullptr;
    // Several members share one pointer type: closeStream, reset, stop, refresh, audioStart and
    // audioStop could be swapped for each other without a compile error.
    RivoFn_PortOnly closeStream = nullptr;
    RivoFn_Player_InputAVFrame inputAVFrame = nullptr;
    RivoFn_PortOnly reset = nullptr;
    RivoFn_Player_Play play = nullptr;
    RivoFn_PortInt pause = nullptr;
    RivoFn_PortOnly stop = nullptr;
    RivoFn_PortOnly refresh = nullptr;
    RivoFn_Player_SetSpeed setSpeed = nullptr;
    RivoFn_Player_Snapshot snapshot = nullptr;
    RivoFn_Player_SetDecodeCallBack setDecodeCallBack = nullptr;
    RivoFn_PortInt setUseTimeStamp = nullptr;
    RivoFn_PortInt setLivePlayFlag = nullptr;
    RivoFn_PortBool setStretchMode = nullptr;
    RivoFn_PortRect4 resizeVideoWnd = nullptr;
    RivoFn_Player_GetCurrentAVFrameTimeStamp getCurrentTimeStamp = nullptr;
    RivoFn_PortPointer setFisheyeParams = nullptr;
    RivoFn_PortPointer getFisheyeParams = nullptr;
    RivoFn_PortOnly audioStart = nullptr;
    RivoFn_PortOnly audioStop = nullptr;
    RivoFn_AudioCapture_SetCallback audioSetCallback = nullptr;
    RivoFn_PortInt audioSetEncoderType = nullptr;
    RivoFn_MP4Package_Open mp4Open = nullptr;
    RivoFn_MP4Package_Write mp4Write = nullptr;
    RivoFn_MP4Package_Close mp4Close = nullptr;

    // Looks up each name in turn and does not stop at a miss, so after false some pointers may be
    // set while others are null. The template argument is only a promise about the signature: the
    // compiler cannot check it against the string, so the type, the string and the member must be
    // changed together.
    bool load()
    {
        openStream = RivoPlayerLoader::resolve<RivoFn_Player_OpenStream>("Player_OpenStream");
        closeStream = RivoPlayerLoader::resolve<RivoFn_PortOnly>("Player_CloseStream");
        inputAVFrame = RivoPlayerLoader::resolve<RivoFn_Player_InputAVFrame>("Player_InputAVFrame");
        reset = RivoPlayerLoader::resolve<RivoFn_PortOnly>("Player_Reset");
        play = RivoPlayerLoader::resolve<RivoFn_Player_Play>("Player_Play");
        pause = RivoPlayerLoader::resolve<RivoFn_PortInt>("Player_Pause");
        stop = RivoPlayerLoader::resolve<RivoFn_PortOnly>("Player_Stop");
        refresh = RivoPlayerLoader::resolve<RivoFn_PortOnly>("Player_Refresh");
        setSpeed = RivoPlayerLoader::resolve<RivoFn_Player_SetSpeed>("Player_SetSpeed");
        snapshot = RivoPlayerLoader::resolve<RivoFn_Player_Snapshot>("Player_Snapshot");
        setDecodeCallBack = RivoPlayerLoader::resolve<RivoFn_Player_SetDecodeCallBack>(
                "Player_SetDecodeCallBack");
        setUseTimeStamp = RivoPlayerLoader::resolve<RivoFn_PortInt>("Player_SetUseTimeStamp");
        setLivePlayFlag = RivoPlayerLoader::resolve<RivoFn_PortInt>("Player_SetLivePlayFlag");
        setStretchMode = RivoPlayerLoader::resolve<RivoFn_PortBool>("Player_SetStretchMode");
        resizeVideoWnd = RivoPlayerLoader::resolve<RivoFn_PortRect4>("Player_ResizeVideoWnd");
        getCurrentTimeStamp = RivoPlayerLoader::resolve<RivoFn_Player_GetCurrentAVFrameTimeStamp>(
                "Player_GetCurrentAVFrameTimeStamp");
        setFisheyeParams =
                RivoPlayerLoader::resolve<RivoFn_PortPointer>("Player_SetFisheyeRectifyParameters");
        getFisheyeParams =
                RivoPlayerLoader::resolve<RivoFn_PortPointer>("Player_GetFisheyeRectifyParameters");
        audioStart = RivoPlayerLoader::resolve<RivoFn_PortOnly>("AudioCapture_Start");
        audioStop = RivoPlayerLoader::resolve<RivoFn_PortOnly>("AudioCapture_Stop");
        audioSetCallback = RivoPlayerLoader::resolve<RivoFn_AudioCapture_SetCallback>(
                "AudioCapture_SetCallback");
        audioSetEncoderType =
                RivoPlayerLoader::resolve<RivoFn_PortInt>("AudioCapture_SetEncoderType");
        mp4Open = RivoPlayerLoader::resolve<RivoFn_MP4Package_Open>("MP4Package_Open");
        mp4Write = RivoPlayerLoader::resolve<RivoFn_MP4Package_Write>("MP4Package_Write");
        mp4Close = RivoPlayerLoader::resolve<RivoFn_MP4Package_Close>("MP4Package_Close");
        // One missing name fails the whole load, which lets tests call any member without a null
        // check of their own. A new entry point needs a term here as well as a member and a
        // lookup; without the term, load() could return true with that pointer null.
        return openStream && closeStream && inputAVFrame && reset && play && pause && stop &&
                refresh && setSpeed && snapshot && setDecodeCallBack && setUseTimeStamp &&
                setLivePlayFlag && setStretchMode && resizeVideoWnd && getCurrentTimeStamp &&
                setFisheyeParams && getFisheyeParams && audioStart && audioStop &&
                audioSetCallback && audioSetEncoderType && mp4Open && mp4Write && mp4Close;
    }

    // The frame record for a packet of a synthetic stream.
    static ST_AVFrameData frameOf(const MediaSynthStream::Packet &packet)
    {
        // The braces zero the record, so fields that are not set below reach the player as 0 and
        // not as leftover stack bytes.
        ST_AVFrameData frame {};
        frame.nFrameKind = RIVO_FRAME_VIDEO;
        frame.nCodecType = RIVO_CODEC_H264;
        frame.nSequence = packet.sequence;
        // Only key packets carry the key type; any other packet gets 0.
        frame.nFrameType = packet.key ? RIVO_FRAMETYPE_KEY : 0;
        frame.nTimeStamp = packet.timeStampUs;
        // Borrowed, not copied: the packet's byte array must stay alive and unmodified for as long
        // as the record is used. The length below is that same array's size in bytes, so the two
        // belong together.
        frame.pData = reinterpret_cast<const uint8_t *>(packet.data->constData());
        frame.nDataLen = packet.data->size();
        frame.nFrameRate = packet.frameRate;
        frame.nWord56 = 1;
        frame.nWidth = packet.width;
        frame.nHeight = packet.height;
        frame.nVideoFlag = 1;
        return frame;
    }
};
