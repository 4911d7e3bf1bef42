// The one-field editor: what a save does within the input limit, over it and offline, in its
// single-line and multi-line forms.
#include "GroupScreenEnvironment.h"

#include "personal_home/controller/EditInfoViewController.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/Reachability.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <gtest/gtest.h>

#include <optional>

namespace edit_info_view_controller_test {

class EditInfoViewControllerTest : public GroupScreenEnvironment {
protected:
    static QString shownMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
};

TEST_F(EditInfoViewControllerTest, SavingChecksTheNetworkAndTheLimitBeforeHandingTheTextOn)
{
    const QString overLimit = groupText("EditInfoViewController_hub_Msg_WordsOverTheLimit");
    struct Case {
        const char* what;
        bool singleLine;
        bool online;
        QString typed;
        bool handedOn;
        QString message;
    };
    const Case cases[] = {
        {"within the limit, one line", true, true, QStringLiteral("五个字正好"), true, QString()},
        {"within the limit, several lines", false, true, QStringLiteral("第一行\n二"), true, QString()},
        {"one over the limit", false, true, QStringLiteral("六个字多一个"), false, QString(overLimit).replace(QStringLiteral("%d"), QStringLiteral("5"))},
        {"offline", true, false, QStringLiteral("短"), false, QString()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        services.reachability->setStatus(row.online ? platform::NetworkStatus::ReachableViaWiFi
                                                    : platform::NetworkStatus::NotReachable);
        std::optional<QString> handed;
        auto* editor = EditInfoViewController::initWithEditTitle(QStringLiteral("群公告"), QStringLiteral("旧的"),
                                                                  [&handed](const QString& text) {
                                                                      handed = text;
                                                                      return false;
                                                                  });
        editor->setIsSingleLine(row.singleLine);
        editor->setInputLimit(5);
        push(editor);
        // The form follows the flag, and the old text is there to change.
        ASSERT_EQ(editor->textField() != nullptr, row.singleLine);
        ASSERT_EQ(editor->textView() != nullptr, !row.singleLine);
        EXPECT_EQ(editor->currentText(), QStringLiteral("旧的"));
        editor->setCurrentText(row.typed);

        UIButton* save = editor->navigationHeader()->rightButton();
        ASSERT_TRUE(save);
        ASSERT_TRUE(waitFor([save] { return uikittest::takesTouches(save); }));
        uikittest::tapView(save);
        settle();

        EXPECT_EQ(handed.has_value(), row.handedOn);
        if (row.handedOn) {
            EXPECT_EQ(*handed, row.typed);
            EXPECT_EQ(topScreen(), host); // closed itself, whatever the block answered
        } else {
            EXPECT_EQ(topScreen(), editor);
        }
        if (!row.message.isEmpty()) {
            EXPECT_EQ(shownMessage(), row.message);
            advance(std::chrono::milliseconds(1600));
            EXPECT_TRUE(shownMessage().isEmpty()); // gone after 1.5 s
        }
        navigation->popToRootViewControllerAnimated(false);
        settle();
        advance(std::chrono::seconds(3)); // any message goes
    }
}

} // namespace edit_info_view_controller_test
