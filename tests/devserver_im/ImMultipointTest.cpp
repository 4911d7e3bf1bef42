// Several points of one user: points of different descriptions side by side, a newer login of
// the same description replacing the older, copies of one's own messages, and the presence
// pushes that tell subscribers about it all.
#include "ImServerFixture.h"

namespace {

using namespace Qt::StringLiterals;
using devserver::im::ImConnectionInfo;

struct PresenceRecord {
    quint64 uid = 0;
    quint16 status = 0;
    QByteArray statusName;
    QList<std::pair<quint64, QByteArray>> points;
};

std::optional<QList<PresenceRecord>> readPresence(const QByteArray& body)
{
    testwire::Reader reader(body);
    QList<PresenceRecord> records;
    const quint16 count = reader.u16();
    for (quint16 i = 0; i < count; ++i) {
        PresenceRecord record;
        record.uid = reader.u64();
        record.status = reader.u16();
        record.statusName = reader.str();
        const quint16 points = reader.u16();
        for (quint16 j = 0; j < points; ++j) {
            const quint64 id = reader.u64();
            record.points.append({id, reader.str()});
        }
        records.append(record);
    }
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return records;
}

class ImMultipointTest : public ImServerTest {};

TEST_F(ImMultipointTest, PointsOfDifferentDescriptionsWorkSideBySide)
{
    auto bobPhone = loggedIn(kBob, kPhone);
    auto bobPc = connected(kBob);
    ASSERT_EQ(bobPc->verify(sidOf(kBob)), 200);
    const auto login = bobPc->loginPoint(kPc);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->status, 200);
    testwire::Reader listed(login->body);
    ASSERT_EQ(listed.u16(), 2);
    EXPECT_EQ(listed.u64(), bobPhone->point());
    EXPECT_EQ(listed.str(), kPhone);
    EXPECT_EQ(listed.u64(), bobPc->point());
    EXPECT_EQ(listed.str(), kPc);
    EXPECT_TRUE(bobPhone->quietFor(std::chrono::milliseconds(100))) << "the older point is not told off";

    // A message to the user reaches both points.
    auto alice = loggedIn(kAlice);
    const auto answer = alice->request(cmd::Msg, bodies::msg(kBob, "to both"));
    const quint64 id = bodies::readMessageAnswer(answer.value().body).value().second;
    for (ImTestClient* point : {bobPhone.get(), bobPc.get()}) {
        const auto pushed = point->expect(cmd::SrvMsg);
        ASSERT_TRUE(pushed);
        EXPECT_EQ(bodies::readSrvMsg(pushed->body)->ackId, id);
    }

    // What one point sends, the other sees as its own message.
    const auto sent = bobPhone->request(cmd::Msg, bodies::msg(kAlice, "from the phone"));
    const auto [time, sentId] = bodies::readMessageAnswer(sent.value().body).value();
    const auto copy = bobPc->expect(cmd::OwnMsg);
    ASSERT_TRUE(copy);
    testwire::Reader reader(copy->body);
    EXPECT_EQ(reader.u8(), 0);
    EXPECT_EQ(reader.u64(), bobPhone->point());
    EXPECT_EQ(reader.u64(), kAlice);
    EXPECT_EQ(reader.u32(), time);
    EXPECT_EQ(reader.str(), "from the phone");
    EXPECT_EQ(reader.str(), kPhone);
    EXPECT_EQ(reader.u64(), sentId);
    EXPECT_TRUE(reader.ok() && reader.atEnd());
    EXPECT_TRUE(bobPhone->quietFor(std::chrono::milliseconds(200))) << "no copy to the sending point";
    EXPECT_TRUE(alice->expect(cmd::SrvMsg));
}

TEST_F(ImMultipointTest, LoginOfTheSameDescriptionReplacesTheOlderPoint)
{
    auto older = loggedIn(kBob, kPhone);
    auto newer = loggedIn(kBob, kPhone);

    const auto told = older->expect(cmd::ExistUin);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->status, 200);
    EXPECT_EQ(told->uin, kBob);
    EXPECT_TRUE(told->body.isEmpty());
    // The older link stays open for the client to log out itself, but is no point any more.
    EXPECT_TRUE(older->isConnected());
    const auto refused = older->request(cmd::Msg, bodies::msg(kAlice, "still here?"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);

    QList<ImConnectionInfo::Stage> stages;
    for (const auto& info : server->connections())
        stages.append(info.stage);
    EXPECT_EQ(stages, (QList<ImConnectionInfo::Stage>{ImConnectionInfo::Stage::Retired, ImConnectionInfo::Stage::LoggedIn}));

    auto alice = loggedIn(kAlice);
    ASSERT_EQ(alice->request(cmd::Msg, bodies::msg(kBob, "hi"))->status, 200);
    EXPECT_TRUE(newer->expect(cmd::SrvMsg));
    EXPECT_TRUE(older->quietFor(std::chrono::milliseconds(200)));
}

TEST_F(ImMultipointTest, SubscribersHearOfPresenceChanges)
{
    auto alice = loggedIn(kAlice);
    ASSERT_EQ(alice->request(cmd::Subscribe, testwire::Body().u16(2).u64(kBob).u64(kCarol))->status, 200);

    const auto expectStatus = [&](quint16 status, const QByteArray& name) {
        const auto pushed = alice->expect(cmd::StatusChanged);
        ASSERT_TRUE(pushed);
        testwire::Reader reader(pushed->body);
        EXPECT_EQ(reader.u64(), kBob);
        EXPECT_EQ(reader.u16(), status);
        EXPECT_EQ(reader.str(), name);
        EXPECT_TRUE(reader.ok() && reader.atEnd());
    };
    const auto expectPoints = [&](int count) {
        const auto pushed = alice->expect(cmd::StatusChangeEx);
        ASSERT_TRUE(pushed);
        const auto records = readPresence(pushed->body);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), 1);
        EXPECT_EQ(records->first().uid, kBob);
        EXPECT_EQ(records->first().points.size(), count);
    };

    auto bobPhone = loggedIn(kBob, kPhone);
    expectStatus(1, "在线");
    expectPoints(1);
    auto bobPc = loggedIn(kBob, kPc);
    expectPoints(2);
    ASSERT_EQ(bobPc->request(cmd::ChangeStatus, testwire::Body().u16(2).str(u"离开"_s))->status, 200);
    expectStatus(2, "离开");

    const auto list = alice->request(cmd::GetList, testwire::Body().u16(2).u64(kBob).u64(kCarol));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    const auto records = readPresence(list->body);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2);
    EXPECT_EQ(records->at(0).status, 2);
    EXPECT_EQ(records->at(0).points,
              (QList<std::pair<quint64, QByteArray>>{{bobPhone->point(), kPhone}, {bobPc->point(), kPc}}));
    EXPECT_EQ(records->at(1).uid, kCarol);
    EXPECT_EQ(records->at(1).status, 0);
    EXPECT_TRUE(records->at(1).points.isEmpty());

    // The phone goes away: the PC still speaks for Bob; then Bob logs out entirely.
    bobPhone.reset();
    expectPoints(1);
    ASSERT_EQ(bobPc->request(cmd::Logout)->status, 200);
    expectStatus(0, {});
    expectPoints(0);
    EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(200)));
}

} // namespace
