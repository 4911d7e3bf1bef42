#include "foundation/common_framework/http/YbHttpURLResponse.h"

QByteArray YbHttpURLResponse::headerField(const QByteArray& name) const
{
    for (const auto& [field, value] : headerFields) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}
