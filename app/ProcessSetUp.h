#pragma once

#include <QString>

// Where a start finds its data, resources and configuration (empty: the defaults).
struct ProcessOptions {
    QString dataDir;
    QString resources;
    QString configFile;
};

// Everything a start does before the application delegate launches, in its order: the font
// database (on a worker), the data folder, the log, the resources, the configuration, the
// installation's keys and the process-wide objects. Answers false, with the reason logged, when
// the program cannot run. Once per process, on the main thread, after the application object.
bool setUpProcess(const ProcessOptions& options);

// What a start needs soon but its first frame does not, each on a worker: the check that the
// DES provider loads (a missing one ends the process), and the trusted certificates, so that
// the first request does not read them. Once per process, on the main thread, after the first
// frame; both are also loaded on first use, should a request or a login come first. Then the
// work the start held for its first frame (platform::afterFirstFrame) runs.
void startAfterFirstFrame();
