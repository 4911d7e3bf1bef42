// Layout and drawing of documents, the views placed over their runs, the link button's
// shared highlight and the picture view's status, and a gallery of bubbles.
#include "FakePictureSource.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STChatImageView.h"
#include "richtext/STDocument.h"
#include "richtext/STDocumentView.h"
#include "richtext/STFrame.h"
#include "richtext/STGlyphRun.h"
#include "richtext/STLinkButton.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include "UIKitTestSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr qreal kLineSpacing = 6;

// Gives link buttons for links and picture views for pictures and animated smileys, and
// counts what it was asked for.
class RecordingDelegate : public STDocumentViewDelegate {
public:
    UIView* viewForElement(const STElementPtr& element) override
    {
        asked.append(element);
        if (auto link = std::dynamic_pointer_cast<STLinkElement>(element)) {
            auto* button = new STLinkButton;
            button->setElement(link);
            button->highlightColor = QColor(0, 0, 0, 60);
            button->cornerRadius = 3;
            return button;
        }
        auto* view = new STChatImageView;
        if (auto picture = std::dynamic_pointer_cast<STImageElement>(element))
            view->showImageElement(picture);
        return view;
    }
    QList<STElementPtr> asked;
};

STDocumentPtr makeDocument(QList<STElementPtr> elements, qreal width, quint64 lines = 0)
{
    auto document = std::make_shared<STDocument>();
    document->setChildElements(std::move(elements));
    document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(width, 5000)));
    auto base = std::make_shared<STElementAttribute>();
    base->font = UIFont::systemFontOfSize(14);
    base->textColor = QColor(0x33, 0x33, 0x33);
    base->minimunLineSpacing = kLineSpacing;
    base->maximunLineSpacing = kLineSpacing;
    document->setAttribute(base);
    document->numberOfLines = lines;
    document->build();
    return document;
}

QString lineText(const STLine& line)
{
    return line.block().text().mid(line.textStart() - line.block().position(), line.textLength());
}

class STLayoutTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources/images")});
        source = std::make_shared<FakePictureSource>();
        STPictureSource::install(source);
    }
    void TearDown() override
    {
        STPictureSource::install(nullptr);
        UIImage::setSearchPaths({});
        UIImage::clearCache();
        UIKitTest::TearDown();
    }

    // A document view over the document, drawn once; answers once the queued placements ran.
    STDocumentView* showDocument(const STDocumentPtr& document, QPointF at = {0, 0})
    {
        // Kept off screen, so that only the test's own drawing passes ask for views.
        shown = std::make_unique<STDocumentView>(QRectF(at, document->size()));
        shown->setDocument(document);
        shown->setDelegate(&delegate);
        draw(shown.get());
        return shown.get();
    }
    // One drawing pass, then the main queue turned until it is empty.
    void draw(STDocumentView* view)
    {
        QImage canvas(view->bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        view->drawRect(painter, view->bounds());
        painter.end();
        lastDrawing = canvas;
        settle();
    }
    void settle()
    {
        bool ran = false;
        platform::DispatchQueue::main()->async([&] { ran = true; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return ran; }));
    }

    std::shared_ptr<FakePictureSource> source;
    RecordingDelegate delegate;
    QImage lastDrawing;
    std::unique_ptr<STDocumentView> shown;
    testsupport::TempDir folder;
};

const QString kLongText = u"校园生活丰富多彩，同学们在图书馆里认真学习，在操场上锻炼身体，在食堂里一起吃饭聊天，"
                          u"周末还会去参加各种社团活动和志愿服务，每天都过得充实而快乐。"_s;

