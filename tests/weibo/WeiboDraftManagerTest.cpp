// The drafts in memory, in the draft table and as picture files: lazy loading, hiding, the two
// deletes, ordered writes and free picture names.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/db/WeiboDao.h"
#include "weibo/service/WeiboDraftManager.h"

#include "shell/core/InterfaceFactory.h"

#include "UserStoreEnvironment.h"

#include "testsupport/Wait.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

class WeiboDraftManagerTest : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 100001;
    WeiboDraftManagerTest()
        : UserStoreEnvironment(kMe, &WeiboInterfaceInstance::registerInterface, InterfaceFactory::kWeiboInterface)
    {
    }
    void SetUp() override
    {
        UserStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
    void TearDown() override
    {
        drafts.waitForStoreWrites();
        drafts.clearAllWeiboDraft();
        UserStoreEnvironment::TearDown();
    }

    // Asks whether drafts exist and waits for the answer.
    bool isEmpty()
    {
        std::optional<bool> answer;
        drafts.isWeiboDraftEmptyComplete([&](bool empty) { answer = empty; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }
    QStringList visibleContents() const
    {
        QStringList contents;
        drafts.getAllWeiboDraft([&](const QList<DraftObjectPtr>& list) {
            for (const auto& draft : list)
                contents << draft->content;
        });
        return contents;
    }
    static QImage picture(Qt::GlobalColor colour)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // The colour of a saved picture's corner, within what the lossy JPEG keeps.
    static bool hasColour(const QString& path, Qt::GlobalColor colour)
    {
        const QColor read = QImage(path).pixelColor(0, 0);
        const QColor expected(colour);
        return qAbs(read.red() - expected.red()) < 8 && qAbs(read.green() - expected.green()) < 8
            && qAbs(read.blue() - expected.blue()) < 8;
    }
    static QStringList picturesOf(const DraftObjectPtr& draft)
    {
        QStringList paths;
        for (const QJsonValue& path : QJsonDocument::fromJson(draft->pic.toUtf8()).array())
            paths << path.toString();
        return paths;
    }

    WeiboDraftManager& drafts = WeiboDraftManager::shareInstance();
};

} // namespace

TEST_F(WeiboDraftManagerTest, DraftsLoadOnTheFirstQuestionNewestFirst)
{
    ASSERT_TRUE(WeiboDao::addDraftWithUid(kMe, *DraftObject::initWithContent(u"stored"_s, {}, {}, u"1700000001"_s, 0)));
    EXPECT_TRUE(visibleContents().isEmpty()) << "nothing before a load";
    drafts.addWeiboDraft(u"added before the load"_s, {}, {}, u"1700000002"_s, 0);
    EXPECT_FALSE(drafts.arrWeiboDraft());
    EXPECT_FALSE(isEmpty());
    EXPECT_EQ(visibleContents(), (QStringList{u"added before the load"_s, u"stored"_s}));

    drafts.addWeiboDraft(u"newest"_s, {}, {}, u"1700000003"_s, 0);
    EXPECT_EQ(visibleContents().first(), u"newest"_s) << "a loaded list takes the new draft first";
    drafts.clearAllWeiboDraft();
    EXPECT_FALSE(isEmpty());
    EXPECT_EQ(visibleContents().size(), 3);
}

TEST_F(WeiboDraftManagerTest, AHiddenDraftIsLeftOutUntilTheNextLoad)
{
    drafts.addWeiboDraft(u"only"_s, {}, {}, u"1700000001"_s, 0);
    ASSERT_FALSE(isEmpty());
    drafts.hideWeiboDraft(u"1700000001"_s);
    EXPECT_TRUE(visibleContents().isEmpty());
    EXPECT_TRUE(isEmpty()) << "the only draft is hidden";
    drafts.clearAllWeiboDraft();
    EXPECT_FALSE(isEmpty()) << "the stored row stays visible";
}

TEST_F(WeiboDraftManagerTest, DeletingWithAndWithoutFiles)
{
    ASSERT_TRUE(isEmpty());
    drafts.addWeiboDraft(u"two pictures"_s, {{u"@Li"_s, u"<M 3>@Li</M>"_s}}, {picture(Qt::red), picture(Qt::blue)},
                         u"1700000001"_s, 1);
    drafts.addWeiboDraft(u"one picture"_s, {}, {picture(Qt::green)}, u"1700000002"_s, 0);
    drafts.waitForStoreWrites();
    const DraftObjectPtr kept = drafts.arrWeiboDraft()->at(0);
    const DraftObjectPtr removed = drafts.arrWeiboDraft()->at(1);
    const QStringList removedFiles = picturesOf(removed);
    ASSERT_EQ(removedFiles.size(), 2);
    EXPECT_NE(removedFiles[0], removedFiles[1]) << "the index tells pictures of one second apart";
    for (const QString& path : removedFiles) {
        EXPECT_TRUE(path.contains(u"/cache/100001/img/"_s));
        EXPECT_EQ(QImage(path).size(), QSize(64, 48));
    }

    // The editor rebuilds a reopened draft without its picture list: the listed one's go.
    auto rebuilt = DraftObject::initWithContent(u"two pictures"_s, {}, {}, removed->time, 1);
    drafts.deleteWeiboDraft(rebuilt);
    drafts.deleteWeiboDraftByDraftObjectPostTime(kept);
    drafts.waitForStoreWrites();
    for (const QString& path : removedFiles)
        EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(picturesOf(kept).first())) << "a delete by key keeps the files";
    EXPECT_FALSE(WeiboDao::getAllDraftWithUid(kMe));
    EXPECT_TRUE(drafts.arrWeiboDraft()->isEmpty());
}

