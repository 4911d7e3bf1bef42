#pragma once

#include "foundation_sdk/model/ZEBJSONAdapter.h"
#include "foundation_sdk/model/ZEBModelClass.h"

#include "platform/Error.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The base of every forum model. A model names its properties and their JSON keys in
// `JSONKeyPathsByPropertyKey()` (see ZEBModelClass): a missing key or a JSON null keeps the
// property's default, a value of the wrong kind fails the whole reply, keys nobody reads are
// ignored. Nested records, lists of records and value tables go through the transformers below,
// which never fail the record holding them.
struct ForumBaseModel : ZEBModel {};

// A model's key table, built once per class (a page of posts maps thousands of records) from the
// class's makeJSONKeyPaths().
#define FORUM_KEY_TABLE(Model)                                                                     \
    static const std::vector<ZEBJSONProperty<Model>>& JSONKeyPathsByPropertyKey()                  \
    {                                                                                              \
        static const std::vector<ZEBJSONProperty<Model>> table = makeJSONKeyPaths();               \
        return table;                                                                              \
    }                                                                                              \
    static std::vector<ZEBJSONProperty<Model>> makeJSONKeyPaths();

namespace forum {

// The plain records that the lower layers share (forum_sdk_core) are no models; each has a key
// table here, and RecordModel carries one through the mapper.
template<typename Record>
struct RecordKeys;

template<typename Record>
struct RecordModel final : ZEBModel {
    Record record;

    static const std::vector<ZEBJSONProperty<RecordModel>>& JSONKeyPathsByPropertyKey()
    {
        static const std::vector<ZEBJSONProperty<RecordModel>> table = [] {
            std::vector<ZEBJSONProperty<RecordModel>> properties;
            for (ZEBJSONProperty<Record>& property : RecordKeys<Record>::JSONKeyPathsByPropertyKey()) {
                properties.push_back({std::move(property.propertyKey), std::move(property.JSONKeyPath),
                                      [assign = std::move(property.assign)](RecordModel& model, const QVariant& value) {
                                          return assign(model.record, value);
                                      }});
            }
            return properties;
        }();
        return table;
    }
};

template<typename T>
inline constexpr bool isModel = std::is_base_of_v<ZEBModel, T>;

// How a mapped record is held: models by shared pointer, plain records by value.
template<typename T>
using Item = std::conditional_t<isModel<T>, std::shared_ptr<T>, T>;

// Made once per class: its name is read from the type's mangled name.
template<typename T>
const ZEBModelClass& modelClass()
{
    if constexpr (isModel<T>) {
        static const ZEBModelClass modelClass = ZEBModelClass::of<T>();
        return modelClass;
    } else {
        static const ZEBModelClass modelClass = ZEBModelClass::of<RecordModel<T>>();
        return modelClass;
    }
}

template<typename T>
Item<T> itemFromModel(const QVariant& model)
{
    if constexpr (isModel<T>)
        return zeb_modelCast<T>(model);
    else
        return zeb_modelCast<RecordModel<T>>(model)->record;
}

// One record from a JSON object; anything else fails with the mapper's error.
template<typename T>
platform::Result<Item<T>> mapObject(const QVariant& json)
{
    platform::Error error;
    if (json.metaType().id() != QMetaType::QVariantMap) {
        // The adapter words the error of a value that is no object.
        (void)ZEBJSONAdapter::modelsOfClass(modelClass<T>(), QVariantList{json}, &error);
        return error;
    }
    const QVariant model = ZEBJSONAdapter::modelOfClass(modelClass<T>(), json.toMap(), &error);
    if (!model.isValid())
        return error;
    return itemFromModel<T>(model);
}

// Records from a JSON array of objects; anything else, or any element that fails, fails.
template<typename T>
platform::Result<QList<Item<T>>> mapArray(const QVariant& json)
{
    platform::Error error;
    const QVariant models = ZEBJSONAdapter::modelsOfClass(modelClass<T>(), json, &error);
    if (!models.isValid())
        return error;
    QList<Item<T>> items;
    const QVariantList list = models.toList();
    items.reserve(list.size());
    for (const QVariant& model : list)
        items.append(itemFromModel<T>(model));
    return items;
}

// A fixed table between JSON values (texts or whole numbers) and a property's numbers. A JSON
// value matches an entry only of its own kind: the text "2" is not the number 2.
class ValueTable {
public:
    ValueTable(std::initializer_list<std::pair<QVariant, qint64>> entries) : m_entries(entries) {}

    // The value of a JSON value in the table, or nothing.
    std::optional<qint64> valueFor(const QVariant& json) const;
    // The JSON value of a number for a body: JSON null when the table lacks it.
    QVariant jsonFor(qint64 value) const;

private:
    std::vector<std::pair<QVariant, qint64>> m_entries;
};

// JSON null, as bodies write an absent value.
inline QVariant jsonNull()
{
    return QVariant::fromValue(nullptr);
}
// A text for a body: JSON null when absent.
inline QVariant jsonText(const QString& text)
{
    return text.isNull() ? jsonNull() : QVariant(text);
}

// A plain property: ZEBJSONProperty::member with the class taken from the member.
template<typename T, typename Member>
ZEBJSONProperty<T> key(QString propertyKey, QString JSONKeyPath, Member T::*field)
{
    return ZEBJSONProperty<T>::member(std::move(propertyKey), std::move(JSONKeyPath), field);
}

// A property read through a value table; a value outside the table keeps the default.
template<typename T>
ZEBJSONProperty<T> valueTable(QString propertyKey, QString JSONKeyPath, qint64 T::*field, const ValueTable& table)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field, table](T& model, const QVariant& value) {
                if (const std::optional<qint64> mapped = table.valueFor(value))
                    model.*field = *mapped;
                return true;
            }};
}

// A nested record from a JSON object; anything else, or an object that cannot be mapped, leaves
// it absent.
template<typename T, typename Nested>
ZEBJSONProperty<T> nested(QString propertyKey, QString JSONKeyPath, std::shared_ptr<Nested> T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field](T& model, const QVariant& value) {
                if (platform::Result<Item<Nested>> mapped = mapObject<Nested>(value))
                    model.*field = std::move(mapped).value();
                return true;
            }};
}
template<typename T, typename Record>
ZEBJSONProperty<T> nested(QString propertyKey, QString JSONKeyPath, std::optional<Record> T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field](T& model, const QVariant& value) {
                if (platform::Result<Record> mapped = mapObject<Record>(value))
                    model.*field = std::move(mapped).value();
                return true;
            }};
}

// A nested plain record held by value: a record that cannot be mapped keeps the default.
template<typename T, typename Record>
ZEBJSONProperty<T> nestedValue(QString propertyKey, QString JSONKeyPath, Record T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field](T& model, const QVariant& value) {
                if (platform::Result<Record> mapped = mapObject<Record>(value))
                    model.*field = std::move(mapped).value();
                return true;
            }};
}

// A list of nested records from a JSON array: elements that are no objects, or that cannot be
// mapped, are left out; a value that is no array leaves the list absent.
template<typename Nested, typename T, typename List>
ZEBJSONProperty<T> nestedArray(QString propertyKey, QString JSONKeyPath, List T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field](T& model, const QVariant& value) {
                if (value.metaType().id() != QMetaType::QVariantList)
                    return true;
                QList<Item<Nested>> items;
                for (const QVariant& element : value.toList()) {
                    if (platform::Result<Item<Nested>> mapped = mapObject<Nested>(element))
                        items.append(std::move(mapped).value());
                }
                model.*field = std::move(items);
                return true;
            }};
}

} // namespace forum
