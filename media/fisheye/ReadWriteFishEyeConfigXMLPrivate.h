#pragma once

#include "widgets/settings/ReadWriteXMLPrivate.h"

// Shared state of a fisheye settings-file handle.
class ReadWriteFishEyeConfigXMLPrivate : public ReadWriteXMLPrivate
{
public:
    explicit ReadWriteFishEyeConfigXMLPrivate(const QString &name)
        : ReadWriteXMLPrivate(name)
    {
    }
};
