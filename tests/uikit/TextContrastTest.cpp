// The galleries' check that texts and buttons can be read against what is drawn under them:
// small screens that show each fault it must find, and the look-alikes it must let pass.
#include "TextContrast.h"
#include "UIKitTestSupport.h"

#include "uikit/PopTipView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace uikittest;

namespace {

UILabel* addLabel(UIView* stage, const QRectF& frame, const QString& text, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setText(text);
    label->setTextColor(color);
    stage->addSubview(label);
    return label;
}

UIView* addStrip(UIView* stage, const QRectF& frame, const QColor& color)
{
    auto* strip = new UIView(frame);
    strip->setBackgroundColor(color);
    stage->addSubview(strip);
    return strip;
}

// A 22-point square icon: a paper plane's outline filled with `fill`, with a thin fold line.
UIImage planeIcon(const QColor& fill, const QColor& line)
{
    QImage pixels(44, 44, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter p(&pixels);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(4, 22), QPointF(40, 6), QPointF(30, 40), QPointF(22, 28)}));
    p.setPen(QPen(line, 1.5));
    p.drawLine(QPointF(22, 28), QPointF(40, 6));
    p.end();
    return UIImage(pixels, 2);
}

UIButton* addIconButton(UIView* stage, const QRectF& frame, const UIImage& icon)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setImage(icon, UIControlStateFlag::Normal);
    stage->addSubview(button);
    return button;
}

struct Case {
    const char* name;
    std::function<void(UIView* stage)> build;
    // A part of the name of the one drawing found unreadable; none when all read.
    const char* unreadable;
};

class TextContrastTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIApplication::sharedApplication()->setStatusBarHidden(true);
    }
};

