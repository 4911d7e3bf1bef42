#pragma once

#include "user/core/GuardedValue.h"

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// The settings of one remembered account: its last login (uid, unit), the ticket for automatic
// login, the sound, vibration, group-message and push switches. A row of the pass-account store
// (SysDbDao); JobNumberConfig adds the job number for the job-number store, and CurUserInfo, the
// logged-in user, extends both.
//
// Thread-safe: scalar settings are atomic and texts are replaced whole under a lock, because the
// login and the settings screens write them while the chat, group and sound code read them on
// any queue. The group-message settings are one dictionary that loadUserConfig() shares between
// records; it carries its own lock.
class UserConfig {
public:
    // The per-user, per-group message switches, shared between the records that loaded them.
    struct GroupMsgSettings {
        mutable std::recursive_mutex mutex;
        QVariantMap entries; // guarded by mutex: "total" and one member per uid (decimal)
    };

    UserConfig();
    virtual ~UserConfig();
    UserConfig(const UserConfig&) = delete;
    UserConfig& operator=(const UserConfig&) = delete;

    std::uint64_t qwLastUid() const { return m_qwLastUid; }
    void setQwLastUid(std::uint64_t uid) { m_qwLastUid = uid; }
    std::uint32_t dwLastUnitId() const { return m_dwLastUnitId; }
    void setDwLastUnitId(std::uint32_t unitId) { m_dwLastUnitId = unitId; }
    std::uint64_t qwWemUid() const { return m_qwWemUid; }
    void setQwWemUid(std::uint64_t uid) { m_qwWemUid = uid; }
    // The account name: the key of the row in the pass-account store.
    QString strAccount() const { return m_strAccount.get(); }
    void setStrAccount(const QString& account) { m_strAccount.set(account); }
    // The ticket for automatic login and the cipher key that came with it. Secrets: never logged.
    QString strTicket() const { return m_strTicket.get(); }
    void setStrTicket(const QString& ticket) { m_strTicket.set(ticket); }
    QString strBlowFish() const { return m_strBlowFish.get(); }
    void setStrBlowFish(const QString& key) { m_strBlowFish.set(key); }
    // 1 logged in, 0 logged out.
    std::uint64_t enumStatus() const { return m_enumStatus; }
    void setEnumStatus(std::uint64_t status) { m_enumStatus = status; }
    bool bLogin() const { return m_enumStatus == 1; }

    bool bAutoRole() const { return m_bAutoRole; }
    void setBAutoRole(bool on) { m_bAutoRole = on; }
    bool bSavePassword() const { return m_bSavePassword; }
    void setBSavePassword(bool on) { m_bSavePassword = on; }
    bool bAutoLogin() const { return m_bAutoLogin; }
    void setBAutoLogin(bool on) { m_bAutoLogin = on; }
    // Group messages are received: the answer for every group without a setting of its own.
    bool bGroupMsg() const { return m_bGroupMsg; }
    void setBGroupMsg(bool on) { m_bGroupMsg = on; }
    std::shared_ptr<GroupMsgSettings> dicAllGroupMsgSetting() const { return m_dicAllGroupMsgSetting.get(); }

