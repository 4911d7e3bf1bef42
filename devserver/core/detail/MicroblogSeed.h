#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/RelationModel.h"

#include <functional>

namespace devserver::detail {

// The seeded microblog (devserver/README.md lists it), drawn at start with times from minutes
// to weeks before `now`; pictures are drawn by PictureMaker and kept by `keepPicture` (the
// image service), each drawing shared by the posts that show it.
//
// - 150 topics in the unit; 张磊 (kStudent) sees 45 in his timeline, 12 of them his own, and
//   finds in his box 12 topic mentions, 8 comment mentions, 14 comments and 23 praises, all
//   unread;
// - kHotTopic's topic has 45 comments (one answering another), 25 forwards and 120 praisers;
// - 25 topics name "#校园生活#".
//
// The benchmark seed holds 1,000 topics by the people 张磊 follows, every other one a forward
// of the one before, each original with three pictures.
class MicroblogSeed {
public:
    using KeepPicture = std::function<quint64(QByteArray)>;

    static constexpr quint64 kStudent = 100001;
    static constexpr int kTopics = 150;
    static constexpr int kBenchmarkTopics = 1000;
    static inline const QString kTopicTag = QStringLiteral("#校园生活#");

    struct Seeded {
        quint64 hotTopic = 0;      // the topic with 45 comments, 25 forwards and 120 praisers
        quint64 deletedOriginal = 0; // a deleted topic whose forward stays
        quint64 rankingTopic = 0;
        quint64 muchReadTopic = 0; // 15,500 reads
    };

    static Seeded seed(const Directory& directory, const RelationModel& relations, MicroblogModel& model,
                       const KeepPicture& keepPicture, qint64 now);
    static void seedBenchmark(const Directory& directory, const RelationModel& relations, MicroblogModel& model,
                              const KeepPicture& keepPicture, qint64 now);
};

} // namespace devserver::detail
