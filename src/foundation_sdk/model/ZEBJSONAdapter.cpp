#include "foundation_sdk/model/ZEBJSONAdapter.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

// The class of a parsed JSON value, for error texts.
QString JSONClassName(const QVariant& value)
{
    return value.isValid() ? QString::fromUtf8(value.typeName()) : QStringLiteral("nothing");
}

platform::Error invalidJSONObjectError(const ZEBModelClass& modelClass, const QVariant& object)
{
    const QString reason = platform::localizedString(
        QStringLiteral("%@ could not be created because an invalid JSON Object was provided: %@"));
    return platform::Error::make(ZEBJSONAdapter::kErrorDomain, ZEBJSONAdapter::ErrorInvalidJSONDictionary,
                                 platform::localizedString(QStringLiteral("Invalid JSON Object")),
                                 platform::format(reason, modelClass.name(), JSONClassName(object)));
}

} // namespace

QVariant ZEBJSONAdapter::modelOfClass(const ZEBModelClass& modelClass, const QVariantMap& JSONDictionary, platform::Error* error)
{
    platform::Result<ZEBModelPtr> model = modelClass.modelFromJSONDictionary(JSONDictionary);
    if (!model) {
        if (error)
            *error = model.error();
        return {};
    }
    return QVariant::fromValue(std::move(model).value());
}

QVariant ZEBJSONAdapter::modelsOfClass(const ZEBModelClass& modelClass, const QVariant& JSONArray, platform::Error* error)
{
    if (JSONArray.metaType().id() != QMetaType::QVariantList) {
        if (error)
            *error = invalidJSONObjectError(modelClass, JSONArray);
        return {};
    }
    const QVariantList elements = JSONArray.toList();
    QVariantList models;
    models.reserve(elements.size());
    for (const QVariant& element : elements) {
        if (element.metaType().id() != QMetaType::QVariantMap) {
            if (error)
                *error = invalidJSONObjectError(modelClass, element);
            return {};
        }
        QVariant model = modelOfClass(modelClass, element.toMap(), error);
        if (!model.isValid())
            return {};
        models.append(std::move(model));
    }
    return models;
}

QVariant ZEBJSONAdapter::modelOfClass(const ZEBModelClass& modelClass, const QVariant& JSONObject, platform::Error* error)
{
    switch (JSONObject.metaType().id()) {
    case QMetaType::QVariantMap:
        return modelOfClass(modelClass, JSONObject.toMap(), error);
    case QMetaType::QVariantList:
        return modelsOfClass(modelClass, JSONObject, error);
    default:
        if (error)
            *error = invalidJSONObjectError(modelClass, JSONObject);
        return {};
    }
}
