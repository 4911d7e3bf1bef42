#pragma once

#include "OrgBackendTest.h"
#include "OrgStoreEnvironment.h"

#include <QJsonArray>

#include <cstdint>
#include <functional>

// The backend with the generated university, the seeded teacher signed in, the organisation
// module's interface registered (its update manager installed), a recording user module and
// the teacher's databases set up in a temporary cache folder.
class OrgSyncEnvironment : public OrgBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // How many requests the services' port served on the path.
    int requestCount(const QString& path) const { return static_cast<int>(queries(path).size()); }

    // A feed paged by version, 100 records a page: its path, the query item that names the start,
    // the version key of its records and the manager's call that pages it from a version (run on
    // a thread of its own).
    struct VersionFeed {
        const char* name;
        QString path;
        QString startItem;
        QString versionKey;
        std::function<bool(std::uint64_t from)> run;
    };
    // Pages the feed from version 100000 once for each of a table of first pages (full, short,
    // empty, full without moving the version, failed, not a list) and checks the starts it asked
    // for and its answer: a full page asks again from its last record's version, any other ends
    // the run, and a page that could not be had makes the answer false. The backend's own feeds
    // have nothing that late, so a page after the scripted one is empty.
    void expectPagingByVersion(const VersionFeed& feed);

    testsupport::TempDir m_cache;
    std::shared_ptr<RecordingUserInterface> users = RecordingUserInterface::shared();
    bool m_databasesOpen = false;
};
