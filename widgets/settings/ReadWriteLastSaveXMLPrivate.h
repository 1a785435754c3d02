#pragma once

#include "widgets/settings/ReadWriteXMLPrivate.h"

// Shared state of an open-pages file handle.
class ReadWriteLastSaveXMLPrivate : public ReadWriteXMLPrivate
{
public:
    explicit ReadWriteLastSaveXMLPrivate(const QString &name)
        : ReadWriteXMLPrivate(name)
    {
    }
};
