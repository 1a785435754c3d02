#pragma once

#include <QByteArray>
#include <QString>

// What a log line may say about a media path: play URLs carry the stream password, so only
// their channel uid and stream id (or their scheme) are named, and local files by file name.
QString mediaPathForLog(const QByteArray &path);
