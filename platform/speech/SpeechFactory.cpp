#include "platform/speech/SpeechFactory.h"

#include "platform/speech/EspeakSpeech.h"

IParlexSpeech *SpeechFactory::create()
{
    static EspeakSpeech *s_engine = new EspeakSpeech; // lives until the process ends
    return s_engine;
}
