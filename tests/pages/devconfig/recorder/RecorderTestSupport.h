#pragma once
// What both recorder test programs share: resources and English texts, and schedules.

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "resources/KtResources.h"
#include "widgets/schedule/ScheduleTimeParam.h"

#include <initializer_list>

namespace recorder_test {

inline void setUpTexts()
{
    ktInitResources();
    ScheduleTimeParam::registerMetaType();
    AppLanguageTr::instance()->loadAllLanguage(AppTranslationHelper::instance()->getLanguageList());
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
}

inline ScheduleTimeSegment span(int day, int start, int end)
{
    ScheduleTimeSegment s;
    s.day = day;
    s.start = start;
    s.end = end;
    return s;
}

inline ScheduleTimeParam schedule(std::initializer_list<ScheduleTimeSegment> segments)
{
    ScheduleTimeParam out;
    for (const ScheduleTimeSegment &s : segments)
        out.append(s);
    return out;
}

} // namespace recorder_test
