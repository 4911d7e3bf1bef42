// Smiley tokens ("[name]") in typed text, and the link and phone tests of the decoder.
#include "message/ChatMsgProcess.h"
#include "message/detail/SmileyPieces.h"

#include "richtext/ImageManager.h"

#include "uikit/UITextView.h"

#include <QRegularExpression>

namespace ChatMsgProcess {

QList<STElementPtr> separateFaceElements(const QString& text)
{
    QList<STElementPtr> elements;
    if (text.isEmpty())
        return elements;
    smiley_pieces::forEachPiece(
        text, [&](const QString& piece) { elements.append(std::make_shared<STTextElement>(piece)); },
        [&](int smileyId) { elements.append(STFaceElement::elementWithKey(QString::number(smileyId), false)); });
    return elements;
}

void processDeleteSmilelyToTextView(UITextView& textView, const QString& backup)
{
    const QString current = textView.text();
    const qsizetype caret = textView.selectedRange().location;
    if (backup.size() != current.size() + 1 || caret < 0 || caret >= backup.size() || backup.at(caret) != u']')
        return;
    const qsizetype open = findChar(u'[', backup, caret).first;
    if (open < 0)
        return;
    const qsizetype close = backup.indexOf(u']', open + 1);
    const QString name = backup.mid(open + 1, close - open - 1);
    if (!ImageManager::instance().smileyIdForName(name))
        return;
    textView.setText(backup.left(open) + backup.mid(caret + 1));
    // The caret goes where the token began.
    textView.setSelectedRange(NSRange{open, 0});
}

std::pair<qsizetype, qsizetype> findChar(QChar character, const QString& text, qsizetype start)
{
    for (qsizetype at = std::min(start, text.size() - 1); at >= 0; --at) {
        if (text.at(at) == character)
            return {at, 1};
    }
    return {-1, 0};
}

bool isContainLink(const QString& text)
{
    // What a data detector takes for a link: a scheme, "www.", a bare domain or an address.
    static const QRegularExpression link(
        QStringLiteral("(?:[a-z][a-z0-9+.-]*://\\S|www\\.\\S|[a-z0-9-]+(?:\\.[a-z0-9-]+)*\\.(?:com|cn|net|org|edu|gov|"
                       "info|io|me|tv|cc|hk|tw)\\b|[\\w.+-]+@[\\w-]+\\.[\\w.-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return link.match(text).hasMatch();
}

bool isContainPhoneNumber(const QString& text)
{
    static const QRegularExpression phone(QStringLiteral("\\d{5}|\\d{7,24}|\\d{3}-\\d{3}-\\d{4}"));
    return phone.match(text).hasMatch();
}

} // namespace ChatMsgProcess
