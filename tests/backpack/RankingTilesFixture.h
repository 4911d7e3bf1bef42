#pragma once

#include "backpack/core/RankingListInterface.h"
#include "backpack/core/RankingListRequestResultBean.h"

#include "UIKitTestSupport.h"
#include "loopback_http/LoopbackHttpServer.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

// The rankings' interface with face pictures at a loopback server: a photo of its own colour
// for every uid asked, 1280 × 1280 points of JPEG, except the uids in `missingFaces` (404).
// The resources of the build and a fresh image memory cache.
class RankingTilesFixture : public uikittest::UIKitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The colour of a uid's served face.
    static QColor faceColour(std::uint64_t uid);
    // Entries of uids 500001 on, counts from 99 down, names "用户1" on.
    static QList<RankingListRankBean> entries(int count);
    // How often a face was asked for.
    int faceRequests() const;

    loopback_http::LoopbackHttpServer server;
    QList<std::uint64_t> missingFaces;
};

// The fixture's interface object: the face URL at its server for any avatar spec.
class LoopbackRankingListInterface : public RankingListInterface {
public:
    explicit LoopbackRankingListInterface(QString base) : m_base(std::move(base)) {}
    QString rankingListURLOfUserID(std::uint64_t uid, int avatarSpec) override;

private:
    QString m_base;
};
