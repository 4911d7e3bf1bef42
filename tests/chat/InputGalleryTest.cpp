// What a user meets of the chat's input panel, saved as PNGs in gallery/ beside the test
// program: the keyboard up under a text being typed, the smiley board and the more-functions
// board, each over the same short conversation.
#include "ChatScreenTest.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/MessageCell.h"

#include "richtext/input/ChatInputView.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"

#include "ui_framework/view/GrowingTextView.h"

#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

using namespace chattest;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class InputGalleryTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        uikittest::drawPhoneKeyboard();
        keepFactoryRows = true;
        db.addChat(u"下午的实验课改到304了"_s, at(14, 0));
        db.addChat(u"收到，几点开始？"_s, at(14, 1), true);
        db.addChat(u"两点半，记得带上实验报告"_s, at(14, 2));
        openChat();
        advance(500ms);
        for (MessageDecorator* link = screen->imDecoratorController(); link; link = link->previousDecorator())
            if (auto* found = dynamic_cast<ChatInputDecorator*>(link))
                input = found;
        ASSERT_NE(input, nullptr);
    }
    void TearDown() override
    {
        window->endEditing(true);
        advance(300ms);
        ChatScreenTest::TearDown();
    }

    // The newest bubble's bottom, in screen points: above the panel once the table has followed it.
    double newestRowBottom() const
    {
        UITableView* table = screen->tableView();
        const int rows = table->numberOfRowsInSection(0);
        auto* cell = dynamic_cast<MessageCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(rows - 1, 0)));
        if (!cell)
            return 568;
        UIView* bubble = cell->chatContentView()->longPressView();
        return bubble->convertRectToView(bubble->bounds(), nullptr).bottom();
    }
    // The panel's tool bar top and bottom, in screen points (a board, when one shows, lies below).
    double panelTop() const { return input->inputPanel()->convertRectToView(input->inputPanel()->bounds(), nullptr).top(); }
    double toolBarBottom() const { return panelTop() + input->inputPanel()->bounds().height() - InputPanel::kBoardHeight; }

    ChatInputDecorator* input = nullptr; // owned by the chain
};

} // namespace

TEST_F(InputGalleryTest, TheKeyboardUpUnderATextBeingTyped)
{
    GrowingTextView* field = input->customToolPanel()->textViewNode().textView();
    field->becomeFirstResponder();
    advance(300ms);
    uikittest::typeInto(field->internalTextView(), u"好的，两点二十在实验楼门口等你"_s);
    advance(300ms);
    ASSERT_TRUE(input->chatInputView()->keyBoardIsShow());
    EXPECT_NEAR(toolBarBottom(), 568 - 216, 1) << "the tool bar sits on the keyboard";
    EXPECT_LE(newestRowBottom(), panelTop() + 1) << "the newest message stays above the panel";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_input_keyboard.png"_s).isNull());
}

TEST_F(InputGalleryTest, TheSmileyBoardAndTheMoreFunctionsBoard)
{
    struct Case {
        const char* name;
        void (InputCustomToolPanel::*open)();
        QString png;
    };
    const Case cases[] = {
        {"smiley board", &InputCustomToolPanel::onClickSmileyButton, u"chat_input_smiley_board.png"_s},
        {"more-functions board", &InputCustomToolPanel::onClickMoreFunctionButton, u"chat_input_more_board.png"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (input->customToolPanel()->*c.open)();
        advance(1000ms);
        InputMainPanel* board = input->inputPanel()->mainPanel();
        ASSERT_NE(board, nullptr);
        EXPECT_FALSE(input->chatInputView()->keyBoardIsShow());
        EXPECT_NEAR(toolBarBottom(), 568 - InputPanel::kBoardHeight, 1) << "the board shows whole";
        EXPECT_LE(newestRowBottom(), panelTop() + 1) << "the newest message stays above the board";
        EXPECT_FALSE(uikittest::saveGalleryImage(c.png).isNull());
        window->endEditing(true);
        input->inputPanel()->hideMainPanel();
        advance(500ms);
    }
}
