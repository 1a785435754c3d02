/*
 * Gives the abstract tour interface its constructor, destructor and moc code.
 */
#include "media/grid/GridTourThread.h"

GridTourThread::GridTourThread(QObject *parent)
    : QObject(parent)
{
}

GridTourThread::~GridTourThread() = default;

#include "moc_GridTourThread.cpp"
