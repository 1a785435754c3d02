#pragma once

// Progress of one file of a FileTransTask.
struct FileTransStatus
{
    int taskId = 0;
    int fileSize = 0; ///< bytes (low 32 bits); 0 until known
    int status = 0; ///< 0 pending, 1 succeeded, 2 failed
    int index = 0; ///< position of the file in the task's list

    enum Status { Pending = 0, Succeeded = 1, Failed = 2 };
};
