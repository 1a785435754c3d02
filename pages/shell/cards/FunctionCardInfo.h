#pragma once

#include <QPixmap>
#include <QString>

// Content of one function card: picture, title and remark keys (translation keys), card id.
struct FunctionCardInfo
{
    QPixmap picture;
    QString titleKey;
    QString remarkKey;
    int cardId = 0;
};
