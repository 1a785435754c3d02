#pragma once

#include <QMetaType>

// Which players a "stop all" of a video window is about.
enum PlayerType { PlayerTypeLive = 0, PlayerTypePlayback = 1 };

Q_DECLARE_METATYPE(PlayerType)