TEST_F(WeiboDraftManagerTest, ADeleteByKeyThenAnAddUnderItLeavesTheNewRow)
{
    ASSERT_TRUE(isEmpty());
    drafts.addWeiboDraft(u"first"_s, {}, {}, u"1700000001"_s, 0);
    for (int round = 0; round < 20; ++round) {
        drafts.deleteWeiboDraftByDraftObjectPostTime(drafts.arrWeiboDraft()->first());
        drafts.addWeiboDraft(u"saved %1"_s.arg(round), {}, {}, u"1700000001"_s, 0);
    }
    drafts.waitForStoreWrites();
    const auto stored = WeiboDao::getAllDraftWithUid(kMe);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->first()->content, u"saved 19"_s);
}

TEST_F(WeiboDraftManagerTest, PicturesAreWrittenBeforeTheRowAndLaterCallsFollowInOrder)
{
    ASSERT_TRUE(isEmpty());
    // The editor's round of a reopened draft, issued before the first draft's files are written:
    // the delete must find them, and the new draft must not take their names.
    drafts.addWeiboDraft(u"first"_s, {}, {picture(Qt::red), picture(Qt::blue)}, u"1700000001"_s, 0);
    const DraftObjectPtr first = drafts.arrWeiboDraft()->first();
    const QStringList firstFiles = picturesOf(first);
    drafts.deleteWeiboDraft(first);
    drafts.addWeiboDraft(u"second"_s, {}, {picture(Qt::green), picture(Qt::yellow)}, u"1700000001"_s, 0);
    drafts.addWeiboDraft(u"third"_s, {}, {picture(Qt::black)}, u"1700000002"_s, 0);
    const QStringList secondFiles = picturesOf(drafts.arrWeiboDraft()->at(1));
    ASSERT_EQ(firstFiles.size(), 2);
    ASSERT_EQ(secondFiles.size(), 2);
    for (const QString& path : secondFiles)
        EXPECT_FALSE(firstFiles.contains(path)) << "a name still being written is taken";
    drafts.waitForStoreWrites();

    for (const QString& path : firstFiles)
        EXPECT_FALSE(QFile::exists(path)) << "the delete ran after the files were written";
    const auto stored = WeiboDao::getAllDraftWithUid(kMe);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2);
    EXPECT_EQ(stored->at(0)->content, u"third"_s);
    EXPECT_EQ(stored->at(1)->content, u"second"_s);
    EXPECT_EQ(picturesOf(stored->at(1)), secondFiles) << "the row names its files in picture order";
    EXPECT_TRUE(hasColour(secondFiles[0], Qt::green));
    EXPECT_TRUE(hasColour(secondFiles[1], Qt::yellow));
}

TEST_F(WeiboDraftManagerTest, APictureThatCannotBeWrittenLeavesTheDraft)
{
    ASSERT_TRUE(isEmpty());
    drafts.addWeiboDraft(u"a null picture"_s, {}, {QImage(), picture(Qt::red)}, u"1700000001"_s, 0);
    drafts.waitForStoreWrites();
    const auto stored = WeiboDao::getAllDraftWithUid(kMe);
    ASSERT_TRUE(stored);
    ASSERT_EQ(picturesOf(stored->first()).size(), 1);
    EXPECT_TRUE(hasColour(picturesOf(stored->first()).first(), Qt::red));
    EXPECT_TRUE(testsupport::waitUntil([&] { return picturesOf(drafts.arrWeiboDraft()->first()).size() == 1; }))
        << "the listed draft drops it too";
}

TEST_F(WeiboDraftManagerTest, ATakenPictureNameGivesAFreeOne)
{
    // The names the next save would take, in this second and the next.
    const qint64 now = platform::Clock::shared().now().toSecsSinceEpoch();
    QStringList taken;
    for (const qint64 seconds : {now, now + 1}) {
        const QString path = WeiboDraftManager::getWeiboDraftPath(u"%1+0.jpg"_s.arg(seconds));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
        taken << path;
    }
    const QStringList saved = drafts.addImageFiles({picture(Qt::red)});
    ASSERT_EQ(saved.size(), 1) << "the picture is kept under another name";
    EXPECT_FALSE(taken.contains(saved.first()));
    EXPECT_EQ(QImage(saved.first()).size(), QSize(64, 48));
    for (const QString& path : taken) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "someone else's");
    }
}
