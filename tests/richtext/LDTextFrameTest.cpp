// The HTML text frame: the walk, text limits, line breaks, short links, single-line mode,
// pictures, block quotes, heights and touches.
#include "richtext/html/LDTextFrame.h"

#include "richtext/ImageManager.h"

#include "uikit/UIFont.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text of each line, pieces joined; a picture shows as "#", a button as "[button]".
QStringList lineTexts(const LDTextFrame& frame)
{
    QStringList texts;
    for (const auto& line : frame.lines()) {
        QString text;
        for (const auto& node : line->stack) {
            if (auto* piece = dynamic_cast<const LDTextNode*>(node.get()))
                text += piece->text();
            else if (dynamic_cast<const LDButtonNode*>(node.get()))
                text += u"[button]"_s;
            else
                text += u'#';
        }
        texts.append(text);
    }
    return texts;
}

std::unique_ptr<LDTextFrame> layOut(const QString& html, qreal width, const std::function<void(LDTextFrame&)>& options = {})
{
    auto frame = LDTextFrame::textFromHTML(html);
    frame->setFontSize(14);
    if (options)
        options(*frame);
    frame->setWidth(width);
    return frame;
}

template<typename Node>
QList<const Node*> nodesOf(const LDTextFrame& frame)
{
    QList<const Node*> nodes;
    for (const auto& line : frame.lines()) {
        for (const auto& node : line->stack) {
            if (auto* typed = dynamic_cast<const Node*>(node.get()))
                nodes.append(typed);
        }
    }
    return nodes;
}

struct TextCase {
    const char* name;
    QString html;
    std::optional<qint64> limit;
    QStringList lines;
    qint64 count;
};

TEST(LDTextFrameTest, TextIsCountedCutAndBrokenIntoLines)
{
    const QList<TextCase> cases = {
        {"carriage return", u"a&#13;b"_s, std::nullopt, {u"a"_s, u"b"_s, u""_s}, 2},
        {"limit of five", u"abcdefgh"_s, 5, {u"abcde"_s}, 5},
        {"limit inside a surrogate pair", u"abcd😀fg"_s, 5, {u"abcd😀"_s}, 6},
        {"mention across the limit", u"ab<a href=\"u\">@张三同学</a>cd"_s, 3, {u"ab@张三同学"_s}, 3},
        {"br starts a line without a blank", u"a<br> b"_s, std::nullopt, {u"a"_s, u"b"_s}, 2},
        {"blanks collapse", u"a  \n\tb"_s, std::nullopt, {u"a b"_s}, 3},
        {"h4 ends its line", u"<h4>题</h4>文"_s, std::nullopt, {u"题"_s, u"文"_s}, 2},
        {"no element changes size or colour", u"<font color=\"red\" size=\"7\">x</font><p>y</p>"_s, std::nullopt, {u"xy"_s}, 2},
        {"unparseable", QString(), std::nullopt, {u""_s}, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = layOut(c.html, 200, [&](LDTextFrame& f) { f.setTextLengthLimit(c.limit); });
        EXPECT_EQ(lineTexts(*frame), c.lines);
        EXPECT_EQ(frame->textLengthCount(), c.count);
    }
    EXPECT_EQ(layOut(QString(), 200)->height(), 0);
    EXPECT_EQ(layOut(QString(), 200)->properWidth(), 0);
}

TEST(LDTextFrameTest, FacesFollowBoldItalicAndLinkBitsOnly)
{
    const auto frame = layOut(u"<b><i>粗斜</i></b><h4>标题</h4><a href=\"x\">链</a>常"_s, 300);
    const QList<const LDTextNode*> nodes = nodesOf<LDTextNode>(*frame);
    ASSERT_EQ(nodes.size(), 4);
    for (int i : {0, 1}) {
        EXPECT_TRUE(nodes[i]->font().bold());
        EXPECT_TRUE(nodes[i]->font().italic());
    }
    EXPECT_FALSE(nodes[2]->font().bold());
    EXPECT_TRUE(nodes[2]->link);
    EXPECT_FALSE(nodes[3]->link);
    EXPECT_EQ(nodes[3]->font(), frame->fontWithAttributes(0));
    EXPECT_EQ(nodes[3]->font().family(), UIFont::systemFontFamily());
}

TEST(LDTextFrameTest, LongTextWrapsAndAGraphemeWiderThanTheLineStandsAlone)
{
    const auto wrapped = layOut(u"校园生活丰富多彩同学们在图书馆里认真学习"_s, 100);
    EXPECT_GT(wrapped->lines().size(), 1u);
    for (const auto& line : wrapped->lines())
        EXPECT_LE(line->pos, 100.5);
    EXPECT_EQ(lineTexts(*wrapped).join(QString()), u"校园生活丰富多彩同学们在图书馆里认真学习"_s);

    // Each character is wider than the line: one per line, and the layout ends.
    const auto narrow = layOut(u"汉字"_s, 5);
    EXPECT_EQ(lineTexts(*narrow), (QStringList{u"汉"_s, u"字"_s}));
}

TEST(LDTextFrameTest, HeightsWidthsAndLineLimits)
{
    const auto one = layOut(u"ab"_s, 200);
    EXPECT_DOUBLE_EQ(one->properWidth(), QFontMetricsF(one->fontWithAttributes(0)).horizontalAdvance(u"ab"_s));
    const auto two = layOut(u"a<br>b"_s, 200);
    EXPECT_EQ(two->properWidth(), 200);

    const auto five = layOut(u"1<br>2<br>3<br>4<br>5"_s, 200, [](LDTextFrame& f) { f.linesLimit = 2; });
    ASSERT_EQ(five->lines().size(), 5u);
    EXPECT_EQ(five->height(), five->lines()[0]->getHeight() + five->lines()[1]->getHeight());
    const auto unlimited = layOut(u"1<br>2<br>3<br>4<br>5"_s, 200);
    EXPECT_GT(unlimited->height(), five->height());
}

TEST(LDTextFrameTest, ShortLinksBecomeOneButton)
{
    const QString link = u"<a href=\"http://www.tovane.cn\">看 http://www.tovane.cn 吧</a>"_s;
    const auto inside = layOut(link, 300, [](LDTextFrame& f) { f.isShortLink = true; });
    EXPECT_EQ(lineTexts(*inside), QStringList{u"[button]"_s});
    const QList<const LDButtonNode*> buttons = nodesOf<LDButtonNode>(*inside);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->title, u"网页链接"_s);
    ASSERT_EQ(inside->links().size(), 1);
    const QRectF tap = inside->links().first().second.first();
    EXPECT_EQ(tap.width(), buttons.first()->buttonWidth + 4);
    EXPECT_EQ(tap.left(), -2);

    const auto outside = layOut(u"看 http://www.tovane.cn 吧"_s, 300, [](LDTextFrame& f) { f.isShortLink = true; });
    EXPECT_EQ(lineTexts(*outside), QStringList{u"[button]"_s});
    EXPECT_TRUE(outside->links().isEmpty());
    // Without the mode, the address is text.
    EXPECT_EQ(lineTexts(*layOut(link, 300)), QStringList{u"看 http://www.tovane.cn 吧"_s});
}

