// The peer's terminals in the one-to-one chat's header: the IM layer's answers and changes about
// the peer reach the header, answers about anyone else, failed answers and incomplete entries
// change nothing, and a status change alone does not decide what the header shows.
#include "ChatScreenTest.h"

#include "chat/controller/FriendOnlineStatusDecorator.h"

#include "im/service/handler/LoginNet.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QCoreApplication>

using namespace chattest;
using namespace Qt::StringLiterals;
namespace online_status_test {

using im::LoginNet;

class OnlineStatusTest : public ChatScreenTest {
protected:
    static QVariantMap point(quint32 status, quint32 platform)
    {
        return {{LoginNet::kStatusKey, status}, {LoginNet::kPlatformKey, platform}};
    }
    // Posts the event as the IM layer does and lets the main queue deliver it.
    static void post(quint32 code, const QVariant& data, std::int64_t status = 200)
    {
        UiNotification event = UiNotification::initWithCode(code, status);
        event.setExData(data);
        event.postNotification();
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    static QVariant points(quint64 uid, const QVariantMap& entry)
    {
        return QVariant::fromValue(LoginNet::MultiPointList{{uid, entry}});
    }
    QString header() const { return screen->lblLV()->text(); }
    static QString offline() { return platform::localizedString(u"SingleHeaderView_lb_Text_StatusOffline"_s); }
};

TEST_F(OnlineStatusTest, AnswersAndChangesAboutThePeerReachTheHeader)
{
    openChat();
    EXPECT_TRUE(header().isEmpty()) << "nothing before the first answer";
    struct Step {
        const char* what;
        quint32 code;
        QVariant data;
        std::int64_t status;
        QString shown;
    };
    const Step steps[] = {
        {"the first answer: a phone", LoginNet::kEventMultiPointList, points(kPeer, point(1, 2)), 200, u"Mobile"_s},
        {"a computer joins", LoginNet::kEventFriendLoginStatus, points(kPeer, point(1, 3)), 200, u"PC\nMobile"_s},
        {"another user's change", LoginNet::kEventFriendLoginStatus, points(kPeer + 1, point(0, 0)), 200, u"PC\nMobile"_s},
        {"a failed answer", LoginNet::kEventMultiPointList, points(kPeer, point(0, 0)), 500, u"PC\nMobile"_s},
        {"an entry without terminals", LoginNet::kEventFriendLoginStatus,
         points(kPeer, {{LoginNet::kStatusKey, 0u}}), 200, u"PC\nMobile"_s},
        {"the peer's status alone", LoginNet::kEventFriendOnlineStatus,
         QVariantMap{{LoginNet::kUidKey, QVariant::fromValue(kPeer)}, {LoginNet::kStatusKey, 0u}}, 200, u"PC\nMobile"_s},
        {"an unrelated event code", 1011, points(kPeer, point(0, 0)), 200, u"PC\nMobile"_s},
        {"the peer logs out", LoginNet::kEventFriendLoginStatus, points(kPeer, point(0, 2)), 200, offline()},
        {"back on a computer", LoginNet::kEventMultiPointList, points(kPeer, point(1, 1)), 200, u"PC"_s},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        post(step.code, step.data, step.status);
        EXPECT_EQ(header(), step.shown);
        if (&step == &steps[1]) {
            EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_header_pc_mobile.png"_s).isNull());
        }
    }
}

TEST_F(OnlineStatusTest, PeerIdsBeyondThirtyTwoBitsAreMatchedWhole)
{
    openChat();
    constexpr quint64 kLargePeer = 2147483648ULL + 7;
    auto link = std::make_shared<FriendOnlineStatusDecorator>(kLargePeer);
    link->setController(screen);
    link->registerNotification();
    // The same low 32 bits, another user.
    post(LoginNet::kEventFriendLoginStatus, points(kLargePeer + (1ULL << 32), point(1, 2)));
    EXPECT_TRUE(header().isEmpty());
    post(LoginNet::kEventFriendLoginStatus, points(kLargePeer, point(1, 2)));
    EXPECT_EQ(header(), u"Mobile"_s);
}

} // namespace online_status_test
