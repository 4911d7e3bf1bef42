// The first run's advised-follow wall: the loading view while the advice is asked for, everyone
// chosen at first, a tap unticking and ticking a person, a failed or empty answer, and its
// picture.
#include "photowall/AdvisedFollows.h"
#include "photowall/wall/YbQXAdvisedFollowAvatarCell.h"
#include "photowall/wall/YbQXInitAdvisedFollowAvatarWall.h"

#include "uikit/UIImage.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Holds each request's completion until the test answers it.
class ScriptedAdvice : public AdvisedFollows {
public:
    std::shared_ptr<HTTPRequestOperation> requestInitAdvisedFollows(Completion completion) override
    {
        ++asked;
        pending = std::move(completion);
        return nullptr;
    }
    void answer(bool success, const QList<std::pair<std::uint64_t, QString>>& people)
    {
        QList<YbQXPeopleAvatarPtr> entries;
        for (const auto& [uid, name] : people) {
            auto entry = std::make_shared<YbQXPeopleAvatar>();
            entry->_id = uid;
            entry->name = name;
            entries << entry;
        }
        std::exchange(pending, {})(success ? QString() : u"网络不给力"_s, success, entries);
    }

    int asked = 0;
    Completion pending;
};

class AdvisedFollowWallTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        AdvisedFollows::install(advice);
        wall = new YbQXInitAdvisedFollowAvatarWall(QRectF(0, 64, 320, 504));
        window->addSubview(wall);
    }
    void TearDown() override
    {
        AdvisedFollows::install(nullptr);
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    YbQXAdvisedFollowAvatarCell* card(qsizetype index) const
    {
        for (YbQXViewPhotoWallCell* cell : wall->arrayPhotoWallCell())
            if (cell->photoIndex() == index)
                return dynamic_cast<YbQXAdvisedFollowAvatarCell*>(cell);
        return nullptr;
    }

    std::shared_ptr<ScriptedAdvice> advice = std::make_shared<ScriptedAdvice>();
    YbQXInitAdvisedFollowAvatarWall* wall = nullptr; // owned by the window
};

TEST_F(AdvisedFollowWallTest, EveryoneAdvisedIsChosenAtFirstAndATapTogglesAPerson)
{
    wall->reloadPhotos();
    EXPECT_EQ(advice->asked, 1);
    EXPECT_TRUE(wall->isLoading());
    advice->answer(true, {{21, u"李雷"_s}, {22, u"韩梅梅"_s}, {23, u"王小明"_s}, {24, u"赵丽"_s}});
    EXPECT_FALSE(wall->isLoading());
    ASSERT_EQ(wall->photoCount(), 4);
    EXPECT_EQ(wall->arrayUidSelected(), (QList<std::uint64_t>{21, 22, 23, 24}));
    for (qsizetype index = 0; index < 4; ++index) {
        ASSERT_TRUE(card(index));
        EXPECT_TRUE(card(index)->isChecked()) << index;
        EXPECT_DOUBLE_EQ(card(index)->frame().height(), card(index)->frame().width() + YbQXViewPortraitWallCell::kNameHeight)
            << "square avatars";
    }

    struct Case {
        qsizetype tapped;
        bool checked; // the tapped card's mark afterwards
        QList<std::uint64_t> selected;
    };
    const QList<Case> taps{{1, false, {21, 23, 24}}, {3, false, {21, 23}}, {1, true, {21, 22, 23}}};
    for (const Case& c : taps) {
        SCOPED_TRACE(c.tapped);
        uikittest::tapView(card(c.tapped));
        EXPECT_EQ(wall->arrayUidSelected(), c.selected);
        EXPECT_EQ(card(c.tapped)->isChecked(), c.checked);
    }
    uikittest::saveGalleryImage(u"photowall_advised_follow.png"_s);

    // Asking again chooses everyone the new advice holds.
    wall->reloadPhotos();
    EXPECT_TRUE(wall->isLoading());
    advice->answer(true, {{31, u"陈晨"_s}, {21, u"李雷"_s}});
    EXPECT_EQ(wall->arrayUidSelected(), (QList<std::uint64_t>{31, 21}));
}

TEST_F(AdvisedFollowWallTest, AFailedAnswerShowsNobodyAndStopsTheLoadingView)
{
    wall->reloadPhotos();
    advice->answer(true, {{21, u"李雷"_s}});
    wall->reloadPhotos();
    advice->answer(false, {{22, u"韩梅梅"_s}});
    EXPECT_FALSE(wall->isLoading());
    EXPECT_EQ(wall->photoCount(), 0);
    EXPECT_TRUE(wall->arrayUidSelected().isEmpty());
    EXPECT_TRUE(wall->arrayPhotoWallCell().isEmpty());
}

TEST_F(AdvisedFollowWallTest, WithoutAnAdviserNobodyIsAdvised)
{
    AdvisedFollows::install(nullptr);
    wall->reloadPhotos();
    EXPECT_FALSE(wall->isLoading());
    EXPECT_EQ(wall->photoCount(), 0);
}

} // namespace