TEST_F(STLayoutTest, LineLimitsTruncateTheLastShownLineWithAnEllipsis)
{
    const auto all = makeDocument({STTextElement::elementWithText(kLongText)}, 120);
    const QList<std::shared_ptr<STLine>>& every = all->frame()->lines();
    ASSERT_GE(every.size(), 5);

    struct Case {
        quint64 limit;
        qsizetype shown;
        bool truncated;
    };
    const qsizetype total = every.size();
    for (const Case& c : QList<Case>{{2, 2, true}, {quint64(total), total, false}, {0, total, false}}) {
        SCOPED_TRACE(c.limit);
        const auto document = makeDocument({STTextElement::elementWithText(kLongText)}, 120, c.limit);
        const STFrame& frame = *document->frame();
        ASSERT_EQ(frame.lines().size(), c.shown);
        const STLine& last = *frame.lines().last();
        EXPECT_EQ(lineText(last).endsWith(QChar(0x2026)), c.truncated);
        EXPECT_EQ(last.origin().y(), 0);
        EXPECT_LE(last.size().width(), 120 + 0.5);
        // The height covers the shown lines and the gaps between them (Qt places lines on
        // whole device pixels, hence the tolerance).
        qreal height = 0;
        for (const auto& line : frame.lines())
            height += line->size().height();
        EXPECT_NEAR(frame.size().height(), height + kLineSpacing * qreal(c.shown - 1), 1.0);
        EXPECT_EQ(frame.size().height(), frame.lines().first()->origin().y() + frame.lines().first()->size().height());
        if (c.truncated) {
            const STGlyphRun& ellipsis = *last.glyphRuns().last();
            EXPECT_EQ(ellipsis.format().foreground().color(), QColor(0x33, 0x33, 0x33));
            EXPECT_EQ(ellipsis.format().font().pixelSize(), 14);
        }
    }
    // Text of exactly two or three lines in as many lines is left whole, and as high as the
    // truncated frame of as many lines.
    for (const qsizetype lines : {2, 3}) {
        QString text;
        for (qsizetype i = 0; i < lines; ++i)
            text += lineText(*every[i]);
        const auto exact = makeDocument({STTextElement::elementWithText(text)}, 120, quint64(lines));
        ASSERT_EQ(exact->frame()->lines().size(), lines);
        EXPECT_EQ(lineText(*exact->frame()->lines().last()), lineText(*every[lines - 1]));
        EXPECT_EQ(exact->size().height(), makeDocument({STTextElement::elementWithText(kLongText)}, 120, quint64(lines))->size().height());
    }
}

TEST_F(STLayoutTest, AnEmptyDocumentHasSizeZeroAndDrawsNothing)
{
    const auto empty = makeDocument({}, 200);
    EXPECT_EQ(empty->size(), QSizeF(0, 0));
    EXPECT_TRUE(empty->frame()->lines().isEmpty());
    const auto blank = makeDocument({STTextElement::elementWithText(QString())}, 200);
    EXPECT_EQ(blank->size(), QSizeF(0, 0));
}

TEST_F(STLayoutTest, AWrappedLinkGetsOneViewPerPieceAndTheyHighlightTogether)
{
    const auto text = STTextElement::elementWithText(u"请看看 http://www.tovane.cn/news 谢谢"_s);
    auto other = STTextElement::elementWithText(u" 另一个 http://b.cn"_s);
    const auto document = makeDocument({text, other}, 150);
    ASSERT_GE(document->frame()->lines().size(), 2);
    STDocumentView* view = showDocument(document);
    const QList<STLinkButton*> buttons = uikittest::subviewsOfType<STLinkButton>(view);
    ASSERT_EQ(buttons.size(), 3);
    const auto link = text->linkElementArray().first();
    EXPECT_EQ(buttons[0]->element(), link);
    EXPECT_EQ(buttons[1]->element(), link);
    // The pieces lie on two lines, the first one above.
    EXPECT_LT(buttons[0]->frame().bottom(), buttons[1]->frame().bottom());
    EXPECT_EQ(buttons[0]->frame(), buttons[0]->frame().toAlignedRect().toRectF());

    buttons[1]->setHighlighted(true);
    EXPECT_TRUE(buttons[0]->isHighlighted());
    EXPECT_FALSE(buttons[2]->isHighlighted());
    buttons[0]->setHighlighted(false);
    EXPECT_FALSE(buttons[1]->isHighlighted());
}

