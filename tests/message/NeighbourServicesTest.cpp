// What the messages use of later modules, in those modules' low libraries: public-service
// address templates and community avatar addresses.
#include "MessageTestEnvironment.h"

#include "public_service/core/PublicSrvManager.h"
#include "square/core/SquareNetRequest.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NeighbourServicesTest : public MessageTestEnvironment {};

TEST_F(NeighbourServicesTest, PublicServiceAddressesGetTheSessionUserAndCloud)
{
    CurUserInfo::instance().setStrSid(u"S1"_s);
    const struct {
        const char* name;
        QString url;
        QString filled;
    } cases[] = {
        {"every placeholder", u"https://p/x?sid={sid}&uid={uid}&cid={cid}"_s,
         u"https://p/x?sid=S1&uid=3000001&cid=1"_s},
        {"placeholders in another case", u"https://p/{SID}/{Uid}/{CID}"_s, u"https://p/S1/3000001/{CID}"_s},
        {"twice", u"{sid}{sid}"_s, u"S1S1"_s},
        {"none", u"https://p/x"_s, u"https://p/x"_s},
        {"empty", u""_s, u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PublicSrvManager::instance()->replaceSidAndUidContainsInURL(c.url), c.filled) << c.name;
    EXPECT_TRUE(PublicSrvManager::instance()->replaceSidAndUidContainsInURL(QString()).isNull());
}

TEST_F(NeighbourServicesTest, CommunityAvatarsLieUnderTheSquaresPortal)
{
    EXPECT_EQ(SquareNetRequest::getCommunityAvatarWithFkey(u"fk1"_s, 8),
              u"https://127.0.0.1:18443/life/api/communities/8/avatar/fk1"_s);
    EXPECT_EQ(SquareNetRequest::getCommunityAvatarWithFkey(u"fk1"_s, 0),
              u"https://127.0.0.1:18443/life/api/community/request/avatars/fk1"_s);
    EXPECT_EQ(SquareNetRequest::getCommunityAvatarWithFkey(u"../a b?c"_s, 18446744073709551615ULL),
              u"https://127.0.0.1:18443/life/api/communities/18446744073709551615/avatar/..%2Fa%20b%3Fc"_s);
}

} // namespace
