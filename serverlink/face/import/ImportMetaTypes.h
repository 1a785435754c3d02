#pragma once

#include "platform/parlex/generated/ParlexPersons.h"

#include <QMetaType>

// The lists the person import hands between its threads in queued signals.
Q_DECLARE_METATYPE(ParlexArchiveList)
Q_DECLARE_METATYPE(ParlexArchiveInfoList)

namespace import_meta_types {
// Registers FileTransData, ParlexArchiveList and ParlexArchiveInfoList (idempotent).
void registerAll();
} // namespace import_meta_types
