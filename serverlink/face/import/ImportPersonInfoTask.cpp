#include "serverlink/face/import/ImportPersonInfoTask.h"

#include "app/events/FileTransStateChangedEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/face/import/PictureScaling.h"
#include "serverlink/face/import/SendEventThread.h"
#include "serverlink/transfer/TransTaskInfo.h"
#include "serverlink/transfer/ZRPClientFileTranser.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <climits>

namespace {

QString importTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

const char kPackage[] = "defaultPackage";

} // namespace

ImportPersonInfoTask::ImportPersonInfoTask(QObject *page)
    : QThread(nullptr)
{
    Q_UNUSED(page)
    import_meta_types::registerAll();
    m_pRelay = new SendEventThread();
    m_pRelay->start();
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    m_pAdder = new AddPersonInfoThread();
    connect(m_pRelay, &SendEventThread::sendCustomData, this,
            &ImportPersonInfoTask::slot_processTransEvent);
    connect(m_pTimer, &QTimer::timeout, this, &ImportPersonInfoTask::importTimeout);
    connect(m_pAdder, &AddPersonInfoThread::sendSuccessItem, this,
            &ImportPersonInfoTask::slot_sendSuccessItem);
    connect(m_pAdder, &AddPersonInfoThread::sendFailItem, this,
            &ImportPersonInfoTask::slot_sendFailItem);
}

ImportPersonInfoTask::~ImportPersonInfoTask()
{
    if (m_pAdder->isRunning()) {
        m_pAdder->stop();
        m_pAdder->wait();
    }
    delete m_pAdder;
    delete m_pRelay;
    m_pTimer->stop();
    requestInterruption();
    quit();
    wait();
}

QString ImportPersonInfoTask::resultPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_strResultPath;
}

QString ImportPersonInfoTask::readWarning() const
{
    QMutexLocker lock(&m_mutex);
    return m_strReadWarning;
}

void ImportPersonInfoTask::addWarning(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_strReadWarning =
            m_strReadWarning.isEmpty() ? text : m_strReadWarning + QStringLiteral("; ") + text;
}

QList<QVariantList> ImportPersonInfoTask::resultRows() const
{
    QMutexLocker lock(&m_mutex);
    return m_result.total() > 0 ? m_result.sheetRows() : QList<QVariantList>();
}

ImportResult ImportPersonInfoTask::result() const
{
    QMutexLocker lock(&m_mutex);
    return m_result;
}

int ImportPersonInfoTask::total() const
{
    QMutexLocker lock(&m_mutex);
    return m_result.total();
}

int ImportPersonInfoTask::added() const
{
    QMutexLocker lock(&m_mutex);
    return m_result.doneCount();
}

int ImportPersonInfoTask::failed() const
{
    QMutexLocker lock(&m_mutex);
    return m_result.refusedCount();
}

// ---- the run ----

void ImportPersonInfoTask::run()
{
    // Every way the run ends is announced, so whoever shows its progress can close it.
    const QString note = runImport();
    emit importEnded(resultPath(), note);
}

