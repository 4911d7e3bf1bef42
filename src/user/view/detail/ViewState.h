#pragma once

#include <QObject>

#include <memory>
#include <unordered_map>

namespace user_detail {

// State that the name and avatar loaders attach to a view, kept until the view is destroyed.
// Main thread only, as the views are.
template<typename State>
State& viewState(QObject* view)
{
    static std::unordered_map<const QObject*, std::unique_ptr<State>> states;
    auto found = states.find(view);
    if (found == states.end()) {
        found = states.emplace(view, std::make_unique<State>()).first;
        QObject::connect(view, &QObject::destroyed, [view] { states.erase(view); });
    }
    return *found->second;
}

} // namespace user_detail
