// The work-order card: its action button by the order's type and status, the request state it
// follows, its buttons' delegate calls, its cached height and its layout for the text.
#include "ChatScreenTest.h"

#include "chat/view/ChatErpCell.h"

#include "message/ChatMsg.h"
#include "message/GroupMsg.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include <thread>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace erp_card_test {

class RecordingCardDelegate final : public ChatErpCellDelegate {
public:
    void acceptErpDidClick(ChatErpCell* cell) override
    {
        calls << u"accept"_s;
        cells << cell;
    }
    void erpDetailDidClick(ChatErpCell* cell) override
    {
        calls << u"detail"_s;
        cells << cell;
    }
    QStringList calls;
    QList<ChatErpCell*> cells;
};

class ErpCardTest : public ChatScreenTest {
protected:
    static MsgBasePtr order(qint64 type, qint64 status, const QString& text = u"请在周五前完成机房巡检"_s)
    {
        auto message = std::make_shared<ChatMsg>();
        auto content = std::make_shared<MessageContentErp>();
        content->tasktitle = u"机房巡检"_s;
        content->contentMsg = text;
        content->type = type;
        content->status = status;
        message->content = content;
        return message;
    }
    static std::shared_ptr<MessageContentErp> recordOf(const MsgBasePtr& message)
    {
        return std::static_pointer_cast<MessageContentErp>(message->content);
    }
};

TEST_F(ErpCardTest, TheActionButtonFollowsTheOrdersTypeAndStatus)
{
    struct Case {
        qint64 type;
        qint64 status;
        std::optional<QString> title; // none: hidden
        bool enabled;
    };
    const Case cases[] = {
        {0, 0, u"结单"_s, true},         {0, 1, u"已结单"_s, false},     {0, 2, u"已返工"_s, false},
        {0, 3, std::nullopt, false},     {0, 4, u"接受延单"_s, true},     {0, 5, u"已接受延单"_s, false},
        {0, 6, u"已拒绝延单"_s, false},   {0, 7, std::nullopt, false},     {1, 0, u"接单"_s, true},
        {1, 1, u"已接单"_s, false},      {1, 2, u"已拒单"_s, false},      {1, 3, std::nullopt, false},
        {2, 0, std::nullopt, false},     {-1, 1, std::nullopt, false},
    };
    ChatErpCell cell(UITableViewCellStyle::Default, u"ChatErpCell"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << '/' << c.status);
        cell.setMsg(order(c.type, c.status));
        EXPECT_EQ(cell.leftButton()->isHidden(), !c.title);
        if (c.title) {
            EXPECT_EQ(cell.leftButton()->titleForState(UIControlStateFlag::Normal), *c.title);
            EXPECT_EQ(cell.leftButton()->isEnabled(), c.enabled);
        }
    }
    EXPECT_EQ(cell.titleLabel()->text(), u"机房巡检"_s);
    EXPECT_EQ(cell.rightButton()->titleForState(UIControlStateFlag::Normal), u"查看详情"_s);
}

TEST_F(ErpCardTest, TheButtonsTellTheDelegateAndTheRequestStateDisablesTheAction)
{
    auto* cell = new ChatErpCell(UITableViewCellStyle::Default, u"ChatErpCell"_s);
    cell->setFrame(QRectF(0, 0, 320, 200));
    window->addSubview(cell);
    RecordingCardDelegate delegate;
    cell->setDelegate(&delegate);
    const MsgBasePtr message = order(0, 0);
    cell->setMsg(message);
    cell->layoutIfNeeded();
    uikittest::tapView(cell->leftButton());
    uikittest::tapView(cell->rightButton());
    EXPECT_EQ(delegate.calls, (QStringList{u"accept"_s, u"detail"_s}));
    EXPECT_EQ(delegate.cells, (QList<ChatErpCell*>{cell, cell}));

    // A request runs on another queue; the button follows on the main one.
    std::thread([record = recordOf(message)] { record->isRequesting.setValue(true); }).join();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !cell->leftButton()->isEnabled(); }));
    recordOf(message)->isRequesting.setValue(false);
    EXPECT_TRUE(testsupport::waitUntil([&] { return cell->leftButton()->isEnabled(); }));

    // A card showing another order no longer follows the first.
    cell->setMsg(order(1, 0));
    recordOf(message)->isRequesting.setValue(true);
    testsupport::spinFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(cell->leftButton()->isEnabled());
    cell->setDelegate(nullptr);
    delete cell;
    recordOf(message)->isRequesting.setValue(false); // nobody listens any more
}

TEST_F(ErpCardTest, TheHeightIsMeasuredOnceUntilTheContentAsksAgain)
{
    const MsgBasePtr message = order(0, 0, u"短"_s);
    const double oneLine = ChatErpCell::cellHeightForMsg(message);
    EXPECT_GT(oneLine, 89 + 16);
    EXPECT_EQ(recordOf(message)->cellHeight(), oneLine);
    recordOf(message)->contentMsg = QString(200, u'长');
    EXPECT_EQ(ChatErpCell::cellHeightForMsg(message), oneLine) << "kept, not measured";
    recordOf(message)->setNeedRecalculateHeight(true);
    const double measured = ChatErpCell::cellHeightForMsg(message);
    EXPECT_GT(measured, oneLine);
    EXPECT_FALSE(recordOf(message)->needRecalculateHeight());

    auto group = std::make_shared<GroupMsg>();
    group->content = recordOf(message);
    EXPECT_EQ(ChatErpCell::cellHeightForMsg(group), 0) << "one-to-one messages only";
}

TEST_F(ErpCardTest, TheCardGrowsWithItsTextAndPlacesTheButtonsBelowIt)
{
    ChatErpCell cell(UITableViewCellStyle::Default, u"ChatErpCell"_s);
    cell.setFrame(QRectF(0, 0, 320, 300));
    cell.setMsg(order(0, 4, QString(60, u'长')));
    cell.layoutIfNeeded();
    const double h = cell.contentLabel()->frame().height();
    EXPECT_GT(h, 40) << "several lines";
    EXPECT_EQ(cell.erpContentView()->frame(), QRectF(10, 8, 300, h + 89));
    EXPECT_EQ(cell.leftButton()->frame(), QRectF(12, h + 45, 100, 42));
    EXPECT_EQ(cell.rightButton()->frame(), QRectF(175, h + 45, 100, 42));
    EXPECT_EQ(cell.arrowImageView()->frame(), QRectF(275, h + 58, 16, 16));
    EXPECT_EQ(cell.splitlineImageView()->frame(), QRectF(4, h + 46, 292, 1));
}

} // namespace erp_card_test
