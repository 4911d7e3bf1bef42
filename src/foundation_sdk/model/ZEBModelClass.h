#pragma once

#include "foundation_sdk/model/ZEBModel.h"

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// How one property of a model is read from a JSON dictionary: the property's name, the key path
// of its value ("user.name" reads {"user": {"name": ...}}) and how the value is stored. A
// missing or null value leaves the property as constructed.
template<typename T>
struct ZEBJSONProperty {
    QString propertyKey;
    QString JSONKeyPath;
    // False when the value is of the wrong kind.
    std::function<bool(T& model, const QVariant& value)> assign;

    // A property kept in a member of one of the JSON kinds: QString, a whole or floating-point
    // number, bool, QVariantMap, QVariantList, or QVariant (anything).
    template<typename Member>
    static ZEBJSONProperty member(QString propertyKey, QString JSONKeyPath, Member T::*field);
};

// A model class as the mapper sees it: its name, and how a model is built from a JSON
// dictionary. Made with of<T>() for a ZEBModel subclass that is default-constructible and
// names its properties in `static std::vector<ZEBJSONProperty<T>> JSONKeyPathsByPropertyKey()`.
class ZEBModelClass {
public:
    using Factory = std::function<platform::Result<ZEBModelPtr>(const QVariantMap& JSONDictionary)>;

    ZEBModelClass(QString name, Factory factory) : m_name(std::move(name)), m_factory(std::move(factory)) {}

    template<typename T>
    static ZEBModelClass of();

    const QString& name() const { return m_name; }
    platform::Result<ZEBModelPtr> modelFromJSONDictionary(const QVariantMap& JSONDictionary) const
    {
        return m_factory(JSONDictionary);
    }

private:
    QString m_name;
    Factory m_factory;
};

namespace zeb::detail {

QString modelClassName(const std::type_info& type);
// The value at a dot-separated key path; invalid when a step is missing or not a dictionary.
QVariant valueForKeyPath(const QVariantMap& dictionary, const QString& keyPath);
bool isJSONNull(const QVariant& value);
// Converts a JSON value to the member's kind; false when it is of another kind.
bool assignJSONValue(QString& member, const QVariant& value);
bool assignJSONValue(qint64& member, const QVariant& value);
// Ids and counts: a whole number that is not negative; never read through a double beyond 2^53.
bool assignJSONValue(quint64& member, const QVariant& value);
bool assignJSONValue(int& member, const QVariant& value);
bool assignJSONValue(double& member, const QVariant& value);
bool assignJSONValue(bool& member, const QVariant& value);
bool assignJSONValue(QVariantMap& member, const QVariant& value);
bool assignJSONValue(QVariantList& member, const QVariant& value);
bool assignJSONValue(QVariant& member, const QVariant& value);
// The error of a value that does not fit its property.
platform::Error invalidPropertyValueError(const QString& className, const QString& propertyKey, const QVariant& value);

} // namespace zeb::detail

template<typename T>
template<typename Member>
ZEBJSONProperty<T> ZEBJSONProperty<T>::member(QString propertyKey, QString JSONKeyPath, Member T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath),
            [field](T& model, const QVariant& value) { return zeb::detail::assignJSONValue(model.*field, value); }};
}

template<typename T>
ZEBModelClass ZEBModelClass::of()
{
    static_assert(std::is_base_of_v<ZEBModel, T>, "a model class derives from ZEBModel");
    const QString name = zeb::detail::modelClassName(typeid(T));
    return ZEBModelClass(name, [name](const QVariantMap& JSONDictionary) -> platform::Result<ZEBModelPtr> {
        auto model = std::make_shared<T>();
        for (const ZEBJSONProperty<T>& property : T::JSONKeyPathsByPropertyKey()) {
            const QVariant value = zeb::detail::valueForKeyPath(JSONDictionary, property.JSONKeyPath);
            if (!value.isValid() || zeb::detail::isJSONNull(value))
                continue;
            if (!property.assign(*model, value))
                return zeb::detail::invalidPropertyValueError(name, property.propertyKey, value);
        }
        return ZEBModelPtr(std::move(model));
    });
}