QString ImportPersonInfoTask::runImport()
{
    if (isInterruptionRequested())
        return importTr("TK_ImportCancelled");
    QElapsedTimer elapsed;
    elapsed.start();
    {
        QMutexLocker lock(&m_mutex);
        m_listPersons.clear();
        m_hashNumbers.clear();
        m_mapUploads.clear();
        m_mapPersonsInfo.clear();
        m_result.clear();
        m_strResultPath.clear();
        m_strReadWarning.clear();
        m_nTotal = m_nAdded = m_nFailed = 0;
        m_bUploadsQueued = false;
    }
    m_bFinished = false;
    m_nTypesAdded = 0;
    m_bTypeLimit = false;
    loadTables();

    // A workbook's rows are kept compact and taken one at a time; the picture
    // mode's rows are made from the file names.
    ExcelRows sheet;
    QList<PictureRow> pictureRows;
    QString typeHeader;
    QString note;
    const bool read = getPersonData(&sheet, &pictureRows, &typeHeader);
    m_bRead = read;
    if (!read)
        note = importTr(m_bTypeLimit ? "TK_AddTypeIdCountTooMuch" : "TK_SeleteFileOpenFaile");
    else if (!m_bPictureMode && sheet.isEmpty())
        note = importTr("TK_NoPersonInWorkbook");
    if (read && note.isEmpty()) {
        const int count = m_bPictureMode ? pictureRows.size() : sheet.rowCount();
        for (int i = 0; i < count && !isInterruptionRequested(); ++i) {
            if (m_bPictureMode) {
                organizePersonLine(pictureRows.at(i).parsed, pictureRows.at(i).shown);
            } else {
                const QVariantList line = sheet.row(i);
                organizePersonLine(line, line);
            }
            emit transResult(count, 0, i + 1);
        }
        emit refreshTree();
        int pending = 0;
        {
            QMutexLocker lock(&m_mutex);
            m_nTotal = m_listPersons.size();
            for (const Person &p : qAsConst(m_listPersons))
                pending += p.counted ? 0 : 1;
            m_pAdder->setTotalCount(m_nTotal);
            m_pAdder->setFailCount(m_nFailed);
        }
        emitProgress();
        if (!m_pAdder->isRunning())
            m_pAdder->start();
        if (pending == 0) {
            qDebug() << "ImportPersonInfoTask::run  No personToAdd";
        } else {
            m_pRelay->m_bFinish = true;
            qDebug() << "m_bFinish = " << bool(m_pRelay->m_bFinish);
            uploadAll();
            // The time-out runs from here on: the pass may take long, the results may not.
            QMetaObject::invokeMethod(
                    m_pTimer, [this] { m_pTimer->start(m_nTimeoutMs); }, Qt::QueuedConnection);
            while (!isDone() && !m_bFinished && !isInterruptionRequested())
                msleep(50);
        }
        if (isInterruptionRequested()) {
            failOutstanding(importTr("TK_ImportCancelled"), true);
            note = importTr("TK_ImportCancelled");
        }
    }
    m_bFinished = true;
    m_pAdder->stop();
    m_pAdder->wait();
    m_pAdder->reset();
    m_pRelay->clearEvents();
    QMetaObject::invokeMethod(
            m_pTimer, [this] { m_pTimer->stop(); }, Qt::QueuedConnection);
    bool anyRow = false;
    {
        QMutexLocker lock(&m_mutex);
        anyRow = m_result.total() > 0;
    }
    if (anyRow) {
        const QString written = writeResult();
        if (!written.isEmpty())
            note = written;
    } else if (read && note.isEmpty()) {
        note = importTr(m_bPictureMode ? "TK_NoPictureToImport" : "TK_NoPersonInWorkbook");
    }
    qDebug() << "ImportPersonInfoTask::run, elapsed time =" << elapsed.elapsed();
    return note;
}

bool ImportPersonInfoTask::isDone() const
{
    QMutexLocker lock(&m_mutex);
    for (const Person &p : m_listPersons)
        if (!p.counted)
            return false;
    return true;
}

void ImportPersonInfoTask::emitProgress()
{
    int total = 0, failed = 0, added = 0;
    {
        QMutexLocker lock(&m_mutex);
        total = m_nTotal;
        failed = m_nFailed;
        added = m_nAdded;
    }
    emit transResult(total, failed, added);
}

void ImportPersonInfoTask::loadTables()
{
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    m_mapValidTypes.clear();
    m_vecTypes.clear();
    ParlexGetArchiveTypeRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetArchiveTypeResponseMessage response;
    if (ai->getNvrArchiveType(request, response)) {
        m_vecTypes = response.type_list;
        for (const auto &t : response.type_list)
            m_mapValidTypes.insert(t.first, AppTranslationHelper::translate(t.second.c_str()));
    } else {
        qDebug() << "ImportPersonInfoTask::getPersonType  fail " << ai->getErrorString();
    }
    m_vecGroups = ai->getPersonGroupList();
    m_mapValidLibraries.clear();
    for (const ParlexPersonGroup &g : m_vecGroups)
        m_mapValidLibraries.insert(g.get_id(),
                                   AppTranslationHelper::translate(g.get_group_name().c_str()));
}

