#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>

// One window of a saved live-view layout.
struct LayoutinfoStruct
{
    int channelId = 0;
    int windowIndex = 0;
    QString channelUid;
};

// One saved live-view layout; travels in QVariants (meta-type "KtLayoutInfo").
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

    static void registerMetaType();

private:
    int m_nId = -1;
    QByteArray m_strName; // UTF-8
    int m_nPollingTime = 0;
    int m_nDivisionModel = 0;
    QByteArray m_strNote;
    QVector<LayoutinfoStruct> m_objWindows;
};

Q_DECLARE_METATYPE(KtLayoutInfo)
