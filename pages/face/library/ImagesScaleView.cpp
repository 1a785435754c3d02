/*
 * Previews the first chosen picture that loads, then runs one pool job for each picture in that
 * picture's folder. choosePictures sets m_strCurrent and m_listFiles, without which the spin box
 * and the batch do nothing; slotClear empties both. Jobs are given only a path, while the
 * proportion shapes the preview. Their results come back through finished on the dialog's own
 * thread, so the counters and m_mapRunnables need no lock. The last result closes the dialog
 * through the same method as Cancel.
 */
#include "pages/face/library/ImagesScaleView.h"

#include "app/events/NestedEventLoop.h"
#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/ImageScaleThread.h"
#include "serverlink/face/import/PictureScaling.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThreadPool>
#include <QVBoxLayout>

ImagesScaleView::ImagesScaleView(QWidget *parent)
    : KtDialog(parent)
{
    m_pPool = new QThreadPool(this);
    buildForm();
    initForm();
}

ImagesScaleView::~ImagesScaleView()
{
    // Drops the queued jobs first, so the wait covers only those already running and not the rest
    // of a large folder.
    m_pPool->clear();
    m_pPool->waitForDone();
}

void ImagesScaleView::buildForm()
{
    setObjectName(QStringLiteral("ImagesScaleView"));
    setFixedSize(450, 600);
    auto *outer = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(outer, QStringLiteral(":/images/default/ai/import_16.png"));
    m_pTitle = title.title;
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pSelect = new QPushButton(this);
    m_pSelect->setObjectName(QStringLiteral("pushButtonSelect"));
    outer->addWidget(m_pSelect, 0, Qt::AlignLeft);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progressBar"));
    m_pProgress->setRange(0, 100);
    outer->addWidget(m_pProgress);
    m_pPreview = new QLabel(this);
    m_pPreview->setObjectName(QStringLiteral("labelPreview"));
    m_pPreview->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_pPreview, 1);
    auto *texts = new QHBoxLayout();
    m_pWidth = new QLabel(this);
    m_pHeight = new QLabel(this);
    m_pSize = new QLabel(this);
    m_pSize->setObjectName(QStringLiteral("labelSize"));
    texts->addWidget(m_pWidth);
    texts->addWidget(m_pHeight);
    texts->addWidget(m_pSize);
    outer->addLayout(texts);
    auto *proportion = new QHBoxLayout();
    m_pProportionLabel = new QLabel(this);
    m_pSpin = new QSpinBox(this);
    m_pSpin->setObjectName(QStringLiteral("spinBox"));
    m_pSpin->setMinimum(1);
    m_pSpin->setMaximum(99);
    proportion->addWidget(m_pProportionLabel);
    proportion->addWidget(m_pSpin);
    proportion->addStretch();
    outer->addLayout(proportion);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    m_pBatch = new QPushButton(this);
    m_pBatch->setObjectName(QStringLiteral("pushButtonBat"));
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancle"));
    buttons->addWidget(m_pBatch);
    buttons->addWidget(m_pCancel);
    outer->addLayout(buttons);
    connect(m_pClose, &QPushButton::clicked, this, &ImagesScaleView::on_pushButtonClose_clicked);
    connect(m_pSelect, &QPushButton::clicked, this, &ImagesScaleView::on_pushButtonSelect_clicked);
    connect(m_pBatch, &QPushButton::clicked, this, &ImagesScaleView::on_pushButtonBat_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &ImagesScaleView::on_pushButtonCancle_clicked);
    connect(m_pSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ImagesScaleView::on_spinBox_valueChanged);
}

