// The editor's tool bar in both metric sets: the rows and heights of the four editor states,
// the button places, the both-send label and check box, the taps reaching the delegate, the
// upload preview, and a gallery of the states.
#include "WeiboCardSupport.h"

#include "weibo/view/YbQXWeiboEditToolView.h"

#include "platform/UserDefaults.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikittest/UIKitTestSupport.h"

#include "testsupport/TempSandbox.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class RecordingToolDelegate : public YbQXWeiboCreateViewDelegate {
public:
    void onPicture() override { calls << u"picture"_s; }
    void onCamera() override { calls << u"camera"_s; }
    void onAtFriends() override { calls << u"at"_s; }
    void onTopicSelected() override { calls << u"topic"_s; }
    void onSelectedSmileyView() override { calls << u"smiley"_s; }
    void onChangeBothButton() override { calls << u"both"_s; }
    void onTakePhotoOrOpenAlbum() override { calls << u"photoOrAlbum"_s; }
    void on3DPicture() override { calls << u"3d"_s; }
    QStringList calls;
};

class WeiboEditToolViewTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        stage = std::make_unique<WeiboCardStage>();
        platform::UserDefaults::standardUserDefaults().setBool(small(), YbQXWeiboEditToolView::kSmallMetricsSetting);
    }
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(YbQXWeiboEditToolView::kSmallMetricsSetting);
        stage.reset();
    }
    static bool small() { return GetParam(); }
    // A tool bar as the editor panel makes it, in `state`.
    std::unique_ptr<YbQXWeiboEditToolView> toolBar(int state)
    {
        auto bar = std::unique_ptr<YbQXWeiboEditToolView>(YbQXWeiboEditToolView::initWithFrame(QRectF(0, 0, 320, 0), u"李娜"_s));
        bar->setState(state);
        bar->setBackgroundColor(Qt::white);
        bar->refreshBothButtonState(false);
        bar->setDelegate(&delegate);
        return bar;
    }

    // The setting goes into a throw-away sandbox's defaults.
    testsupport::TempSandbox sandbox;
    std::unique_ptr<WeiboCardStage> stage;
    RecordingToolDelegate delegate;
};

