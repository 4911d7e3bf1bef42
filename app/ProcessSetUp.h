#pragma once

#include <QString>

// Where a start finds its data, resources and configuration (empty: the defaults).
struct ProcessOptions {
    QString dataDir;
    QString resources;
    QString configFile;
};

// Everything a start does before the application delegate launches, in its order: the data
// folder, the log, the resources, the DES provider, the configuration, the trusted certificates
// (on a worker) and the process-wide objects. Answers false, with the reason logged, when the
// program cannot run. Once per process, on the main thread, after the application object.
bool setUpProcess(const ProcessOptions& options);
