#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogBasePath.h"
#include "devserver/core/detail/MicroblogBoxService.h"
#include "devserver/core/detail/MicroblogControlService.h"
#include "devserver/core/detail/MicroblogHomeService.h"
#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/MicroblogPictureService.h"
#include "devserver/core/detail/MicroblogReplyService.h"
#include "devserver/core/detail/MicroblogTopicService.h"
#include "devserver/core/detail/MicroblogWire.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// Everything of the microblog: its store, seeded at start, over the directory's users and the
// relation store's follows, with its services, controls and base path. Pictures go into the
// image service through `keepPicture`.
//
// Not thread-safe: it lives on the backend's state queue.
class MicroblogBackend {
public:
    struct Settings {
        // Where the routes written without a leading "/" answer (MicroblogBasePath); empty:
        // at the root.
        QString basePath;
        // 1,000 topics for the benchmarks in place of the demo microblog.
        bool benchmarkSeed = false;
    };

    MicroblogBackend(const Directory& directory, SessionStore& sessions, const RelationModel& relations,
                     MicroblogPictureService::KeepPicture keepPicture, Settings settings);

    // Seeds the store (its pictures take the image service's next file ids).
    void seed();
    void setBaseUrl(const QString& baseUrl) { m_wire.setBaseUrl(baseUrl); }
    void addRoutes(ServiceRouter& router);
    void addControlRoutes(ServiceRouter& router);
    const MicroblogBasePath& basePath() const { return m_basePath; }

private:
    MicroblogModel m_model;
    MicroblogWire m_wire;
    MicroblogBasePath m_basePath;
    qint64 m_latencyMs = 0;
    SessionStore& m_sessions; // not owned, outlives this
    MicroblogTopicService m_topics;
    MicroblogReplyService m_replies;
    MicroblogBoxService m_box;
    MicroblogPictureService m_pictures;
    MicroblogHomeService m_home;
    MicroblogControlService m_control;
    const Directory& m_directory;     // not owned, outlives this
    const RelationModel& m_relations; // not owned
    MicroblogPictureService::KeepPicture m_keepPicture;
    bool m_benchmarkSeed = false;
};

} // namespace devserver::detail
