#include "support/IsolatedLogTest.h"

#include "foundation_sdk/log/ZEBLog.h"

namespace sdktest {

void RecordingSink::write(const platform::log::Record& record)
{
    std::lock_guard lock(m_mutex);
    m_records.push_back(record);
}

std::vector<platform::log::Record> RecordingSink::records() const
{
    std::lock_guard lock(m_mutex);
    return m_records;
}

std::shared_ptr<RecordingSink> IsolatedLogTest::startRecording()
{
    ZEBLog::init();
    auto recorder = std::make_shared<RecordingSink>();
    platform::log::addSink(recorder);
    return recorder;
}

} // namespace sdktest
