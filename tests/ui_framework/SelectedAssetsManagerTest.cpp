// The shared photo selection of the multiple-photo picker: the minimum and maximum rules, what
// each change announces, one photo reached through two listings chosen once, a chosen photo
// deleted from the library leaving without a wait on the main thread, and the shared defaults.
#include "PhotoPickerFixture.h"

#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"
#include "ui_framework/photo_picker/ZqSelectedAssetsManager.h"

#include "platform/DispatchQueue.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <array>


using namespace uiframeworktest;

namespace {

class SelectedAssetsManagerTest : public PhotoPickerTest {
protected:
    void SetUp() override
    {
        PhotoPickerTest::SetUp();
        manager = ZqSelectedAssetsManager::instance();
        token = manager->observeSelectedAssets([this](const ZqSelectedAssetsChange& change) { changes << change; });
    }
    void TearDown() override
    {
        token = {};
        manager.reset();
        PhotoPickerTest::TearDown();
    }

    // The file names of the assets, space-separated.
    static QString names(const QList<ZqAsset>& assets)
    {
        QStringList found;
        for (const ZqAsset& asset : assets)
            found << asset.url.fileName();
        return found.join(QLatin1Char(' '));
    }

    std::shared_ptr<ZqSelectedAssetsManager> manager;
    platform::ObserverToken token;
    QList<ZqSelectedAssetsChange> changes;
};

TEST_F(SelectedAssetsManagerTest, MinimumAndMaximumDecideWhatMayBeConfirmedAndChosen)
{
    struct Row {
        quint64 minimum;
        quint64 maximum;
        // Whether 0, 1, 3, 4, 6 and 100 photos may be confirmed.
        std::array<bool, 6> confirm;
        // Whether a choice bringing the selection to each count is allowed.
        std::array<bool, 6> choose;
    };
    const std::array<quint64, 6> counts{0, 1, 3, 4, 6, 100};
    const QList<Row> rows = {
        // No maximum: at least one photo, no upper limit; every choice allowed.
        {0, 0, {false, true, true, true, true, true}, {true, true, true, true, true, true}},
        {2, 5, {false, false, true, true, false, false}, {true, true, true, true, false, false}},
        // A maximum below the minimum is no limit at all.
        {4, 3, {false, false, false, true, true, true}, {true, true, true, true, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "minimum " << row.minimum << ", maximum " << row.maximum);
        manager->setMinimumNumberOfSelection(row.minimum);
        manager->setMaximumNumberOfSelection(row.maximum);
        for (size_t i = 0; i < counts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << counts[i] << " photos");
            EXPECT_EQ(manager->validateNumberOfSelections(counts[i]), row.confirm[i]);
            changes.clear();
            EXPECT_EQ(manager->validateMaximumNumberOfSelections(counts[i]), row.choose[i]);
            // A refusal is announced as kind 3, with no assets and the selection untouched.
            ASSERT_EQ(changes.size(), row.choose[i] ? 0 : 1);
            if (!row.choose[i]) {
                EXPECT_EQ(changes.first().kind, ZqSelectedAssetsChange::kRefused);
                EXPECT_TRUE(changes.first().assets.isEmpty());
                EXPECT_EQ(manager->arrayChange().kind, ZqSelectedAssetsChange::kRefused);
            }
        }
    }
    EXPECT_EQ(manager->count(), 0);
}

TEST_F(SelectedAssetsManagerTest, EachChangeAnnouncesWhatItAddedOrRemovedAndNothingElse)
{
    const ZqAsset a = photo(QStringLiteral("a.jpg"));
    const ZqAsset b = photo(QStringLiteral("b.jpg"));
    const ZqAsset c = photo(QStringLiteral("c.jpg"));
    const ZqAsset aAgain = photo(QStringLiteral("a.jpg")); // the same photo from a second listing

    struct Step {
        const char* name;
        std::function<void()> act;
        qint64 kind; // 0: nothing announced
        const char* announced;
        const char* selection;
    };
    const QList<Step> steps = {
        {"one photo added", [&] { manager->addAsset(a); }, 1, "a.jpg", "a.jpg"},
        {"the same photo as a second object", [&] { manager->addAsset(aAgain); }, 0, "", "a.jpg"},
        {"a list with the chosen photo in it", [&] { manager->addAssets({aAgain, b, c, b}); }, 1, "b.jpg c.jpg", "a.jpg b.jpg c.jpg"},
        {"an empty list", [&] { manager->addAssets({}); }, 0, "", "a.jpg b.jpg c.jpg"},
        {"a chosen photo removed through its second object", [&] { manager->removeAsset(aAgain); }, 2, "a.jpg", "b.jpg c.jpg"},
        {"an unchosen photo still in the library", [&] { manager->removeAsset(a); }, 0, "", "b.jpg c.jpg"},
        {"a list of photos still in the library", [&] { manager->removeAssets({a, b}); }, 0, "", "b.jpg c.jpg"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        changes.clear();
        step.act();
        ASSERT_EQ(changes.size(), step.kind == 0 ? 0 : 1);
        if (step.kind != 0) {
            EXPECT_EQ(changes.first().kind, step.kind);
            EXPECT_EQ(names(changes.first().assets), QString::fromUtf8(step.announced));
            // The announced assets carry the flag as the change leaves them.
            for (const ZqAsset& asset : changes.first().assets)
                EXPECT_EQ(asset.selected, step.kind == ZqSelectedAssetsChange::kAdded);
            EXPECT_EQ(names(manager->arrayChange().assets), QString::fromUtf8(step.announced));
        }
        EXPECT_EQ(names(manager->selectedAssets()), QString::fromUtf8(step.selection));
        for (const ZqAsset& chosen : manager->selectedAssets())
            EXPECT_TRUE(chosen.selected);
    }

    // The picker's pre-selection replaces the selection silently, each photo once.
    changes.clear();
    manager->setSelectedAssets({a, aAgain, c});
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(names(manager->selectedAssets()), QStringLiteral("a.jpg c.jpg"));
}

TEST_F(SelectedAssetsManagerTest, ChosenPhotoDeletedFromTheLibraryLeavesWhileTheMainThreadKeepsTurning)
{
    const ZqAsset kept = photo(QStringLiteral("kept.jpg"));
    const ZqAsset deleted = photo(QStringLiteral("deleted.jpg"));
    manager->addAssets({kept, deleted});
    ASSERT_TRUE(QFile::remove(deleted.url.toLocalFile()));
    changes.clear();

    bool mainQueueRan = false;
    manager->assetsLibraryChanged();
    // Nothing is waited for inside the call: no change yet, and the main queue still runs
    // what comes before the lookups' answers.
    EXPECT_TRUE(changes.isEmpty());
    platform::DispatchQueue::main()->async([&] { mainQueueRan = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_TRUE(mainQueueRan);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().kind, ZqSelectedAssetsChange::kRemoved);
    EXPECT_EQ(names(changes.first().assets), QStringLiteral("deleted.jpg"));
    EXPECT_FALSE(changes.first().assets.first().selected);
    EXPECT_EQ(names(manager->selectedAssets()), QStringLiteral("kept.jpg"));

    // A refused library fails every lookup: the photos not found by then count as missing, and of
    // those only a vanished one leaves.
    const ZqAsset later = photo(QStringLiteral("later.jpg"));
    manager->addAsset(later);
    ASSERT_TRUE(QFile::remove(later.url.toLocalFile()));
    ZqAssetsLibrary::setAccessDenied(true);
    changes.clear();
    manager->assetsLibraryChanged();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(names(changes.first().assets), QStringLiteral("later.jpg"));
    EXPECT_EQ(names(manager->selectedAssets()), QStringLiteral("kept.jpg"));
}

TEST_F(SelectedAssetsManagerTest, ReleasedManagerIsGoneAtOnceAndTheNextOneStartsFresh)
{
    manager->addAsset(photo(QStringLiteral("a.jpg")));
    manager->setAllowsMultipleSelection(true);
    manager->setMaximumNumberOfSelection(9);
    manager->assetsLibraryChanged();
    const std::weak_ptr<ZqSelectedAssetsManager> old = manager;
    manager.reset();
    ZqSelectedAssetsManager::destroyInstance();
    EXPECT_TRUE(old.expired()) << "the lookups hold the manager weakly";

    const std::shared_ptr<ZqSelectedAssetsManager> fresh = ZqSelectedAssetsManager::instance();
    EXPECT_EQ(fresh, ZqSelectedAssetsManager::instance());
    EXPECT_EQ(fresh->count(), 0);
    EXPECT_FALSE(fresh->allowsMultipleSelection());
    EXPECT_FALSE(fresh->showsDoneButton());
    EXPECT_FALSE(fresh->showQuickSelectHeader());
    EXPECT_FALSE(fresh->showSelectionsToolbar());
    EXPECT_EQ(fresh->minimumNumberOfSelection(), 0u);
    EXPECT_EQ(fresh->maximumNumberOfSelection(), 0u);
    EXPECT_EQ(fresh->arrayChange().kind, ZqSelectedAssetsChange::kNone);
}

TEST_F(SelectedAssetsManagerTest, SharedDefinesHoldThePickersColoursAndCameraPicture)
{
    const ZqImagePickerControllerDefines& defines = ZqImagePickerControllerDefines::shareDefines();
    EXPECT_EQ(&defines, &ZqImagePickerControllerDefines::shareDefines());
    EXPECT_EQ(defines.defaultBackgroundColor(), QColor(Qt::white));
    const QColor confirm = defines.defaultComfirmBackgroundColor();
    EXPECT_EQ(confirm, QColor::fromRgbF(0, 0.4f, 1.0f, 0.8f));
    EXPECT_EQ(defines.maximumRecentPhots(), 7u);

    const UIImage& camera = defines.imageIconForCamera();
    EXPECT_EQ(camera.size(), QSizeF(77.5, 77.5));
    const QImage pixels = camera.image();
    // Filled with the confirm colour, its corners cut round.
    EXPECT_TRUE(uikittest::sameColor(pixels.pixelColor(pixels.width() / 2, pixels.height() / 2), confirm));
    EXPECT_EQ(pixels.pixelColor(0, 0).alpha(), 0);
}

} // namespace