bool ImportPersonInfoTask::getPersonData(ExcelRows *sheet, QList<PictureRow> *rows,
                                         QString *typeHeader)
{
    if (!m_bPictureMode) {
        QFile file(m_strPath);
        if (!QFileInfo(m_strPath).isFile() || !file.open(QIODevice::ReadOnly)) {
            qDebug() << "ImportPersonInfoTask::getPersonData : loadfile fail";
            return false;
        }
        file.close();
        if (!ExcelHelper::instance()->getExcelRows(m_strPath, *sheet))
            return false;
        if (!sheet->warning().isEmpty())
            addWarning(sheet->warning());
        const QVariantList header = sheet->header();
        {
            QMutexLocker lock(&m_mutex);
            m_result.setHeader(header);
        }
        if (header.size() > 4)
            *typeHeader = header.at(4).toString().trimmed();
        m_strBaseFolder = QFileInfo(m_strPath).absolutePath();
        const QList<PersonWorkbook::TypeCodeEntry> entries =
                PersonWorkbook::parseTypeCodeList(*typeHeader);
        m_mapCodes = PersonWorkbook::mapTypeCodes(
                entries, m_vecTypes, [this](const QString &name) { return addPersonType(name); });
        qDebug() << "ImportPersonInfoTask::getPersonData" << m_bPictureMode << sheet->rowCount();
        return true;
    }
    // Picture mode: the folder's pictures, scaled in place, their names as rows.
    m_strBaseFolder = m_strPath;
    const QStringList files = PictureScaling::pictureFiles(m_strPath);
    qDebug() << "ImportPersonInfoTask::getPersonData  " << files.size() << m_strPath;
    int scaleFailures = 0;
    for (const QString &file : files)
        if (PictureScaling::isFailure(PictureScaling::scaleInPlace(file)))
            ++scaleFailures;
    if (scaleFailures > 0)
        addWarning(importTr("TK_ImageScaleFail") + QStringLiteral(" (%1)").arg(scaleFailures));
    {
        // The picture names' fields under the workbook's titles.
        PersonWorkbook::TypeList types;
        for (const Node &n : ZrpClient::instance()->getPersonTypeList())
            types.emplace_back(n.id, n.name.toStdString());
        QMutexLocker lock(&m_mutex);
        m_result.setHeader(PersonWorkbook::titleRow(m_bGuardianMode, types, true));
    }
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        const PersonWorkbook::PictureName parsed =
                PersonWorkbook::readPictureName(name, m_bGuardianMode);
        const QVariantList shown = PersonWorkbook::pictureNameRow(m_strPath, name);
        if (!parsed.message.isEmpty()) {
            // A name that breaks the rule is a person that failed: counted, with its reason.
            QMutexLocker lock(&m_mutex);
            Person person;
            person.cells = shown;
            failPersonLocked(person, importTr(parsed.message.toLatin1().constData()));
            m_listPersons.append(person);
            continue;
        }
        const int type = getTypeID(parsed.typeName);
        if (type == 0)
            return false; // too many new types: nothing of the folder is added
        QVariantList row = shown;
        row[4] = type > 0 ? QString::number(type) : QString();
        // The import reads the picture beside the folder; the result shows its whole path.
        row[6] = parsed.pictures.value(0);
        rows->append(PictureRow {shown, row});
    }
    return true;
}

int ImportPersonInfoTask::addPersonType(const QString &name)
{
    ParlexAddArchiveTypeRequestMessage request;
    request.setTypeName(name.toStdString());
    ParlexAddArchiveTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->addNvrArchiveType(request, response) || response.id < 1) {
        qDebug() << "ImportPersonInfoTask::addPersonType() addPersonType fail,name:" << name
                 << ai->getErrorString();
        return -1;
    }
    ParlexPersonType type;
    type.set_id(response.id);
    type.set_type_name(name.toStdString());
    // The client's type table belongs to the interface thread.
    QMetaObject::invokeMethod(
            ZrpClient::instance(), [type] { ZrpClient::instance()->addPersonType(type); },
            Qt::QueuedConnection);
    m_mapValidTypes.insert(response.id, name);
    m_vecTypes.emplace_back(response.id, name.toStdString());
    return response.id;
}

