/*
 * Registers the layout types with Qt's meta-type system, compares two layouts field by field and
 * turns polling codes into seconds.
 */
#include "widgets/layout/KtLayoutInfo.h"

void KtLayoutInfo::registerMetaType()
{
    // The static initialiser runs once per process, so callers such as each list's constructor may
    // repeat the call freely.
    static const bool done = [] {
        qRegisterMetaType<KtLayoutInfo>("KtLayoutInfo");
        qRegisterMetaType<LayoutinfoStruct>("LayoutinfoStruct");
        qRegisterMetaType<QVector<LayoutinfoStruct>>("QVector<LayoutinfoStruct>");
        return true;
    }();
    Q_UNUSED(done)
}

// Window entries compare in order, so the same channels in another tour order count as a change.
bool KtLayoutInfo::operator!=(const KtLayoutInfo &other) const
{
    return m_nId != other.m_nId || m_strName != other.m_strName ||
            m_nPollingTime != other.m_nPollingTime || m_nDivisionModel != other.m_nDivisionModel ||
            m_strNote != other.m_strNote || m_objWindows != other.m_objWindows;
}

int KtLayoutInfo::dwellSeconds(int pollingCode)
{
    switch (pollingCode) {
    case 1:
        return 5;
    case 2:
        return 10;
    case 3:
        return 30;
    case 4:
        return 60;
    default:
        return 0;
    }
}
