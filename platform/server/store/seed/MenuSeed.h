#pragma once
// The client functions a user may be given (menu privileges): one per function id of the
// client's card table, named by the page's title key with the "Remark" key as note, in
// the order of the table. Type 1 marks the functions that start out as every user's
// common functions, 2 the others, 3 one that never shows among all features.

#include <functional>
#include <QJsonObject>
#include <QString>

class MenuSeed
{
public:
    using Put = std::function<void(const QString &kind, int id, const QJsonObject &values)>;
    static void seed(const Put &put);
};
