#pragma once

#include <QTextEdit>

class UITextView;

namespace detail {

// The Qt editor inside a text view; tells the view before each input event.
class TextEditor final : public QTextEdit {
public:
    explicit TextEditor(UITextView* view);

    // The input method's composition not yet committed; empty when none is open.
    const QString& preedit() const { return m_preedit; }

protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    UITextView* m_view; // not owned: the view owns this editor
    QString m_preedit;
};

} // namespace detail
