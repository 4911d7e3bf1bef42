#pragma once

#include "devserver/core/SecurityCentreSettings.h"

#include <QDate>
#include <QString>

namespace devserver {

// How to start the stand-in backend.
struct DevServerOptions {
    // The listening address: loopback only ("127.0.0.1" or "localhost").
    QString address = QStringLiteral("127.0.0.1");
    // The HTTPS services (0: a free port).
    quint16 port = 0;
    // The plain-HTTP test controls (0: a free port).
    quint16 controlPort = 0;
    // The first of the four plain-HTTP failure-report servers, which take it and the three
    // ports after it (0: four free ports).
    quint16 reportPort = 0;
    // The IM server and the server lookup (0: free ports).
    quint16 imPort = 0;
    quint16 lookupPort = 0;
    // The demo seed; empty: the seed built into the program (devserver/seed/demo.json).
    QString seedFile;
    // Where the server keeps what outlives a run: its test CA and server certificate.
    QString stateFolder;
    SecurityCentreSettings securityCentre;
    // Whether the services' port keeps every request it served (DevServer::requests()), for
    // tests that check what a client sent; a long-running server keeps only the counts.
    bool keepRequestLog = false;
    // The forum at the benchmark's size (500 teams, 200 communities, 1,000 posts) in place of
    // the demo forum.
    bool forumBenchmarkSeed = false;
    // A file of this many bytes (0: none) on the file server under DemoFiles::kBenchmarkFileKey,
    // owned by the demo teacher, for the chat file download benchmark: uploads are limited to
    // 16 MB a request, and that benchmark downloads 50 MB.
    qint64 benchmarkFileBytes = 0;
    // This many public accounts (0: none) after the seeded ones, each followed by every user,
    // for the public-service benchmarks' followed lists and offline bursts.
    int benchmarkPublicAccounts = 0;
    // The enrolment date of the current intake (the freshman welcome's juniors); invalid:
    // 1 September of the newest grade among the seed's classes.
    QDate enrolDate;
    // Where the microblog's routes written without a leading "/" answer ("api": under "/api/",
    // and "main_url_v2" printed as "127.0.0.1:PORT/api"); empty: at the root.
    QString microblogPath;
    // The microblog at the benchmark's size (1,000 topics) in place of the demo microblog.
    bool microblogBenchmarkSeed = false;
    // The engagement services at the benchmark's size (500 item types, 2,000 gifts for one
    // user in place of the demo items; 50 tasks and 120 months of sign-ins for that user).
    bool engagementBenchmarkSeed = false;
    // The code every SMS of the account platform carries; empty: a random code each time.
    QString smsTestCode;
};

} // namespace devserver