int ImportPersonInfoTask::getTypeID(const QString &name)
{
    for (const auto &t : m_vecTypes)
        if (QString::fromStdString(t.second) == name ||
            AppTranslationHelper::translate(t.second.c_str()) == name)
            return t.first;
    if (m_bTypeLimit)
        return 0;
    const int id = addPersonType(name);
    if (id > 0 && ++m_nTypesAdded >= kMaxNewTypes) {
        m_bTypeLimit = true;
        addWarning(importTr("TK_AddTypeIdCountTooMuch"));
        return 0;
    }
    qDebug() << "ImportPersonInfoTask::getTypeID " << name << id;
    return id;
}

// A library path: the first name a top-level library, each further one a sub-library. With
// `create` false the path is only tested: -2 when every missing library could be created
// (its parent grants the add right), -1 when it cannot be resolved. With `create` the
// missing libraries are created.
int ImportPersonInfoTask::getLibraryId(const QString &text, const QString &separator, bool create)
{
    const QStringList pieces = text.split(separator);
    if (m_vecGroups.empty() || pieces.contains(QString()))
        return -1;
    int shortest = INT_MAX;
    for (const ParlexPersonGroup &g : m_vecGroups)
        shortest = qMin(shortest, int(g.get_code().size()));
    auto nameOf = [](const ParlexPersonGroup &g) {
        return AppTranslationHelper::translate(g.get_group_name().c_str());
    };
    auto canAddUnder = [this](int id) {
        for (const ParlexPersonGroup &g : m_vecGroups)
            if (g.get_id() == id)
                return (g.get_person_group_privilege() & 1) != 0 &&
                        g.get_person_group_privilege() <= 15;
        return false;
    };
    int current = -1;
    for (const ParlexPersonGroup &g : m_vecGroups)
        if (int(g.get_code().size()) == shortest && nameOf(g) == pieces.first())
            current = g.get_id();
    if (current < 0)
        return -1;
    bool creating = false;
    for (int i = 1; i < pieces.size(); ++i) {
        int child = -1;
        if (!creating)
            for (const ParlexPersonGroup &g : m_vecGroups)
                if (g.get_parent_id() == current && g.get_id() != current &&
                    nameOf(g) == pieces.at(i))
                    child = g.get_id();
        if (child > 0) {
            current = child;
            continue;
        }
        if (!creating && !canAddUnder(current))
            return -1;
        if (!create)
            return -2;
        creating = true;
        int id = 0;
        if (!ZRPClientAIManager::instance()->createPersonGroup(current, pieces.at(i), QString(),
                                                               &id))
            return -1;
        m_vecGroups = ZRPClientAIManager::instance()->getPersonGroupList();
        current = id;
    }
    m_mapValidLibraries.insert(current, pieces.last());
    return current;
}

