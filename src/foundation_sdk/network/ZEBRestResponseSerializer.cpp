#include "foundation_sdk/network/ZEBRestResponseSerializer.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"

std::shared_ptr<ZEBRestResponseSerializer>
ZEBRestResponseSerializer::serializerWithModelClass(std::optional<ZEBModelClass> modelClass)
{
    auto serializer = std::make_shared<ZEBRestResponseSerializer>();
    serializer->setModelClass(std::move(modelClass));
    return serializer;
}

std::optional<ZEBModelClass> ZEBRestResponseSerializer::modelClass() const
{
    std::lock_guard lock(m_mutex);
    return m_modelClass;
}

void ZEBRestResponseSerializer::setModelClass(std::optional<ZEBModelClass> modelClass)
{
    std::lock_guard lock(m_mutex);
    m_modelClass = std::move(modelClass);
}

QVariant ZEBRestResponseSerializer::responseObjectForResponse(const HTTPResponse& response, const QByteArray& data,
                                                              std::optional<platform::Error>& error) const
{
    const QVariant parsed = JSONResponseSerializer::responseObjectForResponse(response, data, error);
    if (error || !parsed.isValid())
        return {};
    const std::optional<ZEBModelClass> modelClass = this->modelClass();
    if (!modelClass)
        return parsed;

    platform::Error mappingError;
    QVariant mapped;
    switch (parsed.metaType().id()) {
    case QMetaType::QVariantList:
        mapped = ZEBJSONAdapter::modelsOfClass(*modelClass, parsed, &mappingError);
        break;
    case QMetaType::QVariantMap: {
        const QVariantMap dictionary = parsed.toMap();
        const auto items = dictionary.constFind(QStringLiteral("items"));
        mapped = items != dictionary.cend() ? ZEBJSONAdapter::modelsOfClass(*modelClass, *items, &mappingError)
                                            : ZEBJSONAdapter::modelOfClass(*modelClass, dictionary, &mappingError);
        break;
    }
    default:
        return parsed;
    }
    if (!mapped.isValid())
        error = mappingError;
    return mapped;
}
