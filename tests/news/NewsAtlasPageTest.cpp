// The picture-set page against the stand-in backend: the seeded galleries in news mode with
// their bar (captions, source lines, praise, comment counts, the back past an article) and the
// school albums in album mode (the first 20 of 45, replies scripted at the backend, the
// request cancelled with the page).
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"

#include "news/controller/NewsAtlasViewController.h"
#include "news/controller/NewsCommentInputComponent.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/db/NewsCacheManager.h"

#include "user/core/CurUserInfo.h"

#include "richtext/input/InputSquareCommentToolPanel.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextView.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kAlbumPath = u"/photo"_s;
const QString kGalleryPraisePath = u"/mg/api/aid/uia_api_posts"_s;
const QColor kPraisedColor(219, 114, 114);
const QColor kNormalColor(163, 163, 163);

class NewsAtlasPageTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
    }
    void TearDown() override
    {
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }

    static bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitUntil(condition, testsupport::kBackendPatience);
    }
    // The seeded gallery of that many pictures with an address, from the news pages.
    QString galleryWith(qsizetype pictures)
    {
        auto service = ZqBaseService::create<NewsService>();
        std::optional<bool> more = load(*service, NewsService::WayTypeLatest).flag;
        for (int page = 0; page < 4 && more; ++page) {
            for (const auto& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects())
                if (item->type == NewsInfo::TypePictureSet && item->imageUrlArray.size() == pictures)
                    return item->newsId;
            more = load(*service, NewsService::WayTypeMore).flag;
        }
        return QString();
    }
    // The page shown as the root of a navigation controller, or pushed over `under`.
    NewsAtlasViewController* open(const QString& id, bool album, UIViewController* under = nullptr)
    {
        auto* atlas = NewsAtlasViewController::initWithNewsInfo(id, album);
        if (under) {
            navigation = stage->show(under);
            navigation->pushViewController(atlas, false);
        } else {
            navigation = stage->show(atlas);
        }
        stage->advance(50ms);
        return atlas;
    }
    bool browserShown(NewsAtlasViewController* atlas)
    {
        return waitFor([&] { return atlas->photoViewController() != nullptr; });
    }
    bool messageShown(NewsAtlasViewController* atlas, const QString& text)
    {
        return waitFor([&] { return atlas->messageLabel() && atlas->messageLabel()->text() == text; });
    }
    // News mode: the browser with its counts and praise state loaded.
    NewsAtlasViewController* openGallery(const QString& id, UIViewController* under = nullptr)
    {
        auto* atlas = open(id, false, under);
        EXPECT_TRUE(browserShown(atlas));
        return atlas;
    }
    // Other users praise the item at the backend.
    void praiseBy(const QString& id, int users)
    {
        for (int i = 0; i < users; ++i)
            control(u"/control/forum/act"_s, {{u"uid"_s, qint64(100002 + i)}, {u"action"_s, u"praise"_s},
                                               {u"post_type"_s, 6}, {u"post_id"_s, id.toLongLong()}});
    }
    static void postReload(qint64 kind)
    {
        platform::NotificationCenter::defaultCenter().post(NewsService::kReloadNewsNotification, std::any(kind));
    }
    // Whether the page of that picture draws its downloaded image.
    static bool pictureShown(MultiPhotoViewController* browser, qint64 index)
    {
        return waitFor([&] {
            const PhotoRecordPtr photo = browser->photoAtIndex(index);
            ZoomView* page = photo ? browser->pageDisplayingPhoto(photo.get()) : nullptr;
            return page && !photo->underlyingImage().isNull() && !page->imageView()->image().isNull();
        });
    }
    static QString captionText(NewsAtlasViewController* atlas)
    {
        return atlas->photoViewController()->captionTextView()->attributedText().string();
    }

    std::unique_ptr<NewsScreenStage> stage;
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(NewsAtlasPageTest, APictureSetOfThreeOpensOnTheFirstWithCaptionSourceAndItsBar)
{
    const QString id = galleryWith(3);
    ASSERT_FALSE(id.isEmpty());
    praiseBy(id, 4);
    NewsAtlasViewController* atlas = openGallery(id);
    ASSERT_TRUE(atlas->photoViewController());
    MultiPhotoViewController* browser = atlas->photoViewController();
    ASSERT_TRUE(waitFor([&] { return atlas->praiseCountLabel()->text() == u"4"_s; }));
    EXPECT_EQ(browser->numberOfPhotos(), 3);
    EXPECT_EQ(browser->currentIndex(), 0);
    EXPECT_TRUE(captionText(atlas).startsWith(u"1/3  第1张：图书馆前的草坪"_s)) << captionText(atlas).toStdString();
    const QString source = browser->signature()->text();
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}\\.\\d{1,2}\\.\\d{1,2}  来自：摄影社$"_s).match(source).hasMatch()) << source.toStdString();
    EXPECT_EQ(browser->pageTitle(), source) << "the first picture's line";

    // The bar in the browser's bottom zone.
    EXPECT_EQ(atlas->praiseBtn()->superview(), browser->bottomView());
    EXPECT_EQ(atlas->praiseBtn()->frame(), QRectF(12, 12.5, 24, 24));
    EXPECT_EQ(atlas->praiseCountLabel()->textColor(), kNormalColor);
    EXPECT_EQ(atlas->commentCountLabel()->text(), QString()) << "no comments: an empty label, not 0";
    EXPECT_FALSE(atlas->isPraisedStauts());
    stage->advance(300ms);
    // The grab shows the first picture: the page draws it once its download has come.
    ASSERT_TRUE(pictureShown(browser, 0));
    const QImage shot = uikittest::saveGalleryImage(u"news_atlas.png"_s);
    ZoomView* page = browser->pageDisplayingPhoto(browser->photoAtIndex(0).get());
    const QRectF picture = page->imageView()->convertRectToView(page->imageView()->bounds(), nullptr);
    EXPECT_GT(picture.width(), 200) << "the picture fills the page's width";
    EXPECT_GT(uikittest::pixelAt(shot, picture.center()).lightness(), 0) << "not the page's black";
}

