/*
 * Runs the scaling of one picture as a thread pool job and signals success or failure with the
 * path; the pool then deletes the job.
 */
#include "pages/face/library/ImageScaleThread.h"

#include "serverlink/face/import/PictureScaling.h"

#include <QDebug>

ImageScaleThread::ImageScaleThread(const QString &path)
    : m_strPath(path)
{
    setAutoDelete(true);
}

void ImageScaleThread::run()
{
    qDebug() << "ImageScaleThread::run() imgPath: " << m_strPath;
    const PictureScaling::Result result = PictureScaling::scaleInPlace(m_strPath);
    emit finished(!PictureScaling::isFailure(result), m_strPath);
}
