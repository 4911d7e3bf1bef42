#pragma once

#include <QTextEdit>

class UITextView;

namespace detail {

// The Qt editor inside a text view; tells the view before each input event.
class TextEditor final : public QTextEdit {
public:
    explicit TextEditor(UITextView* view);

protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    UITextView* m_view; // not owned: the view owns this editor
};

} // namespace detail
