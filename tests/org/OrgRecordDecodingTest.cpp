#include "org/core/OrgRecordDecoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();

// A number written with a fraction or an exponent arrives as a double; past the 64 bits it
// saturates instead of converting out of range.
struct NumberRow {
    const char* why;
    QVariant sent;
    std::uint64_t read;
};

const NumberRow kNumbers[] = {
    {"a whole number", 20001, 20001},
    {"a decimal text", u"4295077296"_s, 4295077296ull},
    {"a fraction is cut", 4.75, 4},
    {"2^63 as a double", 9223372036854775808.0, 9223372036854775808ull},
    {"2^64 as a double", 18446744073709551616.0, kTop},
    {"1e300", 1e300, kTop},
    {"more digits than 64 bits", 1844674407370955161641.0, kTop},
    {"a negative number", -1e300, 0},
    {"below one", 0.5, 0},
};

} // namespace

TEST(OrgRecordDecoding, NumbersPastThe64BitsSaturate)
{
    for (const NumberRow& row : kNumbers) {
        SCOPED_TRACE(row.why);
        const ClassInfoPtr info = org_record_decoding::classInfo(
            {{u"classid"_s, 30001}, {u"manager1"_s, row.sent}, {u"manager2"_s, row.sent}});
        ASSERT_TRUE(info);
        EXPECT_EQ(info->qwManager1, row.read);
        EXPECT_EQ(info->qwManager2, row.read);
        EXPECT_EQ(org_record_decoding::staffProfile({{u"uid"_s, row.sent}}, 1001)->qwUid, row.read);
        EXPECT_EQ(org_record_decoding::studentProfile({{u"uid"_s, row.sent}}, 1001)->qwUid, row.read);
    }
    // The 32-bit fields keep the low bits of what was read, as of a whole number.
    EXPECT_EQ(org_record_decoding::classInfo({{u"classid"_s, 1e300}})->dwClassId, 0xFFFFFFFFu);
}

// The profile lists are read straight from their replies' JSON: each record gives the profile its
// variant map gives, for every kind a field may come as (texts, whole and written numbers, ids past
// 32 bits, nulls, flags, lists and objects where a text belongs, missing fields).
TEST(OrgRecordDecoding, JsonRecordsGiveTheProfilesOfTheirVariantMaps)
{
    const QByteArray reply = R"([
        {"uid": 4295077296, "username": "李雷", "spell1": "lilei", "spell2": "ll", "nickname": "雷",
         "workid": "2023001", "signature": "你好", "joindate": "2023-09-01", "gender": 1,
         "mobilephone": "13800000000", "email": "lilei@example.edu", "sysavatar": 3, "birthday": "2005-05-06",
         "duty": "班长", "bind_wem_uid": 77, "telephone": "010-1234"},
        {"uid": "4295077297", "username": null, "gender": true, "sysavatar": 2.75, "workid": 2023002,
         "mobilephone": 1.5e3, "email": ["x"], "signature": {"a": 1}, "bind_wem_uid": "78", "telephone": false},
        {"uid": 1e300, "nickname": false, "joindate": 20230901},
        {}
    ])";
    const QJsonArray records = QJsonDocument::fromJson(reply).array();
    ASSERT_EQ(records.size(), 4);
    for (qsizetype i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject record = records.at(i).toObject();
        const QVariantMap dict = record.toVariantMap();
        EXPECT_EQ(*org_record_decoding::studentProfileFromJson(record, 1001), *org_record_decoding::studentProfile(dict, 1001));
        EXPECT_EQ(*org_record_decoding::staffProfileFromJson(record, 1001), *org_record_decoding::staffProfile(dict, 1001));
    }
    const DetailUserInfoPtr first = org_record_decoding::studentProfileFromJson(records.at(0).toObject(), 1001);
    EXPECT_EQ(first->qwUid, 4295077296ull);
    EXPECT_EQ(first->strUserName, u"李雷"_s);
    EXPECT_EQ(first->strStudentId, u"2023001"_s);
    EXPECT_EQ(first->dwSysAvatar, 3u);
    const DetailUserInfoPtr second = org_record_decoding::staffProfileFromJson(records.at(1).toObject(), 1001);
    EXPECT_EQ(second->qwUid, 4295077297ull);
    EXPECT_EQ(second->strWorkId, u"2023002"_s);
    EXPECT_EQ(second->qwWemUid, 78u);
    EXPECT_EQ(second->dwSex, 1u);
    EXPECT_EQ(org_record_decoding::studentProfileFromJson(records.at(2).toObject(), 1001)->qwUid, kTop);
}
