#include "pages/accesscontrol/ImportTask.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/VarnokEvent.h"
#include "pages/accesscontrol/AcsPersonRecord.h"
#include "pages/accesscontrol/AcsPictureStore.h"
#include "pages/accesscontrol/AcsTr.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/sheet/ExcelHelper.h"
#include "widgets/sheet/ExcelRows.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

namespace {

bool loadsAsImage(const QString &path)
{
    QImageReader reader(path);
    return reader.canRead() && !reader.read().isNull();
}

} // namespace

ImportTask::ImportTask(QObject *parent)
    : QObject(parent)
{
    ExcelHelper::instance(); // made on the GUI thread before the reader may use it
    m_objTimer.setSingleShot(true);
    connect(&m_objTimer, &QTimer::timeout, this, &ImportTask::importTimeout);
    connect(ZrpClient::instance(), &ZrpClient::signalNvrArchivesUploadingNotifyMessage, this,
            &ImportTask::slot_CompareNotifyReceived);
    m_pageSender = [](ParlexAddArchivesRequestMessage &request, QString &error) {
        ZRPClientAIManager *manager = ZRPClientAIManager::instance();
        ParlexAddArchivesResponseMessage response;
        if (manager->addArchiveList(request, response))
            return true;
        error = manager->getErrorString();
        return false;
    };
    m_uploader = [this](const QString &local, const QString &remote) {
        FileTransTask task;
        task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, remote}}, 1, this, nullptr,
                  0);
        return FileTransThread::instance()->addTransTask(task);
    };
}

ImportTask::~ImportTask()
{
    if (m_pReader)
        m_pReader->wait();
}

bool ImportTask::organizePersonLine(const QVariantList &line, Row &out)
{
    if (line.size() < 5) {
        qDebug() << "ImportTask::organizePersonLine personLine col invalid";
        return false;
    }
    Row row;
    row.person.name = line.at(0).toString().trimmed().toStdString();
    row.person.card_number = line.at(1).toString().trimmed().toStdString();
    quint16 work = 0;
    const QString workText = line.at(2).toString().trimmed();
    const bool workOk = AcsPersonRecord::parseWorkNumber(workText, work);
    row.person.work_number = work;
    QString begin;
    QString end;
    row.workText = workText;
    row.validityText = line.at(3).toString().trimmed();
    const QStringList validity = row.validityText.split(QLatin1Char('~'));
    if (validity.size() > 1) {
        begin = validity.at(0).trimmed();
        end = validity.at(1).trimmed();
    }
    row.person.validity_begin = begin.toStdString();
    row.person.validity_end = end.toStdString();
    row.picture = line.at(4).toString().trimmed();
    row.cells = line;
    if (row.picture.isEmpty())
        row.picture = QStringLiteral("0");
    // A work number outside 0-65535 is refused, never cut to 16 bits.
    if (!workOk)
        row.reason = acsTr("TK_WorkNumberInvalid");
    out = row;
    return true;
}

QString ImportTask::isValidity(const ST_MSGNvrPersonIndex &person, const QString &picture,
                               const QString &folder, QString *file)
{
    QStringList reasons;
    if (person.name.empty())
        reasons << acsTr("TK_NameEmpty");
    if (person.card_number.empty())
        reasons << acsTr("TK_NumberEmpty");
    // One reason for the validity, whichever of its two ends is missing, or when it ends
    // before it begins (the terminal would refuse it without saying why).
    const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime begin =
            QDateTime::fromString(QString::fromStdString(person.validity_begin), timeFormat);
    const QDateTime end =
            QDateTime::fromString(QString::fromStdString(person.validity_end), timeFormat);
    if (person.validity_begin.empty() || person.validity_end.empty() ||
        (begin.isValid() && end.isValid() && end < begin))
        reasons << acsTr("TK_InvalidTime");
    const QString inFolder = folder + QLatin1Char('/') + picture;
    const bool first = QFileInfo(inFolder).isFile();
    const bool second = QFileInfo(picture).isFile();
    if (!first && !second) {
        reasons << acsTr("TK_PicPathInvalid");
    } else {
        const QString candidate = first ? inFolder : picture;
        if (file)
            *file = candidate;
        if (!loadsAsImage(candidate))
            reasons << acsTr("TK_LoadFailed");
        else if (double(QFileInfo(candidate).size()) / 1048576.0 > 2.0)
            reasons << acsTr("TK_PicTooBig");
    }
    return reasons.join(QLatin1Char('/')).trimmed();
}

