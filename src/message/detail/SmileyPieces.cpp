#include "message/detail/SmileyPieces.h"

#include "richtext/ImageManager.h"

#include <QRegularExpression>

namespace smiley_pieces {

void forEachPiece(const QString& text, const std::function<void(const QString& piece)>& onText,
                  const std::function<void(int smileyId)>& onSmiley)
{
    static const QRegularExpression token(QStringLiteral("\\[[^<]*?\\]"));
    const ImageManager& smileys = ImageManager::instance();
    qsizetype cursor = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
        const QString matched = match.captured();
        const std::optional<int> smileyId = smileys.smileyIdForName(matched.mid(1, matched.size() - 2));
        if (!smileyId)
            continue;
        const qsizetype found = text.indexOf(matched, cursor, Qt::CaseInsensitive);
        if (found < 0)
            continue;
        onText(text.mid(cursor, found - cursor));
        onSmiley(*smileyId);
        cursor = found + matched.size();
    }
    if (cursor < text.size())
        onText(text.mid(cursor));
}

} // namespace smiley_pieces
