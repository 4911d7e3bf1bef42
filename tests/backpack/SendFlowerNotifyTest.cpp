// The toasts of a flower send: the picture and size of each result type, the titles and texts,
// and the time they stay.
#include "backpack/flower/SendFlowerNotify.h"

#include "UIKitTestSupport.h"

#include "ui_framework/hud/NotifyHUDExt.h"
#include "uikit/UIImageView.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class SendFlowerNotifyTest : public uikittest::UIKitTest {
protected:
    NotifyHUDExt* onlyToast() const
    {
        const QList<NotifyHUDExt*> toasts = uikittest::subviewsOfType<NotifyHUDExt>(window.get());
        return toasts.size() == 1 ? toasts.first() : nullptr;
    }
};

TEST_F(SendFlowerNotifyTest, ASuccessToastShowsThePictureOfItsType)
{
    struct Case {
        qint64 type;
        QSizeF imageSize; // empty: no picture
    } const cases[] = {{0, {30, 30}}, {4, {30, 30}}, {1, {30, 30}}, {3, {30, 30}}, {2, {66, 30}}, {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SendFlowerNotify::presentSendFlowerSuccessNotify({{u"type"_s, c.type}, {u"msg"_s, u"经验 +5"_s}});
        QPointer<NotifyHUDExt> toast = onlyToast();
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->title(), u"送花成功"_s);
        EXPECT_EQ(toast->text(), u"经验 +5"_s);
        EXPECT_EQ(toast->imageView()->image().isNull(), c.imageSize.isEmpty());
        if (!c.imageSize.isEmpty())
            EXPECT_EQ(toast->imageView()->image().size(), c.imageSize);
        advance(3400ms);
        EXPECT_TRUE(toast && toast->superview()) << "kept for 2.5 s after fading in";
        advance(700ms);
        EXPECT_FALSE(toast && toast->superview()) << "gone after fading out";
    }
}

TEST_F(SendFlowerNotifyTest, TheLackToastSaysTheGivenText)
{
    SendFlowerNotify::presentSendFlowerCountLackNotify(u"今天的花送完了"_s);
    NotifyHUDExt* toast = onlyToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->title(), u"鲜花不够了"_s);
    EXPECT_EQ(toast->text(), u"今天的花送完了"_s);
    EXPECT_EQ(toast->imageView()->image().size(), QSizeF(30, 30));
}

} // namespace
