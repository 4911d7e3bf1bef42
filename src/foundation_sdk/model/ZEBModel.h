#pragma once

#include <QMetaType>
#include <QVariant>

#include <memory>

// The base of the models the JSON mapper builds from replies (see ZEBJSONAdapter). A model
// travels in a QVariant as a ZEBModelPtr; a list of models is a QVariantList of them.
class ZEBModel {
public:
    virtual ~ZEBModel() = default;
};

using ZEBModelPtr = std::shared_ptr<ZEBModel>;
Q_DECLARE_METATYPE(ZEBModelPtr)

// The model a QVariant holds, as its own class; null when it holds none of that class.
template<typename T>
std::shared_ptr<T> zeb_modelCast(const QVariant& value)
{
    return value.canConvert<ZEBModelPtr>() ? std::dynamic_pointer_cast<T>(value.value<ZEBModelPtr>()) : nullptr;
}
