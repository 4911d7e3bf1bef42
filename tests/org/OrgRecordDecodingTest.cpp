#include "org/core/OrgRecordDecoding.h"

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