TEST(LDTextFrameTest, PicturesFitTheLineAndSingleLineMode)
{
    const QSizeF smiley = ImageManager::instance().smileyForId(1).size();
    ASSERT_FALSE(smiley.isEmpty());

    const auto wide = layOut(u"<img src=\"smiley://&lt;:1:&gt;\" width=\"400\" height=\"100\"/>"_s, 200);
    const QList<const LDImageNode*> pictures = nodesOf<LDImageNode>(*wide);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures.first()->imageWidth, 200);
    EXPECT_EQ(pictures.first()->imageHeight, 50);
    EXPECT_EQ(wide->textLengthCount(), 0);

    const QString html = u"今天<img src=\"image://{:k:}\"/>好<img src=\"smiley://&lt;:1:&gt;\"/><br>第二行"_s;
    const auto single = layOut(html, 300, [](LDTextFrame& f) { f.singleLine = true; });
    EXPECT_EQ(lineTexts(*single).first(), u"今天[图片]好#"_s);
    EXPECT_EQ(single->textLengthCount(), 2 + 1 + 1 + 3);
    const LDImageNode* face = nodesOf<LDImageNode>(*single).first();
    EXPECT_EQ(face->imageHeight, 20);
    EXPECT_EQ(face->imageWidth, qint64(smiley.width()) * 20 / qint64(smiley.height()));
    EXPECT_EQ(single->height(), single->lines().front()->getHeight());

    // A smiley without a picture shows its name.
    EXPECT_EQ(lineTexts(*layOut(u"<img src=\"smiley://&lt;:99999:&gt;\"/>"_s, 300)).first(), u"[表情99999]"_s);
}

TEST(LDTextFrameTest, StickersKeepTheirSizeWhereSmileysShrink)
{
    const qreal sticker = ImageManager::instance().smileyForId(281).size().height();
    ASSERT_GT(sticker, 30);
    ASSERT_LE(sticker, 100);
    const auto frame = layOut(u"<img src=\"smiley://&lt;:1:&gt;\"/><img src=\"smiley://&lt;:281:&gt;\"/>"_s, 300,
                              [](LDTextFrame& f) { f.smileySize = {20, 20}; });
    const QList<const LDImageNode*> pictures = nodesOf<LDImageNode>(*frame);
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0]->imageHeight, 20);
    EXPECT_EQ(pictures[1]->imageHeight, qint64(sticker));
}

