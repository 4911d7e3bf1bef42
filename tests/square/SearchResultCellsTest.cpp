// The rows of the square's search results: the keyword in red in a found post's passage (text
// and mentions only, whatever the letter case, never overlapping) and in a found team's name and
// introduction; the post row's picture tag, names, heat and link buttons; what their taps open.
#include "BrowseScreenEnvironment.h"

#include "square/model/CommunityInfo.h"
#include "square/model/SearchRecords.h"
#include "square/view/SearchPostResultCell.h"
#include "square/view/SearchTeamResultCell.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STLinkButton.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QColor kRed(0xef, 0x5b, 0x5d);

// The red runs of a text as "start+length".
QStringList redRuns(const NSAttributedString& text)
{
    QStringList runs;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.length(); ++i) {
        const bool red = i < text.length() && text.attributesAtIndex(i).foreground().color() == kRed;
        if (red && start < 0)
            start = i;
        if (!red && start >= 0) {
            runs << u"%1+%2"_s.arg(start).arg(i - start);
            start = -1;
        }
    }
    return runs;
}

// The red runs the drawn passage shows, element by element: "text:0+2", "at:3+3".
QStringList shownHighlights(const STDocument& document)
{
    QStringList shown;
    for (const STElementPtr& element : document.childElements()) {
        if (!element->attributeString())
            continue;
        const QString kind = element->kind() == STElement::Kind::AtFriend ? u"at"_s
                             : element->kind() == STElement::Kind::WeiboText ? u"text"_s
                                                                             : u"other"_s;
        for (const QString& run : redRuns(*element->attributeString()))
            shown << kind + u':' + run;
    }
    return shown;
}

qsizetype attributeCount(const STDocument& document)
{
    qsizetype count = 0;
    for (const STElementPtr& element : document.childElements())
        count += element->subElementAttributes() ? element->subElementAttributes()->size() : 0;
    return count;
}

std::shared_ptr<SearchPost> foundPost(const QString& matchText, const QString& nickname = u"张磊"_s,
                                      const QString& scopeName = u"篮球小组"_s, qint64 scopeType = ScopeInfo::TypeTeam)
{
    auto found = std::make_shared<SearchPost>();
    found->postId = 7;
    found->matchText = matchText;
    found->heat = 12.34;
    found->post = std::make_shared<PostInfo>();
    found->post->postId = 7;
    found->post->user = std::make_shared<SquareUserInfo>();
    found->post->user->uid = 100001;
    found->post->user->nickname = nickname;
    found->post->scope = std::make_shared<ScopeInfo>();
    found->post->scope->scopeId = 31;
    found->post->scope->name = scopeName;
    found->post->scope->type = scopeType;
    return found;
}

class SearchResultCellsTest : public ::testing::Test {
protected:
    // The smiley table and pictures of the built resources.
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
    }

    std::unique_ptr<SearchPostResultCell> postCell()
    {
        std::unique_ptr<SearchPostResultCell> cell(
            ZqBaseTableViewCell::create<SearchPostResultCell>(UITableViewCellStyle::Subtitle, SearchPostResultCell::kReuseIdentifier));
        cell->setFrame(QRectF(0, 0, 320, 65));
        return cell;
    }
};

} // namespace

