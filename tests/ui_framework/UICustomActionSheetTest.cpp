// The block action sheet in its backdrop window, driven like a finger.
#include "UiFrameworkTest.h"

#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/UIBackgroundWindow.h"
#include "ui_framework/view/UICustomActionButton.h"
#include "ui_framework/view/UICustomActionSheet.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

class UICustomActionSheetTest : public uiframeworktest::UiFrameworkTest {
protected:
    // The sheet's buttons, top to bottom.
    static QList<UIButton*> buttonsOf(const UICustomActionSheet& sheet)
    {
        QList<UIButton*> buttons = subviewsOfType<UIButton>(sheet.view());
        std::sort(buttons.begin(), buttons.end(), [](UIButton* a, UIButton* b) { return a->frame().y() < b->frame().y(); });
        return buttons;
    }
};

TEST_F(UICustomActionSheetTest, ThreeButtonsStackInTheOrderAddedAndAButtonRunsItsBlockOnce)
{
    QStringList ran;
    QPointer<UICustomActionSheet> sheet = UICustomActionSheet::sheetWithTitle();
    sheet->setCancelButtonWithTitle(QStringLiteral("取消"), {}, [&] { ran << QStringLiteral("cancel"); });
    sheet->addButtonWithTitle(QStringLiteral("拍照"), {}, [&] { ran << QStringLiteral("camera"); });
    sheet->setDestructiveButtonWithTitle(QStringLiteral("删除"), {}, [&] { ran << QStringLiteral("delete"); });
    EXPECT_EQ(sheet->buttonCount(), 3);
    sheet->showInView(window.get());
    advance(300ms);

    UIBackgroundWindow* backdrop = UIBackgroundWindow::sharedInstance();
    EXPECT_TRUE(backdrop->isKeyWindow());
    EXPECT_EQ(sheet->height(), 180);
    EXPECT_EQ(sheet->view()->frame(), QRectF(0, 568 - 180, 320, 180));
    const QList<UIButton*> buttons = buttonsOf(*sheet);
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->titleLabel()->text(), u"取消") << "a cancel button added first stays first";
    EXPECT_EQ(buttons[0]->frame(), QRectF(10, 15, 300, 45));
    EXPECT_EQ(buttons[2]->frame().y(), 125);
    saveGalleryImage(QStringLiteral("ui_framework_action_sheet.png"));

    tapView(buttons[1]);
    advance(300ms);
    EXPECT_EQ(ran, QStringList{QStringLiteral("camera")});
    EXPECT_TRUE(backdrop->isHidden());
    EXPECT_TRUE(window->isKeyWindow()) << "the previous key window is back";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull()) << "a closed sheet lets go of itself";
}

TEST_F(UICustomActionSheetTest, ATapOutsideThePanelClosesWithoutABlockAndOneOnItDoesNothing)
{
    int ran = 0;
    auto* sheet = UICustomActionSheet::sheetWithTitle(QStringLiteral("更换头像"));
    sheet->addButtonWithTitle(QStringLiteral("从相册选择"), {}, [&] { ++ran; });
    sheet->showInView(nullptr);
    advance(300ms);
    UIView* panel = sheet->view();
    const qreal titleHeight = subviewsOfType<UILabel>(panel).first()->frame().height();
    EXPECT_EQ(buttonsOf(*sheet).first()->frame().y(), 37.5 + 2 * titleHeight);

    tap(panel->convertPointToView(QPointF(5, 5), nullptr));
    advance(300ms);
    EXPECT_FALSE(UIBackgroundWindow::sharedInstance()->isHidden()) << "a tap on the panel's background";

    tap(QPointF(160, 100));
    advance(300ms);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(UIBackgroundWindow::sharedInstance()->isHidden());
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(UICustomActionSheetTest, IndicesOutsideTheButtonsOrWithoutABlockRunNothing)
{
    struct Case {
        qsizetype index;
        bool withBlock;
    };
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{5, true}, Case{0, false}}) {
        int ran = 0;
        auto* sheet = UICustomActionSheet::sheetWithTitle();
        sheet->addButtonWithTitle(QStringLiteral("一"), {}, c.withBlock ? UICustomActionSheet::Block([&] { ++ran; }) : nullptr);
        sheet->showInView(nullptr);
        advance(300ms);
        sheet->dismissWithClickedButtonIndex(c.index, false);
        EXPECT_EQ(ran, 0) << c.index;
        EXPECT_EQ(sheet->view(), nullptr);
        EXPECT_TRUE(UIBackgroundWindow::sharedInstance()->isHidden());
    }
}

TEST_F(UICustomActionSheetTest, ABackdropPictureServesOneShowing)
{
    UIBackgroundWindow* backdrop = UIBackgroundWindow::sharedInstance();
    backdrop->setBackgroundImage(imageWithColor(Qt::darkGreen, QSizeF(4, 4)));
    auto* first = UICustomActionSheet::sheetWithTitle();
    first->showInView(nullptr);
    EXPECT_EQ(backdrop->subviews().size(), 2);
    EXPECT_TRUE(backdrop->backgroundImage().isNull());
    first->dismissWithClickedButtonIndex(-1, false);
    auto* second = UICustomActionSheet::sheetWithTitle();
    second->showInView(nullptr);
    EXPECT_EQ(backdrop->subviews().size(), 1);
    second->dismissWithClickedButtonIndex(-1, false);
}

TEST_F(UICustomActionSheetTest, ActionButtonPutsItsIconLeftOfTheTitle)
{
    UICustomActionButton button(UIButtonType::Custom, QRectF(0, 0, 200, 44));
    button.setTitle(QStringLiteral("发送"), UIControlStateFlag::Normal);
    UIImageView* icon = button.titleImageView();
    EXPECT_EQ(icon, button.titleImageView());
    button.layoutIfNeeded();
    button.layoutSubviews();
    const QRectF title = button.titleLabel()->frame();
    EXPECT_EQ(icon->frame(), QRectF(title.x() - 40, title.y(), 30, 30));
}

} // namespace