TEST(LDTextFrameTest, BlockQuotesKeepALastLineThatHoldsText)
{
    const auto withText = layOut(u"<div class=\"bbc-block\">引用的话</div>回复"_s, 300);
    EXPECT_TRUE(lineTexts(*withText).contains(u"引用的话"_s));
    EXPECT_TRUE(lineTexts(*withText).contains(u"回复"_s));
    const auto withBreak = layOut(u"<div class=\"bbc-block\">引用的话<br></div>回复"_s, 300);
    EXPECT_EQ(lineTexts(*withBreak), lineTexts(*withText));
    // After the frame's first line: a rule 17 high, the quote's indented line, a second rule.
    const auto& lines = withText->lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NE(dynamic_cast<const LDBlockBorder*>(lines[1].get()), nullptr);
    EXPECT_EQ(lines[1]->height(), 17);
    EXPECT_EQ(lines[1]->getHeight(), 0);
    EXPECT_TRUE(lines[2]->indented);
    EXPECT_EQ(lineTexts(*withText)[2], u"引用的话"_s);
    EXPECT_NE(dynamic_cast<const LDBlockBorder*>(lines[3].get()), nullptr);
    EXPECT_FALSE(lines[4]->indented);
}

class RecordingFrameDelegate : public LDTextFrameDelegate {
public:
    int operations() const override { return ops; }
    void linkTouchedInRects(const LDLinkKey&, const QList<QRectF>&) override { events.append(u"in"_s); }
    void linkTouchedUpInRects(const LDLinkKey&, const QList<QRectF>&) override { events.append(u"up"_s); }
    void noLinkTouchedInLDTextFrame(LDTextFrame*) override { events.append(u"none"_s); }
    int ops = LinkTouchedIn | LinkTouchedUp | NoLinkTouched;
    QStringList events;
};

TEST(LDTextFrameTest, TouchesFollowOneLink)
{
    const auto frame = layOut(u"<a href=\"x\">链接</a> 文字文字文字"_s, 300);
    ASSERT_EQ(frame->links().size(), 1);
    const QPointF onLink = frame->links().first().second.first().center();
    const QPointF offLink(250, onLink.y());
    struct Case {
        const char* name;
        QList<std::pair<char, QPointF>> steps; // b(egan) m(oved) e(nded)
        QStringList events;
    };
    const QList<Case> cases = {
        {"tap on the link", {{'b', onLink}, {'e', onLink}}, {u"in"_s, u"up"_s}},
        {"moved out of the link", {{'b', onLink}, {'m', offLink}, {'e', offLink}}, {u"in"_s, u"up"_s, u"none"_s}},
        {"tap off the link", {{'b', offLink}, {'e', offLink}}, {u"none"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrameDelegate delegate;
        frame->setDelegate(&delegate);
        for (const auto& [step, point] : c.steps) {
            if (step == 'b')
                frame->touchBeganAtPoint(point);
            else if (step == 'm')
                frame->touchMovedAtPoint(point);
            else
                frame->touchEndedAtPoint(point);
        }
        EXPECT_EQ(delegate.events, c.events);
        EXPECT_TRUE(frame->touchingLink().isEmpty());
        frame->setDelegate(nullptr);
    }
    // Without a delegate for touches off the links, such a touch is not taken.
    RecordingFrameDelegate linksOnly;
    linksOnly.ops = LDTextFrameDelegate::LinkTouchedIn;
    frame->setDelegate(&linksOnly);
    EXPECT_FALSE(frame->touchBeganAtPoint(offLink));
    EXPECT_TRUE(frame->touchBeganAtPoint(onLink));
    frame->setDelegate(nullptr);
}

TEST(LDTextFrameTest, AShortLinkButtonIsPressedWhileItsLinkIsTouched)
{
    const auto frame = layOut(u"<a href=\"http://a.cn\">http://a.cn</a>"_s, 300, [](LDTextFrame& f) { f.isShortLink = true; });
    RecordingFrameDelegate delegate;
    frame->setDelegate(&delegate);
    const QPointF on = frame->links().first().second.first().center();
    frame->touchBeganAtPoint(on);
    EXPECT_TRUE(nodesOf<LDButtonNode>(*frame).first()->isTouch);
    frame->touchCancelled();
    EXPECT_FALSE(nodesOf<LDButtonNode>(*frame).first()->isTouch);
    frame->setDelegate(nullptr);
}

} // namespace
