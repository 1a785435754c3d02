/*
 * Lets the operator choose a folder of face pictures and hands it to an ImportPersonInfoTask that
 * runs on its own thread. setFolder shows the path and a picture count, and the import click
 * creates, connects and starts the task, then closes the dialog. From then on the dialog object
 * only relays: progress goes to slotUpdatetransResult, errors to slot_errorInfo and the end to
 * slotImportEnded. The last two pass their text on through errorInfo. The object therefore has to
 * outlive its visible window.
 */
#include "pages/face/library/ImportImage.h"

#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceDialogParts.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "serverlink/face/import/ImportPersonInfoTask.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/sheet/ImportResult.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

ImportImage::ImportImage(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("ImportImage"));
    resize(539, 290);
    auto *outer = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(outer, QStringLiteral(":/images/default/ai/import_16.png"));
    m_pTitle = title.title;
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    auto *grid = new QGridLayout();
    m_pFolderLabel = new QLabel(this);
    m_pFolder = new QLineEdit(this);
    m_pFolder->setObjectName(QStringLiteral("lineEditFolder"));
    m_pFolderButton = new QPushButton(this);
    m_pFolderButton->setObjectName(QStringLiteral("pushButtonFolder"));
    m_pFolderButton->setText(QStringLiteral("..."));
    grid->addWidget(m_pFolderLabel, 0, 0);
    grid->addWidget(m_pFolder, 0, 1);
    grid->addWidget(m_pFolderButton, 0, 2);
    m_pTips = new QLabel(this);
    m_pFormat = new QLabel(this);
    m_pExample = new QLabel(this);
    m_pExampleFormat = new QLabel(this);
    grid->addWidget(m_pTips, 1, 0);
    grid->addWidget(m_pFormat, 1, 1, 1, 2);
    grid->addWidget(m_pExample, 2, 0);
    grid->addWidget(m_pExampleFormat, 2, 1, 1, 2);
    m_pContains = new QLabel(this);
    m_pCount = new QLabel(this);
    m_pCount->setObjectName(QStringLiteral("labelCount"));
    m_pHelp = new QPushButton(this);
    m_pHelp->setObjectName(QStringLiteral("pushButtonHelp"));
    m_pHelp->setText(QStringLiteral("?"));
    auto *count = new QHBoxLayout();
    count->addWidget(m_pContains);
    count->addWidget(m_pCount);
    count->addStretch();
    count->addWidget(m_pHelp);
    grid->addLayout(count, 3, 0, 1, 3);
    outer->addLayout(grid, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    m_pImport = new QPushButton(this);
    m_pImport->setObjectName(QStringLiteral("pushButtonImportImage"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    buttons->addWidget(m_pImport);
    buttons->addWidget(m_pCancel);
    outer->addLayout(buttons);
    connect(m_pClose, &QPushButton::clicked, this, &ImportImage::on_pushButtonClose_clicked);
    connect(m_pFolderButton, &QPushButton::clicked, this,
            &ImportImage::on_pushButtonFolder_clicked);
    connect(m_pImport, &QPushButton::clicked, this, &ImportImage::on_pushButtonImportImage_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &ImportImage::on_pushButtonCancel_clicked);
    // Last, because initForm styles and labels widgets that are created above.
    initForm();
}

void ImportImage::initForm()
{
    // The path can be changed only through the folder button or setFolder, which keeps it in step
    // with the count shown below.
    m_pFolder->setReadOnly(true);
    m_pFormat->setWordWrap(true);
    m_pExampleFormat->setWordWrap(true);
    // The help text comes from eventFilter below and not from a normal tool tip, so without this
    // line it would not appear.
    m_pHelp->installEventFilter(this);
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {m_pImport, m_pCancel, m_pFolderButton})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pHelp, BaseHelper::StyleLightButton);
    retranslateTexts();
}

