// The praise row of the post detail: who praised the post, the count in 万 and 亿, long names
// cut, the icon's state, and what a tap on the icon or the row does.
#include "square/controller/post_detail/PostPraiseCellHandler.h"
#include "square/view/PostPraiseCell.h"

#include "platform/Bundle.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace post_praise_row_test {

std::shared_ptr<PraiseInfo> praiseBy(const QString& name)
{
    auto praise = std::make_shared<PraiseInfo>();
    praise->user = std::make_shared<ReplyUserInfo>();
    praise->user->username = name;
    return praise;
}

SquareCacheListPtr<PraiseInfo> praisesBy(const QStringList& names)
{
    auto list = std::make_shared<SquareCacheList<PraiseInfo>>();
    for (const QString& name : names)
        list->addObject(praiseBy(name));
    return list;
}

TEST(PostPraiseCountTest, CountsAreWrittenIn10ThousandsAndHundredMillionsCutNotRounded)
{
    const struct {
        quint64 count;
        QString text;
    } rows[] = {
        {0, u"0"_s},
        {9'999, u"9999"_s},
        {10'000, u"1万"_s},
        {10'999, u"1万"_s},
        {11'000, u"1.1万"_s},
        {12'345, u"1.2万"_s},
        {19'999, u"1.9万"_s},
        {20'000, u"2万"_s},
        {120'500, u"12.0万"_s},
        {99'999'999, u"9999.9万"_s},
        {100'000'000, u"1亿"_s},
        {109'999'999, u"1亿"_s},
        {150'000'000, u"1.5亿"_s},
        {300'000'000, u"3亿"_s},
        {310'000'001, u"3.1亿"_s},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PostPraiseCell::countConversion(row.count), row.text) << row.count;
}

class PostPraiseRowTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        cell = ZqBaseTableViewCell::create<PostPraiseCell>(UITableViewCellStyle::Default, PostPraiseCell::kReuseIdentifier);
        cell->setFrame(QRectF(0, 0, 320, PostPraiseCell::kHeight));
        post->postId = 10031;
        cell->setPostInfo(post);
    }
    void TearDown() override
    {
        delete cell;
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
    QString rowText() const { return cell->praiseNameLabel()->text(); }

    std::shared_ptr<PostInfo> post = std::make_shared<PostInfo>();
    PostPraiseCell* cell = nullptr;
};

TEST_F(PostPraiseRowTest, TheRowNamesUpToThreeOfThePraisesItHolds)
{
    const struct {
        const char* name;
        quint64 count;
        QStringList records;
        QString text;
    } rows[] = {
        {"three", 3, {u"张磊"_s, u"李娜"_s, u"王芳"_s}, u"张磊、李娜、王芳赞过"_s},
        {"four", 4, {u"张磊"_s, u"李娜"_s, u"王芳"_s, u"赵强"_s}, u"张磊、李娜、王芳等4人赞过"_s},
        {"many, with the count in 万", 12'345, {u"张磊"_s, u"李娜"_s, u"王芳"_s}, u"张磊、李娜、王芳等1.2万人赞过"_s},
        {"only the records at hand", 5, {u"张磊"_s}, u"张磊等5人赞过"_s},
        {"one", 1, {u"Ann"_s}, u"Ann赞过"_s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        post->praiseNum = row.count;
        cell->drawCellWithData(praisesBy(row.records));
        EXPECT_EQ(rowText(), row.text);
    }
}

TEST_F(PostPraiseRowTest, NoPraiseShowsItsTextAndThePlainIcon)
{
    post->praiseNum = 0;
    post->isPraised = false;
    cell->drawCellWithData(praisesBy({u"张磊"_s}));
    EXPECT_EQ(rowText(), platform::localizedString(u"PostDetailViewController_label_title_NoPraise"_s));
    EXPECT_NE(rowText(), u"PostDetailViewController_label_title_NoPraise"_s) << "the string table has the text";
    EXPECT_FALSE(cell->praiseTap()->isHighlighted());

    post->praiseNum = 1;
    post->isPraised = true;
    cell->drawCellWithData(praisesBy({u"我"_s}));
    EXPECT_TRUE(cell->praiseTap()->isHighlighted()) << "the praised icon";
}

TEST_F(PostPraiseRowTest, ANameWiderThanAThirdOfTheLabelIsCutToSixWithDots)
{
    const QString longName = u"欧阳诸葛司马上官慕容"_s;
    ASSERT_GT(cell->getLabelWidthWithText(longName), cell->praiseNameLabel()->frame().width() / 3);
    post->praiseNum = 2;
    cell->drawCellWithData(praisesBy({longName, u"Ann"_s}));
    // Six counted as the square's one-line cuts count: a CJK character counts 2.
    EXPECT_EQ(rowText(), u"欧阳诸...、Ann赞过"_s);
}

// Counts the taps the icon hands over.
class CountingDelegate : public PostPraiseCellDelegate {
public:
    void postPraise(PostPraiseCell* from) override { cells.append(from); }
    QList<PostPraiseCell*> cells;
};

TEST_F(PostPraiseRowTest, TheIconTellsTheDelegate)
{
    CountingDelegate delegate;
    cell->setDelegate(&delegate);
    cell->onPraiseTapClicked();
    EXPECT_EQ(delegate.cells, QList<PostPraiseCell*>{cell});
    EXPECT_TRUE(cell->praiseTap()->isUserInteractionEnabled());
}

} // namespace post_praise_row_test