TEST_F(SearchResultCellsTest, ThePassageShowsTheKeywordInRedInTextAndMentionsOnly)
{
    struct Case {
        const char* name;
        QString text;
        QString keyword;
        QStringList shown;
    } const cases[] = {
        {"every place, whatever the case", u"Abc ab ABab"_s, u"ab"_s, {u"text:0+2"_s, u"text:4+2"_s, u"text:7+4"_s}},
        {"capitals in the keyword", u"campus Campus"_s, u"CAMPUS"_s, {u"text:0+6"_s, u"text:7+6"_s}},
        {"no overlap", u"aaa"_s, u"aa"_s, {u"text:0+2"_s}},
        {"Chinese, twice", u"校园里的校园"_s, u"校园"_s, {u"text:0+2"_s, u"text:4+2"_s}},
        {"inside a mention", u"<M 42>@校园Lee</M> 你好"_s, u"lee"_s, {u"at:3+3"_s}},
        {"mention and text", u"<M 42>@校园</M> 去校园"_s, u"校园"_s, {u"at:1+2"_s, u"text:2+2"_s}},
        {"not in a smiley", u"你好[小猫]"_s, u"小猫"_s, {}},
        {"not in a link", u"看 https://example.com/a 吧"_s, u"example"_s, {}},
        {"not found", u"校园"_s, u"篮球"_s, {}},
        {"an empty keyword marks nothing", u"校园"_s, u""_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = postCell();
        const auto found = foundPost(c.text);
        cell->drawCellWithSearchPost(found, c.keyword);
        ASSERT_EQ(cell->documentView()->document(), found->document());
        EXPECT_EQ(shownHighlights(*found->document()), c.shown);
    }
}

TEST_F(SearchResultCellsTest, ARecordDrawnAgainKeepsItsAttributesAndANewKeywordShowsOnAFreshDocument)
{
    auto cell = postCell();
    const auto found = foundPost(u"校园 <M 1>@校园</M> 校园"_s);
    cell->drawCellWithSearchPost(found, u"校园"_s);
    const STDocumentPtr first = found->document();
    const qsizetype attributes = attributeCount(*first);
    for (int i = 0; i < 50; ++i)
        cell->drawCellWithSearchPost(found, u"校园"_s);
    EXPECT_EQ(found->document(), first);
    EXPECT_EQ(attributeCount(*first), attributes) << "the highlights must not pile up";
    EXPECT_EQ(first->builder()->size(), QSizeF(250, 45));
    EXPECT_EQ(first->numberOfLines, 2u);

    // A record reused for another keyword: its old elements keep the text they made.
    cell->drawCellWithSearchPost(found, u"园"_s);
    ASSERT_NE(found->document(), first);
    EXPECT_EQ(shownHighlights(*found->document()), (QStringList{u"text:1+1"_s, u"at:2+1"_s, u"text:2+1"_s}));
}

TEST_F(SearchResultCellsTest, ThePostRowShowsTagNamesAndHeatWithinItsWidth)
{
    struct Case {
        const char* name;
        QString nickname;
        QString scope;
        QStringList pictures;
        bool tagShown;
    } const cases[] = {
        {"short names, no picture", u"张磊"_s, u"篮球小组"_s, {}, false},
        {"one picture", u"张磊"_s, u"篮球小组"_s, {u"http://p/1.jpg"_s}, true},
        {"a nickname past 80 points", u"一个非常非常非常非常长的昵称啊"_s, u"篮球"_s, {}, false},
        {"a long scope name", u"张磊"_s, u"校园篮球爱好者协会第一分会第二小组"_s, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = postCell();
        const auto found = foundPost(u"校园"_s, c.nickname, c.scope);
        found->post->imageURLs = c.pictures;
        cell->drawCellWithSearchPost(found, u"校园"_s);
        cell->layoutSubviews();
        EXPECT_EQ(cell->tagView()->isHidden(), !c.tagShown);
        EXPECT_EQ(cell->postOwner()->currentTitle(), c.nickname);
        EXPECT_EQ(cell->postFrom()->currentTitle(), c.scope);
        EXPECT_EQ(cell->hotLab()->text(), u"12.3C"_s);
        EXPECT_EQ(cell->text()->text(), u"发表于"_s);
        EXPECT_LE(cell->postOwner()->frame().width(), 80);
        EXPECT_EQ(cell->text()->frame().x(), cell->postOwner()->frame().right() + 5);
        EXPECT_EQ(cell->postFrom()->frame().x(), cell->text()->frame().right() + 5);
        EXPECT_LE(cell->postFrom()->frame().right(), 250.0 + 1e-9);
        EXPECT_EQ(cell->line()->frame(), QRectF(10, 64, 300, 1));
    }
}

TEST_F(SearchResultCellsTest, ALinkGetsAFramedButtonAndAMentionNone)
{
    auto cell = postCell();
    const auto found = foundPost(u"<M 42>@Lee</M> 看 https://example.com/a"_s);
    cell->drawCellWithSearchPost(found, u"x"_s);
    int links = 0;
    for (const STElementPtr& element : found->document()->childElements()) {
        std::unique_ptr<UIView> view(cell->viewForElement(element));
        if (element->kind() == STElement::Kind::Link) {
            auto* button = dynamic_cast<STLinkButton*>(view.get());
            ASSERT_TRUE(button);
            EXPECT_EQ(button->currentTitle(), u"网页链接"_s);
            ++links;
        } else {
            EXPECT_FALSE(view) << int(element->kind());
        }
    }
    EXPECT_EQ(links, 1);
}

TEST_F(SearchResultCellsTest, TheTeamRowColoursTheKeywordInItsNameAndIntroduction)
{
    struct Case {
        const char* name;
        QString teamName;
        QString intro;
        QString keyword;
        QStringList nameRuns;
        QStringList introRuns;
    } const cases[] = {
        {"case and no overlap", u"Abc club ABab"_s, u"aaa"_s, u"ab"_s, {u"0+2"_s, u"9+4"_s}, {}},
        {"two letters in three", u"aaa"_s, u"aaa"_s, u"aa"_s, {u"0+2"_s}, {u"0+2"_s}},
        {"no introduction", u"校园篮球"_s, u""_s, u"篮球"_s, {u"2+2"_s}, {}},
        {"no keyword", u"校园篮球"_s, u"篮球"_s, u""_s, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SearchTeamResultCell> cell(
            ZqBaseTableViewCell::create<SearchTeamResultCell>(UITableViewCellStyle::Subtitle, SearchTeamResultCell::kReuseIdentifier));
        auto team = std::make_shared<TeamInfo>();
        team->name = c.teamName;
        team->intro = c.intro;
        cell->drawCellWithSearchScope(team, c.keyword);
        ASSERT_TRUE(cell->titleLab()->attributedText());
        EXPECT_EQ(cell->titleLab()->attributedText()->string(), c.teamName);
        EXPECT_EQ(redRuns(*cell->titleLab()->attributedText()), c.nameRuns);
        EXPECT_EQ(redRuns(*cell->introductionLab()->attributedText()), c.introRuns);
        EXPECT_EQ(cell->numberLab()->text(), u"0人"_s);
    }
    // The three matches of "ab" in "Abc club ABab", one by one.
    EXPECT_EQ(SearchTeamResultCell::rangesOfString(u"ab"_s, u"Abc club ABab"_s),
              (QList<NSRange>{{0, 2}, {9, 2}, {11, 2}}));
}

TEST_F(SearchResultCellsTest, TheNamesOfAPostOpenTheAuthorAndTheScopeHomes)
{
    auto square = std::make_shared<BrowseRecordingSquare>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square] { return square; });
    auto* navigation = new UINavigationController(new UIViewController());
    UIWindow window;
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    struct Case {
        qint64 type;
        QStringList calls;
    } const cases[] = {
        {ScopeInfo::TypeTeam, {u"team side 31 篮球小组"_s}},
        {ScopeInfo::TypeCommunity, {u"community jump 31 篮球小组"_s}},
        {ScopeInfo::TypeNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        square->calls.clear();
        auto cell = postCell();
        cell->setController(navigation->topViewController());
        cell->drawCellWithSearchPost(foundPost(u"校园"_s, u"张磊"_s, u"篮球小组"_s, c.type), u"校园"_s);
        cell->postFrom()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_EQ(square->calls, c.calls);
    }

    // The author's name asks the personal home for its page with the uid and nickname.
    std::optional<std::pair<quint64, QString>> asked;
    auto cell = postCell();
    cell->drawCellWithSearchPost(foundPost(u"校园"_s), u"校园"_s);
    cell->jumpToUserHome = [&](quint64 uid, const QString& name) { asked = std::make_pair(uid, name); };
    cell->postOwner()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(asked, std::make_pair(quint64(100001), u"张磊"_s));
    window.setRootViewController(nullptr);
}
