#pragma once

#include <QString>

#include <optional>

class UITextField;
class UITextView;

namespace square_form {

// An input's text as the user sees it: the committed text with the input method's composition
// (the marked text) at the cursor, and where that composition sits, in UTF-16 units.
struct ComposingText {
    QString text;
    qsizetype markedStart = 0;
    qsizetype markedLength = 0;
    bool hasMarkedText() const { return markedLength > 0; }
};

ComposingText composingTextOf(const UITextField& field);
ComposingText composingTextOf(const UITextView& view);

// The primary language of the active input method: "zh-Hans" for simplified and "zh-Hant" for
// traditional Chinese, else the input method's language tag. Tests choose the keyboard with
// setInputModePrimaryLanguage(); std::nullopt returns to the platform's answer.
QString inputModePrimaryLanguage();
void setInputModePrimaryLanguage(const std::optional<QString>& language);

inline const QString kSimplifiedChinese = QStringLiteral("zh-Hans");
inline const QString kTraditionalChinese = QStringLiteral("zh-Hant");

// The text to judge while a composition is open: the committed text before the composition,
// or, when the composition opens the text, the last committed text seen (`stringBefore`, which
// this keeps up to date).
QString committedCandidate(const ComposingText& input, std::optional<QString>& stringBefore);

} // namespace square_form
