// What the messages use of later modules, in those modules' low libraries: public-service
// address templates and community avatar addresses.
#include "MessageTestEnvironment.h"

#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "square/core/SquareNetRequest.h"

#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NeighbourServicesTest : public MessageTestEnvironment {};

TEST_F(NeighbourServicesTest, PublicServiceAddressesOfTheSessionHostsGetTheSessionUserAndCloud)
{
    CurUserInfo::instance().setStrSid(u"S1"_s);
    const std::shared_ptr<PublicSrvUrlPlaceholders> placeholders = PublicSrvUrlPlaceholders::instance();
    placeholders->setSessionHosts(QList<QUrl>{QUrl(u"https://p"_s), QUrl(u"https://q:8443"_s)});
    const struct {
        const char* name;
        QString url;
        QString filled;
    } cases[] = {
        {"every placeholder", u"https://p/x?sid={sid}&uid={uid}&cid={cid}"_s,
         u"https://p/x?sid=S1&uid=3000001&cid=1"_s},
        {"placeholders in another case", u"https://p/{SID}/{Uid}/{CID}"_s, u"https://p/S1/3000001/{CID}"_s},
        {"twice", u"https://P:443/{sid}{sid}"_s, u"https://P:443/S1S1"_s},
        {"a session host on its own port", u"https://q:8443/{sid}"_s, u"https://q:8443/S1"_s},
        {"none", u"https://p/x"_s, u"https://p/x"_s},
        {"empty", u""_s, u""_s},
        // The session id never goes to another site, nor in the clear.
        {"another host", u"https://evil.example/{sid}?u={uid}"_s, u"https://evil.example/{sid}?u={uid}"_s},
        {"a host that only starts like one", u"https://p.evil.example/{sid}"_s, u"https://p.evil.example/{sid}"_s},
        {"plain http", u"http://p/{sid}"_s, u"http://p/{sid}"_s},
        {"another port", u"https://q/{sid}"_s, u"https://q/{sid}"_s},
        {"no address", u"{sid}{sid}"_s, u"{sid}{sid}"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholders->replaceSidAndUidContainsInURL(c.url), c.filled) << c.name;
    EXPECT_TRUE(placeholders->replaceSidAndUidContainsInURL(QString()).isNull());
    placeholders->setSessionHosts(std::nullopt);
    EXPECT_EQ(placeholders->replaceSidAndUidContainsInURL(u"https://p/{sid}"_s), u"https://p/{sid}"_s)
        << "by default only the platforms' own hosts";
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
