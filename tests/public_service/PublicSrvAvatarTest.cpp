// The account record's logo and avatar addresses against the stand-in backend, with the seeded
// teacher signed in and his databases set up from the built templates.
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/model/PublicSrvInfo.h"
#include "public_service/net/PublicSrvRequestNet.h"

#include "PublicSrvBackendEnvironment.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PublicSrvAvatarTest : public PublicSrvBackendEnvironment {
protected:
    static PublicSrvInfo account(const QString& pspid, const QString& url = {})
    {
        PublicSrvInfo info;
        info.pspid = pspid;
        info.url = url;
        return info;
    }

    // Asks for the avatar and waits until all the work it started has run; the address handed
    // over, if any, and whether that happened on the main thread.
    std::optional<QString> avatarOf(const PublicSrvInfo& info, bool* onMainThread = nullptr)
    {
        std::optional<QString> delivered;
        info.getPubliceSrvImageUrl([&](const QString& url) {
            delivered = url;
            if (onMainThread)
                *onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        settle();
        return delivered;
    }

    static std::optional<QVariantMap> stored(const QString& pspid)
    {
        return PublicSrvInfoDao::instance().recordsForKey(u"url"_s, pspid.toULongLong());
    }

};

TEST_F(PublicSrvAvatarTest, LogoAddressNamesTheAccountAndTheSize)
{
    const QString base = PublicSrvRequestNet::platformBaseURL();
    EXPECT_TRUE(base.startsWith(u"https://"_s));
    EXPECT_EQ(account(u"4294967307"_s).getPublicSrvAvatarWithSize(40),
              base + u"/Vexou/media/psplogo?pspid=4294967307&size=40"_s);
}

TEST_F(PublicSrvAvatarTest, AvatarComesFromThePlatformFilledAndStored)
{
    bool onMainThread = false;
    const std::optional<QString> url = avatarOf(account(u"3000002"_s), &onMainThread);
    ASSERT_TRUE(url);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(url->contains(u"pspid=3000002"_s)) << url->toStdString();
    EXPECT_FALSE(url->contains(u"{sid}"_s, Qt::CaseInsensitive)) << url->toStdString();
    EXPECT_FALSE(url->contains(u"{uid}"_s, Qt::CaseInsensitive)) << url->toStdString();
    EXPECT_EQ(stored(u"3000002"_s), QVariantMap({{u"url"_s, *url}}));
}

TEST_F(PublicSrvAvatarTest, AKnownAvatarNeedsNoRequest)
{
    const int before = count(u"/Vexou/media/logo"_s);
    EXPECT_EQ(avatarOf(account(u"3000002"_s, u"https://known/a.png"_s)), u"https://known/a.png"_s);
    EXPECT_EQ(count(u"/Vexou/media/logo"_s), before);
}

TEST_F(PublicSrvAvatarTest, WithoutAnAnswerNothingIsDelivered)
{
    const QJsonObject replies[] = {QJsonObject{{u"msg"_s, u"down"_s}}, QJsonObject{{u"other"_s, 1}}};
    const int statuses[] = {500, 200};
    for (int i = 0; i < 2; ++i) {
        control(u"/control/script"_s, {{u"path"_s, u"/Vexou/media/logo"_s}, {u"server"_s, u"main"_s}, {u"times"_s, 1},
                                        {u"status"_s, statuses[i]}, {u"body"_s, replies[i]}});
        EXPECT_FALSE(avatarOf(account(u"3000002"_s))) << statuses[i];
        EXPECT_FALSE(stored(u"3000002"_s)) << statuses[i];
    }
}

} // namespace
