#pragma once

#include "uikit/UIControl.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// A control's values for the states they were set for (a title, a colour, an image...). A control
// sets one or two states of each, and a screen holds hundreds of controls: a short list searched
// in order takes a few dozen bytes where a hash table's first slots take a kilobyte or more.
template<typename T>
class ControlStateValues {
public:
    void set(UIControlState state, T value)
    {
        const auto it = positionIn(m_values, state);
        if (it != m_values.end())
            it->second = std::move(value);
        else
            m_values.emplace_back(state, std::move(value));
    }

    // The value set for exactly this state, or null.
    const T* find(UIControlState state) const
    {
        const auto it = positionIn(m_values, state);
        return it == m_values.end() ? nullptr : &it->second;
    }
    bool contains(UIControlState state) const { return find(state) != nullptr; }
    // The value set for exactly this state, or an empty one.
    T value(UIControlState state) const
    {
        const T* own = find(state);
        return own ? *own : T();
    }

    // The value shown in the state: its own, else, selected and highlighted together, the
    // selected one, else the normal one.
    std::optional<T> forState(UIControlState state) const
    {
        if (const T* own = find(state))
            return *own;
        if (state.testFlag(UIControlStateFlag::Selected)) {
            if (const T* selected = find(UIControlStateFlag::Selected))
                return *selected;
        }
        if (const T* normal = find(UIControlStateFlag::Normal))
            return *normal;
        return std::nullopt;
    }

private:
    template<typename Values>
    static auto positionIn(Values& values, UIControlState state)
    {
        return std::find_if(values.begin(), values.end(), [state](const auto& entry) { return entry.first == state; });
    }

    std::vector<std::pair<UIControlState, T>> m_values;
};