TEST_F(STLayoutTest, StillSmileysAreDrawnAndAnimatedOnesShownByTheDelegatesView)
{
    source->faces.insert(u"1"_s, AnimatedImage::fromFrame(FakePictureSource::solid({24, 24}, Qt::red)));
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        delegate.asked.clear();
        const auto face = STFaceElement::elementWithKey(u"1"_s, animated);
        const auto document = makeDocument({STTextElement::elementWithText(u"笑"_s), face}, 200);
        STDocumentView* view = showDocument(document);
        const STGlyphRun& run = *document->frame()->lines().first()->glyphRuns().last();
        const QRectF box = run.boxInView(view->bounds().height());
        EXPECT_EQ(box.size(), QSizeF(24, 24));
        const bool drawnRed = uikittest::sameColor(lastDrawing.pixelColor(box.center().toPoint()), Qt::red);
        EXPECT_EQ(drawnRed, !animated);
        EXPECT_EQ(delegate.asked, animated ? QList<STElementPtr>{face} : QList<STElementPtr>{});
        if (animated) {
            const auto views = uikittest::subviewsOfType<STChatImageView>(view);
            ASSERT_EQ(views.size(), 1);
            EXPECT_EQ(views.first()->frame(), box);
        }
    }
}

TEST_F(STLayoutTest, ThePlacedViewsStayThroughRepaintsAndAreReplacedForANewDocumentOrSize)
{
    const auto document = makeDocument({STTextElement::elementWithText(u"电话 10086 或 10010"_s)}, 250);
    STDocumentView* view = showDocument(document);
    ASSERT_EQ(view->subviews().size(), 2);
    const qsizetype askedOnce = delegate.asked.size();
    QPointer<UIView> old = view->subviews().first();
    draw(view);
    EXPECT_EQ(view->subviews().size(), 2);
    EXPECT_TRUE(view->subviews().contains(old.data())) << "a repaint keeps the views";
    EXPECT_EQ(delegate.asked.size(), askedOnce) << "and asks for none";

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the document set again", [&] { view->setDocument(document); }},
        {"a new size", [&] { view->setFrame(QRectF(view->frame().topLeft(), view->frame().size() + QSizeF(20, 0))); }},
    };
    for (const Change& change : changes) {
        old = view->subviews().value(0);
        change.make();
        draw(view);
        EXPECT_EQ(view->subviews().size(), 2) << change.name;
        EXPECT_FALSE(view->subviews().contains(old.data())) << change.name;
        EXPECT_TRUE(testsupport::waitUntil([&] { return old.isNull(); })) << change.name;
    }
    // Without a document the old views still go.
    view->setDocument(nullptr);
    draw(view);
    EXPECT_TRUE(view->subviews().isEmpty());
}

// Counts its drawing passes.
class CountingDocumentView : public STDocumentView {
public:
    using STDocumentView::STDocumentView;
    void drawRect(QPainter& painter, const QRectF& rect) override
    {
        ++paints;
        STDocumentView::drawRect(painter, rect);
    }
    int paints = 0;
};

TEST_F(STLayoutTest, AnIdleViewWithAMentionPaintsAFewTimesThenNoMore)
{
    const auto document = makeDocument({STTextElement::elementWithText(u"你好 "_s), STAtFriendElement::elementWithFriendId(u"100001"_s, u"张磊"_s),
                                        STTextElement::elementWithText(u" 一起去图书馆"_s)},
                                       250);
    auto view = std::make_unique<CountingDocumentView>(QRectF(QPointF(10, 100), document->size()));
    view->setDocument(document);
    view->setDelegate(&delegate);
    window->addSubview(view.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return view->paints > 0 && !view->subviews().isEmpty(); }))
        << "shown, with the mention's view placed";
    testsupport::spinFor(200ms);
    const int settled = view->paints;
    EXPECT_LE(settled, 5) << "a few paints while the views were placed";
    testsupport::spinFor(500ms);
    EXPECT_EQ(view->paints, settled) << "an idle view paints no more";
    view->setDelegate(nullptr);
}

TEST_F(STLayoutTest, ARebuildPicksUpAPicturesNewSize)
{
    const auto picture = STImageElement::elementWithKey(u"p"_s, false, {120, 120});
    const auto document = makeDocument({picture}, 200);
    EXPECT_EQ(document->size(), QSizeF(60, 60));
    const QString path = folder.path() + u"/p.png"_s;
    FakePictureSource::solid({400, 200}, Qt::blue).save(path);
    source->thumbs.insert(u"p"_s, path);
    picture->setDownloadStatus(STImageElement::OnDevice);
    document->build();
    EXPECT_EQ(document->size(), QSizeF(120, 60));
}

