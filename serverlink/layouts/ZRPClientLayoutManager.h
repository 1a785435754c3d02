#pragma once

#include "serverlink/CuZRPClientManager.h"

#include <QVector>

class KtLayoutInfo;

// The operator's saved live-view layouts on the platform: add, list, change and delete.
// Every operation returns the last result code (listLayout: 0 or -1) and keeps the SDK's code
// as last result code. A layout just added is announced with addLayoutInfo. GUI thread only;
// one instance, created on first use, never destroyed.
class ZRPClientLayoutManager : public CuZRPClientManager
{
    Q_OBJECT
public:
    static ZRPClientLayoutManager *instance();

    // On success the layout carries the platform's id and addLayoutInfo(layout, tag) follows.
    // A negative id from the platform is its refusal: returned, and kept as last result code.
    int addLayout(KtLayoutInfo &layout, const int &tag);
    int deleteLayout(QVector<KtLayoutInfo> &layouts);
    // The logged-in user's layouts, in the platform's order; a failure leaves `layouts` as it
    // was and returns -1.
    int listLayout(QVector<KtLayoutInfo> &layouts);
    int updateLayout(KtLayoutInfo &layout);

private:
    ZRPClientLayoutManager();
};
