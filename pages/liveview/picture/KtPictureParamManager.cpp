/*
 * Construction and destruction of a plain value holder whose accessors are inline.
 */
#include "pages/liveview/picture/KtPictureParamManager.h"

KtPictureParamManager::KtPictureParamManager(QObject *parent)
    : QObject(parent)
{
}

KtPictureParamManager::~KtPictureParamManager() = default;

#include "moc_KtPictureParamManager.cpp"