QList<std::vector<ST_MSGNvrPersonIndex>> ImportTask::pagesOf(
        const std::vector<ST_MSGNvrPersonIndex> &persons, int size)
{
    QList<std::vector<ST_MSGNvrPersonIndex>> pages;
    for (size_t i = 0; i < persons.size(); i += size_t(size)) {
        const size_t end = qMin(persons.size(), i + size_t(size));
        pages << std::vector<ST_MSGNvrPersonIndex>(persons.begin() + long(i),
                                                   persons.begin() + long(end));
    }
    return pages;
}

bool ImportTask::readWorkbook(const QString &path, QList<Row> &rows, QVariantList *header,
                              QString *warning)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly)) {
        qDebug() << "ImportTask::getPersonData : loadfile fail";
        return false;
    }
    file.close();
    const QString folder = QFileInfo(path).absolutePath();
    // Kept compact; each row's texts are made as it is taken.
    ExcelRows lines;
    ExcelHelper::instance()->getExcelRows(path, lines);
    if (header)
        *header = lines.header();
    if (warning)
        *warning = lines.warning();
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QVariantList line = lines.row(r);
        if (ExcelHelper::isEmptyRow(line))
            continue;
        Row row;
        if (!organizePersonLine(line, row))
            continue;
        const QString checks = isValidity(row.person, row.picture, folder, &row.file);
        if (!checks.isEmpty())
            row.reason = row.reason.isEmpty() ? checks : row.reason + QLatin1Char('/') + checks;
        rows << row;
    }
    qDebug() << "ImportTask::dataProcess  perosonlist  piclist " << rows.size();
    return true;
}

void ImportTask::start()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    const QString path = m_strFilePath;
    m_pReader.reset(QThread::create([path, this] {
        QList<Row> rows;
        QVariantList header;
        QString warning;
        const bool readable = readWorkbook(path, rows, &header, &warning);
        // Handed over once; dropped when the task is gone (its destructor waits for us).
        QMetaObject::invokeMethod(
                this,
                [this, readable, rows, header, warning] {
                    onRead(readable, rows, header, warning);
                },
                Qt::QueuedConnection);
    }));
    m_pReader->start(QThread::InheritPriority);
}

void ImportTask::onRead(bool readable, const QList<Row> &rows, const QVariantList &header,
                        const QString &warning)
{
    m_strReadWarning = warning;
    if (!readable || rows.isEmpty()) {
        qDebug() << (readable ? "ImportTask::run  No personToAdd"
                              : "ImportTask::getPersonData : loadfile fail");
        m_bEnded = true;
        emit importFailed(acsTr(readable ? "TK_NoPersonToImport" : "TK_ImportFileInvalid"));
        return;
    }
    m_rows = rows;
    m_accounted = QVector<bool>(rows.size(), false);
    m_nTotal = rows.size();
    m_result.clear();
    // The workbook's own header, the template's where it has none to give.
    m_result.setHeader(header.isEmpty() ? AcsPersonRecord::templateHeader() : header);
    emit transResult(m_nTotal, 0, 0);
    for (int i = 0; i < m_rows.size() && !m_bUploadDone; ++i) {
        if (!m_rows.at(i).reason.isEmpty())
            failRow(i, m_rows.at(i).reason);
        else
            startUpload(i);
    }
    checkUploadPhaseEnd();
}

