#pragma once

#include "foundation_sdk/model/ZEBModelClass.h"

#include "platform/Error.h"

#include <QString>
#include <QVariant>

// Builds models from parsed JSON (see ZEBModelClass). Models come back in QVariants holding a
// ZEBModelPtr; lists of models as QVariantLists of them.
class ZEBJSONAdapter {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.sdk.ZEBJSONAdapterErrorDomain");
    enum ErrorCode : qint64 {
        // The value to map is not a JSON dictionary (or list of them).
        ErrorInvalidJSONDictionary = 3,
        // A value does not fit the property it maps to.
        ErrorInvalidJSONMapping = 4,
    };

    // One model from a dictionary; an invalid QVariant and the error on failure.
    static QVariant modelOfClass(const ZEBModelClass& modelClass, const QVariantMap& JSONDictionary, platform::Error* error);
    // One model per element of a list of dictionaries; the first failure fails the whole list.
    // A value that is not a list fails with ErrorInvalidJSONDictionary.
    static QVariant modelsOfClass(const ZEBModelClass& modelClass, const QVariant& JSONArray, platform::Error* error);

    // A dictionary gives one model, a list a list of models; anything else (nothing included)
    // fails with ErrorInvalidJSONDictionary, naming the class of the object given.
    static QVariant modelOfClass(const ZEBModelClass& modelClass, const QVariant& JSONObject, platform::Error* error);
};