void ImagesScaleView::initForm()
{
    for (QPushButton *b : {m_pSelect, m_pBatch, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    retranslateTexts();
    slotClear();
}

void ImagesScaleView::retranslateTexts()
{
    m_pTitle->setText(faceTr("TK_ImageScale"));
    m_pSelect->setText(faceTr("TK_SelectFile"));
    m_pProportionLabel->setText(faceTr("TK_Proportion"));
    m_pBatch->setText(faceTr("TK_Batch"));
    m_pCancel->setText(faceTr("TK_Cancel"));
}

void ImagesScaleView::showAndReset()
{
    // The reset comes before showing, so the preview and texts of the last use do not appear.
    m_pProgress->setValue(0);
    slotClear();
    showInCenter();
}

void ImagesScaleView::on_pushButtonSelect_clicked()
{
    const QStringList files = FaceFileDialogs::openFiles(this, faceTr("TK_SelectFile"),
                                                         QStringLiteral("*.jpg *.png"));
    if (files.isEmpty()) {
        qDebug() << " No choice image file";
        return;
    }
    choosePictures(files);
}

// Earlier files that cannot be loaded are skipped. If none loads, m_listFiles stays empty, which
// makes the batch return at once.
void ImagesScaleView::choosePictures(const QStringList &files)
{
    m_listFiles.clear();
    QImage image;
    for (const QString &f : files) {
        if (image.load(f)) {
            m_strCurrent = f;
            break;
        }
    }
    // A failed load leaves the image null, so this is true exactly when no file of the list could
    // be read.
    if (image.isNull()) {
        qDebug() << " image file load fail";
        return;
    }
    const int shortSide = qMin(image.width(), image.height());
    // Brings the shorter side down to m_nSide but never enlarges. With 300, a picture of 800 x 600
    // gives 300 / 600 = 0.5 and a preview of 400 x 300; one of 200 x 150 gives 300 / 300 = 1 and
    // keeps its size.
    m_fProportion = float(m_nSide) / float(qMax(shortSide, m_nSide));
    qDebug() << " ImageProportion " << m_fProportion << " tmpValue " << int(m_fProportion * 100);
    m_listFiles = files;
    // Without the blocker, setValue would run on_spinBox_valueChanged, which replaces the exact
    // ratio by the whole percentage. For 1200 x 900 the ratio is 0.333 and the preview 400 x 300;
    // from the 33 in the box it would be 396 x 297. A ratio of 1 shows as 99, the maximum of the
    // box.
    const QSignalBlocker block(m_pSpin);
    m_pSpin->setValue(int(m_fProportion * 100));
    slotShowImage(image.scaled(int(float(image.width()) * m_fProportion),
                               int(float(image.height()) * m_fProportion), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation));
    m_pBatch->setEnabled(true);
}

void ImagesScaleView::on_spinBox_valueChanged(int value)
{
    if (m_strCurrent.isEmpty()) {
        qDebug() << "No iamge file";
        return;
    }
    m_fProportion = float(value) / 100.0f;
    // Loaded again from the file for each value, so every preview is scaled from the full picture
    // and going down and up again loses no detail.
    QImage image;
    if (!image.load(m_strCurrent))
        return;
    slotShowImage(image.scaled(int(float(image.width()) * m_fProportion),
                               int(float(image.height()) * m_fProportion), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation));
}

void ImagesScaleView::slotShowImage(QImage image)
{
    m_pPreview->setPixmap(QPixmap::fromImage(image));
    m_pWidth->setText(faceTr("TK_ScaledWidth").arg(image.width()));
    m_pHeight->setText(faceTr("TK_ScaledHeight").arg(image.height()));
    // The size of the file the scaling writes: the picture encoded as its file's format (the
    // size in memory is several times that of a compressed file).
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The suffix names the encoder, so "A.JPG" gives "jpg". If there is no suffix, or Qt cannot
    // write that format, the picture is encoded as PNG to have a size to show.
    const QByteArray format = QFileInfo(m_strCurrent).suffix().toLower().toLatin1();
    if (!image.save(&encoded, format.isEmpty() ? nullptr : format.constData()))
        image.save(&encoded, "PNG");
    // Both sizes, each named: the file as it is now, and what it would be after the scaling.
    const auto kilobytes = [](qint64 bytes) {
        return QString::number(double(bytes) / 1024.0, 'f', 1);
    };
    // The scaled size comes first and the present file size second; the translated text depends on
    // this order.
    m_pSize->setText(AppLanguageTr::withArgs(
            "TK_ScaledSize",
            {kilobytes(encoded.size()), kilobytes(QFileInfo(m_strCurrent).size())}));
}

QStringList ImagesScaleView::getFileNames(QString folder)
{
    return PictureScaling::pictureFiles(folder);
}

// The chosen list only decides whether a batch may start. It is then replaced by the pictures of
// the previewed file's folder, so choosing two files out of forty scales all forty.
void ImagesScaleView::on_pushButtonBat_clicked()
{
    if (m_listFiles.isEmpty())
        return;
    // Done before the loop below lets the event loop run, where another click could otherwise
    // start a second batch on the same counters.
    m_pBatch->setEnabled(false);
    m_pSpin->setReadOnly(true);
    m_pProgress->show();
    const QString folder = QFileInfo(m_strCurrent).absolutePath();
    m_listFiles = getFileNames(folder);
    // The total and the counters are set before the first job starts, because results can already
    // arrive while later jobs are still being added.
    m_nTotal = m_listFiles.size();
    m_nFinished = 0;
    m_nFailed = 0;
    m_mapRunnables.clear();
    qDebug() << "dirpath" << folder << " fileNames size" << m_nTotal;
    m_pPool->setMaxThreadCount(10);
    // A copy: the event loop runs between the files, and a new folder chosen meanwhile
    // replaces m_listFiles.
    const QStringList files = m_listFiles;
    for (int i = 0; i < files.size(); ++i) {
        // Runs before the files 0, 10, 20 and so on, so a large folder does not freeze the dialog
        // while it is queued.
        if (i % 10 == 0)
            NestedEventLoop::processEvents();
        auto *job = new ImageScaleThread(files.at(i));
        // The signal is emitted on a pool thread. Queuing moves the call to the dialog's thread
        // and copies the arguments, so they outlive the job.
        connect(job, &ImageScaleThread::finished, this, &ImagesScaleView::finished,
                Qt::QueuedConnection);
        // Recorded before the start: once started, the job belongs to the pool and may be deleted
        // at any moment. The map exists so that Cancel can find jobs still waiting.
        m_mapRunnables.insert(files.at(i), job);
        m_pPool->start(job);
    }
    qDebug() << "ImagesScaleView::on_pushButtonBat_clicked() add finished";
    // Without jobs no result would ever arrive to end the batch, so an empty folder is reported as
    // finished here.
    if (m_nTotal == 0) {
        emit imageScaleFinished();
        on_pushButtonCancle_clicked();
    }
}

void ImagesScaleView::finished(bool success, QString path)
{
    qDebug() << "ImagesScaleView::finished() Start nTotal:" << m_nTotal << path;
    ++m_nFinished;
    if (!success)
        ++m_nFailed;
    // Also keeps the division below from dividing by zero.
    if (m_nTotal <= 0)
        return;
    // Integer division rounds down, so 100 is reached only with the last result: of 3 pictures the
    // steps are 33, 66 and 100, and 199 of 200 still gives 99.
    const int progress = m_nFinished >= m_nTotal ? 100 : m_nFinished * 100 / m_nTotal;
    m_pProgress->setValue(progress);
    if (progress < 100)
        return;
    qDebug() << "ImagesScaleView::finished() All finished" << m_nFailed << "failed";
    // The pool deletes finished jobs itself, so the pointers are dropped before the Cancel path
    // below goes through the map.
    m_mapRunnables.clear();
    // A picture that could not be scaled (or whose original could not be kept) is reported.
    if (m_nFailed > 0)
        emit imageScaleFail();
    else
        emit imageScaleFinished();
    on_pushButtonCancle_clicked();
}

void ImagesScaleView::on_pushButtonCancle_clicked()
{
    // tryTake succeeds only for a job still in the queue, and then the caller owns it and deletes
    // it. A running job carries on and is deleted by the pool. Pictures already scaled stay
    // scaled.
    for (ImageScaleThread *job : qAsConst(m_mapRunnables))
        m_pPool->tryTake(job) ? delete job : void();
    m_mapRunnables.clear();
    closeDialog();
}

void ImagesScaleView::on_pushButtonClose_clicked()
{
    on_pushButtonCancle_clicked();
}

void ImagesScaleView::doCancel()
{
    on_pushButtonCancle_clicked();
}

// With the path and the list empty, a spin box change or a batch call returns early until a
// picture is chosen. The counters keep the figures of the last batch.
void ImagesScaleView::slotClear()
{
    qDebug() << "ImagesScaleView::slotClear";
    m_pProgress->hide();
    m_pBatch->setEnabled(false);
    m_pSpin->setReadOnly(false);
    m_pPreview->clear();
    m_pWidth->clear();
    m_pHeight->clear();
    m_pSize->clear();
    m_listFiles.clear();
    m_strCurrent.clear();
}