void ImportTask::startUpload(int index)
{
    const Row &row = m_rows.at(index);
    if (row.file.isEmpty() || !loadsAsImage(row.file)) {
        failRow(index, acsTr("TK_FileError"));
        return;
    }
    QString remote;
    QString local;
    if (!AcsPictureStore::registerCopy(row.file, remote, local)) {
        qDebug() << "copyToLocalRegistDir fail " << row.file;
        failRow(index, acsTr("TK_UploadFailed"));
        return;
    }
    ZRPClientAIManager::adjustedPicture(local, local);
    const int taskId = m_uploader ? m_uploader(local, remote) : -1;
    if (taskId < 0) {
        failRow(index, acsTr("TK_UploadFailed"));
        return;
    }
    m_pendingUploads.insert(taskId, index);
    m_remoteOfRow.insert(index, remote);
    m_objTimer.start(m_nTimeoutMs);
}

void ImportTask::addResult(int index, bool success, const QString &reason)
{
    if (index < 0 || index >= m_rows.size() || m_accounted.at(index))
        return;
    m_accounted[index] = true;
    // The row as the workbook wrote it: a refused value shows what was refused, not what it
    // became.
    m_result.addRow(m_rows.at(index).cells, success, reason);
}

void ImportTask::failRow(int index, const QString &reason)
{
    if (index < 0 || index >= m_rows.size() || m_accounted.at(index))
        return;
    qDebug() << "upLoadFail index:" << index;
    addResult(index, false, reason);
    ++m_nFailed;
    emit transResult(m_nTotal, m_nFailed, m_nUploaded);
}

bool ImportTask::event(QEvent *event)
{
    if (event->type() != QEvent::Type(kFileTransStateEventType))
        return QObject::event(event);
    auto *state = static_cast<FileTransStateEvent *>(event);
    const auto it = m_pendingUploads.constFind(state->m_nTaskId);
    if (it == m_pendingUploads.constEnd() || m_bUploadDone)
        return true; // another task's, or the upload phase already ended
    const int index = it.value();
    if (state->m_nProgress == -1) {
        qDebug() << "ImportTask fail" << state->m_nTaskId;
        m_pendingUploads.remove(state->m_nTaskId);
        failRow(index, acsTr("TK_TransFailed"));
    } else if (state->m_nProgress >= 100 && state->m_bSuccess) {
        qDebug() << "ImportTask success " << state->m_nTaskId;
        m_pendingUploads.remove(state->m_nTaskId);
        Row &row = m_rows[index];
        row.person.face_pictures = {m_remoteOfRow.value(index).toStdString()};
        m_addQueue.push_back(index);
        ++m_nUploaded;
        emit transResult(m_nTotal, m_nFailed, m_nUploaded);
    }
    if (!m_bUploadDone)
        m_objTimer.start(m_nTimeoutMs);
    checkUploadPhaseEnd();
    return true;
}

void ImportTask::checkUploadPhaseEnd()
{
    if (m_bUploadDone || m_nUploaded + m_nFailed < m_nTotal)
        return;
    qDebug() << "ImportTask::sendAddPersons";
    m_bUploadDone = true;
    m_objTimer.stop();
    slotAddPersons();
}

void ImportTask::slotAddPersons()
{
    std::vector<int> queue;
    queue.swap(m_addQueue);
    const int pageCount = int((queue.size() + kPageSize - 1) / kPageSize);
    qDebug() << "ImportTask::slotAddPersons page" << pageCount;
    // While a request waits for its answer, write results of the pages already sent come in:
    // they are counted, but the write report waits until every page has been sent.
    m_bSending = true;
    for (int p = 0; p < pageCount; ++p) {
        const size_t first = size_t(p) * kPageSize;
        const size_t end = qMin(queue.size(), first + kPageSize);
        ParlexAddArchivesRequestMessage request;
        request.source_field = 3;
        request.setDeviceInfo(AcsPersonRecord::deviceInfo(m_nDeviceId));
        std::vector<ST_MSGNvrPersonIndex> persons;
        for (size_t i = first; i < end; ++i)
            persons.push_back(m_rows.at(queue[i]).person);
        request.setNvrArchiveInfoList(persons);
        // The cards are known before the request leaves: their results may come in early.
        for (size_t i = first; i < end; ++i)
            m_sentCards.insert(QString::fromStdString(m_rows.at(queue[i]).person.card_number),
                               queue[i]);
        QString error;
        if (m_pageSender && m_pageSender(request, error)) {
            m_nSent += int(end - first);
            continue;
        }
        // Only this page's persons failed; the other pages go on.
        qDebug() << "ImportTask::slotAddPersons addpersons fail";
        for (size_t i = first; i < end; ++i) {
            m_sentCards.remove(QString::fromStdString(m_rows.at(queue[i]).person.card_number));
            addResult(queue[i], false, error);
            ++m_nFailed;
        }
        emit transResult(m_nTotal, m_nFailed, m_nUploaded);
    }
    m_bSending = false;
    if (m_nSent == 0) {
        finish();
        return;
    }
    m_objTimer.start(m_nTimeoutMs);
    if (m_nWritten + m_nWriteFailed > 0)
        reportWrites();
}

