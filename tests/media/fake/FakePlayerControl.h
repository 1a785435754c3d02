/*
 * Finds the fake library's control functions by exported name at run time, so a test needs no link
 * to it. A test chooses results, drives the code under test, then reads the counts. When a lookup
 * fails the setters do nothing, so loaded() tells whether the other calls can have an effect.
 */
#pragma once
// The test side of the fake player library: choose results, read call counts.

#include "platform/playerapi/RivoPlayerLoader.h"
#include "platform/playerapi/RivoPlayerSDK.h"

struct FakePlayerControl
{
    static void setResult(const char *name, int result)
    {
        using Fn = void (*)(const char *, int);
        if (auto fn = RivoPlayerLoader::resolve<Fn>("FakePlayer_SetResult"))
            fn(name, result);
    }
    static int calls(const char *name)
    {
        using Fn = int (*)(const char *);
        auto fn = RivoPlayerLoader::resolve<Fn>("FakePlayer_Calls");
        // -1 means the lookup failed; 0 means the named entry point has not been counted since the
        // last clear.
        return fn ? fn(name) : -1;
    }
    static void clear()
    {
        using Fn = void (*)();
        if (auto fn = RivoPlayerLoader::resolve<Fn>("FakePlayer_Clear"))
            fn();
    }
    static void capture(const ST_AVFrameData *frame)
    {
        using Fn = void (*)(const ST_AVFrameData *);
        if (auto fn = RivoPlayerLoader::resolve<Fn>("FakePlayer_Capture"))
            fn(frame);
    }
    static void decoded(int64_t timeStampUs)
    {
        using Fn = void (*)(int64_t);
        if (auto fn = RivoPlayerLoader::resolve<Fn>("FakePlayer_Decoded"))
            fn(timeStampUs);
    }
    static bool loaded() { return RivoPlayerLoader::resolveAddress("FakePlayer_Calls") != nullptr; }
};
