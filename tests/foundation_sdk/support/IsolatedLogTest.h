#pragma once

#include "platform/Log.h"
#include "testsupport/TempSandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace sdktest {

// Keeps the records it is given.
class RecordingSink final : public platform::log::Sink {
public:
    void write(const platform::log::Record& record) override;
    std::vector<platform::log::Record> records() const;

private:
    mutable std::mutex m_mutex;
    std::vector<platform::log::Record> m_records; // guarded by m_mutex
};

// A test whose process logging (set up by the log package on first use) writes its files
// into a sandbox of the test's own.
class IsolatedLogTest : public ::testing::Test {
protected:
    // Sets the log package up, then records what is logged from here on.
    std::shared_ptr<RecordingSink> startRecording();

    testsupport::TempSandbox sandbox;
};

} // namespace sdktest
