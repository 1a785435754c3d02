#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>

// One window entry of a saved live-view layout. A window that tours several channels has
// several entries with the same window index, in tour order. channelUid is the text the
// platform keeps with the entry.
struct LayoutinfoStruct
{
    int channelId = -1;
    int windowIndex = -1;
    QString channelUid;

    bool operator==(const LayoutinfoStruct &other) const
    {
        return channelId == other.channelId && windowIndex == other.windowIndex &&
                channelUid == other.channelUid;
    }
    bool operator!=(const LayoutinfoStruct &other) const { return !(*this == other); }
};

// One saved live-view layout; travels in QVariants and queued signals (meta-types
// "KtLayoutInfo", "LayoutinfoStruct" and "QVector<LayoutinfoStruct>").
class KtLayoutInfo
{
public:
    KtLayoutInfo() = default;
    KtLayoutInfo(int id, const QByteArray &name)
        : m_nId(id)
        , m_strName(name)
    {
    }

    int getId() const { return m_nId; }
    void setId(int id) { m_nId = id; }
    QByteArray getName() const { return m_strName; }
    void setName(const QByteArray &name) { m_strName = name; }
    int getPollingTime() const { return m_nPollingTime; }
    void setPollingTime(int seconds) { m_nPollingTime = seconds; }
    int getDivisionModel() const { return m_nDivisionModel; }
    void setDivisionModel(int model) { m_nDivisionModel = model; }
    QByteArray getNote() const { return m_strNote; }
    void setNote(const QByteArray &note) { m_strNote = note; }
    QVector<LayoutinfoStruct> getWindows() const { return m_objWindows; }
    void setWindows(const QVector<LayoutinfoStruct> &windows) { m_objWindows = windows; }

    /// Back to a layout not stored yet: id -1, everything else empty or 0.
    void clear() { *this = KtLayoutInfo(); }
    /// True when id, name, polling time, split mode, note or any window entry differ.
    bool operator!=(const KtLayoutInfo &other) const;
    bool operator==(const KtLayoutInfo &other) const { return !(*this != other); }

    /// Dwell in seconds of a polling code: 1 = 5 s, 2 = 10 s, 3 = 30 s, 4 = 60 s, else 0.
    static int dwellSeconds(int pollingCode);

    static void registerMetaType();

private:
    int m_nId = -1;
    QByteArray m_strName; // UTF-8
    int m_nPollingTime = 0;
    int m_nDivisionModel = 0;
    QByteArray m_strNote;
    QVector<LayoutinfoStruct> m_objWindows;
};

Q_DECLARE_METATYPE(LayoutinfoStruct)
Q_DECLARE_METATYPE(KtLayoutInfo)
