/*
 * Saves an empty import template, or exports the persons of the chosen groups and their pictures.
 * An export reads the persons page by page, builds one row per person and queues one transfer task
 * per picture. The transfers answer with events, which onPictureEnded matches through
 * m_mapDownloads and counts down in m_hashStates until personDone fills the person's picture cell.
 * m_bWritten marks an export that has ended, m_bQueuing one whose tasks are still being added.
 * Call setGroups before an export, since the request's group filter and the picture folder names
 * come from it.
 */
#include "pages/face/library/ExportPersons.h"

#include "app/events/FileTransStateEvent.h"
#include "app/events/NestedEventLoop.h"
#include "app/files/PictureCachePath.h"
#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "serverlink/face/import/PersonWorkbook.h"
#include "serverlink/transfer/FileTransTask.h"
#include "serverlink/transfer/FileTransThread.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

ExportPersons::ExportPersons(QWidget *parent)
    : KtDialog(parent)
{
    // The order matters: initForm styles and labels the widgets that buildForm creates.
    buildForm();
    initForm();
}

ExportPersons::~ExportPersons() = default;

void ExportPersons::buildForm()
{
    setObjectName(QStringLiteral("ExportPersons"));
    resize(355, 324);
    auto *outer = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(outer, QStringLiteral(":/images/default/ai/export_16.png"));
    m_pTitle = title.title;
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pTemplet = new QPushButton(this);
    m_pTemplet->setObjectName(QStringLiteral("pushButtonExportPersonsTemplet"));
    m_pExport = new QPushButton(this);
    m_pExport->setObjectName(QStringLiteral("pushButtonExportPersons"));
    outer->addStretch();
    outer->addWidget(m_pTemplet);
    outer->addWidget(m_pExport);
    outer->addStretch();
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    outer->addWidget(line);
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtoncancel"));
    outer->addWidget(m_pCancel, 0, Qt::AlignRight);
    connect(m_pClose, &QPushButton::clicked, this, &ExportPersons::on_pushButtonClose_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &ExportPersons::on_pushButtoncancel_clicked);
    connect(m_pTemplet, &QPushButton::clicked, this,
            &ExportPersons::on_pushButtonExportPersonsTemplet_clicked);
    connect(m_pExport, &QPushButton::clicked, this,
            &ExportPersons::on_pushButtonExportPersons_clicked);
}

void ExportPersons::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {m_pTemplet, m_pExport, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    // Single shot, and not started here: onPictureEnded starts it again with each transfer report,
    // so it measures the silence since the last one.
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &ExportPersons::importTimeout);
    retranslateTexts();
}

