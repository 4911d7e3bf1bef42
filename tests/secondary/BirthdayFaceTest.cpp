// The registered birthday face against the stand-in backend: a user's birthday record and the
// wish passed through as dictionaries (a refusal keeps its code and text), and a logout dropping
// the shared request manager so that the next call makes a new one.
#include "BirthdayRemindStage.h"

#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kLiXiaotong = 100003; // birthday tomorrow, not yet wished by 张磊

class BirthdayFaceTest : public BirthdayRemindStage {
protected:
    std::optional<QVariantMap> userInfo(quint64 uid)
    {
        std::optional<QVariantMap> reply;
        inBackground([&] { reply = face()->getBirthUserInfo({{u"uid"_s, QVariant::fromValue(uid)}}); });
        return reply;
    }
    std::optional<QVariantMap> wish(quint64 uid)
    {
        std::optional<QVariantMap> reply;
        inBackground([&] { reply = face()->execBless({{u"uid"_s, QVariant::fromValue(uid)}}); });
        return reply;
    }
    static std::shared_ptr<BirthdayWishesInterface> face() { return BirthdayWishesInterface::birthdayWishesInterface(); }
};

} // namespace

TEST_F(BirthdayFaceTest, TheUserRecordAndTheWishArePassedThrough)
{
    const std::optional<QVariantMap> before = userInfo(kLiXiaotong);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->value(u"code"_s).toInt(), 200);
    EXPECT_EQ(before->value(u"uid"_s).toULongLong(), kLiXiaotong);
    EXPECT_GT(before->value(u"updateTime"_s).toLongLong(), 0);
    ASSERT_EQ(before->value(u"data"_s).typeId(), QMetaType::QVariantMap);
    const QVariantMap data = before->value(u"data"_s).toMap();
    EXPECT_EQ(data.value(u"isBlessed"_s).toInt(), 0);
    EXPECT_FALSE(data.value(u"birthday"_s).toString().isEmpty());
    const quint64 count = data.value(u"blessCount"_s).toULongLong();

    const std::optional<QVariantMap> wished = wish(kLiXiaotong);
    ASSERT_TRUE(wished);
    EXPECT_EQ(wished->value(u"code"_s).toInt(), 200);
    EXPECT_EQ(wished->value(u"uid"_s).toULongLong(), kLiXiaotong);
    EXPECT_EQ(wished->value(u"blessCount"_s).toULongLong(), count + 1);
    EXPECT_TRUE(wished->contains(u"exp"_s) && wished->contains(u"money"_s) && wished->contains(u"updateTime"_s));

    const std::optional<QVariantMap> again = wish(kLiXiaotong);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value(u"code"_s).toInt(), 409);
    EXPECT_FALSE(again->value(u"message"_s).toString().isEmpty());
    EXPECT_EQ(userInfo(kLiXiaotong)->value(u"data"_s).toMap().value(u"isBlessed"_s).toInt(), 1);

    const std::optional<QVariantMap> unknown = userInfo(1);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->value(u"code"_s).toInt(), 404);
    EXPECT_FALSE(unknown->contains(u"data"_s));

    script(u"/ajax/birthday/birthuser"_s, 500, {});
    EXPECT_FALSE(userInfo(kLiXiaotong)) << "no reply, no record";
}

TEST_F(BirthdayFaceTest, LogoutDropsTheManagerAndTheNextCallMakesANewOne)
{
    const std::weak_ptr<BirthdayWishesRequestManager> first = BirthdayWishesRequestManager::sharedManager();
    ASSERT_TRUE(userInfo(kLiXiaotong));
    face()->handleNotifyDidLogout();
    EXPECT_TRUE(first.expired());
    const std::optional<QVariantMap> reply = userInfo(kLiXiaotong);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value(u"code"_s).toInt(), 200);
    EXPECT_NE(BirthdayWishesRequestManager::sharedManager(), nullptr);
}
