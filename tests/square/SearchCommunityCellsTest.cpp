// The rows of found communities and the community search page's rows: where the introduction
// is placed so that the first hot word stays in sight (whole from its start or its end, or the
// match centred between the text before and after it), the rows' frames, the red words, the
// "#tag#" and the member count; the hot-word buttons (cut, width, badge, wrapping and the height
// that matches them) and the category grid's height.
#include "square/model/CommunityRecords.h"
#include "square/model/SearchRecords.h"
#include "square/view/SearchCommunityByCategoryCell.h"
#include "square/view/SearchCommunityByHotWordCell.h"
#include "square/view/SearchCommunityCell.h"
#include "square/view/SearchCommunityResultCell.h"
#include "square/view/detail/CommunityIntroPlacement.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "ui_framework/view/BadgeView.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

using namespace Qt::StringLiterals;
using community_intro::Shown;

namespace {

const QColor kMatchRed(0xef, 0x5b, 0x5d);
const QChar kFiller = u'字';

QString fillerText(int count)
{
    return QString(count, kFiller);
}

// A text of `length` filler characters with each word written over it at its position.
QString introWith(int length, const QList<std::pair<int, QString>>& words)
{
    QString text = fillerText(length);
    for (const auto& [at, word] : words)
        text.replace(at, word.size(), word);
    return text;
}

// The red runs of a text as "start+length".
QStringList matchRedRuns(const NSAttributedString& text)
{
    QStringList runs;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.length(); ++i) {
        const bool red = i < text.length() && text.attributesAtIndex(i).foreground().color() == kMatchRed;
        if (red && start < 0)
            start = i;
        if (!red && start >= 0) {
            runs << u"%1+%2"_s.arg(start).arg(i - start);
            start = -1;
        }
    }
    return runs;
}

QStringList labelRedRuns(const UILabel* label)
{
    return label->attributedText() ? matchRedRuns(*label->attributedText()) : QStringList();
}

std::shared_ptr<CommunityDetailInfo> foundCommunity(const QString& name, const QString& intro, const QStringList& tags = {},
                                               quint64 members = 12)
{
    auto record = std::make_shared<CommunityDetailInfo>();
    record->communityId = 88;
    record->name = name;
    record->intro = intro;
    record->membersTotal = members;
    QList<std::shared_ptr<TagInfo>> tagList;
    for (const QString& name : tags) {
        auto tag = std::make_shared<TagInfo>();
        tag->name = name;
        tagList.append(tag);
    }
    record->tags = tagList;
    return record;
}

std::shared_ptr<HotWordInfo> hotWordOf(const QString& word, double hit = 1)
{
    auto info = std::make_shared<HotWordInfo>();
    info->keyWord = word;
    info->hit = hit;
    return info;
}

class SearchCommunityCellsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override { UIImage::setSearchPaths({}); }

    template<typename Cell>
    std::unique_ptr<Cell> cell(double height)
    {
        std::unique_ptr<Cell> made(ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, Cell::kReuseIdentifier));
        made->setFrame(QRectF(0, 0, 320, height));
        made->layoutIfNeeded();
        return made;
    }

    const QFontMetricsF metrics{UIFont::systemFontOfSize(12)};
    const qreal unit = metrics.horizontalAdvance(fillerText(1));
};

} // namespace

