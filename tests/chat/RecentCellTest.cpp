// The conversation cell: the unread badge, the send-state icon following the row, binding a
// reused cell, and the avatar tap.
#include "ChatScreenTest.h"

#include "chat/view/RecentCell.h"

#include "ui_framework/view/BadgeView.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QThread>

using namespace chattest;

namespace {

class RecordingCellDelegate : public RecentCellDelegate {
public:
    void userfaceDidClickWithUid(quint64 uid) override { taps.append(u"uid %1"_s.arg(uid)); }
    void userfaceDidClickWithIndexPath(const RecentInfoPtr& row) override { taps.append(u"row "_s + row->strUid); }
    void recentTimeDidChange(RecentCell* cell) override { timeChanges.append(cell->recentInfo()->strUid); }
    QStringList taps;
    QStringList timeChanges;
};

class RecentCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        environment.emplace();
        cell = std::make_unique<RecentCell>(UITableViewCellStyle::Default, u"RecentCell"_s);
        cell->setFrame(QRectF(0, 0, 320, RecentCell::kRowHeight));
        cell->setCellDelegate(&delegate);
        cell->layoutIfNeeded();
    }
    void TearDown() override
    {
        cell.reset();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        environment.reset();
        UIKitTest::TearDown();
    }
    static RecentInfoPtr row(const QString& key, qint32 sendStatus)
    {
        auto made = std::make_shared<RecentInfo>();
        made->dwType = RecentInfo::FriendRow;
        made->strUid = key;
        made->sendStatus = sendStatus;
        return made;
    }
    // Changes the row from another thread, as the IM queue does, then lets the main queue run.
    static void onAnotherThread(const std::function<void()>& change)
    {
        QThread* thread = QThread::create(change);
        thread->start();
        thread->wait();
        delete thread;
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    }
    QString statusImage() const
    {
        const UIImage& shown = cell->messageStatusView()->image();
        for (const char* name : {"MessageSendFail.png", "MessageSending.png", "MessageSending_highlighted.png"})
            if (!shown.isNull() && shown.image() == UIImage::imageNamed(QString::fromLatin1(name)).image())
                return QString::fromLatin1(name);
        return shown.isNull() ? u"none"_s : u"other"_s;
    }

    std::optional<ChatScreenEnvironment> environment;
    RecordingCellDelegate delegate;
    std::unique_ptr<RecentCell> cell;
};

TEST_F(RecentCellTest, TheBadgeMovesLeftAsTheCountWidensAndHidesInPlaceAtZero)
{
    EXPECT_TRUE(cell->badgeView()->isHidden());
    struct Case {
        quint64 count;
        qreal centreX;
        QString text;
    };
    const Case cases[] = {{7, 58, u"7"_s}, {42, 55, u"42"_s}, {120, 52, u"99+"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        cell->setNotifyNum(c.count);
        EXPECT_FALSE(cell->badgeView()->isHidden());
        EXPECT_EQ(cell->badgeView()->badgeText(), c.text);
        EXPECT_NEAR(cell->badgeView()->frame().center().x(), c.centreX, 0.5);
        EXPECT_NEAR(cell->badgeView()->frame().center().y(), 10, 0.5);
    }
    cell->setNotifyNum(0);
    EXPECT_TRUE(cell->badgeView()->isHidden());
    EXPECT_NEAR(cell->badgeView()->frame().center().x(), 52, 0.5) << "0 keeps the last place";
}

TEST_F(RecentCellTest, TheSendStateIconFollowsTheRowWithoutAReload)
{
    struct Step {
        const char* name;
        qint32 sendStatus;
        bool highlighted;
        QString image;
        qreal contentX;
    };
    const Step steps[] = {
        {"sending", MsgBase::Sending, false, u"MessageSending.png"_s, 100},
        {"sending, highlighted", MsgBase::Sending, true, u"MessageSending_highlighted.png"_s, 100},
        {"sent", MsgBase::Sent, false, u"none"_s, 70},
        {"sending again", MsgBase::Sending, false, u"MessageSending.png"_s, 100},
        {"failed", MsgBase::Failed, false, u"MessageSendFail.png"_s, 100},
    };
    // A row made with no message to follow yet (state 0) shows no icon until its message sends.
    const RecentInfoPtr shown = row(u"3000002"_s, 0);
    cell->showRecentInfo(shown);
    EXPECT_EQ(statusImage(), u"none"_s);
    EXPECT_EQ(cell->contentLabel()->frame().left(), 70);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        cell->setHighlighted(step.highlighted);
        onAnotherThread([&] { shown->sendStatus = step.sendStatus; });
        EXPECT_EQ(statusImage(), step.image);
        EXPECT_EQ(cell->contentLabel()->frame().left(), step.contentX);
    }
    const std::pair<qint32, quint64> mapping[] = {{0, RecentCell::StatusNone},
                                                  {MsgBase::Sent, RecentCell::StatusNone},
                                                  {MsgBase::Failed, RecentCell::StatusFailed},
                                                  {MsgBase::Sending, RecentCell::StatusSending},
                                                  {7, RecentCell::StatusNone}};
    for (const auto& [sendStatus, shownStatus] : mapping)
        EXPECT_EQ(RecentCell::setupMessageStatus(sendStatus), shownStatus) << sendStatus;
}

TEST_F(RecentCellTest, AReusedCellFollowsOnlyItsNewRow)
{
    const RecentInfoPtr first = row(u"first"_s, MsgBase::Sent);
    const RecentInfoPtr second = row(u"second"_s, MsgBase::Sent);
    cell->showRecentInfo(first);
    cell->showRecentInfo(second);
    onAnotherThread([&] {
        first->sendStatus = MsgBase::Failed;
        first->dwTime = 100;
    });
    EXPECT_EQ(cell->messageStatus(), RecentCell::StatusNone);
    EXPECT_TRUE(delegate.timeChanges.isEmpty());

    onAnotherThread([&] {
        second->dwTime = 200;
        second->dwTime = 200; // the same time again: no change
        second->sendStatus = MsgBase::Failed;
    });
    EXPECT_EQ(delegate.timeChanges, QStringList{u"second"_s});
    EXPECT_EQ(cell->messageStatus(), RecentCell::StatusFailed);
}

TEST_F(RecentCellTest, AnAvatarTapReportsTheRowThenTheUser)
{
    cell->avatarDidClick();
    EXPECT_TRUE(delegate.taps.isEmpty()) << "no row, no user";
    cell->showRecentInfo(row(u"3000002"_s, MsgBase::Sent));
    cell->setQwUid(3000002);
    cell->avatarDidClick();
    EXPECT_EQ(delegate.taps, (QStringList{u"row 3000002"_s, u"uid 3000002"_s}));
}

TEST_F(RecentCellTest, TheNameLeavesRoomForTheBadgeAndTheTime)
{
    cell->timeLabel()->setText(u"昨天"_s);
    cell->nameLabel()->setText(u"一个非常非常非常非常非常长的名字"_s);
    const UIImage badge = UIImage::imageNamed(u"chat_view_red_dot.png"_s);
    ASSERT_FALSE(badge.isNull());
    cell->ivAuth()->setImage(badge);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    const QRectF time = cell->timeLabel()->frame();
    const QRectF name = cell->nameLabel()->frame();
    const QRectF auth = cell->ivAuth()->frame();
    EXPECT_EQ(name.left(), 70);
    EXPECT_LE(auth.right(), time.left()) << "the badge stays left of the time";
    EXPECT_LE(auth.left(), name.right() + 2);
    EXPECT_EQ(time.right(), 320 - 16);
}

} // namespace
