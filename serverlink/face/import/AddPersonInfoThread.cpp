#include "serverlink/face/import/AddPersonInfoThread.h"

#include "app/i18n/AppLanguageTr.h"
#include "serverlink/face/ZRPClientAIManager.h"

#include <QDebug>
#include <QMutexLocker>

AddPersonInfoThread::AddPersonInfoThread(QObject *parent)
    : QThread(parent)
{
    import_meta_types::registerAll();
}

AddPersonInfoThread::~AddPersonInfoThread() = default;

void AddPersonInfoThread::setPersonsList(const std::map<std::string, ParlexArchiveInfo> &persons)
{
    QMutexLocker lock(&m_mutex);
    m_mapPersons = persons;
}

void AddPersonInfoThread::addPersonKey(const std::string &number)
{
    if (number.empty())
        return;
    QMutexLocker lock(&m_mutex);
    m_listPending.append(number);
}

int AddPersonInfoThread::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_listPending.size();
}

void AddPersonInfoThread::reset()
{
    QMutexLocker lock(&m_mutex);
    m_bStop = false;
    m_listPending.clear();
    m_mapPersons.clear();
    m_nTotal = 0;
    m_nSuccess = 0;
    m_nFailed = 0;
    m_nLastRequestMs = 0;
}

void AddPersonInfoThread::pause(int ms)
{
    if (m_sleeper)
        m_sleeper(ms);
    else
        msleep(ulong(ms));
}

bool AddPersonInfoThread::send(const ParlexArchiveInfoList &persons, ParlexArchiveList *out,
                               QString *error)
{
    ParlexAddArchivesRequestMessage request;
    request.setArchiveInfoList(persons);
    ParlexAddArchivesResponseMessage response;
    m_objTimer.restart();
    bool ok = false;
    if (m_sender) {
        ok = m_sender(request, response, error);
    } else {
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        ok = ai->addArchiveList(request, response);
        if (!ok)
            *error = ai->getErrorString();
    }
    m_nLastRequestMs = int(m_objTimer.elapsed());
    *out = response.archive_list;
    return ok;
}

void AddPersonInfoThread::reportAnswers(const ParlexArchiveInfoList &sent,
                                        const ParlexArchiveList &answered)
{
    // Each person sent takes the answer naming its ID number; one that no answer names was
    // not added, and says so, rather than waiting for an answer that will not come.
    std::map<std::string, ParlexArchive> byNumber;
    for (const ParlexArchive &a : answered)
        byNumber.emplace(a.get_certificate_no(), a);
    ParlexArchiveList named;
    ParlexArchiveInfoList unnamed;
    for (const ParlexArchiveInfo &person : sent) {
        const auto it = byNumber.find(person.get_archive().get_certificate_no());
        if (it == byNumber.end()) {
            unnamed.push_back(person);
            continue;
        }
        named.push_back(it->second);
        byNumber.erase(it);
    }
    if (!named.empty())
        emit sendSuccessItem(named);
    if (!unnamed.empty()) {
        qWarning() << "AddPersonInfoThread: no answer names" << unnamed.size() << "of"
                   << sent.size() << "persons sent";
        emit sendFailItem(AppLanguageTr::text(QStringLiteral("TK_NoAnswerForPerson")), unnamed);
    }
}

void AddPersonInfoThread::run()
{
    m_objTimer.start();
    while (!m_bStop) {
        ParlexArchiveInfoList batch;
        {
            QMutexLocker lock(&m_mutex);
            const int n = m_listPending.size();
            const bool wait = (n < kBatch && m_nFailed + m_nSuccess + n < m_nTotal) ||
                    m_nTotal < 1 || m_mapPersons.empty() || m_nLastRequestMs > 1000;
            if (wait) {
                m_nLastRequestMs = 0;
                lock.unlock();
                pause(500);
                continue;
            }
            for (int i = 0; i < kBatch && !m_listPending.isEmpty(); ++i) {
                const std::string number = m_listPending.takeFirst();
                const auto it = m_mapPersons.find(number);
                if (it != m_mapPersons.end())
                    batch.push_back(it->second);
            }
        }
        if (batch.empty()) {
            pause(100);
            continue;
        }
        qDebug() << "---------------g_ZRPClientAIManager->addArchiveListSync request by group, "
                    "size = "
                 << batch.size();
        ParlexArchiveList answered;
        QString error;
        if (send(batch, &answered, &error) && answered.size() == batch.size()) {
            qDebug() << "---------------g_ZRPClientAIManager->addArchiveListSync response by group "
                        "successs, size = "
                     << answered.size();
            reportAnswers(batch, answered);
            pause(100);
            continue;
        }
        qWarning() << "g_ZRPClientAIManager->addArchiveListSync fail by group, quest size = "
                   << batch.size() << ", reponse size = " << answered.size();
        for (const ParlexArchiveInfo &person : batch) {
            if (m_bStop)
                break;
            if (m_nLastRequestMs > 1000)
                pause(500);
            qDebug() << "---------------g_ZRPClientAIManager->addArchiveListSync request, size = "
                     << 1;
            ParlexArchiveList one;
            QString reason;
            if (!send({person}, &one, &reason)) {
                qDebug() << "ImportPersonInfoTask::slotAddPersons addpersons fail";
                emit sendFailItem(reason, {person});
                continue;
            }
            if (one.empty()) {
                // The platform took the request but named nobody: the person is not added.
                qDebug() << "---------------g_ZRPClientAIManager->addArchiveListSync response "
                            "failed, size = "
                         << 0;
                emit sendFailItem(AppLanguageTr::text(QStringLiteral("TK_NoAnswerForPerson")),
                                  {person});
                continue;
            }
            qDebug()
                    << "---------------g_ZRPClientAIManager->addArchiveListSync response successs, "
                       "size = "
                    << one.size();
            reportAnswers({person}, one);
        }
        pause(100);
    }
}