void ImportPersonInfoTask::organizePersonLine(const QVariantList &personLine,
                                              const QVariantList &shown)
{
    PersonWorkbook::Row row;
    QStringList missing;
    Person person;
    person.cells = shown;
    if (!PersonWorkbook::readRow(personLine, m_bGuardianMode,
                                 m_bPictureMode ? QMap<int, int>() : m_mapCodes, &row, &missing)) {
        qDebug() << "ImportPersonInfoTask::organizePersonLine personLine col invalid";
        return;
    }
    person.row = row;
    if (!missing.isEmpty()) {
        // A workbook narrower than the layout: every row says which column it lacks.
        QMutexLocker lock(&m_mutex);
        failPersonLocked(person, missing.join(importTr("/")));
        m_listPersons.append(person);
        return;
    }
    const QString number = QString::fromStdString(row.record.get_certificate_no());
    {
        QMutexLocker lock(&m_mutex);
        if (!number.isEmpty() && m_hashNumbers.contains(number)) {
            // The same number twice: the second row is a person that failed.
            failPersonLocked(person, importTr("TK_NUMBER_EXSIT"));
            m_listPersons.append(person);
            return;
        }
    }
    const QString separator = m_bPictureMode ? QStringLiteral("-") : QStringLiteral("/");
    // Every other check first: a row that fails one creates no library.
    int library = getLibraryId(row.libraryText, separator, false);
    row.record.set_archive_group_id(library);
    QSet<int> types;
    for (auto it = m_mapValidTypes.cbegin(); it != m_mapValidTypes.cend(); ++it)
        types.insert(it.key());
    QSet<int> libraries;
    for (auto it = m_mapValidLibraries.cbegin(); it != m_mapValidLibraries.cend(); ++it)
        libraries.insert(it.key());
    QStringList reasons = PersonWorkbook::fieldReasons(row.record, types, libraries);
    if (library == -2)
        reasons.removeAll(QStringLiteral("TK_GroupInvalid"));
    // The rules the person dialogs keep: a person they would refuse to save is not imported.
    reasons << PersonWorkbook::textRuleReasons(row.record, m_bGuardianMode);
    for (const QString &picture : qAsConst(row.pictures)) {
        const QString reason = PersonWorkbook::pictureReason(m_strBaseFolder, picture);
        if (!reason.isEmpty()) {
            reasons << reason;
            break;
        }
    }
    if (reasons.isEmpty() && library == -2) {
        library = getLibraryId(row.libraryText, separator, true);
        if (library < 0)
            reasons << QStringLiteral("TK_GroupInvalid");
        row.record.set_archive_group_id(library);
    }
    QMutexLocker lock(&m_mutex);
    person.row = row;
    const int index = m_listPersons.size();
    if (!number.isEmpty())
        m_hashNumbers.insert(number, index);
    if (!reasons.isEmpty())
        failPersonLocked(person, PersonWorkbook::joinReasons(reasons));
    m_listPersons.append(person);
}

void ImportPersonInfoTask::failPersonLocked(Person &person, const QString &reason)
{
    person.failed = person.complete = person.counted = true;
    person.reason = reason;
    ++m_nFailed;
    addResultRowLocked(person.cells, false, reason);
}

// ---- uploads and their results ----

void ImportPersonInfoTask::uploadAll()
{
    int count = 0;
    {
        QMutexLocker lock(&m_mutex);
        count = m_listPersons.size();
    }
    const int handle = int(ZrpClient::instance()->getLoginHandle());
    for (int i = 0; i < count && !isInterruptionRequested(); ++i) {
        QStringList pictures;
        {
            QMutexLocker lock(&m_mutex);
            if (m_listPersons.at(i).counted)
                continue;
            pictures = m_listPersons.at(i).row.pictures;
        }
        for (const QString &picture : qAsConst(pictures)) {
            const QString file = PersonWorkbook::findPicture(m_strBaseFolder, picture);
            if (file.isEmpty()) {
                pictureOutcome(i, false, importTr("TK_FileError"));
                continue;
            }
            QString local;
            QString remote;
            if (!ZRPClientAIManager::copyToLocalRegistDir(file, QLatin1String(kPackage), local,
                                                          remote)) {
                qDebug() << "copyToLocalRegistDir fail " << file;
                pictureOutcome(i, false, importTr("TK_UploadFailed"));
                continue;
            }
            TransTaskInfo task;
            task.init(handle, {{local, remote}}, 1, this, nullptr);
            {
                QMutexLocker lock(&m_mutex);
                m_mapUploads.insert(task.taskId, Upload {i, remote.toStdString()});
            }
            const int id = m_uploader ? m_uploader(task)
                                      : ZRPClientFileTranser::instance()->addTransTask(task);
            if (id < 0) {
                {
                    QMutexLocker lock(&m_mutex);
                    m_mapUploads.remove(task.taskId);
                }
                pictureOutcome(i, false, importTr("TK_UploadFailed"));
            }
        }
    }
    QMutexLocker lock(&m_mutex);
    m_bUploadsQueued = true;
}

