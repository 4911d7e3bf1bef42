// The pictures of a mixed-text message: the thumbnails (a GIF whole) fetched one after another
// in the background, each fetch reported on the main thread; and their addresses.
#include "MediaBackendTest.h"

#include "message/content/MessageContentText.h"
#include "message/net/PicRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include "devserver/core/DemoFiles.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace rich_text_pictures_test {

const QString kPictureDownload = u"/ops/down.php"_s;

class RichTextPicturesTest : public MediaBackendTest {
protected:
    std::shared_ptr<MessageContentRichText> contentWith(const QStringList& keys)
    {
        auto content = std::make_shared<MessageContentRichText>();
        content->pictures = keys;
        return content;
    }

    bool settled() const { return pendingDispatchCount() == 0; }

    PicRequestNet& pictures = PicRequestNet::instance();
    QList<bool> reports; // on the main thread
    bool mainThreadOnly = true;
};

TEST_F(RichTextPicturesTest, OnlyMissingPicturesAreFetchedEachReportedOnTheMainThread)
{
    const QString present = devserver::DemoFiles::kPhotoKey;
    const QString gif = devserver::DemoFiles::kGifKey819199;
    const QString absentGif = u"absent.GIF"_s; // not on the server; "GIF" in capitals is whole too
    QImage thumbnail(8, 8, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    ASSERT_TRUE(thumbnail.save(pictures.pictureThumbFilePathByKey(present), "JPEG"));

    const auto content = contentWith({present, gif, absentGif});
    content->checkThumbPicture([&](bool downloaded) {
        mainThreadOnly = mainThreadOnly && platform::DispatchQueue::main()->isCurrent();
        reports << downloaded;
    });

    ASSERT_TRUE(testsupport::waitUntil([&] { return reports.size() == 1; }, testsupport::kBackendPatience));
    EXPECT_EQ(reports, QList<bool>{true});
    EXPECT_TRUE(content->needRecalculateHeight());
    EXPECT_TRUE(QFileInfo::exists(pictures.pictureFilePathByKey(gif))) << "a GIF is fetched whole";
    EXPECT_FALSE(QFileInfo::exists(pictures.pictureThumbFilePathByKey(gif)));
    // The missing GIF fails once and waits on the clock for its one retry: time goes on in steps
    // of the pause until the retry has run and failed too.
    for (int step = 0; step < 20 && reports.size() < 2; ++step) {
        clock->advance(std::chrono::seconds(3));
        testsupport::waitUntil([&] { return reports.size() == 2; }, std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports.size() == 2 && settled(); }, testsupport::kBackendPatience));
    EXPECT_EQ(reports, (QList<bool>{true, false}));
    EXPECT_TRUE(mainThreadOnly);
    EXPECT_EQ(count(kPictureDownload), 3) << "the present thumbnail is not asked for";
}

TEST_F(RichTextPicturesTest, NothingToFetchReportsNothing)
{
    const QString present = devserver::DemoFiles::kPhotoKey;
    QImage thumbnail(8, 8, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    ASSERT_TRUE(thumbnail.save(pictures.pictureThumbFilePathByKey(present), "JPEG"));
    for (const QStringList& keys : {QStringList(), QStringList{present}}) {
        contentWith(keys)->checkThumbPicture([&](bool downloaded) { reports << downloaded; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return settled(); }, testsupport::kBackendPatience));
    }
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(count(kPictureDownload), 0);
}

TEST_F(RichTextPicturesTest, AddressesFollowThePicturesInOrder)
{
    const auto content = contentWith({u"b.jpg"_s, u"a.gif"_s});
    EXPECT_EQ(content->thumbPictureWebURLs(),
              (QStringList{pictures.pictureThumbWebURL(u"b.jpg"_s), pictures.pictureThumbWebURL(u"a.gif"_s)}));
    EXPECT_EQ(content->realSizePictureWebURLs(), (QStringList{pictures.pictureUrlByKey(u"b.jpg"_s).toString(),
                                                              pictures.pictureUrlByKey(u"a.gif"_s).toString()}));
}

} // namespace rich_text_pictures_test
