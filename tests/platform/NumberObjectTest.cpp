#include "platform/NumberObject.h"

#include <QDateTime>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct KindRow {
    const char* what;
    QVariant value;
    bool number;
};

} // namespace

TEST(NumberObject, TellsNumbersOfEveryWidthFromOtherValues)
{
    const std::vector<KindRow> rows = {
        {"int", QVariant(-3), true},
        {"64-bit id above the signed range", QVariant::fromValue(std::uint64_t(18446744073709551615ULL)), true},
        {"short", QVariant::fromValue(short(7)), true},
        {"character", QVariant::fromValue(char('a')), true},
        {"unsigned character", QVariant::fromValue(static_cast<unsigned char>(200)), true},
        {"double", QVariant(2.5), true},
        {"float", QVariant::fromValue(1.5f), true},
        {"flag", QVariant(true), true},
        {"text of digits", QVariant(QStringLiteral("12")), false},
        {"no value", QVariant(), false},
        {"null", QVariant::fromValue(nullptr), false},
        {"dictionary", QVariant(QVariantMap{{QStringLiteral("a"), 1}}), false},
        {"date", QVariant(QDateTime::fromSecsSinceEpoch(0)), false},
    };
    for (const KindRow& row : rows)
        EXPECT_EQ(platform::isNumberObject(row.value), row.number) << row.what;
}
