#pragma once

#include <QList>
#include <QMutex>
#include <QObject>

#include <atomic>

class Player;

// The player registry: every player registers itself while it exists. When the
// hardware-decoding setting changes, the registry hands the new decode mode to every player
// that has a window. The live view may install a registry of its own (setInstance); the
// built-in one is used until then.
class ObserverManage : public QObject
{
    Q_OBJECT
public:
    explicit ObserverManage(QObject *parent = nullptr);
    ~ObserverManage() override;

    /// The installed registry, else the built-in one (created on first use).
    static ObserverManage *instance();
    /// Installs a registry that outlives every player (null goes back to the built-in one).
    static void setInstance(ObserverManage *registry);

    virtual void registerPlayer(Player *player);
    virtual void unregisterPlayer(Player *player);
    bool isRegistered(Player *player) const;
    bool isNotifying() const { return m_bNotifying.load(); }
    int playerCount() const;

    /// Event code of a change of the hardware-decoding setting.
    static constexpr int kDecodeModeChanged = 1007;

public slots:
    /// Runs the event unless another one is being pushed; only kDecodeModeChanged does
    /// anything.
    void slot_notifyAllObservers(int event);
    /// The hardware-decoding change (kDecodeModeChanged).
    virtual void slot_notifyAllObservers();

protected:
    /// Reads HardwareAcceleration of the login settings and gives it to every registered
    /// player whose window handle is above 0.
    virtual void pushDecodeMode();

    mutable QMutex m_mutex;
    QList<Player *> m_listPlayers;
    std::atomic<bool> m_bNotifying {false};
};
