#pragma once

// Back pointer from a private implementation object to its public object.
template<typename Pub>
class QxtPrivate
{
public:
    virtual ~QxtPrivate() = default;
    void QXT_setPublic(Pub *pub) { m_pPublic = pub; }

protected:
    Pub &qxt_p() { return *m_pPublic; }
    const Pub &qxt_p() const { return *m_pPublic; }
    Pub *qxt_ptr() { return m_pPublic; }
    const Pub *qxt_ptr() const { return m_pPublic; }

private:
    Pub *m_pPublic = nullptr;
};
