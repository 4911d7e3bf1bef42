#include "square/view/form/detail/ComposingText.h"

#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <algorithm>

namespace square_form {

namespace {

std::optional<QString>& languageOverride()
{
    static std::optional<QString> language;
    return language;
}

ComposingText compose(const QString& committed, const QString& marked, qsizetype cursor)
{
    cursor = std::clamp<qsizetype>(cursor, 0, committed.size());
    if (marked.isEmpty())
        return {committed, cursor, 0};
    return {committed.left(cursor) + marked + committed.mid(cursor), cursor, marked.size()};
}

} // namespace

ComposingText composingTextOf(const UITextField& field)
{
    return compose(field.text(), field.markedText(), field.selectedRange().location);
}

ComposingText composingTextOf(const UITextView& view)
{
    return compose(view.text(), view.markedText(), view.selectedRange().location);
}

QString inputModePrimaryLanguage()
{
    if (languageOverride())
        return *languageOverride();
    const QLocale locale = QGuiApplication::inputMethod() ? QGuiApplication::inputMethod()->locale() : QLocale();
    if (locale.language() != QLocale::Chinese)
        return locale.bcp47Name();
    const bool traditional = locale.script() == QLocale::TraditionalChineseScript
                             || locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong
                             || locale.territory() == QLocale::Macao;
    return traditional ? kTraditionalChinese : kSimplifiedChinese;
}

void setInputModePrimaryLanguage(const std::optional<QString>& language)
{
    languageOverride() = language;
}

QString committedCandidate(const ComposingText& input, std::optional<QString>& stringBefore)
{
    if (input.markedStart == 0 && input.markedLength == 0) {
        stringBefore = input.text;
        return input.text;
    }
    if (input.markedStart > 0) {
        const QString committed = input.text.left(input.markedStart);
        stringBefore = committed;
        return committed;
    }
    // The composition opens the text: what was committed before it still stands.
    return stringBefore.value_or(QString());
}

} // namespace square_form
