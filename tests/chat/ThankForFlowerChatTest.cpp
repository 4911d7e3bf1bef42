// The thanks chat's thank-you panel: laid over the input bar when the chat loads, put away by a
// touch outside it (which still reaches the message list), by any move of the input bar and by
// a choice, which goes out as one message through the chat's strategy; and the gallery's
// thanks chat with its panel.
#include "ChatScreenTest.h"

#include "backpack/ThankForFlowerDecorator.h"
#include "chat/ChatScreens.h"
#include "chat/controller/ChatInputDecorator.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UITableView.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace chattest;

namespace {

// What the thanks link sent ("text: …", "audio: …").
class SentThanks : public MessageStrategy {
public:
    std::optional<QString> getInputHistoryContent() override { return std::nullopt; }
    void setInputHistoryContent(const QString&) override {}
    void sendMessage(const QString& text) override { sent << u"text: "_s + text; }
    void sendAudioMessage(const QString& wavPath) override { sent << u"audio: "_s + wavPath; }
    void sendPictureMessage(const QImage&) override {}
    void sendPictureMessages(const QList<QImage>&) override {}
    QStringList sent;
};

class ThankForFlowerChatTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        ThankForFlowerDecorator::install();
    }
    void TearDown() override
    {
        ChatScreens::setThankForFlowerLinkMaker({});
        ChatScreenTest::TearDown();
    }

    // The thanks chat for flowers from the peer, shown as the window's root, its strategy
    // replaced by the recording one, and its panel filled.
    void open()
    {
        const QVariantMap thankParam{{u"itemType"_s, 20000}, {u"uid"_s, QVariant::fromValue(kPeer)}, {u"thankType"_s, 0}};
        auto* chat = static_cast<MessageViewController*>(ChatScreens().createFlowerThanksChatController(kPeer, thankParam));
        for (MessageDecorator* link = chat->imDecoratorController(); link; link = link->previousDecorator())
            if (auto* found = dynamic_cast<ThankForFlowerDecorator*>(link))
                thanks = found;
        ASSERT_TRUE(thanks);
        thanks->setMessageStrategy(sent);
        screen = showChatScreen(*window, chat, recording);
        ASSERT_TRUE(thanks->sendFlowerThankViewController());
        ASSERT_TRUE(waitAdvancing([&] { return thanks->sendFlowerThankViewController()->datas().size() > 1; }));
    }
    // Whether the panel and its layer are gone from the chat.
    bool panelGone() const
    {
        return !thanks->sendFlowerThankViewController() && !thanks->modalView() &&
               uikittest::subviewsOfType<ThankForFlowerModalView>(screen->view()).isEmpty() &&
               screen->childViewControllers().isEmpty();
    }

    std::shared_ptr<SentThanks> sent = std::make_shared<SentThanks>();
    ThankForFlowerDecorator* thanks = nullptr; // owned by the chat's chain
};

TEST_F(ThankForFlowerChatTest, ThePanelLiesOverTheInputBarWithTheTouchLayerUnderIt)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    open();
    const QRectF chat = screen->view()->bounds();
    SendFlowerThankViewController* panel = thanks->sendFlowerThankViewController();
    EXPECT_EQ(panel->view()->frame(), QRectF(10, chat.height() - 44 - 172, chat.width() - 20, 172));
    EXPECT_EQ(panel->parentViewController(), screen);
    EXPECT_FALSE(panel->senderName().isEmpty()) << "the giver named, by the id without a profile";
    ASSERT_TRUE(thanks->modalView());
    EXPECT_EQ(thanks->modalView()->frame(), QRectF(0, gNavigationHeaderHeight, chat.width(), chat.height() - gNavigationHeaderHeight));
    const QList<UIView*> layers = screen->view()->subviews();
    EXPECT_LT(layers.indexOf(thanks->modalView()), layers.indexOf(panel->view())) << "the panel above the layer";
    EXPECT_EQ(panel->datas().size(), 6) << "the use-my-message row and the resource's five texts";
    uikittest::saveGalleryImage(u"chat_flower_thanks_panel.png"_s);
    platform::Bundle::setMainResourcePath({});
}

TEST_F(ThankForFlowerChatTest, ATouchOutsideTheKeyboardOrAChoicePutsThePanelAway)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    struct Case {
        const char* name;
        std::function<void()> act;
        bool gone;
        QStringList sent;
    };
    const Case cases[] = {
        {"a touch on the message list",
         [this] {
             const QPointF outside = screen->view()->convertPointToView(QPointF(160, 150), nullptr);
             // The touch goes on to the chat under the layer.
             UIView* hit = window->hitTest(outside, nullptr);
             EXPECT_TRUE(hit && !dynamic_cast<ThankForFlowerModalView*>(hit));
             EXPECT_TRUE(hit && hit->isDescendantOfView(screen->tableView())) << "the list takes it";
         },
         true, {}},
        {"the keyboard rising", [this] { thanks->inputViewTopChange(-216); }, true, {}},
        {"an input bar that did not move", [this] { thanks->inputViewTopChange(0); }, false, {}},
        {"a ready text",
         [this] {
             SendFlowerThankViewController* panel = thanks->sendFlowerThankViewController();
             panel->didSelectRowAtIndexPath(panel->tableView(), NSIndexPath::indexPathForRow(1, 0));
         },
         true, {u"text: 谢谢你的花，好开心！"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent->sent.clear();
        open();
        c.act();
        if (c.gone) {
            EXPECT_TRUE(waitAdvancing([&] { return panelGone(); }));
        } else {
            advance(300ms);
            EXPECT_FALSE(panelGone());
        }
        EXPECT_EQ(sent->sent, c.sent);
        thanks->removeSendFlowerThankViewController();
        thanks->removeSendFlowerThankViewController(); // a second removal does nothing
        advance(100ms);
        EXPECT_TRUE(panelGone());
        EXPECT_EQ(sent->sent, c.sent) << "one message";
        closeChatScreen(*window);
        thanks = nullptr;
    }
    platform::Bundle::setMainResourcePath({});
}

} // namespace
