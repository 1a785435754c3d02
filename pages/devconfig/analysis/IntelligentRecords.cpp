#include "pages/devconfig/analysis/IntelligentRecords.h"

void IntelligentAnalysisAbility::reset()
{
    const std::string minSize = strMinSize;
    const std::string maxSize = strMaxSize;
    const std::string crossing = strCrossingTime;
    const std::string stay = strStayTime;
    *this = IntelligentAnalysisAbility();
    strMinSize = minSize;
    strMaxSize = maxSize;
    strCrossingTime = crossing;
    strStayTime = stay;
}