TEST_F(SearchCommunityCellsTest, TheIntroductionKeepsItsFirstHotWordInSight)
{
    // The place is 20.5 filler characters wide, or 25.5 where a case says so.
    struct Case {
        const char* name;
        QString intro;
        QStringList hotWords;
        double places; // the place's width in filler characters
        Shown shown;
        qsizetype location, length; // of the centred piece
    } const cases[] = {
        {"no hot word found", fillerText(60), {u"校园"_s}, 20.5, Shown::Plain, 0, 0},
        {"fits its place", introWith(10, {{5, u"校园"_s}}), {u"校园"_s}, 20.5, Shown::FromStart, 0, 0},
        {"the match ends within the place", introWith(60, {{10, u"校园"_s}}), {u"校园"_s}, 20.5, Shown::FromStart, 10, 2},
        {"the match near the end", introWith(60, {{50, u"校园"_s}}), {u"校园"_s}, 20.5, Shown::FromEnd, 50, 2},
        {"the match in the middle", introWith(62, {{30, u"校园"_s}}), {u"校园"_s}, 20.5, Shown::Centred, 30, 2},
        {"capitals still match", introWith(62, {{30, u"ab"_s}}), {u"AB"_s}, 20.5, Shown::Centred, 30, 2},
        {"words at 30 and 10, the span too wide", introWith(60, {{30, u"社团"_s}, {10, u"校园"_s}}), {u"社团"_s, u"校园"_s}, 20.5,
         Shown::Centred, 10, 20},
        {"words at 30 and 10, the span fits", introWith(60, {{30, u"社团"_s}, {10, u"校园"_s}}), {u"社团"_s, u"校园"_s}, 25.5,
         Shown::Centred, 10, 22},
        {"the first listed at 0", introWith(60, {{0, u"校园"_s}, {50, u"社团"_s}}), {u"校园"_s, u"社团"_s}, 20.5, Shown::FromStart, 0,
         0},
        {"a match wider than its place", introWith(80, {{20, fillerText(5) + u"校园"_s + fillerText(23)}}),
         {fillerText(5) + u"校园"_s + fillerText(23)}, 20.5, Shown::Centred, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qreal width = unit * c.places;
        const auto matches = community_intro::findMatches(c.intro, c.hotWords);
        const community_intro::Placement placement = community_intro::place(c.intro, matches, width, metrics);
        EXPECT_EQ(placement.shown, c.shown);
        if (c.shown != Shown::Centred)
            continue;
        EXPECT_EQ(placement.location, c.location);
        EXPECT_EQ(placement.length, c.length);
        // The match sits centred and no piece leaves the place or has a negative width.
        const qreal match = std::min(metrics.horizontalAdvance(c.intro.mid(c.location, c.length)), width);
        EXPECT_NEAR(placement.middleWidth, match, 0.01);
        EXPECT_NEAR(placement.middleX, (width - match) / 2, 0.01);
        EXPECT_GE(placement.beforeWidth, 0);
        EXPECT_GE(placement.afterWidth, 0);
        EXPECT_NEAR(placement.afterX + placement.afterWidth, width, 0.01);
    }
}

TEST_F(SearchCommunityCellsTest, TheRowShowsTheIntroductionWhereThePlacementPutsIt)
{
    // A 320-point row: the introduction's place is 163 points (80 to 243) in the combined
    // search's row.
    struct Case {
        const char* name;
        QString intro;
        QString hotWord;
        bool centred;
        NSTextAlignment alignment; // of the whole introduction when not centred
    } const cases[] = {
        {"from the start", introWith(60, {{2, u"校园"_s}}), u"校园"_s, false, NSTextAlignment::Left},
        {"from the end", introWith(60, {{57, u"校园"_s}}), u"校园"_s, false, NSTextAlignment::Right},
        {"centred", introWith(60, {{30, u"校园"_s}}), u"校园"_s, true, NSTextAlignment::Left},
        {"a match wider than the place", introWith(90, {{20, fillerText(3) + u"校园"_s + fillerText(30)}}),
         fillerText(3) + u"校园"_s + fillerText(30), true, NSTextAlignment::Left},
    };
    auto row = cell<SearchCommunityCell>(65);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->drawCellWithCommunityInfo(foundCommunity(u"篮球社"_s, c.intro), {c.hotWord});
        row->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(row->introLabelWidth(), 163);
        if (!c.centred) {
            EXPECT_EQ(row->introLabel()->text(), c.intro);
            EXPECT_EQ(row->introLabel()->textAlignment(), c.alignment);
            EXPECT_EQ(row->introLabel()->lineBreakMode(), c.alignment == NSTextAlignment::Right ? NSLineBreakMode::ByTruncatingHead
                                                                                                : NSLineBreakMode::ByTruncatingTail);
            EXPECT_TRUE(row->beforeLabel()->text().isEmpty());
            continue;
        }
        EXPECT_TRUE(row->introLabel()->text().isEmpty());
        EXPECT_EQ(row->beforeLabel()->text() + row->middleLabel()->text() + row->afterLabel()->text(), c.intro);
        EXPECT_TRUE(row->middleLabel()->text().contains(u"校园"_s));
        EXPECT_FALSE(labelRedRuns(row->middleLabel()).isEmpty());
        // The three pieces stay within the introduction's place, beside the avatar.
        for (UILabel* piece : {row->beforeLabel(), row->middleLabel(), row->afterLabel()}) {
            EXPECT_GE(piece->frame().width(), 0);
            EXPECT_GE(piece->frame().left(), 80 - 0.01);
            EXPECT_LE(piece->frame().right(), 243 + 0.01);
        }
        EXPECT_NEAR(row->middleLabel()->frame().center().x(), 80 + 163 / 2.0, 0.01);
    }
    // Drawn again with a short introduction, nothing of the centred pieces stays.
    row->drawCellWithCommunityInfo(foundCommunity(u"篮球社"_s, u"校园"_s), {u"校园"_s});
    EXPECT_EQ(row->introLabel()->text(), u"校园"_s);
    EXPECT_TRUE(row->beforeLabel()->text().isEmpty() && row->middleLabel()->text().isEmpty() && row->afterLabel()->text().isEmpty());
}