void ImportTask::reportWrites()
{
    emit updateWriteDevProgress(m_nSent, m_nWriteFailed, m_nWritten);
    if (m_nWritten + m_nWriteFailed >= m_nSent)
        finish();
}

QString ImportTask::writeResultReason(int code)
{
    // The terminal's own reasons; an unknown code keeps the general text with the code.
    switch (code) {
    case 1:
        return acsTr("TK_AcsCardOnTerminal");
    case 2:
        return acsTr("TK_AcsPictureNotReceived");
    case 3:
        return acsTr("TK_DeviceNotOnline");
    case 4:
        return acsTr("TK_AcsRecordRefused");
    default:
        return acsTr("TK_AddFailed") + QStringLiteral("(") + QString::number(code) +
                QStringLiteral(")");
    }
}

void ImportTask::slot_CompareNotifyReceived(int type, ST_MSGNvrUploadNotifyInfoList list)
{
    Q_UNUSED(type)
    if (m_bEnded || m_nSent == 0)
        return;
    bool counted = false;
    for (const ST_MSGNvrUploadNotifyInfo &entry : list) {
        const QString card = QString::fromStdString(entry.card_number);
        const auto it = m_sentCards.constFind(card);
        // Cards of other imports, and a card already reported, are not ours to count.
        if (it == m_sentCards.constEnd() || m_accounted.value(it.value(), true))
            continue;
        counted = true;
        if (entry.result_code == 0) {
            ++m_nWritten;
            addResult(it.value(), true, QString());
        } else {
            ++m_nWriteFailed;
            addResult(it.value(), false, writeResultReason(entry.result_code));
        }
    }
    if (!counted || m_bSending)
        return;
    m_objTimer.start(m_nTimeoutMs);
    reportWrites();
}

void ImportTask::importTimeout()
{
    qDebug() << "importTimeout ";
    m_objTimer.stop();
    if (m_bEnded)
        return;
    if (!m_bUploadDone) {
        // Uploads that never reported fail; what was uploaded is still sent.
        const QList<int> pending = m_pendingUploads.values();
        m_pendingUploads.clear();
        for (int index : pending)
            failRow(index, acsTr("TK_TimeOut"));
        for (int i = 0; i < m_rows.size(); ++i)
            if (!m_accounted.at(i) &&
                std::find(m_addQueue.begin(), m_addQueue.end(), i) == m_addQueue.end())
                failRow(i, acsTr("TK_TimeOut"));
        checkUploadPhaseEnd();
        return;
    }
    endWritePhase();
}

void ImportTask::endWritePhase()
{
    // Persons sent whose write result never came fail with "time-out".
    for (auto it = m_sentCards.constBegin(); it != m_sentCards.constEnd(); ++it) {
        if (m_accounted.value(it.value(), true))
            continue;
        addResult(it.value(), false, acsTr("TK_TimeOut"));
        ++m_nWriteFailed;
    }
    emit updateWriteDevProgress(m_nSent, m_nWriteFailed, m_nWritten);
    finish();
}

void ImportTask::finish()
{
    m_objTimer.stop();
    m_bEnded = true;
}

#include "moc_ImportTask.cpp"
