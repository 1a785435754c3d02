// SpeechFactory::create(): the process-wide speech engine (espeak-ng). Every
// call returns the same object; it is never freed.
#pragma once

class IParlexSpeech;

class SpeechFactory
{
public:
    static IParlexSpeech *create();
};
