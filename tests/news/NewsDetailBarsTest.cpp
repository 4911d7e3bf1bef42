// The article page's two bars offscreen: the bottom bar's layout and the previous/next bar's
// neighbours and taps.
#include "NewsScreenSupport.h"

#include "news/view/NewsDetailBottomToolView.h"
#include "news/view/NewsDetailNextNewView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct RecordingDelegate : NewsDetailNextNewViewDelegate {
    QStringList taps;
    void onPreviousButtonClick() override { taps << u"previous"_s; }
    void onNextButtonClick() override { taps << u"next"_s; }
};

QList<NewsInfoPtr> titled(const QStringList& titles)
{
    QList<NewsInfoPtr> items;
    for (const QString& title : titles) {
        items << makeNewsItem(QString::number(items.size() + 1), NewsInfo::TypeArticle);
        items.last()->title = title;
    }
    return items;
}

class NewsDetailBarsTest : public ::testing::Test {
protected:
    NewsScreenStage stage;
};

} // namespace

TEST_F(NewsDetailBarsTest, TheBottomBarPutsPraiseLeftAndCommentRight)
{
    auto* bar = new NewsDetailBottomToolView(QRectF(0, 533, 320, 35));
    stage.window->addSubview(bar);
    bar->layoutIfNeeded();
    // The bar's items keep the toolbar's edge margins, the same on both sides.
    const QRectF praise = bar->praiseButton()->frame();
    const QRectF comment = bar->commentButton()->frame();
    EXPECT_EQ(praise.size(), QSizeF(55, 35));
    EXPECT_EQ(comment.size(), QSizeF(55, 35));
    EXPECT_LT(praise.left(), 20);
    EXPECT_EQ(praise.left(), 320 - comment.right());
    EXPECT_TRUE(bar->praiseButton()->imageForState(UIControlStateFlag::Normal).isNull()) << "the page draws it";
    EXPECT_FALSE(bar->commentButton()->imageForState(UIControlStateFlag::Normal).isNull());
    for (UIButton* button : {bar->praiseButton(), bar->commentButton()}) {
        EXPECT_EQ(button->titleColorForState(UIControlStateFlag::Normal), QColor(0x95, 0x95, 0x95));
        EXPECT_EQ(button->titleLabel()->font(), UIFont::systemFontOfSize(11));
    }
}

TEST_F(NewsDetailBarsTest, ThePreviousNextBarNamesTheNeighboursAndHidesWhatIsMissing)
{
    const QList<NewsInfoPtr> two = titled({u"第一条"_s, u"第二条"_s});
    const QList<NewsInfoPtr> three = titled({u"甲"_s, u"乙"_s, u"丙"_s});
    const struct {
        const char* name;
        QList<NewsInfoPtr> list;
        qint64 index;
        bool previousShown;
        QString previous;
        bool nextShown;
        QString next;
    } cases[] = {
        {"first of two", two, 0, false, QString(), true, u"第二条"_s},
        {"last of two", two, 1, true, u"第一条"_s, false, QString()},
        {"middle of three", three, 1, true, u"甲"_s, true, u"丙"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = ZqBaseView::create<NewsDetailNextNewView>(QRectF(0, 400, 320, NewsDetailNextNewView::kHeight));
        bar->setNewsTitleWithArray(c.list, c.index);
        EXPECT_EQ(!bar->previousButton->isHidden(), c.previousShown);
        EXPECT_EQ(!bar->NextButton->isHidden(), c.nextShown);
        EXPECT_EQ(bar->previousNewTitleLabel->text(), c.previous);
        EXPECT_EQ(bar->nextNewTitleLabel->text(), c.next);
        EXPECT_EQ(bar->previousLabel->text(), u"上一条"_s);
        EXPECT_EQ(bar->nextLabel->text(), u"下一条"_s);
        // A later call for another place shows no hidden button again.
        bar->setNewsTitleWithArray(three, 1);
        EXPECT_EQ(!bar->previousButton->isHidden(), c.previousShown);
        EXPECT_EQ(!bar->NextButton->isHidden(), c.nextShown);
        delete bar;
    }
}

TEST_F(NewsDetailBarsTest, TapsReachTheDelegateAndABarWithoutOneIgnoresThem)
{
    auto* bar = ZqBaseView::create<NewsDetailNextNewView>(QRectF(0, 300, 320, NewsDetailNextNewView::kHeight));
    stage.window->addSubview(bar);
    bar->setNewsTitleWithArray(titled({u"a"_s, u"b"_s, u"c"_s}), 1);
    EXPECT_EQ(bar->previousButton->frame(), QRectF(10, 16, 146, 53));
    EXPECT_EQ(bar->NextButton->frame(), QRectF(166, 16, 146, 53));
    EXPECT_EQ(bar->previousNewTitleLabel->numberOfLines(), 2) << "a long title is cut to two lines";
    uikittest::tapView(bar->NextButton);
    uikittest::tapView(bar->previousButton);

    RecordingDelegate delegate;
    bar->delegate = &delegate;
    uikittest::tapView(bar->NextButton);
    uikittest::tapView(bar->previousButton);
    EXPECT_EQ(delegate.taps, (QStringList{u"next"_s, u"previous"_s}));
}
