#include "platform/Log.h"

#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform::log {

namespace {

// Writes "time level file:line message" to stderr until the process sets up its own sinks.
class StderrSink final : public Sink {
public:
    void write(const Record& record) override
    {
        const QByteArray line = QStringLiteral("%1 [%2] %3:%4 %5\n")
                                    .arg(record.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")),
                                         levelName(record.level),
                                         QString::fromUtf8(record.function))
                                    .arg(record.line)
                                    .arg(record.message)
                                    .toUtf8();
        std::lock_guard lock(m_mutex);
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }

private:
    std::mutex m_mutex;
};

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Sink>> sinks{std::make_shared<StderrSink>()}; // guarded by mutex
};

Registry& registry()
{
    static Registry* r = new Registry; // outlives every static that may log while exiting
    return *r;
}

std::atomic<int> g_level{static_cast<int>(Level::Info)};

// A field name whose value is a secret: cookies, session ids, passwords, tickets, tokens,
// cipher keys and secret headers.
const QString kSecretName = QStringLiteral(
    R"((?:[\w-]*(?:secret|password|passwd|token|ticket|sessid|session_?id)|pwd|[\w-]*sid|cookie|set-cookie|authorization|blowfish|passphrase|(?:private|secret|cipher|db)[-_]?key))");

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> list = [] {
        const auto options = QRegularExpression::CaseInsensitiveOption;
        std::vector<Rule> r;
        // JSON: "password":"x" or "sid":123
        r.push_back({QRegularExpression(QStringLiteral(R"(("%1"\s*:\s*)(?:"(?:[^"\\]|\\.)*"|-?[0-9][0-9.eE+-]*))").arg(kSecretName), options),
                     QStringLiteral(R"(\1"***")")});
        // Dictionary descriptions: Cookie = "KIVSID=..."; or "Cookie" = value;
        r.push_back({QRegularExpression(QStringLiteral(R"(("?\b%1"?\s*=\s*)(?:"(?:[^"\\]|\\.)*"|[^;\s,}]+))").arg(kSecretName), options),
                     QStringLiteral(R"(\1"***")")});
        // Header lines: Cookie: whatever follows, to the end of the line.
        r.push_back({QRegularExpression(QStringLiteral(R"((\b%1\s*:\s*)[^\r\n]*)").arg(kSecretName), options),
                     QStringLiteral(R"(\1***)")});
        // Form bodies, URLs and cookie pairs: password=x&...
        r.push_back({QRegularExpression(QStringLiteral(R"((\b%1=)[^&;\s"',}]*)").arg(kSecretName), options),
                     QStringLiteral(R"(\1***)")});
        return r;
    }();
    return list;
}

} // namespace

QString levelName(Level level)
{
    switch (level) {
    case Level::Error:
        return QStringLiteral("ERROR");
    case Level::Warn:
        return QStringLiteral("WARN");
    case Level::Info:
        return QStringLiteral("INFO");
    case Level::Debug:
        return QStringLiteral("DEBUG");
    case Level::Verbose:
        break;
    }
    return QStringLiteral("VERBOSE");
}

void addSink(std::shared_ptr<Sink> sink)
{
    std::lock_guard lock(registry().mutex);
    registry().sinks.push_back(std::move(sink));
}

void removeSink(const std::shared_ptr<Sink>& sink)
{
    std::lock_guard lock(registry().mutex);
    std::erase(registry().sinks, sink);
}

void removeAllSinks()
{
    std::lock_guard lock(registry().mutex);
    registry().sinks.clear();
}

void setLevel(Level level)
{
    g_level = static_cast<int>(level);
}

Level level()
{
    return static_cast<Level>(g_level.load());
}

bool isEnabled(Level level)
{
    return static_cast<int>(level) <= g_level.load(std::memory_order_relaxed);
}

QString redact(const QString& line)
{
    QString out = line;
    for (const Rule& rule : rules())
        out.replace(rule.pattern, rule.replacement);
    return out;
}

void write(Level level, const char* file, const char* function, int line, const QString& message)
{
    if (!isEnabled(level))
        return;
    Record record;
    record.level = level;
    record.time = QDateTime::currentDateTime();
    record.file = file;
    record.function = function;
    record.line = line;
    record.thread = QThread::currentThreadId();
    record.message = redact(message);
    std::vector<std::shared_ptr<Sink>> sinks;
    {
        std::lock_guard lock(registry().mutex);
        sinks = registry().sinks;
    }
    for (const auto& sink : sinks)
        sink->write(record);
}

} // namespace platform::log