TEST_F(SearchCommunityCellsTest, BothRowsLayOutTheirViewsAtTheirOwnPlaces)
{
    auto search = cell<SearchCommunityCell>(65);
    auto result = cell<SearchCommunityResultCell>(67);
    struct Case {
        const char* name;
        SearchCommunityBaseCell* row;
        QRectF name_, intro, icon, count, tag;
    } const cases[] = {
        {"the combined search's row", search.get(), QRectF(80, 15, 163, 20), QRectF(80, 40, 163, 16), QRectF(253, 15, 12, 12),
         QRectF(269, 15, 34, 14), QRectF(248, 47, 61, 17)},
        {"the result screens' row", result.get(), QRectF(80, 11, 163, 20), QRectF(80, 40, 230, 18), QRectF(253, 11, 16, 16),
         QRectF(273, 14, 30, 14), QRectF(248, 11, 61, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.row->avatarImageView()->frame(), QRectF(11, 10, 55, 55));
        EXPECT_EQ(c.row->nameLabel()->frame(), c.name_);
        EXPECT_EQ(c.row->introLabel()->frame(), c.intro);
        EXPECT_EQ(c.row->smallImageView()->frame(), c.icon);
        EXPECT_EQ(c.row->followCountLabel()->frame(), c.count);
        EXPECT_EQ(c.row->inLabel()->frame(), c.tag);
        EXPECT_EQ(c.row->lineImageView()->frame(), QRectF(66, 66, 254, 1));
    }
}

TEST_F(SearchCommunityCellsTest, HotWordsShowRedInTheNameAndAnEqualTagBetweenNumberSigns)
{
    struct Case {
        const char* name;
        QString communityName;
        QStringList tags;
        QStringList hotWords;
        QStringList nameRuns;
        QString tag;
    } const cases[] = {
        {"no hot words", u"basketball club"_s, {u"ball"_s}, {}, {}, QString()},
        {"capitals match small letters", u"basketball club"_s, {}, {u"BALL"_s}, {u"6+4"_s}, QString()},
        {"only the first occurrence", u"ball ball"_s, {}, {u"ball"_s}, {u"0+4"_s}, QString()},
        {"a tag equal to the word", u"篮球社"_s, {u"篮球"_s}, {u"篮球"_s}, {u"0+2"_s}, u"#篮球#"_s},
        {"a tag only containing the word", u"社"_s, {u"篮球社团"_s}, {u"篮球"_s}, {}, QString()},
        {"a tag differing in case", u"社"_s, {u"Ball"_s}, {u"ball"_s}, {}, QString()},
        {"two tags: the first-listed word's", u"社"_s, {u"足球"_s, u"篮球"_s}, {u"篮球"_s, u"足球"_s}, {}, u"#篮球#"_s},
    };
    auto row = cell<SearchCommunityCell>(65);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->drawCellWithCommunityInfo(foundCommunity(c.communityName, u"简介"_s, c.tags), c.hotWords);
        EXPECT_EQ(row->nameLabel()->text(), c.communityName);
        EXPECT_EQ(labelRedRuns(row->nameLabel()), c.nameRuns);
        EXPECT_EQ(row->inLabel()->text(), c.tag);
    }
}

