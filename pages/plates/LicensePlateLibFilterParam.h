#pragma once

#include <QMetaType>
#include <QString>

// The filter of the plate library page: the plate text, then the remark text.
struct LicensePlateLibFilterParam
{
    QString strPlate;
    QString strRemark;
};

Q_DECLARE_METATYPE(LicensePlateLibFilterParam)