TEST_F(NewsAtlasPageTest, PraiseShowsAtOnceAndARefusalPutsCountAndPictureBack)
{
    const QString id = galleryWith(3);
    ASSERT_FALSE(id.isEmpty());
    // Four others and the teacher: the page knows both loads have answered once it shows the
    // teacher's praise with 5.
    praiseBy(id, 4);
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(CurUserInfo::instance().getCurUid())}, {u"action"_s, u"praise"_s},
                                       {u"post_type"_s, 6}, {u"post_id"_s, id.toLongLong()}});
    NewsAtlasViewController* atlas = openGallery(id);
    ASSERT_TRUE(waitFor([&] { return atlas->isPraisedStauts() && atlas->praiseCountLabel()->text() == u"5"_s; }));
    EXPECT_EQ(atlas->praiseCountLabel()->textColor(), kPraisedColor);
    const auto pictureIs = [&](const QString& name) {
        return atlas->praiseBtn()->backgroundImageForState(UIControlStateFlag::Normal).isSameImage(UIImage::imageNamed(name));
    };
    const auto tapAndWait = [&] {
        uikittest::tapView(atlas->praiseBtn());
        EXPECT_FALSE(atlas->praiseBtn()->isEnabled()) << "until the answer";
        return waitFor([&] { return atlas->praiseBtn()->isEnabled(); });
    };

    // Withdrawn: 4, not praised.
    ASSERT_TRUE(tapAndWait());
    EXPECT_FALSE(atlas->isPraisedStauts());
    EXPECT_EQ(atlas->praiseCountLabel()->text(), u"4"_s);
    EXPECT_EQ(atlas->praiseCountLabel()->textColor(), kNormalColor);
    EXPECT_TRUE(pictureIs(u"news_praise_normal.png"_s));

    // Praised at 4: 5 at once, in the praised colour with the pressed picture.
    uikittest::tapView(atlas->praiseBtn());
    EXPECT_EQ(atlas->praiseCountLabel()->text(), u"5"_s) << "at once";
    EXPECT_EQ(atlas->praiseCountLabel()->textColor(), kPraisedColor);
    EXPECT_TRUE(pictureIs(u"news_praise_pressed.png"_s));
    ASSERT_TRUE(waitFor([&] { return atlas->praiseBtn()->isEnabled(); }));
    EXPECT_EQ(atlas->praiseCountLabel()->text(), u"5"_s);
    EXPECT_EQ(count(kGalleryPraisePath), 1);

    // Withdrawn again, then a praise the backend refuses: 4 and the normal picture come back.
    ASSERT_TRUE(tapAndWait());
    ASSERT_EQ(atlas->praiseCountLabel()->text(), u"4"_s);
    script(kGalleryPraisePath, 500, QJsonObject{});
    uikittest::tapView(atlas->praiseBtn());
    EXPECT_EQ(atlas->praiseCountLabel()->text(), u"5"_s);
    ASSERT_TRUE(waitFor([&] { return atlas->praiseBtn()->isEnabled(); }));
    EXPECT_FALSE(atlas->isPraisedStauts());
    EXPECT_EQ(atlas->praiseCountLabel()->text(), u"4"_s);
    EXPECT_EQ(atlas->praiseCountLabel()->textColor(), kNormalColor);
    EXPECT_TRUE(pictureIs(u"news_praise_normal.png"_s));
    EXPECT_FALSE(stage->shownNoticeTexts().isEmpty()) << "an error notice";
    EXPECT_EQ(count(kGalleryPraisePath), 2) << "the refused praise reached the backend";
}

