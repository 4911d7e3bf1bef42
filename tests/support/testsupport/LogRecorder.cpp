#include "testsupport/LogRecorder.h"

namespace testsupport {

class LogRecorder::Sink final : public platform::log::Sink {
public:
    void write(const platform::log::Record& record) override
    {
        std::lock_guard lock(mutex);
        records.push_back(record);
    }

    mutable std::mutex mutex;
    std::vector<platform::log::Record> records; // guarded by mutex
};

LogRecorder::LogRecorder()
    : m_sink(std::make_shared<Sink>())
    , m_previousLevel(platform::log::level())
{
    platform::log::setLevel(platform::log::Level::Verbose);
    platform::log::addSink(m_sink);
}

LogRecorder::~LogRecorder()
{
    platform::log::removeSink(m_sink);
    platform::log::setLevel(m_previousLevel);
}

std::vector<platform::log::Record> LogRecorder::records() const
{
    std::lock_guard lock(m_sink->mutex);
    return m_sink->records;
}

QStringList LogRecorder::messages() const
{
    QStringList out;
    for (const auto& record : records())
        out.append(record.message);
    return out;
}

bool LogRecorder::contains(const QString& text) const
{
    for (const auto& record : records()) {
        if (record.message.contains(text))
            return true;
    }
    return false;
}

bool LogRecorder::contains(platform::log::Level level, const QString& text) const
{
    for (const auto& record : records()) {
        if (record.level == level && record.message.contains(text))
            return true;
    }
    return false;
}

} // namespace testsupport
