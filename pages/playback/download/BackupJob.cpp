#include "pages/playback/download/BackupJob.h"

BackupJob::~BackupJob() = default;
