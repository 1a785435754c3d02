#pragma once

#include <QObject>

// The shell's offline-map task as MainWindow sees it. MainWindow creates it as its own child
// after a successful login (through MainWindow::setMapTaskFactory) and starts it once.
class IMapTask : public QObject
{
    Q_OBJECT

public:
    explicit IMapTask(QObject *parent = nullptr);
    ~IMapTask() override;

public slots:
    // Unpack the offline map tiles (in the background; returns at once).
    virtual void startUnzip() = 0;
};
