#include "serverlink/face/import/ImportMetaTypes.h"

#include "serverlink/face/import/FileTransData.h"

void import_meta_types::registerAll()
{
    static const bool done = [] {
        qRegisterMetaType<FileTransData>("FileTransData");
        qRegisterMetaType<ParlexArchiveList>("ParlexArchiveList");
        qRegisterMetaType<ParlexArchiveInfoList>("ParlexArchiveInfoList");
        return true;
    }();
    Q_UNUSED(done)
}