void ImportPersonInfoTask::pictureOutcome(int index, bool success, const QString &reason)
{
    {
        QMutexLocker lock(&m_mutex);
        if (index < 0 || index >= m_listPersons.size())
            return;
        Person &p = m_listPersons[index];
        if (p.complete)
            return;
        ++p.outcomes;
        if (!success && !p.failed) {
            p.failed = true;
            p.reason = reason;
            ++m_nFailed;
            m_pAdder->setFailCount(m_nFailed);
        }
        if (p.outcomes < p.row.pictures.size())
            return;
        p.complete = true;
        if (p.failed) {
            p.counted = true;
            addResultRowLocked(p.cells, false, p.reason);
        } else {
            ParlexArchiveInfo info;
            info.set_archive(p.row.record);
            info.set_face_picture_server_paths(p.serverPaths);
            m_mapPersonsInfo[p.row.record.get_certificate_no()] = info;
            m_pAdder->setPersonsList(m_mapPersonsInfo);
            m_pAdder->addPersonKey(p.row.record.get_certificate_no());
        }
    }
    emitProgress();
}

bool ImportPersonInfoTask::event(QEvent *event)
{
    if (int(event->type()) == 1004) {
        if (auto *changed = dynamic_cast<FileTransStateChangedEvent *>(event)) {
            FileTransData data;
            data.transType = changed->m_nTransType;
            data.userData = changed->m_pUserData;
            data.taskId = changed->m_nTaskId;
            data.fileCount = changed->m_nFileCount;
            data.fileNumber = changed->m_nFileNumber;
            data.percent = changed->m_nProgress;
            m_pRelay->addEvent(data);
        }
        return true;
    }
    return QThread::event(event);
}

void ImportPersonInfoTask::slot_processTransEvent(FileTransData p_data)
{
    // Only a file's final result counts; progress reports of a slow upload are no failures.
    if (p_data.transType == 1 && p_data.isFinal()) {
        Upload upload;
        bool known = false;
        bool queued = false;
        {
            QMutexLocker lock(&m_mutex);
            known = m_mapUploads.contains(p_data.taskId);
            if (known)
                upload = m_mapUploads.take(p_data.taskId);
            queued = m_bUploadsQueued;
        }
        if (known) {
            if (p_data.isSuccess()) {
                qDebug() << "ImportPersonInfoTask success " << p_data.taskId;
                {
                    QMutexLocker lock(&m_mutex);
                    if (upload.person >= 0 && upload.person < m_listPersons.size())
                        m_listPersons[upload.person].serverPaths.push_back(upload.remote);
                }
                pictureOutcome(upload.person, true, QString());
            } else {
                qDebug() << "ImportPersonInfoTask fail" << p_data.taskId;
                pictureOutcome(upload.person, false, importTr("TK_TransFailed"));
            }
            if (queued)
                restartTimeout();
        }
    }
    m_pRelay->m_bFinish = true;
    qDebug() << "ImportPersonInfoTask::processTransEvent, setSendState";
}

void ImportPersonInfoTask::slot_sendSuccessItem(ParlexArchiveList p_archiveList)
{
    {
        QMutexLocker lock(&m_mutex);
        for (const ParlexArchive &a : p_archiveList) {
            const QString number = QString::fromStdString(a.get_certificate_no());
            if (!m_hashNumbers.contains(number)) {
                qDebug() << "m_personsHash No contains " << a.get_id() << number;
                continue;
            }
            Person &p = m_listPersons[m_hashNumbers.value(number)];
            if (p.counted)
                continue;
            p.counted = true;
            QString reason;
            const bool ok = a.get_id() >= 1;
            if (ok) {
                ++m_nAdded;
            } else {
                ++m_nFailed;
                reason = ZRPErrorCodeTranslator::instance()->translate(a.get_id());
                qDebug() << "ImportPersonInfoTask::slotAddPersons fail errcode" << a.get_id();
            }
            addResultRowLocked(p.cells, ok, reason);
        }
        m_pAdder->setSuccessCount(m_nAdded);
        m_pAdder->setFailCount(m_nFailed);
        qDebug() << "---------------ImportPersonInfoTask::slot_sendSuccessItem, size = "
                 << p_archiveList.size() << " m_nPersonToAddSuccess = " << m_nAdded;
    }
    restartTimeout();
    emitProgress();
}

