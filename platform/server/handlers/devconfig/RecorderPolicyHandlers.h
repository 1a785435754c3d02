#pragma once
// The record policies of the simulated recorders: one per recorder channel, in channel order,
// numbered 1..n, each with its recording switch, weekly schedule and audio switch. A set
// takes the policies back (every one it names must be a channel of the recorder, with valid
// schedule spans) and stores them; a refused set stores nothing. Devices other than recorders
// answer -13.

#include "platform/parlex/generated/ParlexStorage.h"

#include <QJsonObject>
#include <QString>

#include <vector>

class PlatformServer;

class RecorderPolicyHandlers
{
public:
    static void install(PlatformServer &server);

    /// The policy a channel records with until a set: recording all week, no audio.
    static ST_MSGRecordPolicy defaultPolicy(int channelNumber, const QString &channelName,
                                            int recordState);
};
