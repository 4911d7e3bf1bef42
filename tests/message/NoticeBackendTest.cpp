// Group notices name their group as the stand-in backend's group and discussion services
// answer, and keep the group id when it answers with an error.
#include "message/ChatMsgProcess.h"
#include "message/SysMsg.h"

#include "group/core/GroupInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "testbackend/StandInBackendTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NoticeBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_FALSE(signInTeacher().isEmpty());
        GroupInterface::registerInterface(InterfaceFactory::factory());
    }

    static SysMsgPtr note(const QString& gid, quint32 gType)
    {
        auto message = std::make_shared<SysMsg>();
        message->type = 10005;
        message->gid = gid;
        message->gType = gType;
        message->approveContent = u"{\"note\":\"欢迎来到{GROUP}\"}"_s;
        return message;
    }
};

TEST_F(NoticeBackendTest, GroupNamesComeFromTheGroupServices)
{
    struct Case {
        const char* name;
        SysMsgPtr notice;
        QString sentence;
        QString path;
    };
    const Case cases[] = {
        {"a group", note(u"500002"_s, 0), u"欢迎来到英语角"_s, u"/group/info"_s},
        {"a discussion of the user", note(u"600001"_s, 2), u"欢迎来到课程设计讨论"_s, u"/discussion/info"_s},
        {"an unknown group", note(u"999999"_s, 0), u"欢迎来到999999"_s, u"/group/info"_s},
        {"a group asked as a discussion", note(u"500002"_s, 2), u"欢迎来到500002"_s, u"/discussion/info"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const int before = count(row.path);
        QString sentence;
        inBackground([&] { sentence = ChatMsgProcess::decodeSysMsg(*row.notice); });
        EXPECT_EQ(sentence, row.sentence);
        EXPECT_EQ(count(row.path), before + 1);
    }
}

} // namespace
