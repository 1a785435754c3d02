#pragma once
// The simulated devices' own settings. Every device-parameter request names a device (by uid,
// id or one of its channels) and asks for or changes one family of settings: base
// parameters, names, encoding, image, OSD, motion, network, DDNS, face detection, analysis
// rules, thermal measurement, record policies, disks. The service
//  - routes a request by its command text, else by its class name, to the operation that
//    serves it;
//  - resolves the device and channel it names and checks that the caller's role covers them;
//  - answers -13 (`NotSupported`) when the device's type lacks the operation's family and
//    -3241 (`DeviceOffline`) when the device or channel is not online;
//  - keeps each family's values per device uid and channel number in the store, so that a
//    change reads back, also after a restart. Operations write only what they validated.
//
// Families are added by one install line each (DeviceParamFamilies.cpp); a family names the
// device types that have it and registers its operations with `add`.

#include "platform/server/core/RequestRouter.h"

#include <functional>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVector>

class CallerScope;
class PlatformServer;

/// The device (and channel) one request is about.
struct DeviceParamTarget
{
    QJsonObject device; ///< the stored ParlexDevice
    QJsonObject channel; ///< the stored ParlexChannel; empty when the device itself is meant
    int deviceId = 0;
    int channelId = 0; ///< 0 for the device itself
    /// -1 the device itself; 0 the channel of a single camera; n channel n of a recorder.
    int channelNumber = -1;
    int deviceType = 0; ///< the device's type
    /// The kind of camera the channel is: a recorder channel's channel type, else the device's.
    int cameraType = 0;
    QString deviceUid;
    QString channelUid;

    bool isDevice() const { return channelId == 0; }
    bool online() const;
};

class DeviceParamService : public QObject
{
    Q_OBJECT
public:
    /// The device's type lacks the family.
    static constexpr int NotSupported = -13;
    /// The device (or the channel) is not online.
    static constexpr int DeviceOffline = -3241;

    /// What a request must name.
    enum class Scope {
        Channel, ///< a channel uid (for a single camera the uid of its one channel)
        Device, ///< a device: device uid, `uid`, device id, else the device of a channel uid
        Any, ///< a channel when it names one, else the device
        Own, ///< the operation resolves what the request names itself
    };

    /// One request being served.
    struct Call
    {
        PlatformServer &server;
        const ServerCall &call;
        DeviceParamService &service;
        DeviceParamTarget target; ///< empty for Scope::Own
    };
    using Handler = std::function<ServerReply(Call &call)>;

    struct Operation
    {
        QString className; ///< request class
        QString command; ///< command text; empty for requests that carry none
        QString family; ///< the family a device needs; empty: every device has it
        Scope scope = Scope::Any;
        bool needsOnline = true; ///< refused with DeviceOffline for a device not online
        Handler handler;
    };

    /// Which devices have a family.
    using FamilyTest = std::function<bool(const DeviceParamTarget &target)>;

    /// The service of a server, made (and its families installed) on first use.
    static DeviceParamService &of(PlatformServer &server);
    /// Makes the service and installs its families (PlatformHandlers::install).
    static void install(PlatformServer &server);
    PlatformServer &server() const { return m_server; }

    /// Adds an operation and routes its class to the service (replaces an operation with the
    /// same command, or with the same class when both carry no command).
    void add(const Operation &op);
    void addFamily(const QString &family, FamilyTest test);
    bool hasFamily(const QString &family, const DeviceParamTarget &target) const;
    /// The operation a request of the class with the command text goes to; null when none.
    const Operation *operationFor(const QString &className, const QString &command) const;

    /// Serves one request (the router's entry for every class of the service).
    ServerReply dispatch(const ServerCall &call);

    // ---- resolving ----
    /// The target of a channel uid; false with `code` set when it is unknown.
    bool targetOfChannelUid(const QString &channelUid, DeviceParamTarget &out, int *code) const;
    /// The target of a device (the device itself).
    bool targetOfDevice(const QJsonObject &device, DeviceParamTarget &out) const;
    bool targetOfDeviceId(int deviceId, DeviceParamTarget &out) const;
    bool targetOfDeviceUid(const QString &deviceUid, DeviceParamTarget &out) const;
    /// Resolves what a device-parameter request body names for the scope; false with `code`.
    bool resolve(const QJsonObject &body, Scope scope, DeviceParamTarget &out, int *code) const;
    /// True when the caller's role covers the target.
    static bool covers(const CallerScope &scope, const DeviceParamTarget &target);

    // ---- stored values ----
    /// The family's stored values of the target (its device uid and channel number); false
    /// (and `out` empty) when nothing was stored yet.
    bool read(const QString &family, const DeviceParamTarget &target, QJsonObject &out) const;
    /// Stores the family's values of the target (replacing what was there).
    bool write(const QString &family, const DeviceParamTarget &target, const QJsonObject &values);
    /// The same for an explicit channel number of the target's device (-1 = the device).
    bool read(const QString &family, const DeviceParamTarget &target, int channelNumber,
              QJsonObject &out) const;
    bool write(const QString &family, const DeviceParamTarget &target, int channelNumber,
               const QJsonObject &values);
    /// Store kind and record id the values of a family live under.
    static QString storeKind(const QString &family);
    static int storeId(int deviceId, int channelNumber);

    /// The channel number a channel uid ends with ("<device uid>_<n>"), -1 when it has none.
    static int channelNumberOfUid(const QString &channelUid);
    /// True for recorders (2, 5, 10).
    static bool isRecorder(int deviceType);

private:
    explicit DeviceParamService(PlatformServer &server);

    PlatformServer &m_server;
    QVector<Operation> m_operations;
    QHash<QString, int> m_byCommand; ///< command text -> operation index
    QHash<QString, int> m_byClass; ///< class name -> its operation without a command (or first)
    QHash<QString, FamilyTest> m_families;
};