TEST_F(NewsAtlasPageTest, CommentNoticesMoveTheCountAndTwoDigitsMoveLabelAndButtonLeft)
{
    const QString id = galleryWith(3);
    ASSERT_FALSE(id.isEmpty());
    praiseBy(id, 1);
    NewsAtlasViewController* atlas = openGallery(id);
    ASSERT_TRUE(waitFor([&] { return atlas->praiseCountLabel()->text() == u"1"_s; })) << "the counts came";
    const qint64 start = atlas->commentCount();

    const struct {
        qint64 kind;
        qint64 change;
    } notices[] = {{NewsService::ReloadNewsCommentPublished, 1},
                   {NewsService::ReloadNewsCommentDeleted, -1},
                   {NewsService::ReloadNewsPraised, 0},
                   {NewsService::ReloadNewsPraiseWithdrawn, 0}};
    for (const auto& notice : notices) {
        const qint64 before = atlas->commentCount();
        postReload(notice.kind);
        EXPECT_EQ(atlas->commentCount(), before + notice.change) << notice.kind;
    }
    EXPECT_EQ(atlas->commentCount(), start);

    while (atlas->commentCount() < 9)
        postReload(NewsService::ReloadNewsCommentPublished);
    EXPECT_EQ(atlas->commentCountLabel()->text(), u"9"_s);
    const QRectF label9 = atlas->commentCountLabel()->frame();
    const QRectF button9 = atlas->commentBtn()->frame();
    EXPECT_DOUBLE_EQ(label9.right(), 320 - 12);
    postReload(NewsService::ReloadNewsCommentPublished);
    EXPECT_EQ(atlas->commentCountLabel()->text(), u"10"_s);
    const QRectF label10 = atlas->commentCountLabel()->frame();
    EXPECT_LT(label10.left(), label9.left());
    EXPECT_DOUBLE_EQ(label10.right(), 320 - 12);
    EXPECT_DOUBLE_EQ(atlas->commentBtn()->frame().left(), label10.left() - 5 - 24);
    EXPECT_LT(atlas->commentBtn()->frame().left(), button9.left());
    EXPECT_EQ(atlas->commentBtn()->frame().top(), button9.top());
}

TEST_F(NewsAtlasPageTest, AnEmptySetShowsNoDataWithABackButtonAndNoBar)
{
    const QString id = galleryWith(3);
    ASSERT_FALSE(id.isEmpty());
    QJsonObject empty{{u"post_id"_s, id.toLongLong()}, {u"post_type"_s, u"gallery"_s}, {u"title"_s, u"空图集"_s},
                      {u"file_info"_s, QJsonArray()}};
    script(u"/mg/api/aid/posts_detail/post_type/6/post_id/"_s + id, 200, empty);
    NewsAtlasViewController* atlas = open(id, false);
    ASSERT_TRUE(messageShown(atlas, u"没有数据"_s));
    EXPECT_FALSE(atlas->photoViewController());
    EXPECT_FALSE(atlas->praiseBtn());
    EXPECT_FALSE(atlas->navigationHeader()->leftButton()->imageForState(UIControlStateFlag::Normal).isNull()) << "a back button";
    EXPECT_FALSE(atlas->activityView()->isAnimating());
    uikittest::saveGalleryImage(u"news_atlas_no_data.png"_s);
}

TEST_F(NewsAtlasPageTest, BackFromASetOpenedFromAnArticleReturnsToTheList)
{
    const QString id = galleryWith(3);
    ASSERT_FALSE(id.isEmpty());
    auto* list = ZqBaseViewController::create<ZqBaseViewController>();
    navigation = stage->show(list);
    // The article stays beneath, never shown: its view (and web engine) does not load.
    auto* detail = NewsDetailViewController::initWithNewsInfo(makeNewsItem(u"1"_s, NewsInfo::TypeArticle));
    auto* atlas = NewsAtlasViewController::initWithNewsInfo(id, false);
    navigation->setViewControllers({list, detail, atlas}, false);
    stage->advance(50ms);
    ASSERT_TRUE(browserShown(atlas));
    uikittest::tapView(atlas->photoViewController()->navigationHeader()->leftButton());
    ASSERT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(navigation->topViewController(), list);
}