TEST_F(SearchCommunityCellsTest, TheMemberCountShowsInTheSearchRowAndOnlyInThePlainResultRow)
{
    auto search = cell<SearchCommunityCell>(65);
    search->drawCellWithCommunityInfo(foundCommunity(u"社"_s, u"简介"_s, {}, 1234), {u"社"_s});
    EXPECT_EQ(search->followCountLabel()->text(), u"1234人"_s);
    EXPECT_FALSE(search->followCountLabel()->isHidden());
    EXPECT_FALSE(search->smallImageView()->isHidden());

    auto result = cell<SearchCommunityResultCell>(67);
    result->drawCellWithCommunityInfo(foundCommunity(u"社"_s, u"简介"_s, {u"社"_s}, 1234), {u"社"_s});
    EXPECT_TRUE(result->followCountLabel()->isHidden());
    EXPECT_TRUE(result->smallImageView()->isHidden());
    EXPECT_EQ(result->inLabel()->text(), u"#社#"_s);

    auto plain = cell<SearchCommunityResultCell>(71);
    plain->drawCellWithCommunityInfo(foundCommunity(u"社"_s, u"简介"_s, {u"社"_s}, 1234));
    EXPECT_TRUE(plain->inLabel()->isHidden());
    EXPECT_EQ(plain->followCountLabel()->text(), u"1234"_s);
    EXPECT_EQ(plain->nameLabel()->text(), u"社"_s);
    EXPECT_FALSE(plain->nameLabel()->attributedText());
    EXPECT_EQ(plain->introLabel()->text(), u"简介"_s);
}

TEST_F(SearchCommunityCellsTest, AHotWordButtonCutsItsWordAndBadgesItsHits)
{
    const QFont font = UIFont::systemFontOfSize(14);
    struct Case {
        const char* name;
        QString word;
        double hit;
        QString title;
        QString badge;
    } const cases[] = {
        {"one character", u"篮"_s, 5, u"篮"_s, u"5"_s},
        {"seven characters whole", u"一二三四五六七"_s, 999, u"一二三四五六七"_s, u"999"_s},
        {"eight characters cut to seven", u"一二三四五六七八"_s, 1000, u"一二三四五六七"_s, u"999+"_s},
        {"no hits, no badge", u"校园"_s, 0, u"校园"_s, QString()},
        {"fractions rounded", u"校园"_s, 12.6, u"校园"_s, u"13"_s},
    };
    auto row = cell<SearchCommunityByHotWordCell>(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->drawHotLettersWithHotLettersArray({hotWordOf(c.word, c.hit)});
        ASSERT_EQ(row->hotWordButtons().size(), 1);
        UIButton* button = row->hotWordButtons().first();
        EXPECT_EQ(button->titleForState(UIControlStateFlag::Normal), c.title);
        const qreal width = c.title.size() == 1
                                ? 33
                                : QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 33), Qt::TextSingleLine, c.title).width() + 24;
        EXPECT_NEAR(button->frame().width(), width, 0.01);
        const QList<BadgeView*> badges = uikittest::subviewsOfType<BadgeView>(button);
        ASSERT_EQ(badges.size(), 1);
        EXPECT_EQ(badges.first()->badgeText(), c.badge);
        EXPECT_EQ(badges.first()->isHidden(), c.badge.isEmpty());
    }
    // A tap searches the shown title.
    QString searched;
    row->jumpToSearchResultPage = [&](const QString& word) { searched = word; };
    row->drawHotLettersWithHotLettersArray({hotWordOf(u"一二三四五六七八"_s)});
    row->hotWordButtons().first()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(searched, u"一二三四五六七"_s);
}

