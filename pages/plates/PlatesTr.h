#pragma once

#include "app/i18n/AppLanguageTr.h"

// The translated text of a TK_ key of the licence-plate pages.
inline QString plateTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
