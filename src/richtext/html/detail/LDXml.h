#pragma once

#include <QString>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <optional>

namespace richtext::detail {

// An attribute's text; none when the element lacks it.
inline std::optional<QString> attributeOf(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    if (!value)
        return std::nullopt;
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

} // namespace richtext::detail
