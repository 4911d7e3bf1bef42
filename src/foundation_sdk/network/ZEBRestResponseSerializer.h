#pragma once

#include "foundation_sdk/model/ZEBModelClass.h"

#include "foundation/network/HTTPResponseSerializer.h"

#include <memory>
#include <mutex>
#include <optional>

// Reads a JSON reply and maps it into models of its model class (see ZEBJSONAdapter): a list
// gives a list of models; a dictionary gives the models of its "items" list when it has that
// key, else one model. Without a model class, or for a reply that is neither a list nor a
// dictionary, the parsed JSON is the answer. A reply that does not map fails with the mapper's
// error. Thread-safe; the model class may change from any thread.
class ZEBRestResponseSerializer final : public JSONResponseSerializer {
public:
    static std::shared_ptr<ZEBRestResponseSerializer> serializerWithModelClass(std::optional<ZEBModelClass> modelClass);

    std::optional<ZEBModelClass> modelClass() const;
    void setModelClass(std::optional<ZEBModelClass> modelClass);

    QVariant responseObjectForResponse(const HTTPResponse& response, const QByteArray& data,
                                       std::optional<platform::Error>& error) const override;

private:
    mutable std::mutex m_mutex;
    std::optional<ZEBModelClass> m_modelClass; // guarded by m_mutex
};