    bool bSilent() const { return m_bSilent; }
    void setBSilent(bool on) { m_bSilent = on; }
    bool bVoiceChat() const { return m_bVoiceChat; }
    void setBVoiceChat(bool on) { m_bVoiceChat = on; }
    bool bVoiceGroup() const { return m_bVoiceGroup; }
    void setBVoiceGroup(bool on) { m_bVoiceGroup = on; }
    bool bVoiceApp() const { return m_bVoiceApp; }
    void setBVoiceApp(bool on) { m_bVoiceApp = on; }
    bool bVoiceSys() const { return m_bVoiceSys; }
    void setBVoiceSys(bool on) { m_bVoiceSys = on; }
    bool bVibra() const { return m_bVibra; }
    void setBVibra(bool on) { m_bVibra = on; }
    bool bVibraMsg() const { return m_bVibraMsg; }
    void setBVibraMsg(bool on) { m_bVibraMsg = on; }
    bool bVibraGroup() const { return m_bVibraGroup; }
    void setBVibraGroup(bool on) { m_bVibraGroup = on; }
    bool bVibraApp() const { return m_bVibraApp; }
    void setBVibraApp(bool on) { m_bVibraApp = on; }
    bool bVibraSys() const { return m_bVibraSys; }
    void setBVibraSys(bool on) { m_bVibraSys = on; }
    bool bAutoRotate() const { return m_bAutoRotate; }
    void setBAutoRotate(bool on) { m_bAutoRotate = on; }
    bool bRecvPushMsg() const { return m_bRecvPushMsg; }
    void setBRecvPushMsg(bool on) { m_bRecvPushMsg = on; }
    // Kept in memory only: the account stores have no column for it.
    bool bRecvPushMsgAllDay() const { return m_bRecvPushMsgAllDay; }
    void setBRecvPushMsgAllDay(bool on) { m_bRecvPushMsgAllDay = on; }
    // The built-in avatar the user chose; 0 for none.
    std::uint32_t dwSysAvatar() const { return m_dwSysAvatar; }
    void setDwSysAvatar(std::uint32_t number) { m_dwSysAvatar = number; }
    // Seconds since 1970 of the last save, as the store read it back.
    std::int64_t dwLastTime() const { return m_dwLastTime; }
    void setDwLastTime(std::int64_t seconds) { m_dwLastTime = seconds; }

    // Hands the record to the pass-account store, which updates the row of strAccount or adds
    // one. JobNumberConfig saves to the job-number store instead.
    virtual void save() const;
    // Copies every setting of `other` (not qwWemUid, not bRecvPushMsgAllDay); the group-message
    // dictionary becomes the same, shared object.
    void loadUserConfig(const UserConfig& other);
    // Sets the settings named in the dictionary; entries of the wrong kind are ignored.
    virtual void setCurUserConfigsDictionary(const QVariantMap& dictionary);
    // One entry per field, keyed by the field's name (not bLogin).
    virtual QVariantMap dictionaryValue() const;

    // Whether messages of the group are received, by this user's own setting of the group or,
    // without one, by bGroupMsg.
    bool isRecvGroupMsg(const QString& gid) const;
    // Sets this user's own setting of the group, in memory; callers save the record afterwards.
    void setIsRecvGroupMsg(bool receive, const QString& gid);

    // The settings texts of the account stores' "groupmsg", "voice" and "vibra" columns
    // (indented JSON). Reading ignores a missing or unparsable text and absent or null members.
    void praseGroupMsgSetting(const QString& text);
    QString strForGroupSetting() const;
    void praseVoiceSetting(const QString& text);
    QString strForVoiceSetting() const;
    void praseVibraSetting(const QString& text);
    QString strForVibraSetting() const;

private:
    std::atomic<std::uint64_t> m_qwLastUid{0};
    std::atomic<std::uint32_t> m_dwLastUnitId{0};
    std::atomic<std::uint64_t> m_qwWemUid{0};
    GuardedValue<QString> m_strAccount{QStringLiteral("")};
    GuardedValue<QString> m_strTicket{QStringLiteral("")};
    GuardedValue<QString> m_strBlowFish{QStringLiteral("")};
    std::atomic<std::uint64_t> m_enumStatus{0};
    std::atomic<bool> m_bAutoRole{true};
    std::atomic<bool> m_bSavePassword{false};
    std::atomic<bool> m_bAutoLogin{false};
    std::atomic<bool> m_bGroupMsg{true};
    GuardedValue<std::shared_ptr<GroupMsgSettings>> m_dicAllGroupMsgSetting;
    std::atomic<bool> m_bSilent{false};
    std::atomic<bool> m_bVoiceChat{true};
    std::atomic<bool> m_bVoiceGroup{false};
    std::atomic<bool> m_bVoiceApp{true};
    std::atomic<bool> m_bVoiceSys{true};
    std::atomic<bool> m_bVibra{false};
    std::atomic<bool> m_bVibraMsg{false};
    std::atomic<bool> m_bVibraGroup{false};
    std::atomic<bool> m_bVibraApp{false};
    std::atomic<bool> m_bVibraSys{false};
    std::atomic<bool> m_bAutoRotate{false};
    std::atomic<bool> m_bRecvPushMsg{true};
    std::atomic<bool> m_bRecvPushMsgAllDay{true};
    std::atomic<std::uint32_t> m_dwSysAvatar{0};
    std::atomic<std::int64_t> m_dwLastTime{0};
};
