// The HTML text view: links to delegate calls, insets, the copy menu, layout on setFrame, the
// cached chat thumbnails, and a gallery of a bubble's HTML in its three modes.
#include "richtext/html/LDTextView.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "uikit/UIButton.h"
#include "uikit/UIWindow.h"

#include "platform/Services.h"

#include "UIKitTestSupport.h"
#include "testsupport/FakePasteboard.h"
#include "testsupport/TempSandbox.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class RecordingViewDelegate : public LDTextViewDelegate {
public:
    void didClickAtImageLink(const QString& name) override { events.append(u"image:"_s + name); }
    void didClickAtURLLink(const QString& href) override { events.append(u"url:"_s + href); }
    void didClickAtNotLinkAreaInLDTextView(LDTextView*) override { events.append(u"none"_s); }
    QStringList events;
};

class LDTextViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources/images")});
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        UIImage::clearCache();
        UIKitTest::TearDown();
    }

    LDTextView* show(const QString& html, QRectF frame = {10, 40, 300, 60})
    {
        auto* view = LDTextView::initWithHTML(html);
        view->textFrame()->setFontSize(14);
        view->setDelegate(&delegate);
        view->setFrame(frame);
        window->addSubview(view);
        return view;
    }
    // The screen point of a point of the view's frame.
    static QPointF onScreen(const LDTextView* view, const QPointF& framePoint)
    {
        return view->frame().topLeft() + QPointF(view->contentInset.left, view->contentInset.top) + framePoint;
    }

    RecordingViewDelegate delegate;
};

TEST_F(LDTextViewTest, FinishedTouchesBecomeDelegateCalls)
{
    LDTextView* view = show(u"<a href=\"{:k:}\"><img src=\"image://{:k:}\"/></a> <a href=\"http://a.cn\">链接</a> "
                            u"<img src=\"smiley://&lt;:1:&gt;\"/> 文字"_s,
                            {10, 40, 300, 200});
    const auto& links = view->textFrame()->links();
    ASSERT_EQ(links.size(), 2);
    const QPointF picture = links[0].second.first().center();
    const QPointF link = links[1].second.first().center();
    const LDImageNode* smiley = nullptr;
    qreal smileyX = 0;
    for (const auto& line : view->textFrame()->lines()) {
        qreal x = 0;
        for (const auto& node : line->stack) {
            if (auto* image = dynamic_cast<const LDImageNode*>(node.get()); image && image->src.url.startsWith(u"smiley"))
                smiley = image, smileyX = x;
            x += node->width();
        }
        if (smiley) {
            smileyX += smiley->width() / 2;
            break;
        }
    }
    ASSERT_NE(smiley, nullptr);
    const QPointF onSmiley(smileyX, view->textFrame()->lines().front()->y + 5);

    uikittest::tap(onScreen(view, picture));
    uikittest::tap(onScreen(view, link));
    uikittest::tap(onScreen(view, onSmiley));
    // Begins on the link, ends off it.
    uikittest::touchDown(onScreen(view, link));
    uikittest::touchMove(onScreen(view, {290, 150}));
    uikittest::touchUp(onScreen(view, {290, 150}));
    EXPECT_EQ(delegate.events, (QStringList{u"image:k"_s, u"url:http://a.cn"_s, u"none"_s, u"none"_s}));
}

TEST_F(LDTextViewTest, HeldLinksGetFeedbackViewsAtTheirRectangles)
{
    LDTextView* view = show(u"<a href=\"x\">链接</a>"_s);
    view->contentInset = {5, 10, 5, 10};
    view->setFrame({10, 40, 300, 60});
    const QRectF rect = view->textFrame()->links().first().second.first();
    uikittest::touchDown(onScreen(view, rect.center()));
    ASSERT_EQ(view->linkHighlights().size(), 1);
    EXPECT_EQ(view->linkHighlights().first()->frame(), rect.translated(10, 5));
    uikittest::touchUp(onScreen(view, rect.center()));
    EXPECT_TRUE(view->linkHighlights().isEmpty());
}

TEST_F(LDTextViewTest, InsetsShrinkTheFrameAndGrowTheAnswer)
{
    auto view = std::make_unique<LDTextView>();
    view->setTextFrame(LDTextFrame::textFromHTML(u"一段文字<br>第二行"_s));
    view->contentInset = {5, 10, 5, 10};
    const QSizeF size = view->sizeThatFits({200, 1000});
    EXPECT_EQ(view->textFrame()->width(), 180);
    EXPECT_EQ(size, QSizeF(200, view->textFrame()->height() + 10));
}

