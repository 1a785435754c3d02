#pragma once

#include <QObject>
#include <QRunnable>
#include <QString>

// Scales one picture in place on a pool thread (PictureScaling) and reports the outcome.
class ImageScaleThread : public QObject, public QRunnable
{
    Q_OBJECT
public:
    explicit ImageScaleThread(const QString &path);

    void run() override;

signals:
    void finished(bool success, QString path);

private:
    QString m_strPath;
};
