/*
 * Binds the generic paged list to one record kind at compile time. The base class runs the paging
 * and calls back through virtual methods, which this template answers from Spec's static members,
 * so a new list needs only a new Spec.
 */
#pragma once

#include "pages/system/servers/ServerActivityListBase.h"
#include "serverlink/servers/CuZRPClientServerManager.h"

#include <vector>

// The activity list of one record kind. Spec gives, as static members: Request, Record,
// form (names, title and flags), columns(), cells(record) and fetch(manager, request, records).
template<class Spec>
class ServerActivityList : public ServerActivityListBase
{
public:
    explicit ServerActivityList(QWidget *parent = nullptr)
        : ServerActivityListBase(parent)
    {
        // The table has to exist before initForm() sets its header. Both calls belong here because
        // the pure virtual columns() cannot be reached while the base constructor runs.
        buildForm(QLatin1String(Spec::form.objectName), QLatin1String(Spec::form.tableName),
                  QLatin1String(Spec::form.title));
        initForm();
    }

protected:
    QList<KtTableColumn> columns() const override { return Spec::columns(); }

    bool query(const QString &uid, int pageNum, int pageSize, QList<QStringList> &rows) override
    {
        typename Spec::Request request;
        request.setUID(uid.toStdString());
        request.page_number = pageNum;
        request.page_size = pageSize;
        std::vector<typename Spec::Record> records;
        // On failure rows stays untouched; the base class then reads the error text from this same
        // manager instance.
        if (!Spec::fetch(*CuZRPClientServerManager::instance(), request, records))
            return false;
        for (const typename Spec::Record &record : records)
            rows << Spec::cells(record);
        return true;
    }

    bool clearOnFailure() const override { return Spec::form.clearOnFailure; }
    bool logsRequest() const override { return Spec::form.logsRequest; }
};