INSTANTIATE_TEST_SUITE_P(Metrics, WeiboEditToolViewTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Small" : "Tall"; });

TEST_P(WeiboEditToolViewTest, EachStateShowsItsRowsAtItsHeight)
{
    struct Row {
        int state;
        double tallHeight;
        double smallHeight;
        bool cameraAndPicture;
        QString label;
    };
    const Row rows[] = {
        {0, 51, 42, true, u""_s},
        {1, 93, 77, false, u"同时评论给李娜"_s},
        {2, 93, 77, false, u"同时转发到我的主页"_s},
        {3, 93, 77, false, u"同时转发到我的主页"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        auto bar = toolBar(row.state);
        EXPECT_DOUBLE_EQ(bar->frame().height(), small() ? row.smallHeight : row.tallHeight);
        EXPECT_DOUBLE_EQ(bar->computeControlHeight(), bar->frame().height());
        EXPECT_EQ(bar->frame().topLeft(), QPointF(0, 0));
        EXPECT_DOUBLE_EQ(bar->frame().width(), 320);
        EXPECT_EQ(bar->cameraButton()->isHidden(), !row.cameraAndPicture);
        EXPECT_EQ(bar->pictrueButton()->isHidden(), !row.cameraAndPicture);
        EXPECT_EQ(bar->bothAreaView()->isHidden(), row.cameraAndPicture);
        EXPECT_FALSE(bar->atButton()->isHidden());
        EXPECT_FALSE(bar->topicButton()->isHidden());
        EXPECT_FALSE(bar->faceButton()->isHidden());
        EXPECT_EQ(bar->bothDesLabel()->text(), row.label);
    }
}

TEST_P(WeiboEditToolViewTest, ButtonsAndTheSecondRowSitAtTheMetricsPlaces)
{
    auto bar = toolBar(1);
    const QList<double> xs = small() ? QList<double>{10, 78, 146, 214, 282} : QList<double>{10, 77, 144, 211, 278};
    const double size = small() ? 24 : 35;
    const double top = small() ? 9 : 8;
    const QList<UIButton*> buttons{bar->cameraButton(), bar->pictrueButton(), bar->atButton(), bar->topicButton(),
                                   bar->faceButton()};
    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons.at(i)->frame(), QRectF(xs.at(i), top, size, size)) << i;

    const double rowHeight = small() ? 42 : 51;
    EXPECT_EQ(bar->bothAreaView()->frame(), QRectF(0, rowHeight, 320, small() ? 35 : 42));
    const double check = small() ? 16 : 23;
    EXPECT_EQ(bar->bothButton()->frame(), QRectF(15, 9, check, check));
    EXPECT_EQ(bar->bothDesLabel()->frame(), QRectF(15 + check + 5, small() ? 5 : 8, 320, 25));
    EXPECT_EQ(bar->showUploadImageView()->frame(), small() ? QRectF(10, 3, 35, 35) : QRectF(10, 5, 40, 40));
    EXPECT_TRUE(bar->showUploadImageView()->isHidden());
}

TEST_P(WeiboEditToolViewTest, AnUnknownStateIsOnlyStored)
{
    auto bar = toolBar(1);
    bar->setState(7);
    EXPECT_EQ(bar->currentState(), 7);
    EXPECT_DOUBLE_EQ(bar->frame().height(), small() ? 77 : 93);
    EXPECT_FALSE(bar->bothAreaView()->isHidden());
}

TEST_P(WeiboEditToolViewTest, TapsReachTheDelegateAndTheCheckBoxFlipsBack)
{
    auto bar = toolBar(0);
    stage->window->addSubview(bar.get());
    QCoreApplication::processEvents();
    for (UIButton* button : {bar->cameraButton(), bar->pictrueButton(), bar->atButton(), bar->topicButton(), bar->faceButton()})
        uikittest::tapView(button);
    bar->onTakePhotoOrOpenAlbum();
    bar->onOpen3DAlbum();
    EXPECT_EQ(delegate.calls, (QStringList{u"camera"_s, u"picture"_s, u"at"_s, u"topic"_s, u"smiley"_s,
                                           u"photoOrAlbum"_s, u"3d"_s}));

    // The panel flips its flag on each tap of the check box and shows it again.
    bar->setState(2);
    QCoreApplication::processEvents();
    bool both = false;
    struct Flipper : YbQXWeiboCreateViewDelegate {
        YbQXWeiboEditToolView* bar;
        bool* both;
        void onChangeBothButton() override
        {
            *both = !*both;
            bar->refreshBothButtonState(*both);
        }
    } flipper;
    flipper.bar = bar.get();
    flipper.both = &both;
    bar->setDelegate(&flipper);
    const UIImage unchecked = bar->bothButton()->imageForState(UIControlStateFlag::Normal);
    uikittest::tapView(bar->bothButton());
    EXPECT_TRUE(both);
    EXPECT_TRUE(bar->bothButton()->imageForState(UIControlStateFlag::Normal).isSameImage(
        UIImage::imageNamed(u"optionButton_selected.png"_s)));
    uikittest::tapView(bar->bothButton());
    EXPECT_FALSE(both);
    EXPECT_TRUE(bar->bothButton()->imageForState(UIControlStateFlag::Normal).isSameImage(unchecked));
    EXPECT_TRUE(unchecked.isSameImage(UIImage::imageNamed(u"optionButton.png"_s)));
    bar->removeFromSuperview();
}

TEST_P(WeiboEditToolViewTest, ADelegateWithoutAnOperationMakesItsButtonDoNothing)
{
    auto bar = toolBar(0);
    YbQXWeiboCreateViewDelegate silent;
    bar->setDelegate(&silent);
    bar->onTakePicture();
    bar->setDelegate(nullptr);
    bar->onSelectSmiley();
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST_P(WeiboEditToolViewTest, TheUploadPreviewMovesTheButtonsAndEndsOpaque)
{
    auto bar = toolBar(0);
    QImage photo(80, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    bar->setUploadImageView(UIImage(photo));
    EXPECT_FALSE(bar->showUploadImageView()->isHidden());
    EXPECT_FLOAT_EQ(float(bar->showUploadImageView()->alpha()), 0.4f);
    EXPECT_TRUE(bar->indicatorView()->isAnimating());
    const QList<double> xs = small() ? QList<double>{73, 125, 177, 229, 281} : QList<double>{68, 121, 174, 227, 280};
    const QList<UIButton*> buttons{bar->cameraButton(), bar->pictrueButton(), bar->atButton(), bar->topicButton(),
                                   bar->faceButton()};
    for (qsizetype i = 0; i < buttons.size(); ++i)
        EXPECT_DOUBLE_EQ(buttons.at(i)->frame().x(), xs.at(i)) << i;

    bar->setUploadImageOk();
    EXPECT_DOUBLE_EQ(bar->showUploadImageView()->alpha(), 1);
    EXPECT_FALSE(bar->indicatorView()->isAnimating());
}

TEST_P(WeiboEditToolViewTest, GalleryOfTheFourStates)
{
    UIView sheet(QRectF(0, 0, 320, 568));
    sheet.setBackgroundColor(QColor(230, 230, 230));
    std::vector<std::unique_ptr<YbQXWeiboEditToolView>> bars;
    double y = 30; // below the status bar
    for (int state = 0; state < 4; ++state) {
        bars.push_back(toolBar(state));
        QRectF place = bars.back()->frame();
        place.moveTop(y);
        bars.back()->setFrame(place);
        y += place.height() + 10;
        sheet.addSubview(bars.back().get());
    }
    bars.at(1)->refreshBothButtonState(true);
    stage->window->addSubview(&sheet);
    QCoreApplication::processEvents();
    uikittest::saveGalleryImage(small() ? u"weibo_edit_tool_view_small.png"_s : u"weibo_edit_tool_view_tall.png"_s);
    for (auto& bar : bars)
        bar->removeFromSuperview();
    sheet.removeFromSuperview();
}

} // namespace
