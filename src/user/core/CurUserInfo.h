#pragma once

#include "user/core/DetailUserInfo.h"
#include "user/core/JobNumberConfig.h"
#include "user/core/RoleInfo.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

// The user who is logged in: the one record that every layer reads for the user's ids, unit,
// type and sessions, and the remembered account of that login (its settings are the base
// classes' fields). The login renews and fills it; the settings screens change its switches and
// save it again. Before a login the id is 0 and there is no session.
//
// Thread-safe: scalar fields are atomic and object fields are read and replaced whole under a
// lock; it is read from every queue.
class CurUserInfo : public JobNumberConfig {
public:
    // The keys of the dictionary form that the user module publishes for its readers.
    static inline const QString kKeyUid = QStringLiteral("qwUid");
    static inline const QString kKeyUnitId = QStringLiteral("dwUnitId");
    static inline const QString kKeyIsAdmin = QStringLiteral("bIsAdmin");
    static inline const QString kKeySid = QStringLiteral("strSid");
    static inline const QString kKeySfsSid = QStringLiteral("sfsSid");
    static inline const QString kKeyDetailUserInfo = QStringLiteral("detailUserInfo");
    static inline const QString kKeyUserDbPath = QStringLiteral("strUserDbPath");
    static inline const QString kKeyUserDbQueue = QStringLiteral("userDbQueue");
    static inline const QString kKeyCryptoTeabody = QStringLiteral("arrCryptoTeabody");
    static inline const QString kKeyRole = QStringLiteral("arrRole");
    static inline const QString kKeyAllowInvite = QStringLiteral("dwAllowInvite");
    static inline const QString kKeyUserType = QStringLiteral("userType");

    using HeaderFields = QMap<QString, QString>;

    static CurUserInfo& instance();

    // The logged-in user's id; 0 before a login.
    std::uint64_t qwUid() const { return m_qwUid; }
    void setQwUid(std::uint64_t uid) { m_qwUid = uid; }
    std::uint64_t getCurUid() const { return qwUid(); }
    bool isCurUserUid(std::uint64_t uid) const { return uid == getCurUid(); }
    std::uint32_t dwOrgId() const { return m_dwOrgId; }
    void setDwOrgId(std::uint32_t orgId) { m_dwOrgId = orgId; }
    // The unit (school) the user logged in to; 0 before a login.
    std::uint32_t dwUnitId() const { return m_dwUnitId; }
    void setDwUnitId(std::uint32_t unitId) { m_dwUnitId = unitId; }
    bool bIsAdmin() const { return m_bIsAdmin; }
    void setBIsAdmin(bool admin) { m_bIsAdmin = admin; }
    // The session id of the office platform (a secret: never logged); a null text before a
    // login.
    QString strSid() const { return m_strSid.get(); }
    void setStrSid(const QString& sid) { m_strSid.set(sid); }
    // The file service's session id.
    QString sfsSid() const { return m_sfsSid.get(); }
    void setSfsSid(const QString& sid) { m_sfsSid.set(sid); }
    // The user's own profile; null until the user-info cache stores it.
    DetailUserInfoPtr detailUserInfo() const { return m_detailUserInfo.get(); }
    void setDetailUserInfo(DetailUserInfoPtr info) { m_detailUserInfo.set(std::move(info)); }
    // The IM message key (UTF-8 text); null when there is none.
    QByteArray dataOfKey() const { return m_dataOfKey.get(); }
    void setDataOfKey(const QByteArray& key) { m_dataOfKey.set(key); }
    // The user's identities; nothing after a renewal until the login sets them.
    std::optional<RoleInfoList> arrRole() const { return m_arrRole.get(); }
    void setArrRole(std::optional<RoleInfoList> roles) { m_arrRole.set(std::move(roles)); }
    std::uint32_t dwAllowInvite() const { return m_dwAllowInvite; }
    void setDwAllowInvite(std::uint32_t allow) { m_dwAllowInvite = allow; }
    std::uint32_t panoramaAlbumID() const { return m_panoramaAlbumID; }
    void setPanoramaAlbumID(std::uint32_t albumId) { m_panoramaAlbumID = albumId; }
    // The account type of the login reply: 1 staff, 2 student.
    std::int64_t userType() const { return m_userType; }
    void setUserType(std::int64_t type) { m_userType = type; }

    // Resets the record for a new login: ids, sessions, settings, job number, roles and the IM
    // key of the previous user. The profile stays until the next login replaces it.
    void renewInstance();
    // Saves the record as the remembered account: to the job-number store when the login was
    // by job number, else to the pass-account store.
    void saveAsUserConfig();
    bool isJobNumber() const;
    // Adds the role, or replaces the role of the same unit in its place.
    void addToCurrentRoleList(const RoleInfo& role);
    void updateStatus(std::uint64_t status) { setEnumStatus(status); }
    bool isCurUserStudent() const;
    bool isCurUserGuardian() const;

    // Sets the user's fields named in the dictionary, then the settings (entries of the wrong
    // kind are ignored). Nothing for an empty dictionary.
    void setCurUserConfigsDictionary(const QVariantMap& dictionary) override;
    // A copy of the header fields whose "Cookie" carries the session as "KIVSID" and
    // "PHPSESSID" after any cookie text already there; the fields unchanged without a session.
    HeaderFields sessionCookieProperties(const std::optional<HeaderFields>& fields) const;
    QVariantMap dictionaryValue() const override;

private:
    CurUserInfo() = default;

    std::atomic<std::uint64_t> m_qwUid{0};
    std::atomic<std::uint32_t> m_dwOrgId{0};
    std::atomic<std::uint32_t> m_dwUnitId{0};
    std::atomic<bool> m_bIsAdmin{false};
    GuardedValue<QString> m_strSid;
    GuardedValue<QString> m_sfsSid{QStringLiteral("")};
    GuardedValue<DetailUserInfoPtr> m_detailUserInfo;
    GuardedValue<QByteArray> m_dataOfKey;
    GuardedValue<std::optional<RoleInfoList>> m_arrRole{RoleInfoList()};
    std::atomic<std::uint32_t> m_dwAllowInvite{0};
    std::atomic<std::uint32_t> m_panoramaAlbumID{0};
    std::atomic<std::int64_t> m_userType{0};
};
