#pragma once

#include "platform/Log.h"

#include <QStringList>

#include <memory>
#include <mutex>

// Records the log lines written while it lives (after redaction), from any thread.
class LogRecorder {
public:
    LogRecorder() : m_sink(std::make_shared<Sink>()) { platform::log::addSink(m_sink); }
    ~LogRecorder() { platform::log::removeSink(m_sink); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList lines(platform::log::Level level) const
    {
        std::lock_guard lock(m_sink->mutex);
        QStringList out;
        for (const auto& [recordLevel, message] : m_sink->records) {
            if (recordLevel == level)
                out.append(message);
        }
        return out;
    }
    QStringList errors() const { return lines(platform::log::Level::Error); }
    void clear()
    {
        std::lock_guard lock(m_sink->mutex);
        m_sink->records.clear();
    }

private:
    struct Sink final : platform::log::Sink {
        void write(const platform::log::Record& record) override
        {
            std::lock_guard lock(mutex);
            records.emplace_back(record.level, record.message);
        }
        mutable std::mutex mutex;
        std::vector<std::pair<platform::log::Level, QString>> records;
    };
    std::shared_ptr<Sink> m_sink;
};
