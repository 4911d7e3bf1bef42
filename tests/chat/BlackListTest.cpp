// Changing the login user's black list on the office platform: the server's answer decides
// whether the list kept in memory changes and whether the application hears of it (2205, 2206);
// a refusal hands back the server's own text.
#include "ChatSendTest.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

using namespace chattest;
using namespace Qt::StringLiterals;

namespace black_list_test {

constexpr quint64 kStudent = 100001;

class BlackListTest : public ChatSendTest {
protected:
    struct Answer {
        bool arrived = false;
        bool success = false;
        QString errorText;
    };
    Answer change(int mode, quint64 uid)
    {
        Answer answer;
        sns->netReqKivShiftBlackListRelation(mode, uid, [&answer](const auto&, const QString& text, bool success, const QVariant&) {
            answer = {true, success, text};
        });
        EXPECT_TRUE(testsupport::waitUntil([&answer] { return answer.arrived; }));
        return answer;
    }
    void observe(std::uint32_t code)
    {
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(code), [this, code](const platform::Notification& notification) {
                if (const UiNotification* event = UiNotification::from(notification))
                    events.append({code, event->exData().toULongLong()});
            }));
    }

    std::shared_ptr<SNSInterfaceInstance> sns = std::make_shared<SNSInterfaceInstance>();
    QList<std::pair<std::uint32_t, quint64>> events;
    std::vector<platform::ObserverToken> tokens;
};

TEST_F(BlackListTest, AddingAndRemovingFollowTheServersAnswer)
{
    observe(SNSInterfaceInstance::kAddedToBlackListEvent);
    observe(SNSInterfaceInstance::kRemovedFromBlackListEvent);

    const Answer added = change(1, kStudent);
    EXPECT_TRUE(added.success) << added.errorText.toStdString();
    EXPECT_TRUE(sns->isInBlackList(kStudent));
    EXPECT_EQ(count(u"/api/blacklist/new"_s), 1);

    const Answer removed = change(0, kStudent);
    EXPECT_TRUE(removed.success) << removed.errorText.toStdString();
    EXPECT_FALSE(sns->isInBlackList(kStudent));
    EXPECT_EQ(count(u"/api/blacklist/remove"_s), 1);

    const QList<std::pair<std::uint32_t, quint64>> expected{{SNSInterfaceInstance::kAddedToBlackListEvent, kStudent},
                                                            {SNSInterfaceInstance::kRemovedFromBlackListEvent, kStudent}};
    EXPECT_EQ(events, expected);
}

TEST_F(BlackListTest, ARefusalKeepsTheListAndHandsBackTheServersText)
{
    observe(SNSInterfaceInstance::kAddedToBlackListEvent);
    struct Case {
        const char* what;
        quint64 uid;
    };
    // The backend refuses an unknown user (404) and oneself (400), each with its own "msg".
    const Case cases[] = {{"an unknown user", 999999999}, {"oneself", 200001}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const Answer refused = change(1, row.uid);
        EXPECT_FALSE(refused.success);
        EXPECT_FALSE(refused.errorText.isEmpty());
        EXPECT_FALSE(sns->isInBlackList(row.uid));
    }
    EXPECT_TRUE(events.isEmpty());
}

} // namespace black_list_test
