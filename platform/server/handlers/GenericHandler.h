#pragma once
// Serves the plain add / modify / delete / get / paged-list requests of every record kind
// through a routing table derived from the message library's class registry: the request's
// name gives the operation, the record-typed fields of the request and of its response give
// the kind of record, and records are kept in the store as their JSON form.

#include "platform/server/core/RequestRouter.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QVector>

class PlatformServer;

class GenericHandler
{
public:
    enum class Op { Get, Add, Modify, Delete, Ack };
    struct Route
    {
        Op op = Op::Ack;
        QString responseClass;
        QString recordField; ///< request field holding the record (add / modify)
        bool recordIsVector = false;
        QString kind; ///< record class the request works on
        QStringList listFields; ///< response fields vector<Record> (get)
        QStringList listKinds;
        bool paged = false;
        bool known = false; ///< the request class is registered
        bool kindKnown = false; ///< `kind` is a registered record class
    };

    explicit GenericHandler(PlatformServer &server);
    ServerReply operator()(const ServerCall &call);
    const Route &route(const QString &requestClass);

    /// Default JSON form of a registered class (empty object if unknown).
    static QJsonObject defaultJson(const QString &className);
    /// "vector<X>" -> X, "X" -> X when X is a registered record; else empty.
    static QString recordType(const QString &fieldType, bool *isVector = nullptr);
    static QString responseClassFor(const QString &requestClass);
    /// Copies the fields of `values` that `defaults` has (all of them when `defaults` is empty).
    static QJsonObject merge(const QJsonObject &defaults, const QJsonObject &values);
    /// The answer to `call`: its response class, `values` over that class's defaults.
    static ServerReply replyFor(const ServerCall &call, const QJsonObject &values);
    /// A modify of a stored record of the kind: the fields the client set (those that differ
    /// from the class's defaults) over the stored ones; keys the class lacks are dropped.
    static QJsonObject mergeSent(const QString &kind, const QJsonObject &stored,
                                 const QJsonObject &sent);
    /// True when the JSON form reads back as a record of the kind.
    static bool isValidRecord(const QString &kind, const QJsonObject &record);
    /// The records a write request carries: its record field, or each element of its record list.
    static QJsonArray recordsOf(const ServerCall &call, const Route &r);

private:
    /// The records of a kind as stored (id order) and each merged over the kind's defaults,
    /// kept until the kind changes in the store, with the compact text of each merged record
    /// once it has been answered with; `merged` and `texts` stay empty for a kind too large to
    /// keep (or without records).
    struct MergedKind
    {
        quint64 revision = 0;
        QVector<QJsonObject> stored;
        QVector<QJsonObject> merged;
        QVector<QByteArray> texts; ///< empty until the record is first answered with
    };
    /// The kind's kept records, brought up to date with the store; valid until the next call.
    MergedKind &mergedRecords(const QString &kind);

    Route compute(const QString &requestClass) const;
    QString kindOfStem(const QString &stem) const;
    ServerReply get(const ServerCall &call, const Route &r);
    ServerReply add(const ServerCall &call, const Route &r);
    ServerReply modify(const ServerCall &call, const Route &r);
    ServerReply remove(const ServerCall &call, const Route &r);
    ServerReply acknowledge(const ServerCall &call, const Route &r);
    /// Where a request about one device's settings keeps them: the channel it names (kind
    /// unchanged) or, naming only a device, that device (kind + ".device"). `id` 0 when the
    /// request names neither (one record per kind); false with *code when the channel or
    /// device is unknown or outside the caller's role.
    struct SettingsTarget
    {
        QString kindSuffix;
        int id = 0;
    };
    bool settingsTarget(const ServerCall &call, SettingsTarget &target, int *code) const;

    PlatformServer &m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, MergedKind> m_merged;
    MergedKind m_unkept; ///< the last kind read that was too large to keep
    int m_mergedRecords = 0; ///< records held in m_merged, all kinds together
    static constexpr int kMergedCacheRecords = 50000;
};
