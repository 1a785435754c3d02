// IParlexSpeech: the speech engine interface, reached through
// SpeechFactory::create(). Virtual operations, in this order:
//   1 speak(text)            queue a text (local 8-bit encoding); returns at once
//   2 setRate(wordsPerMin)   speaking rate, 80..450
//   3 selectVoice(index)     voice by its index in the list of getVoiceList
//   4 setVolume(percent)     0..100
//   5 init()                 initialise the engine (again); voices are read here
//   6 stop()                 silence now and drop every queued text
//   7 getStatus()            0 ok; -2 chosen voice not installed; -3 reading the
//                            voices failed; -4 making the voice object failed;
//                            -5 no audio device (texts are dropped)
//   8 getVoiceList(v, n)     fills up to n names; each carries its locale as
//                            "zh-CN", "en-US", ...; returns the number filled
// All operations are thread-safe and none waits for an utterance to end.
#pragma once

#include <string>

class IParlexSpeech
{
public:
    enum Status {
        StatusOk = 0,
        StatusVoiceNotInstalled = -2,
        StatusReadVoicesFailed = -3,
        StatusVoiceObjectFailed = -4,
        StatusNoAudioDevice = -5,
    };

    virtual int speak(std::string text) = 0;
    virtual int setRate(int wordsPerMinute) = 0;
    virtual int selectVoice(int index) = 0;
    virtual int setVolume(int percent) = 0;
    virtual int init() = 0;
    virtual int stop() = 0;
    virtual int getStatus() = 0;
    virtual int getVoiceList(std::string *voices, int capacity) = 0;

protected:
    virtual ~IParlexSpeech() = default;
};
