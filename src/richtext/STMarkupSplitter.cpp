#include "richtext/STMarkupSplitter.h"

#include "richtext/ImageManager.h"

namespace st {

QList<STElementPtr> separateSmileyElements(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\[[^<]*?\\]"));
    const ImageManager& smileys = ImageManager::instance();
    return separateByPattern(text, pattern, u"[", [&smileys](QStringView match) -> STElementPtr {
        const std::optional<int> smileyId = smileys.smileyIdForName(match.mid(1, match.size() - 2).toString());
        if (!smileyId)
            return nullptr;
        return STFaceElement::elementWithKey(QString::number(*smileyId), false);
    });
}

} // namespace st
