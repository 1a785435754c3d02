#include "media/factory/VideoSubWinCreators.h"

#include "media/window/VideoSubWin.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct CreatorTable
{
    QMutex lock;
    QHash<int, VideoSubWinCreators::Creator> creators;
};

CreatorTable &table()
{
    static CreatorTable instance;
    return instance;
}

} // namespace

void VideoSubWinCreators::registerCreator(int windowType, Creator creator)
{
    QMutexLocker locker(&table().lock);
    if (creator)
        table().creators.insert(windowType, std::move(creator));
    else
        table().creators.remove(windowType);
}

void VideoSubWinCreators::unregisterCreator(int windowType)
{
    QMutexLocker locker(&table().lock);
    table().creators.remove(windowType);
}

bool VideoSubWinCreators::hasCreator(int windowType)
{
    QMutexLocker locker(&table().lock);
    return table().creators.contains(windowType);
}

VideoSubWin *VideoSubWinCreators::create(int windowType, QWidget *parent)
{
    Creator creator;
    {
        QMutexLocker locker(&table().lock);
        creator = table().creators.value(windowType);
    }
    VideoSubWin *win = creator ? creator(windowType, parent) : nullptr;
    if (!win)
        qDebug() << "create subWin fail for type!" << windowType;
    return win;
}

void VideoSubWinCreators::reset()
{
    QMutexLocker locker(&table().lock);
    table().creators.clear();
}
