#pragma once

#include "uikit/UIGeometry.h"

#include <QString>

#include <functional>

namespace detail {

// Asks before an edit of a Qt editor becomes the text: the editor's state is remembered
// before each input event; when the editor's text changes, the change is described as a
// UTF-16 range of the old text and its replacement, and the edit is undone if the
// delegate refuses. Every edit path (keys, input-method commits, paste, cut, undo, drops)
// goes through the same check.
class TextEditGuard {
public:
    struct Selection {
        int start = 0;
        int length = 0;
    };

    // Before an input event reaches the editor.
    void remember(const QString& text, Selection selection)
    {
        m_text = text;
        m_selection = selection;
    }
    const QString& acceptedText() const { return m_text; }
    Selection selectionBefore() const { return m_selection; }

    // The range of the accepted text that `edited` replaces, and the replacement.
    std::pair<NSRange, QString> describe(const QString& edited) const;

private:
    QString m_text;
    Selection m_selection;
};

} // namespace detail
