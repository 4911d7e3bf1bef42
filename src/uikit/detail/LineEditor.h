#pragma once

#include <QLineEdit>

class UITextField;

namespace detail {

// The Qt editor inside a text field: it tells the field before each input event (so the
// field can judge the edit) and when the input method's composition changes.
class LineEditor final : public QLineEdit {
public:
    explicit LineEditor(UITextField* field);

    const QString& preedit() const { return m_preedit; }

protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    UITextField* m_field; // not owned: the field owns this editor
    QString m_preedit;
};

} // namespace detail
