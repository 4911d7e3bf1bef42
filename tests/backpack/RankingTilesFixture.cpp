#include "RankingTilesFixture.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/image/ImageLoader.h"

#include "platform/Bundle.h"

#include <QBuffer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

QString LoopbackRankingListInterface::rankingListURLOfUserID(std::uint64_t uid, int avatarSpec)
{
    return u"%1/face?uid=%2&size=%3"_s.arg(m_base).arg(uid).arg(avatarSpec == 3 ? u"f640"_s : u"f152"_s);
}

void RankingTilesFixture::SetUp()
{
    UIKitTest::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    ImageLoader::sharedManager().clearMemory();
    ASSERT_TRUE(server.listen());
    server.route("GET", u"/face"_s, [this](const HttpRequest& request) {
        const std::uint64_t uid = request.query().queryItemValue(u"uid"_s).toULongLong();
        if (missingFaces.contains(uid))
            return HttpResponse::text(u"none"_s, 404);
        QImage face(1280, 1280, QImage::Format_RGB32);
        face.fill(faceColour(uid));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "JPEG", 90);
        return HttpResponse::bytes(bytes, "image/jpeg");
    });
    const QString base = server.baseUrl().toString(QUrl::StripTrailingSlash);
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kRankingListInterface,
                                                [base] { return std::make_shared<LoopbackRankingListInterface>(base); });
}

void RankingTilesFixture::TearDown()
{
    window.reset();
    ImageLoader::sharedManager().clearMemory();
    UIImage::setSearchPaths({});
    platform::Bundle::setMainResourcePath({});
    UIKitTest::TearDown();
}

QColor RankingTilesFixture::faceColour(std::uint64_t uid)
{
    return QColor::fromHsv(int(uid * 47 % 360), 150, 220);
}

QList<RankingListRankBean> RankingTilesFixture::entries(int count)
{
    QList<RankingListRankBean> list;
    for (int i = 0; i < count; ++i) {
        RankingListRankBean entry;
        entry.uid = 500001 + std::uint64_t(i);
        entry.rank = std::uint64_t(i) + 1;
        entry.total = std::uint64_t(99 - i);
        entry.name = u"用户%1"_s.arg(i + 1);
        list.append(entry);
    }
    return list;
}

int RankingTilesFixture::faceRequests() const
{
    int count = 0;
    for (const HttpRequest& request : server.requests())
        count += request.path() == u"/face" ? 1 : 0;
    return count;
}
