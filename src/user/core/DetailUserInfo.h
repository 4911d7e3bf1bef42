#pragma once

#include "user/core/BaseDetailInfo.h"

#include "platform/Error.h"

#include <QMetaType>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

// The profile of one person as the whole application knows it, read from the user service's
// JSON, stored in the user table, kept by the user-info cache and shown by every name label and
// avatar view.
struct DetailUserInfo : BaseDetailInfo {
    // Which fields one data source delivers; merging a record from that source into a cached
    // one changes only these.
    enum MergeMode : int {
        MergeCompleteProfile = 0,
        MergeFriendList = 1,
        MergeDepartmentStaff = 2,
        MergeClassStudents = 3,
        MergeClassMasters = 4,
        MergeGuardians = 5,
    };

    std::uint64_t qwWemUid = 0;
    QString strWemAccount; // none until the server names one
    QString strWorkId = QStringLiteral("");
    QString strStudentId = QStringLiteral("");
    // 0 administrator, 1 staff, 2 student, 3 parent.
    std::int64_t dwType = 0;
    std::uint32_t dwStatus = 0;
    QString strDuty = QStringLiteral("");
    std::uint32_t dwUnitID = 0;
    QString strUnitName = QStringLiteral("");
    QString strUnitShortName = QStringLiteral("");
    QString strJoinDate = QStringLiteral("");
    // Never read from or written to JSON.
    std::optional<QVariantList> arrBelongDepts;
    std::uint64_t dwAllowInvite = 0;

    bool operator==(const DetailUserInfo&) const = default;

    // A record from a JSON object of the user service: every field takes the value under its
    // key; missing keys keep the defaults; a null clears a text and is ignored (with a log line)
    // for a number or flag; a value of the wrong kind is ignored with a log line.
    static std::shared_ptr<DetailUserInfo> fromJSONDictionary(const QVariantMap& json);

    std::uint64_t uid() const { return qwUid; }
    // The note name, else the nickname, else the full name, else the uid in decimal (when not
    // 0), else "".
    QString name() const;
    // strDuty, else the localised name of the duty type.
    QString duty() const;

    // Sets a field by its name, as the model base's key-value setter: an unknown name, or no
    // value for a number or flag, is ignored and logged.
    void setValueForKey(const QVariant& value, const QString& key);

    // The field names a merge mode takes; none for a mode outside 0-5.
    static std::optional<QSet<QString>> mergeKeysInMode(int mode);
    // Takes the other record's value of every field of the mode; nothing for another mode or a
    // missing record.
    void mergeValuesFormModel(const DetailUserInfo* other, int mode);

    // Avatar pixel sizes by spec (0: 40, 1: 100, 2: 152, 3: 640, other: 100) and back.
    static int getAvatarSizeWithAvatarSpec(int spec);
    static int getUserAvatarSpecWithSize(int size);
    // Photo-wall picture sizes: spec 1 is 1920 pixels, any other 300.
    static int getPhotowallSizeWithPhotowallSpec(int spec);
};

using DetailUserInfoPtr = std::shared_ptr<const DetailUserInfo>;
Q_DECLARE_METATYPE(DetailUserInfoPtr)