// The page keeps the edge swipe off for its own bar; the desktop's back key presses that bar's
// back button instead: past the article in news mode, off the page in album mode, and off a
// page that shows only its message.
TEST_F(NewsAtlasPageTest, EscapeDoesWhatTheBackButtonOfThePagesOwnBarDoes)
{
    const QString id = galleryWith(3);
    ASSERT_FALSE(id.isEmpty());
    struct Case {
        const char* name;
        std::function<NewsAtlasViewController*()> open;
        std::function<bool(NewsAtlasViewController*)> ready;
    };
    // The empty set has an id of its own: the request layer joins a request to a running one
    // for the same address, and an earlier case's page may still be asking for its set.
    const QString emptyId = u"990001"_s;
    const auto empty = [&] {
        script(u"/mg/api/aid/posts_detail/post_type/6/post_id/"_s + emptyId, 200,
               QJsonObject{{u"post_id"_s, emptyId.toLongLong()}, {u"post_type"_s, u"gallery"_s}, {u"file_info"_s, QJsonArray()}});
    };
    const QList<Case> cases{
        {"a set opened from an article",
         [&] {
             auto* article = NewsDetailViewController::initWithNewsInfo(makeNewsItem(u"1"_s, NewsInfo::TypeArticle));
             auto* atlas = NewsAtlasViewController::initWithNewsInfo(id, false);
             navigation = stage->show(ZqBaseViewController::create<ZqBaseViewController>());
             navigation->setViewControllers({navigation->topViewController(), article, atlas}, false);
             stage->advance(50ms);
             return atlas;
         },
         [&](NewsAtlasViewController* atlas) { return browserShown(atlas); }},
        {"an album", [&] { return open(u"7001"_s, true, ZqBaseViewController::create<ZqBaseViewController>()); },
         [&](NewsAtlasViewController* atlas) { return browserShown(atlas); }},
        {"a set with no pictures",
         [&] {
             empty();
             return open(emptyId, false, ZqBaseViewController::create<ZqBaseViewController>());
         },
         [&](NewsAtlasViewController* atlas) { return messageShown(atlas, u"没有数据"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewsAtlasViewController* atlas = c.open();
        ASSERT_TRUE(c.ready(atlas));
        stage->advance(300ms);
        uikittest::pressKey(Qt::Key_Escape);
        EXPECT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
    }
}

TEST_F(NewsAtlasPageTest, AnAlbumShowsItsFirstTwentyWithoutABarAndItsBackLeaves)
{
    auto* home = ZqBaseViewController::create<ZqBaseViewController>();
    NewsAtlasViewController* atlas = open(u"7001"_s, true, home);
    ASSERT_TRUE(browserShown(atlas));
    MultiPhotoViewController* browser = atlas->photoViewController();
    EXPECT_EQ(browser->numberOfPhotos(), 20);
    EXPECT_EQ(count(kAlbumPath), 1) << "one request";
    // 20 of 45 from the album's first picture: the request asked from 0 for 20.
    const QUrlQuery first(browser->photoAtIndex(0)->photoURL());
    EXPECT_EQ(first.queryItemValue(u"id"_s), u"8001"_s);
    EXPECT_EQ(first.queryItemValue(u"apitype"_s), u"u"_s);
    EXPECT_FALSE(atlas->praiseBtn()) << "no bar";
    EXPECT_FALSE(atlas->hoAlbum()) << "the answered request is forgotten";
    stage->advance(500ms);
    ASSERT_TRUE(pictureShown(browser, 0));
    uikittest::saveGalleryImage(u"news_atlas_album.png"_s);

    uikittest::tapView(browser->navigationHeader()->leftButton());
    ASSERT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(NewsAtlasPageTest, AlbumRepliesWithoutPicturesEndInTheirMessage)
{
    QJsonObject threeOfFive{{u"total"_s, 5}};
    QJsonObject data;
    for (int i = 0; i < 3; ++i)
        data.insert(QString::number(i), QJsonObject{{u"pic_id"_s, 8001 + i}, {u"file_url"_s, u"https://127.0.0.1:1/p"_s},
                                                     {u"pic_desc"_s, u"描述"_s}, {u"user_name"_s, u"摄影社"_s},
                                                     {u"create_time"_s, u"20150307093000"_s}});
    threeOfFive.insert(u"data"_s, data);

    script(kAlbumPath, 200, threeOfFive);
    NewsAtlasViewController* atlas = open(u"7001"_s, true);
    ASSERT_TRUE(browserShown(atlas));
    EXPECT_EQ(atlas->photoViewController()->numberOfPhotos(), 3);
    EXPECT_EQ(atlas->photoViewController()->signature()->text(), u"2015.03.07  来自：摄影社"_s);

    // An album without pictures: the backend answers 204.
    atlas = open(u"7002"_s, true);
    ASSERT_TRUE(messageShown(atlas, u"没有数据"_s));
    EXPECT_FALSE(atlas->photoViewController());

    script(kAlbumPath, 200, QJsonObject{{u"total"_s, 5}});
    atlas = open(u"7001"_s, true);
    ASSERT_TRUE(waitFor([&] { return stage->shownToastText() == u"相册信息为空"_s; }));
    EXPECT_FALSE(atlas->messageLabel()) << "a toast, no label";
    EXPECT_FALSE(atlas->photoViewController());

    script(kAlbumPath, 404, QJsonObject{{u"msg"_s, u"没有这个相册"_s}});
    atlas = open(u"7001"_s, true);
    ASSERT_TRUE(waitFor([&] { return atlas->messageLabel() != nullptr; }));
    EXPECT_FALSE(atlas->messageLabel()->text().isEmpty()) << "the request's error text";
}

TEST_F(NewsAtlasPageTest, TheAlbumRequestIsCancelledWithThePage)
{
    script(kAlbumPath, 200, QJsonObject{{u"total"_s, 0}}, 1, 3000);
    auto* home = ZqBaseViewController::create<ZqBaseViewController>();
    NewsAtlasViewController* atlas = open(u"7001"_s, true, home);
    const HTTPRequestOperation::Ptr request = atlas->hoAlbum();
    ASSERT_TRUE(request);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(stage->advanceUntil([&] { return request->isCancelled(); }));
    EXPECT_TRUE(request->isCancelled());
}

TEST_F(NewsAtlasPageTest, TheGalleryOfTwelveIsPraisedAndACommentSentOnItsPageCountsOnReturn)
{
    // Twelve pictures, the eighth without a file: eleven show.
    const QString id = galleryWith(11);
    ASSERT_FALSE(id.isEmpty());
    // The teacher's own earlier praise: both loads have answered once the page shows it.
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(CurUserInfo::instance().getCurUid())}, {u"action"_s, u"praise"_s},
                                       {u"post_type"_s, 6}, {u"post_id"_s, id.toLongLong()}});
    auto* list = ZqBaseViewController::create<ZqBaseViewController>();
    NewsAtlasViewController* atlas = open(id, false, list);
    ASSERT_TRUE(browserShown(atlas));
    EXPECT_EQ(atlas->photoViewController()->numberOfPhotos(), 11);
    ASSERT_TRUE(waitFor([&] { return atlas->isPraisedStauts() && atlas->praiseCountLabel()->text() == u"1"_s; }));

    // Withdrawn and praised again.
    for (bool praised : {false, true}) {
        uikittest::tapView(atlas->praiseBtn());
        ASSERT_TRUE(waitFor([&] { return atlas->praiseBtn()->isEnabled(); }));
        EXPECT_EQ(atlas->isPraisedStauts(), praised);
        EXPECT_EQ(atlas->praiseCountLabel()->text(), praised ? u"1"_s : QString());
    }
    EXPECT_EQ(count(kGalleryPraisePath), 1);
    const qint64 comments = atlas->commentCount();

    uikittest::tapView(atlas->commentBtn());
    stage->advance(500ms);
    auto* page = dynamic_cast<NewsCommentViewController*>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->newsType, NewsInfo::TypePictureSet);
    EXPECT_EQ(page->newsPraiseTotal, atlas->praiseCount());
    InputNewsCommentToolPanel* bar = page->inputComponent()->newsCommentToolPanel();
    bar->setText(u"好看的照片"_s);
    bar->smileyViewOnSendMsg();
    ASSERT_TRUE(waitFor([&] { return atlas->commentCount() == comments + 1; }));
    navigation->popViewControllerAnimated(false);
    stage->advance(100ms);
    EXPECT_EQ(navigation->topViewController(), atlas);
    EXPECT_EQ(atlas->commentCountLabel()->text(), QString::number(comments + 1));
}
