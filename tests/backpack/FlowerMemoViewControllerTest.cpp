// The two pages that explain the flower messages: their titles, the scroll view reaching below
// the screen, the items from top to bottom, and the back button.
#include "backpack/flower/FlowerMemoViewController.h"

#include "UIKitTestSupport.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class FlowerMemoViewControllerTest : public uikittest::UIKitTest {
public:
    // Pushes the page over a bare first screen and answers it once it is on top.
    template <typename Page>
    Page* push()
    {
        auto* page = new Page;
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        navigation->pushViewController(page, false);
        advance(300ms);
        return page;
    }

    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(FlowerMemoViewControllerTest, EachPageLaysItsItemsOutInAScrollViewBelowTheHeader)
{
    struct Case {
        const char* name;
        std::function<FlowerMemoViewController*(FlowerMemoViewControllerTest&)> open;
        QString title;
        qreal contentHeight;
        QList<QRectF> labelFrames;
        QString wrappedText;
        qsizetype pictures;
        const char* gallery;
    } const cases[] = {
        {"givers' message", [](auto& t) { return t.template push<GetFlowerMemoViewController>(); }, u"收花留言说明"_s, 720,
         {QRectF(15, 20, 100, 20), QRectF(15, 40, 300, 50), QRectF(15, 115, 100, 20), QRectF(15, 145, 200, 20),
          QRectF(15, 435, 200, 20)},
         u"给送你花的同学留一句话或一段语音，他们送花时就能看到、听到。"_s, 3, "flower_get_memo.png"},
        {"thank-you", [](auto& t) { return t.template push<SendFlowerMemoViewController>(); }, u"答谢留言说明"_s, 570,
         {QRectF(15, 20, 100, 20), QRectF(15, 40, 300, 50), QRectF(15, 95, 100, 20), QRectF(15, 375, 300, 20)},
         u"同学给你送花后，你可以用这句话或这段语音答谢他。"_s, 1, "flower_send_memo.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowerMemoViewController* page = c.open(*this);
        EXPECT_EQ(page->navigationHeader()->centerTitleLabel()->text(), c.title);
        UIScrollView* scroll = page->scrollView();
        const QRectF bounds = page->view()->bounds();
        EXPECT_EQ(scroll->frame(), QRectF(0, gNavigationHeaderHeight, bounds.width(),
                                          bounds.height() - gNavigationHeaderHeight + 100))
            << "it reaches 100 points below the screen";
        EXPECT_EQ(scroll->contentSize(), QSizeF(bounds.width(), c.contentHeight));
        const QList<UILabel*> labels = uikittest::subviewsOfType<UILabel>(scroll);
        QList<QRectF> frames;
        for (const UILabel* label : labels)
            frames.append(label->frame());
        EXPECT_EQ(frames, c.labelFrames);
        ASSERT_GE(labels.size(), 2);
        EXPECT_EQ(labels.at(1)->text(), c.wrappedText);
        EXPECT_EQ(labels.at(1)->numberOfLines(), 0);
        EXPECT_EQ(labels.at(0)->textColor(), QColor(94, 80, 67));
        EXPECT_EQ(labels.at(1)->textColor(), QColor(145, 145, 145));
        EXPECT_GE(uikittest::subviewsOfType<UIImageView>(scroll).size(), c.pictures);
        uikittest::saveGalleryImage(QString::fromLatin1(c.gallery));

        uikittest::tapView(page->navigationHeader()->leftButton());
        advance(500ms);
        EXPECT_EQ(navigation->viewControllers().size(), 1) << "the back button leaves the page";
    }
}

} // namespace