void ImportPersonInfoTask::slot_sendFailItem(QString p_strRemark,
                                             ParlexArchiveInfoList p_archiveInfoList)
{
    {
        QMutexLocker lock(&m_mutex);
        for (const ParlexArchiveInfo &info : p_archiveInfoList) {
            const QString number = QString::fromStdString(info.get_archive().get_certificate_no());
            if (!m_hashNumbers.contains(number)) {
                qDebug() << "writeAddPersonsError fail" << number;
                continue;
            }
            Person &p = m_listPersons[m_hashNumbers.value(number)];
            if (p.counted)
                continue;
            p.counted = true;
            ++m_nFailed;
            addResultRowLocked(p.cells, false, p_strRemark);
        }
        m_pAdder->setFailCount(m_nFailed);
    }
    restartTimeout();
    emitProgress();
}

void ImportPersonInfoTask::restartTimeout()
{
    // Each outcome, of an upload or of a batch of adds, gives the rest the whole time again.
    bool queued = false;
    {
        QMutexLocker lock(&m_mutex);
        queued = m_bUploadsQueued;
    }
    if (queued && !m_bFinished)
        m_pTimer->start(m_nTimeoutMs);
}

void ImportPersonInfoTask::importTimeout()
{
    qDebug() << "importTimeout ";
    m_pTimer->stop();
    if (m_bFinished)
        return;
    // First the persons whose pictures are still on their way: once they are counted the
    // adder sends the batch that waited for them, which gets the whole time-out again. A
    // time-out with nothing but persons waiting for their batch's answer fails those.
    if (failOutstanding(importTr("TK_TimeOut"), false) > 0)
        restartTimeout();
    else
        failOutstanding(importTr("TK_TimeOut"), true);
}

int ImportPersonInfoTask::failOutstanding(const QString &reason, bool withAdder)
{
    int closed = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Every person still without an outcome fails, whatever its place in the list: those
        // whose pictures are still on their way, and with withAdder those waiting in the
        // adder for their batch's answer too (an answer that comes later finds them counted).
        for (Person &p : m_listPersons) {
            if (p.counted || (p.complete && !withAdder))
                continue;
            p.counted = p.complete = true;
            ++closed;
            if (!p.failed) {
                p.failed = true;
                ++m_nFailed;
            }
            addResultRowLocked(p.cells, false, p.reason.isEmpty() ? reason : p.reason);
        }
        m_pAdder->setFailCount(m_nFailed);
    }
    qDebug() << "ImportPersonInfoTask: persons failed without an outcome:" << closed << reason;
    emitProgress();
    return closed;
}

// ---- result workbook ----

void ImportPersonInfoTask::addResultRowLocked(const QVariantList &cells, bool success,
                                              const QString &reason)
{
    m_result.addRow(cells, success, reason);
}

QString ImportPersonInfoTask::writeResult()
{
    const QString base = QFileInfo(m_strPath).completeBaseName().isEmpty()
            ? QFileInfo(QDir(m_strPath).absolutePath()).fileName()
            : QFileInfo(m_strPath).completeBaseName();
    const QString path =
            QStringLiteral("%1/%2_result_%3.xlsx")
                    .arg(QDir::tempPath(), base,
                         QDateTime::currentDateTime().toString(QStringLiteral("hhmmss")));
    QList<QVariantList> rows;
    {
        QMutexLocker lock(&m_mutex);
        rows = m_result.sheetRows();
    }
    const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(path, rows);
    if (!saved) {
        qWarning() << "importRsFileName open fail" << saved.errorString();
        return saved.report(QString(), importTr("TK_ImportWriteRsFaile"));
    }
    {
        QMutexLocker lock(&m_mutex);
        m_strResultPath = path;
    }
    qDebug() << "ImportPersonInfoTask::setResult  Result path:" << path;
    emit exportPath(path);
    return QString();
}