TEST_F(STLayoutTest, ThePictureViewFollowsTheDownloadStatusOnce)
{
    const auto picture = STImageElement::elementWithKey(u"p"_s, false, {120, 120});
    picture->setDownloadStatus(STImageElement::Downloading);
    auto* view = new STChatImageView;
    view->setFrame({0, 0, 120, 120});
    window->addSubview(view);
    view->showImageElement(picture);
    EXPECT_FALSE(view->indicator()->isHidden());
    EXPECT_TRUE(view->indicator()->isAnimating());
    EXPECT_EQ(view->imageView()->image().image(), source->placeholder);

    const QString path = folder.path() + u"/p.png"_s;
    FakePictureSource::solid({400, 200}, Qt::blue).save(path);
    source->thumbs.insert(u"p"_s, path);
    picture->setDownloadStatus(STImageElement::OnDevice);
    ASSERT_TRUE(testsupport::waitUntil([&] { return view->indicator()->isHidden(); }));
    EXPECT_FALSE(view->indicator()->isAnimating());
    EXPECT_EQ(view->imageView()->image().size(), QSizeF(400, 200));

    // A tap on the picture goes to the delegate with the element.
    struct TapRecorder : STChatImageViewDelegate {
        void imageViewDidClick(const std::shared_ptr<STImageElement>& element) override { tapped.append(element); }
        QList<std::shared_ptr<STImageElement>> tapped;
    } taps;
    view->setDelegate(&taps);
    uikittest::tapView(view);
    EXPECT_EQ(taps.tapped, QList<std::shared_ptr<STImageElement>>{picture});
    view->setDelegate(nullptr);

    // The same status again changes nothing, though the file has changed meanwhile.
    const UIImage shown = view->imageView()->image();
    FakePictureSource::solid({40, 20}, Qt::green).save(path);
    picture->setDownloadStatus(STImageElement::OnDevice);
    settle();
    EXPECT_TRUE(view->imageView()->image().isSameImage(shown));
}

TEST_F(STLayoutTest, AnAnimatedPictureShownStillCarriesTheGifMarkBottomRight)
{
    const QString path = FakePictureSource::writeGifOfSize(folder.path() + u"/big.gif"_s, STImageElement::kMaxAnimatedFileBytes);
    source->files.insert(u"g"_s, path);
    const auto picture = STImageElement::elementWithKey(u"g"_s, true, {120, 120});
    picture->setDownloadStatus(STImageElement::OnDevice);
    auto* view = new STChatImageView;
    view->setFrame({0, 0, 100, 80});
    window->addSubview(view);
    view->showImageElement(picture);
    view->layoutIfNeeded();
    ASSERT_FALSE(view->gifTagView()->isHidden());
    EXPECT_FALSE(view->gifTagView()->image().isNull());
    EXPECT_FALSE(view->gifTagView()->frame().isEmpty());
    EXPECT_EQ(view->gifTagView()->frame().bottomRight(), QPointF(100, 80));
    EXPECT_TRUE(view->indicator()->isHidden());
}

TEST_F(STLayoutTest, AnAnimatedPicturePlaysOnlyInAWindow)
{
    source->files.insert(u"a"_s, FakePictureSource::writeGifOfSize(folder.path() + u"/a.gif"_s, 4096));
    const auto picture = STImageElement::elementWithKey(u"a"_s, true, {120, 120});
    picture->setDownloadStatus(STImageElement::OnDevice);
    ASSERT_TRUE(picture->image().isAnimated());
    auto view = std::make_unique<STChatImageView>();
    view->setFrame({0, 0, 48, 48});
    view->showImageElement(picture);
    EXPECT_FALSE(view->imageView()->isAnimating());
    window->addSubview(view.get());
    EXPECT_TRUE(view->imageView()->isAnimating());
    view->removeFromSuperview();
    EXPECT_FALSE(view->imageView()->isAnimating());
}

} // namespace
