#pragma once

#include "platform/parlex/generated/ParlexSystem.h"
#include "serverlink/CuZRPClientManager.h"

#include <vector>
#include <QString>

class LogTask;

// The operator's actions reported to the platform's operation log, and the log search of the
// log page. addUserLog only queues: the entry is sent by the log task's thread. The logout
// entry is followed by loginoutfinished() (on the GUI thread), after which the main window may
// quit. One instance, created on first use, never destroyed.
class CuZRPClientLogManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static CuZRPClientLogManager *instance();

    // Options of the platform's data backup and restore (the note tells the file, or why it
    // failed) and of an alarm processed by the operator (the note names the alarm).
    static constexpr int OptionBackupData = 34;
    static constexpr int OptionRestoreData = 35;
    static constexpr int OptionProcessAlarm = 36;

    // Queues an entry of the logged-in user: the option's text, then "[detail]" when there is
    // a detail. Never blocks; always true.
    bool addUserLog(int option, const QString &detail);
    // Translated text of a log type option; empty for an option that has none.
    static QString getLogOptionName(int option);
    // Translation key of a log type option; empty for an option that has none.
    static QString getLogOptionKey(int option);
    // The note an entry of that option and detail carries.
    static QString makeLogNote(int option, const QString &detail);
    // One page of the platform's log. A failure leaves `logs` and the paging record as they
    // were.
    bool getUserLog(int pageNumber, int pageSize, const QString &userName, const QString &keyword,
                    const QString &beginTime, const QString &endTime,
                    const std::vector<int> &optionIds, std::vector<ParlexLog> &logs);

    // Entries queued and not yet handed to the SDK.
    int pendingLogCount() const;

    bool event(QEvent *event) override;

signals:
    void loginoutfinished();

private:
    CuZRPClientLogManager();

    LogTask *m_pLogTask = nullptr; // child
};