TEST_F(TextContrastTest, FindsWhatCannotBeReadAndLetsTheRestPass)
{
    const QColor light(0xf4, 0xf4, 0xf4);
    const Case cases[] = {
        {"dark text on white", [](UIView* s) { addLabel(s, {20, 100, 200, 30}, u"确定"_s, Qt::black); }, nullptr},
        {"white text on white", [](UIView* s) { addLabel(s, {20, 100, 200, 30}, u"三等奖"_s, Qt::white); }, "三等奖"},
        {"white text on its own white background",
         [](UIView* s) {
             addStrip(s, {0, 90, 320, 50}, QColor(0x2b, 0x8f, 0xd6));
             addLabel(s, {20, 100, 200, 30}, u"修改"_s, Qt::white)->setBackgroundColor(Qt::white);
         },
         "修改"},
        {"white text on a strip of its colour laid over an orange button",
         [](UIView* s) {
             addStrip(s, {20, 100, 280, 40}, QColor(0xf0, 0x8a, 0x24));
             addStrip(s, {30, 100, 260, 40}, QColor(0xf1, 0xef, 0xef));
             addLabel(s, {20, 100, 280, 40}, u"修改"_s, Qt::white)->setTextAlignment(NSTextAlignment::Center);
         },
         "修改"},
        {"grey text on a blue header",
         [](UIView* s) {
             addStrip(s, {0, 64, 320, 95}, QColor(0x3b, 0x99, 0xdb));
             addLabel(s, {90, 81, 150, 20}, u"李晓彤"_s, QColor(0x90, 0x7f, 0x6f));
         },
         "李晓彤"},
        {"a dimmed back arrow on the red strip it lies over",
         [](UIView* s) {
             addStrip(s, {0, 20, 320, 65}, QColor(0xcf, 0x36, 0x2e));
             addIconButton(s, {0, 20, 44, 65}, planeIcon(QColor(0x9a, 0x6a, 0x66), QColor(0x9a, 0x6a, 0x66)));
         },
         "the button image"},
        {"a hint wholly under the bar laid over it until it slides out",
         [](UIView* s) {
             addLabel(s, {40, 74, 240, 30}, u"周排行榜"_s, Qt::white);
             addStrip(s, {0, 64, 320, 37}, QColor(0x5b, 0x4b, 0x3e));
         },
         nullptr},
        {"a text whose middle runs over a white picture on a red tile",
         [](UIView* s) {
             addStrip(s, {0, 100, 64, 69}, QColor(0xa8, 0x24, 0x1c));
             addStrip(s, {12, 105, 40, 50}, Qt::white);
             auto* name = addLabel(s, {0, 141, 64, 23}, u"四等奖 电影票"_s, Qt::white);
             name->setFont(UIFont::systemFontOfSize(10));
             name->setTextAlignment(NSTextAlignment::Center);
         },
         "四等奖"},
        {"a white icon with a thin line on a light bar",
         [light](UIView* s) {
             addStrip(s, {0, 0, 320, 64}, light);
             addIconButton(s, {265, 20, 55, 44}, planeIcon(Qt::white, QColor(0xc9, 0xb9, 0xaa)));
         },
         "the button image"},
        {"a grey icon on the same bar",
         [light](UIView* s) {
             addStrip(s, {0, 0, 320, 64}, light);
             addIconButton(s, {265, 20, 55, 44}, planeIcon(QColor(0x5a, 0x5a, 0x5a), QColor(0xd6, 0xd6, 0xd6)));
         },
         nullptr},
        {"the platform's grey placeholder in a white box",
         [](UIView* s) {
             auto* field = new UITextField({30, 100, 260, 22});
             field->setPlaceholder(u"请输入宝贝名称"_s);
             s->addSubview(field);
         },
         nullptr},
        {"a field's white text on white",
         [](UIView* s) {
             auto* field = new UITextField({30, 100, 260, 22});
             field->setText(u"吉他"_s);
             field->setTextColor(Qt::white);
             s->addSubview(field);
         },
         "吉他"},
        {"white text with a black shadow on a mid tan",
         [](UIView* s) {
             addStrip(s, {70, 100, 180, 40}, QColor(0xb5, 0x9a, 0x7c));
             UILabel* drafts = addLabel(s, {110, 112, 100, 15}, u"草稿箱"_s, Qt::white);
             drafts->setFont(UIFont::systemFontOfSize(15));
             drafts->setShadowColor(Qt::black);
             drafts->setShadowOffset({0, 1});
         },
         "草稿箱"},
        {"the same white text with its shadow on a deep brown",
         [](UIView* s) {
             addStrip(s, {70, 100, 180, 40}, QColor(0x8a, 0x6a, 0x4c));
             UILabel* drafts = addLabel(s, {110, 112, 100, 15}, u"草稿箱"_s, Qt::white);
             drafts->setFont(UIFont::systemFontOfSize(15));
             drafts->setShadowColor(Qt::black);
             drafts->setShadowOffset({0, 1});
         },
         nullptr},
        {"a text under a progress box's see-through veil",
         [](UIView* s) {
             addLabel(s, {20, 230, 280, 30}, u"上传一张真实的头像"_s, QColor(0x13, 0x10, 0x0d));
             addStrip(s, {100, 220, 120, 120}, QColor(0, 0, 0, 200));
         },
         nullptr},
        {"the same text twice in one place",
         [](UIView* s) {
             addLabel(s, {20, 100, 200, 30}, u"暂无中奖记录"_s, Qt::black);
             addLabel(s, {20, 100, 200, 30}, u"暂无中奖记录"_s, Qt::black);
         },
         nullptr},
        {"a form under a wait view laid over the whole screen",
         [](UIView* s) {
             addLabel(s, {20, 300, 200, 30}, u"忘记密码？"_s, Qt::black);
             addStrip(s, {0, 0, 320, 568}, QColor(0xe6, 0xee, 0xf5));
         },
         nullptr},
        {"a screen dimmed behind a prize shown over it",
         [](UIView* s) {
             addLabel(s, {20, 300, 200, 30}, u"二等奖"_s, Qt::black);
             addStrip(s, {0, 0, 320, 568}, Qt::black)->setAlpha(0.6);
         },
         nullptr},
        {"a text half under a bubble popped over it",
         [](UIView* s) {
             addLabel(s, {40, 333, 120, 30}, u"阅读全文"_s, Qt::black);
             auto* menuButton = addStrip(s, {105, 520, 80, 40}, QColor(0xf0, 0xf0, 0xf0));
             auto* content = new UIView({0, 0, 150, 180});
             content->setBackgroundColor(Qt::white);
             (new PopTipView(content))->presentPointingAtView(menuButton, s, false);
         },
         nullptr},
        {"emoji in their own colours on a light board",
         [light](UIView* s) {
             addStrip(s, {0, 300, 320, 100}, light);
             addLabel(s, {20, 320, 40, 30}, u"😀😎"_s, Qt::black)->setFont(UIFont::systemFontOfSize(24));
         },
         nullptr},
        {"a pale text beside an emoji on the same board",
         [light](UIView* s) {
             addStrip(s, {0, 300, 320, 100}, light);
             addLabel(s, {20, 320, 200, 30}, u"😀 开心"_s, QColor(0xf6, 0xf2, 0xea))->setFont(UIFont::systemFontOfSize(24));
         },
         "开心"},
        {"a text half scrolled out of its list",
         [](UIView* s) {
             auto* list = new UIScrollView({0, 100, 320, 200});
             list->setContentSize({320, 600});
             s->addSubview(list);
             addLabel(list, {20, 185, 200, 30}, u"我的好友"_s, Qt::black);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* stage = new UIView(window->bounds());
        stage->setBackgroundColor(Qt::white);
        window->addSubview(stage);
        c.build(stage);
        const std::vector<UnreadableDrawing> found = unreadableDrawings();
        if (!c.unreadable) {
            for (const UnreadableDrawing& drawing : found)
                ADD_FAILURE() << "found " << drawing.what.toStdString() << " at contrast " << drawing.contrast;
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_TRUE(found.front().what.contains(QString::fromUtf8(c.unreadable))) << found.front().what.toStdString();
            EXPECT_LT(found.front().contrast, found.front().needed);
        }
        delete stage;
    }
}

TEST_F(TextContrastTest, NamesTheColoursOfTheTextAndOfWhatLiesUnderIt)
{
    addStrip(window.get(), {0, 90, 320, 50}, QColor(0xf1, 0xef, 0xef));
    addLabel(window.get(), {20, 100, 200, 30}, u"修改"_s, Qt::white);
    const std::vector<UnreadableDrawing> found = unreadableDrawings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().what, u"the label \"修改\""_s);
    EXPECT_EQ(found.front().drawn, QColor(Qt::white));
    EXPECT_EQ(found.front().under, QColor(0xf1, 0xef, 0xef));
    EXPECT_EQ(found.front().onScreen, QRectF(20, 100, 200, 30));
}

TEST_F(TextContrastTest, LeavesWhatLiesWhereNoWindowDraws)
{
    // A window that leaves the status bar's strip bare: the screen shows black there, which is
    // no drawing of the application's.
    window->setBackgroundColor(Qt::transparent);
    addStrip(window.get(), {0, 64, 320, 504}, Qt::white);
    UIApplication::sharedApplication()->setStatusBarHidden(false);
    EXPECT_TRUE(unreadableDrawings().empty());
}

TEST_F(TextContrastTest, ReadsTheStatusBarAgainstTheScreenUnderIt)
{
    auto* black = addStrip(window.get(), {0, 0, 320, 64}, Qt::black);
    UIApplication* application = UIApplication::sharedApplication();
    application->setStatusBarHidden(false);
    const struct {
        UIStatusBarStyle style;
        QColor under;
        bool readable;
    } cases[] = {
        {UIStatusBarStyle::Default, Qt::black, false},
        {UIStatusBarStyle::LightContent, Qt::black, true},
        {UIStatusBarStyle::Default, Qt::white, true},
    };
    for (const auto& c : cases) {
        application->setStatusBarStyle(c.style);
        black->setBackgroundColor(c.under);
        const std::vector<UnreadableDrawing> found = unreadableDrawings();
        EXPECT_EQ(found.empty(), c.readable) << int(c.style) << " over " << c.under.name().toStdString();
        for (const UnreadableDrawing& drawing : found)
            EXPECT_EQ(drawing.what, u"the status bar"_s);
    }
    application->setStatusBarStyle(UIStatusBarStyle::Default);
}

} // namespace