void ExportPersons::retranslateTexts()
{
    m_pTitle->setText(faceTr("TK_ExportPersonnelInfo"));
    m_pTemplet->setText(faceTr("TK_ExportTemplet"));
    m_pExport->setText(faceTr("TK_ExportPersonnelInfo"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

// The keys become the group filter of the person request; the values are the library paths that
// name the picture folders. The id list is rebuilt from the map on each call, so the two always
// match.
void ExportPersons::setGroups(const ExportPersonsGroupMap &groups)
{
    m_mapGroups = groups;
    m_vecLibraryIds.clear();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        m_vecLibraryIds.push_back(it.key());
}

// Column titles for the current mode and the person types known to the client. The template
// consists of this row alone, and an export has it as row 0, so both workbooks share their
// columns.
QVariantList ExportPersons::header() const
{
    PersonWorkbook::TypeList types;
    for (const Node &n : ZrpClient::instance()->getPersonTypeList())
        types.emplace_back(n.id, n.name.toStdString());
    return PersonWorkbook::titleRow(m_bGuardianMode, types, false);
}

void ExportPersons::on_pushButtonClose_clicked()
{
    closeDialog();
}

void ExportPersons::on_pushButtoncancel_clicked()
{
    closeDialog();
}

void ExportPersons::doCancel()
{
    closeDialog();
}

void ExportPersons::on_pushButtonExportPersonsTemplet_clicked()
{
    const QString path = FaceFileDialogs::saveFile(
            this, faceTr("TK_SaveImportResult"),
            FileDialogFolder::proposal(FileDialogFolder::Workbook,
                                       QStringLiteral("templetPersons.xlsx")),
            QStringLiteral("*.xlsx"));
    // An empty path means the question was cancelled: nothing is written and the form stays open.
    if (path.isEmpty())
        return;
    const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(path, {header()});
    // A failed save leaves the form open with the reason shown, so the operator can choose another
    // place; only a written template emits exportSuccess and closes it.
    if (!saved) {
        setTips(saved.report(QString(), faceTr("TK_ExportFailed")), 2);
        return;
    }
    emit exportSuccess(true, saved.report(faceTr("TK_Exportcompleted"), QString()));
    closeDialog();
}

// Creates the dialog on first use and again after closeExportProgress has cleared the pointer. The
// range is set on each call because m_nTotal changes once all pages are read.
void ExportPersons::showExportProgress(int fetched, int failedPages)
{
    if (!m_pProgressDlg)
        m_pProgressDlg = new DevProgressDialog(this);
    m_pProgressDlg->showProgress(0, m_nTotal);
    m_pProgressDlg->setProgress(m_nTotal, failedPages, fetched);
}

void ExportPersons::on_pushButtonExportPersons_clicked()
{
    // Second precision in the proposed name keeps exports made at different times from proposing
    // the same workbook.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    qDebug() << "ExportPersons  currentDateTime" << QDateTime::currentSecsSinceEpoch();
    const QString path = FaceFileDialogs::saveFile(
            this, faceTr("TK_SaveImportResult"),
            QStringLiteral("%1/FaceExport_%2.xlsx")
                    .arg(FileDialogFolder::start(FileDialogFolder::Workbook), stamp),
            QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // Checked without opening the file: a workbook already there stays until the new one is
    // complete.
    const ExcelSaveResult target = ExcelHelper::checkTarget(path);
    if (!target) {
        setTips(target.report(QString(), faceTr("TK_ExportFailed")), 2);
        return;
    }
    // Set only once the target has passed the check; downloadPic derives the picture folder from
    // it and wirteExcel saves to it long after this method has returned.
    m_strPath = path;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // The same request object serves all pages: only page_number changes in the loop below, so the
    // filter and the page size stay equal and the pages fit together.
    ParlexGetArchiveRequestMessage request;
    request.setListGroupID(m_vecLibraryIds);
    request.page_number = 1;
    request.page_size = 100;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetArchiveResponseMessage response;
    if (!ai->getArchive(request, response)) {
        setTips(faceTr("TK_ExportFailed") + ai->getErrorString(), 2);
        qDebug() << "getPersons fail";
        return;
    }
    m_vecPersons = response.archives;
    std::map<int, std::vector<std::string>> pictures = response.face_picture_map;
    // Clears what a previous export left. Reports of its transfers then find no entry in
    // m_mapDownloads and are ignored, and wirteExcel is allowed again.
    m_listRows.clear();
    m_hashStates.clear();
    m_mapDownloads.clear();
    m_nSucceeded = m_nFailed = 0;
    m_bWritten = false;
    const ZrpPageInfo info = ai->getPageInfo();
    m_nTotal = info.totalCount;
    if (m_nTotal <= 0) {
        qDebug() << "Person is empty";
        setTips(faceTr("TK_PersonsEmpty"), 2);
        return;
    }
    // The form closes only after the first page has proved that there is something to export.
    // Earlier failures are shown on the form; the end of the export is told through exportSuccess.
    closeDialog();
    showExportProgress(int(m_vecPersons.size()), 0);
    // The first page is already in m_vecPersons. With pageNumber 1 and pageCount 3 the loop reads
    // pages 2 and 3; with pageCount 1 it does not run.
    for (int page = info.pageNumber + 1; page <= info.pageCount; ++page) {
        request.page_number = page;
        ParlexGetArchiveResponseMessage next;
        if (!ai->getArchive(request, next)) {
            // A workbook without some persons would pass for a full export: none is
            // written, and the warning says how many persons were not read.
            const int missing = qMax(1, m_nTotal - int(m_vecPersons.size()));
            qWarning() << "ExportPersons page" << page << "not read:" << ai->getErrorString();
            closeExportProgress();
            // Counts as ended although no workbook exists, so neither a transfer report nor the
            // timer can write one afterwards. As an example of the number reported: with a total
            // of 250 and 100 persons read, a failing page 2 gives 150.
            m_bWritten = true;
            emit exportSuccess(false,
                               faceTr("TK_PersonExportIncomplete") + QString::number(missing));
            return;
        }
        m_vecPersons.insert(m_vecPersons.end(), next.archives.begin(), next.archives.end());
        for (const auto &entry : next.face_picture_map)
            pictures.insert(entry);
        showExportProgress(int(m_vecPersons.size()), 0);
    }
    // From here the total is the number of persons actually read, which may differ from the count
    // the first page announced; the progress of finished persons is measured against it.
    m_nTotal = int(m_vecPersons.size());
    m_listRows << header();
    // One row per person, in fetch order, also when two persons share a number.
    int root = -1;
    // The root is the group that is its own parent; it is passed to getPersonGroupPath for every
    // row. Without such a group root stays -1.
    for (const ParlexPersonGroup &g : ai->getPersonGroupList())
        if (g.get_id() == g.get_parent_id())
            root = g.get_id();
    QList<int> withoutPictures;
    // Transfers may end while later ones are still being added, which can leave m_mapDownloads
    // empty for a moment. The flag keeps onPictureEnded from writing the workbook then, with rows
    // still missing.
    m_bQueuing = true;
    // A copy: a download may log in to the analysis server first, which runs the event loop.
    const std::vector<ParlexArchive> persons = m_vecPersons;
    for (const ParlexArchive &person : persons) {
        PersonState state;
        // The list size before the append is the index of the new row. The header holds index 0,
        // so the first person gets 1, and personDone can treat 0 and below as no row.
        state.row = m_listRows.size();
        m_listRows << PersonWorkbook::exportRow(
                person, ai->getPersonGroupPath(person.get_archive_group_id(), root), QString(),
                m_bGuardianMode);
        const auto it = pictures.find(person.get_id());
        if (it == pictures.end() || it->second.empty()) {
            qWarning() << " slotGetPerson failed! person " << person.get_id() << " with out face!!";
            m_hashStates.insert(person.get_id(), state);
            // The state keeps outstanding 0 and failed false, so personDone later counts this
            // person as a success with an empty picture cell.
            withoutPictures << person.get_id();
            continue;
        }
        // The full count has to be stored before the first downloadPic, which may count a picture
        // down at once. If it grew picture by picture, a person with two pictures would be done
        // after the first failure.
        state.outstanding = int(it->second.size());
        m_hashStates.insert(person.get_id(), state);
        const QString libraryPath = m_mapGroups.value(person.get_archive_group_id());
        for (const std::string &remote : it->second)
            downloadPic(QString::fromStdString(remote), person.get_id(), libraryPath);
    }
    m_bQueuing = false;
    // Until now the bar counted persons fetched; it starts again at zero, and personDone moves it
    // by persons finished.
    showExportProgress(0, 0);
    // Persons without pictures are exported as they are.
    for (int id : qAsConst(withoutPictures))
        personDone(id);
    // No further report will come when no picture was queued or when all ended during queuing, so
    // the workbook is written here. Otherwise the last report or the timeout writes it.
    if (m_mapDownloads.isEmpty() && !m_bWritten)
        wirteExcel(true);
}

// Queues one picture and records its task id, so that the end report can be matched to the person.
// A picture without a usable local name counts as failed at once and gets no task.
void ExportPersons::downloadPic(const QString &remote, int personId, const QString &libraryPath)
{
    PersonState &state = m_hashStates[personId];
    // Library names become local folders (made safe); the picture's file in its library's
    // folder is named by the picture cache's rule, so two pictures never share one.
    const QString folderPath = PersonWorkbook::safeFolderPath(libraryPath);
    // Pictures lie beside the workbook: for D:/out/a.xlsx and the folder path Staff the folder is
    // D:/out/pic/Staff.
    const QString folder =
            QFileInfo(m_strPath).absolutePath() + QStringLiteral("/pic/") + folderPath;
    const QString local =
            PictureCachePath::inFolder(folder, PictureCachePath::platformServer(), remote);
    if (local.isEmpty()) {
        setTips(faceTr("TK_DownloadFailed"), 2);
        state.failed = true;
        state.cells << faceTr("TK_DownloadFailed");
        if (--state.outstanding == 0)
            personDone(personId);
        return;
    }
    if (!QDir(folder).exists())
        qDebug() << "ExportPersons mkpath" << QDir().mkpath(folder);
    const QString name = QFileInfo(local).fileName();
    FileTransTask task;
    task.init(int(ZrpClient::instance()->getLoginHandle()), {{local, remote}}, 0, this, nullptr,
              personId);
    int id = FileTransThread::instance()->addTransTask(task);
    // Waits for as long as the transfer thread refuses the task. Events are handled between tries,
    // so the window stays alive and reports of earlier pictures can reach onPictureEnded during
    // this loop.
    while (id == FileTransThread::kRefused) {
        QThread::msleep(50);
        NestedEventLoop::processEvents();
        id = FileTransThread::instance()->addTransTask(task);
    }
    qDebug() << "ExportPersons::downloadPic() download pic" << local << "id:" << id;
    // The cell text is relative to the workbook's folder, so it still holds when the workbook and
    // its pic folder are moved together.
    m_mapDownloads.insert(
            id, Download {personId, QStringLiteral("pic/") + folderPath + QLatin1Char('/') + name});
}

bool ExportPersons::event(QEvent *event)
{
    // Both the number and the class must match; an event of another class with the same number
    // still goes to KtDialog.
    if (int(event->type()) == 1004) {
        if (auto *trans = dynamic_cast<FileTransStateEvent *>(event)) {
            onPictureEnded(trans);
            return true;
        }
    }
    return KtDialog::event(event);
}

void ExportPersons::onPictureEnded(FileTransStateEvent *event)
{
    if (event->m_nTransType != 0)
        return;
    // Progress reports restart the countdown too, so a slow picture that keeps reporting does not
    // time out. After the workbook is written the timer stays off.
    if (!m_bWritten)
        m_pTimer->start(m_nTimeoutMs);
    // Progress -1 means failure whatever m_bSuccess says. Otherwise m_bSuccess marks the finished
    // picture, and without it the download stays outstanding.
    const bool failed = event->m_nProgress == -1;
    if (!failed && !event->m_bSuccess)
        return; // a progress report
    if (!m_mapDownloads.contains(event->m_nTaskId))
        return;
    // Taking the entry out means a second end report for the same task is ignored and cannot count
    // the picture twice.
    const Download d = m_mapDownloads.take(event->m_nTaskId);
    PersonState &state = m_hashStates[d.person];
    if (failed) {
        qDebug() << "download fail" << d.person << d.cellText;
        state.failed = true;
        state.cells << faceTr("TK_DownloadFailed");
    } else {
        state.cells << d.cellText;
    }
    if (--state.outstanding <= 0)
        personDone(d.person);
    // Done once nothing is outstanding; failed pictures are marked in their rows.
    if (m_mapDownloads.isEmpty() && !m_bWritten && !m_bQueuing)
        wirteExcel(true);
}

// Runs when a person's last picture has ended, or directly for a person without pictures. It
// counts persons, not pictures: one failed picture out of three makes the whole person failed,
// once.
void ExportPersons::personDone(int personId)
{
    PersonState &state = m_hashStates[personId];
    if (state.row > 0 && state.row < m_listRows.size()) {
        QVariantList &row = m_listRows[state.row];
        // One cell holds all pictures in the order they ended, for example
        // pic/Staff/1.jpg;pic/Staff/2.jpg, with the failure text in place of a picture that did
        // not arrive.
        if (row.size() > 6)
            row[6] = state.cells.join(QLatin1Char(';'));
    }
    if (state.failed)
        ++m_nFailed;
    else
        ++m_nSucceeded;
    if (m_pProgressDlg)
        m_pProgressDlg->setProgress(m_nTotal, m_nFailed, m_nSucceeded);
}

void ExportPersons::closeExportProgress()
{
    if (!m_pProgressDlg)
        return;
    m_pProgressDlg->hide();
    m_pProgressDlg->deleteLater();
    // Cleared at once because deleteLater acts only when control is back in the event loop; until
    // then the old dialog would be taken for a usable one.
    m_pProgressDlg = nullptr;
}

void ExportPersons::wirteExcel(bool success)
{
    Q_UNUSED(success)
    m_pTimer->stop();
    // Set before saving, so that a report or timeout arriving from now on cannot start a second
    // write.
    m_bWritten = true;
    const ExcelSaveResult saved = ExcelHelper::instance()->setExcel(m_strPath, m_listRows);
    qDebug() << "export completed" << saved.isSaved();
    closeExportProgress();
    // Failed pictures do not make the export a failure: the workbook exists, so the signal carries
    // true and the message gives the number of persons affected.
    if (!saved)
        emit exportSuccess(false, saved.report(QString(), faceTr("TK_ExportFailed")));
    else if (m_nFailed > 0)
        emit exportSuccess(
                true,
                saved.report(faceTr("TK_ExportPersonsWithoutPictures").arg(m_nFailed), QString()));
    else
        emit exportSuccess(true, saved.report(faceTr("TK_Exportcompleted"), QString()));
}

void ExportPersons::importTimeout()
{
    qDebug() << "ExportPersons Timeout ";
    if (m_bWritten)
        return;
    // Pictures that never arrived: their persons are written with the failure in their
    // rows, as a failed download is.
    const QMap<int, Download> outstanding = m_mapDownloads;
    // Emptied before the rows are finished, so a picture that arrives late finds no entry and
    // changes nothing. The copy above still names the persons concerned.
    m_mapDownloads.clear();
    for (const Download &d : outstanding) {
        PersonState &state = m_hashStates[d.person];
        state.failed = true;
        state.cells << faceTr("TK_DownloadFailed");
        if (--state.outstanding <= 0)
            personDone(d.person);
    }
    wirteExcel(false);
}
