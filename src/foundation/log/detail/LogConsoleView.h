#pragma once

#include "uikit/UIView.h"

#include "platform/Log.h"

#include <memory>

class UITextView;

namespace foundation::detail {

// A translucent panel over the window that shows the log as it is written, newest at the
// bottom, keeping the last lines only. It receives every record from the moment it exists.
class LogConsoleView : public UIView {
public:
    static constexpr int kKeptLines = 500;

    explicit LogConsoleView(const QRectF& frame);
    ~LogConsoleView() override;

    QStringList lines() const { return m_lines; }
    // Main thread.
    void appendLine(const QString& line);

private:
    class Sink;

    UITextView* m_textView; // owned as a subview
    QStringList m_lines;
    std::shared_ptr<Sink> m_sink;
};

} // namespace foundation::detail