void ImportImage::retranslateTexts()
{
    m_pTitle->setText(faceTr("TK_ImageImport"));
    m_pFolderLabel->setText(faceTr("TK_Folder"));
    m_pTips->setText(faceTr("TK_ImageNameTips"));
    m_pFormat->setText(faceTr("TK_ImageNameFormat"));
    m_pExample->setText(faceTr("TK_Example"));
    m_pExampleFormat->setText(faceTr("TK_ExampleFormat"));
    m_pContains->setText(faceTr("TK_ImageContains"));
    m_pImport->setText(faceTr("TK_Import"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

// Counts only files directly in the folder, and the patterns ignore case, as QDir does by default.
// A folder with a.jpg, B.PNG, c.jpeg and notes.txt shows 2. The number is for display; the task
// receives the folder path and not this list.
void ImportImage::setFolder(const QString &folder)
{
    m_pFolder->setText(folder);
    const QStringList pictures = QDir(folder).entryList(
            {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg")},
            QDir::Files | QDir::Readable);
    m_pCount->setText(QString::number(pictures.size()));
}

void ImportImage::on_pushButtonFolder_clicked()
{
    const QString folder = FaceFileDialogs::folder(this, faceTr("TK_OpenDirectory"));
    // An empty answer must not reach setFolder: QDir takes an empty path as the working directory,
    // so the pictures there would be counted and the earlier folder lost.
    if (folder.isEmpty()) {
        qDebug() << " ImportImage::on_pushButtonFolder_clicked  dir is empty";
        return;
    }
    setFolder(folder);
}

bool ImportImage::eventFilter(QObject *watched, QEvent *event)
{
    // The base class sees every event first and its result is returned unchanged, so showing the
    // help does not keep the event from the button.
    const bool result = KtDialog::eventFilter(watched, event);
    if (watched == m_pHelp && event->type() == QEvent::HoverMove) {
        // The point is relative to the button: at a height of 30 it lies 70 to the right of the
        // left edge and 20 below the top.
        const QPoint at = m_pHelp->mapToGlobal(QPoint(70, m_pHelp->height() - 10));
        // The translated texts are escaped because they are placed in HTML, where a "<" in them
        // would be read as a tag. Both go in with one arg call, so a "%2" inside the first text is
        // not replaced.
        QToolTip::showText(at,
                           QStringLiteral("<style> p{line-height=10px} </style><p "
                                          "style=\"font-size:14px\">%1</p><p "
                                          "style=\"font-size:12px\">%2</p>")
                                   .arg(faceTr("TK_ImportImageHelp").toHtmlEscaped(),
                                        faceTr("TK_ImportImageHelp2").toHtmlEscaped()),
                           m_pHelp);
    }
    return result;
}

void ImportImage::on_pushButtonImportImage_clicked()
{
    const QString folder = m_pFolder->text().trimmed();
    // The dialog stays open here with a tip, so the operator can still choose a folder.
    if (folder.isEmpty()) {
        setTips(faceTr("TK_PathEmpty"), 2);
        qDebug() << "ImportImage::on_pushButton_Import_clicked  file is empty";
        return;
    }
    qDebug() << "ImportImage::on_pushButtonImportImage_clicked" << folder;
    // Each import gets a task of its own. Mode, path and connections are all set before start, so
    // the thread runs with complete settings and no early signal is missed.
    auto *task = new ImportPersonInfoTask(this);
    m_pimportPersonThread = task;
    task->setPictureMode(true);
    task->setGuardianMode(m_bGuardianMode);
    task->setFilePath(folder);
    connect(task, &ImportPersonInfoTask::refreshTree, this, &ImportImage::refreshTree);
    connect(task, &ImportPersonInfoTask::transResult, this, &ImportImage::slotUpdatetransResult);
    connect(task, &ImportPersonInfoTask::importEnded, this, &ImportImage::slotImportEnded);
    connect(task, &ImportPersonInfoTask::errorInfo, this, &ImportImage::slot_errorInfo);
    // The task removes itself once its thread has ended; until then it is a child of this dialog.
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    if (!task->isRunning())
        task->start();
    else
        qDebug() << "ImportImage::on_pushButtonImportImage_clicked   m_pimportPersonThread "
                    "isRunning";
    // Closes the window only. The object still receives the task's signals and holds
    // m_pProgressDlg, so it must not be deleted on closing.
    closeDialog();
    emit closeParentDialog();
    // The progress shows from the start; the import says nothing else until its end.
    slotUpdatetransResult(0, 0, 0);
}

void ImportImage::doConfirm()
{
    on_pushButtonImportImage_clicked();
}

// Clears the folder and the count, so the dialog opens empty next time. An import closes it
// without passing here and leaves both in place. The close button and doCancel end here too.
void ImportImage::on_pushButtonCancel_clicked()
{
    m_pFolder->clear();
    m_pCount->clear();
    closeDialog();
}

void ImportImage::on_pushButtonClose_clicked()
{
    on_pushButtonCancel_clicked();
}

void ImportImage::doCancel()
{
    on_pushButtonCancel_clicked();
}

// Takes the failed count before the succeeded one. It runs once directly with zeros when the
// import starts, then for each transResult of the task, and works on the same m_pProgressDlg that
// slotImportEnded finishes.
void ImportImage::slotUpdatetransResult(int total, int failed, int succeeded)
{
    FaceDialogParts::showImportProgress(m_pProgressDlg, this, m_pimportPersonThread, total, failed,
                                        succeeded);
}

void ImportImage::slotImportEnded(const QString &resultPath, const QString &note)
{
    qDebug() << "ImportImage::slotImportEnded " << resultPath << note;
    // The starting value, passed to finishImport by address, so the kind sent with the message
    // below is whatever stands here after that call.
    int kind = 1;
    // What the run noted on its way (pictures not scaled, too many new types) comes with
    // its end.
    QStringList said;
    // Empty parts are left out so that no stray separator appears: a note "A" without a warning
    // gives "A", both give "A; B", and neither gives an empty text.
    for (const QString &part :
         {note, m_pimportPersonThread ? m_pimportPersonThread->readWarning() : QString()})
        if (!part.isEmpty())
            said << part;
    // Without a task pointer the call still goes through, with an empty ImportResult and false as
    // the last argument.
    const QString message = FaceDialogParts::finishImport(
            m_pProgressDlg, this, resultPath, said.join(QStringLiteral("; ")), &kind,
            m_pimportPersonThread ? m_pimportPersonThread->result() : ImportResult(),
            m_pimportPersonThread && !m_pimportPersonThread->wasRead());
    // The message goes out before importFinished, so a directly connected receiver has the outcome
    // before it is told that the import is over.
    emit errorInfo(message, kind);
    emit importFinished();
}

// Passes on an error of the task and nothing more: the progress stays as it is, and importFinished
// comes only from slotImportEnded.
void ImportImage::slot_errorInfo(const QString &text, const int &kind)
{
    emit errorInfo(text, kind);
}