TEST_F(SearchCommunityCellsTest, HotWordsWrapIntoRowsAndTheHeightCountsThem)
{
    // Seven-character words are about 122 points wide: two fit a 320-point row.
    const QString seven = u"一二三四五六七"_s;
    struct Case {
        const char* name;
        int words;
        int rows;
    } const cases[] = {
        {"one word", 1, 1},
        {"two words", 2, 1},
        {"three words wrap", 3, 2},
        {"five words", 5, 3},
    };
    auto row = cell<SearchCommunityByHotWordCell>(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<std::shared_ptr<HotWordInfo>> words;
        for (int i = 0; i < c.words; ++i)
            words.append(hotWordOf(seven));
        const double height = row->calculateCellHeightWithHotLetters(words);
        EXPECT_DOUBLE_EQ(height, 48.0 * c.rows + 46);
        row->drawHotLettersWithHotLettersArray(words);
        qreal bottom = 0;
        for (UIButton* button : row->hotWordButtons()) {
            bottom = std::max(bottom, button->frame().bottom());
            // Every button keeps more than 5 points to its right.
            EXPECT_GT(320 - button->frame().right(), 5);
        }
        EXPECT_DOUBLE_EQ(bottom, 46 + 48.0 * (c.rows - 1) + 33);
    }
}

TEST_F(SearchCommunityCellsTest, TheCategoryGridIsThreeColumnsAndATapOpensTheFirstOfItsName)
{
    auto categoryOf = [](quint64 id, const QString& name) {
        auto category = std::make_shared<CategoryInfo>();
        category->categoryId = id;
        category->name = name;
        return category;
    };
    auto row = cell<SearchCommunityByCategoryCell>(300);
    struct Case {
        int categories;
        double height;
    } const cases[] = {{1, 95}, {3, 95}, {4, 137}, {10, 221}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categories);
        QList<std::shared_ptr<CategoryInfo>> categories;
        for (int i = 0; i < c.categories; ++i)
            categories.append(categoryOf(i + 1, u"类别%1"_s.arg(i + 1)));
        EXPECT_DOUBLE_EQ(row->calculateCellHeight(categories), c.height);
        row->drawSearchCommunityCategoryCellWithCategoryList(categories);
        EXPECT_EQ(row->backImageView()->frame(), QRectF(9, 43, 300, c.height - 53));
        EXPECT_EQ(row->categoryButtons().last()->frame(),
                  QRectF(100 * ((c.categories - 1) % 3), 42 * ((c.categories - 1) / 3), 99, 41));
    }
    // Two categories of one name: either button opens the first.
    row->drawSearchCommunityCategoryCellWithCategoryList({categoryOf(7, u"体育"_s), categoryOf(9, u"体育"_s)});
    std::shared_ptr<CategoryInfo> opened;
    row->JumpToSearchResultPage = [&](const std::shared_ptr<CategoryInfo>& category) { opened = category; };
    row->categoryButtons().at(1)->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->categoryId, 7u);
    EXPECT_EQ(opened->name, u"体育"_s);
}
