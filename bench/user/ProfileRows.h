#pragma once

#include "user/core/DetailUserInfo.h"

#include <QList>

#include <sqlite3.h>

#include <memory>

namespace bench_user {

// `count` made-up profiles as a directory download brings them, their uids from `firstUid`.
inline QList<DetailUserInfoPtr> madeUpProfiles(int count, quint64 firstUid, quint32 updateTime)
{
    QList<DetailUserInfoPtr> profiles;
    for (int i = 0; i < count; ++i) {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = firstUid + static_cast<quint64>(i);
        info->qwWemUid = 900000 + static_cast<quint64>(i);
        info->strUserName = QStringLiteral("姓名%1").arg(i);
        info->strNickName = QStringLiteral("昵称%1").arg(i);
        info->strSignature = QStringLiteral("签名 %1").arg(i);
        info->strSpell1 = QStringLiteral("xingming%1").arg(i);
        info->strSpell2 = QStringLiteral("xm");
        info->dwSysAvatar = static_cast<std::uint32_t>(i % 10);
        info->dwUpdateTime = updateTime;
        profiles.append(info);
    }
    return profiles;
}

// The raw floor of saving profiles: the user table's insert of the columns they fill.
inline constexpr const char* kProfileInsert =
    "INSERT INTO info (uid, wemuid, username, nickname, signature, spell1, spell2, sysavatar, updatetime) "
    "VALUES (?,?,?,?,?,?,?,?,?)";

inline void bindProfile(sqlite3_stmt* insert, const DetailUserInfo& info)
{
    const QByteArray texts[] = {info.strUserName.toUtf8(), info.strNickName.toUtf8(), info.strSignature.toUtf8(),
                                info.strSpell1.toUtf8(), info.strSpell2.toUtf8()};
    sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(info.qwUid));
    sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(info.qwWemUid));
    for (int t = 0; t < 5; ++t)
        sqlite3_bind_text(insert, 3 + t, texts[t].constData(), static_cast<int>(texts[t].size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 8, info.dwSysAvatar);
    sqlite3_bind_int64(insert, 9, info.dwUpdateTime);
}

} // namespace bench_user
