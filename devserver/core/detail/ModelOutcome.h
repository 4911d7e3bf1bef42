#pragma once

#include <QString>

#include <optional>

namespace devserver::detail {

// Why a model refused a change: the HTTP status and the text the route answers with.
struct ModelFailure {
    int status = 400;
    QString message;
};

// A model's answer to a change: its value, or why it was refused (nothing changed then).
template <typename T>
struct ModelOutcome {
    std::optional<T> value;
    ModelFailure failure;
    explicit operator bool() const { return value.has_value(); }
};

} // namespace devserver::detail