TEST_F(LDTextViewTest, AFrameIsLaidOutOnTheViewsNextSetFrame)
{
    auto* view = new LDTextView;
    window->addSubview(view);
    view->setTextFrame(LDTextFrame::textFromHTML(u"文字"_s));
    EXPECT_TRUE(view->textFrame()->lines().empty());
    view->contentInset = {0, 4, 0, 4};
    view->setFrame({0, 40, 120, 40});
    EXPECT_EQ(view->textFrame()->width(), 112);
    EXPECT_EQ(view->textFrame()->lines().size(), 1u);
}

TEST_F(LDTextViewTest, ALongPressOffersCopyOnly)
{
    auto pasteboard = std::make_shared<testsupport::FakePasteboard>();
    platform::Services::setPasteboard(pasteboard);
    LDTextView* view = show(u"要复制的文字"_s);
    view->setShouldSelectText(true);
    EXPECT_TRUE(view->canPerformAction(u"copy:"_s));
    EXPECT_FALSE(view->canPerformAction(u"paste:"_s));
    EXPECT_TRUE(view->canBecomeFirstResponder());

    auto longPress = [&] {
        uikittest::touchDown(onScreen(view, {20, 10}));
        advance(700ms);
        uikittest::touchUp(onScreen(view, {20, 10}));
    };
    longPress();
    EXPECT_EQ(view->copyMenu(), nullptr);

    view->textToSelect = u"要复制的文字"_s;
    longPress();
    ASSERT_NE(view->copyMenu(), nullptr);
    EXPECT_EQ(view->copyMenu()->currentTitle(), u"复制"_s);
    uikittest::tapView(view->copyMenu());
    EXPECT_EQ(pasteboard->string(), u"要复制的文字"_s);
    EXPECT_EQ(view->copyMenu(), nullptr);
    platform::Services::setPasteboard(nullptr);
}

TEST_F(LDTextViewTest, BubbleHtmlGallery)
{
    const QString bubble = u"周末去<a href=\"http://www.tovane.cn/news\">http://www.tovane.cn/news</a>看通知"
                           u"<img src=\"smiley://&lt;:1:&gt;\"/><br><a href=\"{:k:}\"><img src=\"image://{:k:}\"/></a>"_s;
    struct Mode {
        const char* name;
        bool shortLink;
        bool singleLine;
    };
    qreal top = 30;
    for (const Mode& mode : {Mode{"normal", false, false}, Mode{"short links", true, false}, Mode{"single line", true, true}}) {
        SCOPED_TRACE(mode.name);
        auto* view = LDTextView::initWithHTML(bubble);
        view->textFrame()->setFontSize(14);
        view->textFrame()->isShortLink = mode.shortLink;
        view->textFrame()->singleLine = mode.singleLine;
        view->setBackgroundColor(Qt::white);
        view->contentInset = {8, 10, 8, 10};
        const QSizeF size = view->sizeThatFits({260, 1000});
        view->setFrame({20, top, size.width(), size.height()});
        window->addSubview(view);
        top += size.height() + 12;
        EXPECT_GT(size.height(), 16);
    }
    window->setBackgroundColor(QColor(0xeb, 0xeb, 0xeb));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"richtext-bubble-html.png"_s).isNull());
}

// Its own suite: the cache folder is read once per process.
TEST(LDTextFrameThumbnailTest, LinkedPicturesShowTheirCachedThumbnailOrThePlaceholder)
{
    testsupport::TempSandbox sandbox;
    UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources/images")});
    const QString thumbs = ZqBaseFileConfigManager::shareManager().cachePath() + u"/pic/thumb"_s;
    ASSERT_TRUE(QDir().mkpath(thumbs));
    QImage thumb(80, 40, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::green);
    ASSERT_TRUE(thumb.save(thumbs + u"/k"_s, "PNG"));

    const UIImage placeholder = UIImage::imageNamed(u"pic_start.png"_s);
    ASSERT_FALSE(placeholder.isNull());
    struct Case {
        QString url;
        QSizeF size;
    };
    for (const Case& c : QList<Case>{{u"image://{:k:}"_s, {80, 40}},
                                     {u"image://{:missing:}"_s, placeholder.size()},
                                     {u"image://{:..:}"_s, placeholder.size()}}) {
        SCOPED_TRACE(c.url.toStdString());
        LDTextFrame frame;
        EXPECT_EQ(frame.imageForURL(c.url).size(), c.size);
    }
    UIImage::setSearchPaths({});
    UIImage::clearCache();
}

} // namespace
