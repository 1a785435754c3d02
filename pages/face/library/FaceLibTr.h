#pragma once

#include "app/i18n/AppLanguageTr.h"

// The translated text of a TK_ key of the face library pages.
inline QString faceTr(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
