#pragma once

#include "app/i18n/AppLanguageTr.h"

// The translated text of a TK_ key of the attendance pages.
inline QString attendanceTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
