#pragma once

#include <QString>

#include <cstdint>
#include <mutex>

// The user who is logged in: the singleton that every layer reads for the user's id, unit, type
// and session. The login flow fills it; before a login the id is 0 and there is no session.
// Thread-safe: the fields are read from every queue.
class CurUserInfo {
public:
    static CurUserInfo& instance();

    // The logged-in user's id; 0 before a login.
    std::uint64_t qwUid() const;
    void setQwUid(std::uint64_t uid);
    std::uint64_t getCurUid() const { return qwUid(); }

    // The unit (school) the user logged in to; 0 before a login.
    std::uint32_t dwUnitId() const;
    void setDwUnitId(std::uint32_t unitId);

    // The user's type; 2 is a student.
    std::int64_t userType() const;
    void setUserType(std::int64_t type);

    // The session id of the office platform; a null text before a login.
    QString strSid() const;
    void setStrSid(const QString& sid);

    bool isCurUserUid(std::uint64_t uid) const { return uid == getCurUid(); }

private:
    CurUserInfo() = default;

    mutable std::mutex m_mutex;
    std::uint64_t m_qwUid = 0;    // guarded by m_mutex
    std::uint32_t m_dwUnitId = 0; // guarded by m_mutex
    std::int64_t m_userType = 0;  // guarded by m_mutex
    QString m_strSid;             // guarded by m_mutex
};
