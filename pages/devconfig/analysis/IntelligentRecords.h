#pragma once
// The intelligent-analysis page's own records of a camera's analysis rules: what the shown
// rule type offers (IntelligentAnalysisAbility) and its rules (IntelligentRuleList). Plain
// value types; the members the page does not edit are carried unchanged between the read and
// the write (IntelligentRecordConvert).

#include "platform/parlex/generated/ParlexAnalysis.h"
#include "platform/parlex/generated/ParlexCommon.h"

#include <QVector>

#include <string>

// One offered setting with its bounds.
struct IntelligentAbilityRange
{
    bool bSupport = false;
    int nMin = 0;
    int nMax = 0;
};

// What the shown rule type offers; every member not named by the type's ability stays
// false or 0.
struct IntelligentAnalysisAbility
{
    bool bUse = false;
    bool bLimitSize = false;
    bool bPathJudgment = false;
    bool bLimitPeoples = false;
    bool bUploadInfo = false;
    bool bDirection = false;
    bool bBidirectional = false;
    IntelligentAbilityRange stShapeCount;
    IntelligentAbilityRange stTargetType;
    IntelligentAbilityRange stLimitType;
    IntelligentAbilityRange stMinSize;
    std::string strMinSize;
    IntelligentAbilityRange stMaxSize;
    std::string strMaxSize;
    IntelligentAbilityRange stCrossingTime;
    std::string strCrossingTime;
    IntelligentAbilityRange stStayTime;
    std::string strStayTime;
    IntelligentAbilityRange stMinPeoples;
    IntelligentAbilityRange stMaxPeoples;

    // Every flag false and every number 0; the texts stay.
    void reset();
};

// The part every rule type has; all but `bEnable` and `vecDefenceTime` pass through.
struct IntelligentRuleCommon
{
    bool bEnable = false;
    bool bOption = false;
    int nValue1 = 0;
    int nValue2 = 0;
    int nValue3 = 0;
    std::string strText;
    QVector<DefenceTimeSection> vecDefenceTime;
    QVector<ST_MSGRuleIntPair> vecList1;
    QVector<ST_MSGRuleListItem5> vecList2;
    QVector<ST_MSGRuleListItem6> vecList3;
    QVector<ST_MSGRuleListItem4> vecList4;
};

// One area or line entry of a rule.
struct IntelligentRegionParam
{
    bool bLimitType = false;
    bool bBidirectional = false;
    bool bLimitPeoples = false;
    bool bPathJudgment = false;
    int nAreaValue1 = 0;
    int nTargetType = 0;
    int nAreaValue2 = 0;
    int nAreaValue3 = 0;
    int nAreaValue4 = 0;
    int nStayTime = 0;
    int nCrossingTime = 0;
    int nDirection1 = 0;
    int nDirection2 = 0;
    int nMinPeoples = 0;
    int nMaxPeoples = 0;
    bool bLimitSize = false;
    int nMinSize = 0;
    int nMaxSize = 0;
    int nLine1X1 = 0;
    int nLine1Y1 = 0;
    int nLine1X2 = 0;
    int nLine1Y2 = 0;
    int nLine2X1 = 0;
    int nLine2Y1 = 0;
    int nLine2X2 = 0;
    int nLine2Y2 = 0;
    QVector<ST_MSGPointXY> vecPoints;
};

// One rule.
struct IntelligentAnalysisParam
{
    bool bUploadInfo = false;
    IntelligentRuleCommon stCommon;
    QVector<IntelligentRegionParam> vecRegion;
};

// The rules of the shown type in the camera's order, with the record's leading flag.
struct IntelligentRuleList
{
    bool bFlag = false;
    QVector<IntelligentAnalysisParam> vecRule;
};
