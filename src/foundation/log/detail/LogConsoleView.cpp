#include "foundation/log/detail/LogConsoleView.h"

#include "uikit/UIFont.h"
#include "uikit/UITextView.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

namespace foundation::detail {

// Hands records from any logging thread to the console on the main queue, while it lives.
class LogConsoleView::Sink final : public platform::log::Sink {
public:
    explicit Sink(LogConsoleView* console) : m_console(console) {}

    void write(const platform::log::Record& record) override
    {
        const QString line = record.time.toString(QStringLiteral("HH:mm:ss.zzz ")) + platform::log::levelName(record.level)
                             + QLatin1Char(' ') + record.message;
        QPointer<LogConsoleView> console = m_console; // read only on the main queue below
        platform::DispatchQueue::main()->async([console, line] {
            if (console)
                console->appendLine(line);
        });
    }

private:
    const QPointer<LogConsoleView> m_console;
};

LogConsoleView::LogConsoleView(const QRectF& frame)
    : UIView(frame)
    , m_textView(new UITextView(bounds()))
    , m_sink(std::make_shared<Sink>(this))
{
    setBackgroundColor(QColor(0, 0, 0, 180));
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_textView->setEditable(false);
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setTextColor(QColor(120, 255, 120));
    m_textView->setFont(UIFont::systemFontOfSize(10));
    m_textView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_textView);
    platform::log::addSink(m_sink);
}

LogConsoleView::~LogConsoleView()
{
    platform::log::removeSink(m_sink);
}

void LogConsoleView::appendLine(const QString& line)
{
    m_lines.append(line);
    if (m_lines.size() > kKeptLines)
        m_lines.remove(0, m_lines.size() - kKeptLines);
    m_textView->setText(m_lines.join(QLatin1Char('\n')));
    m_textView->scrollRangeToVisible(NSRange{qsizetype(m_textView->text().size()), 0});
}

} // namespace foundation::detail
