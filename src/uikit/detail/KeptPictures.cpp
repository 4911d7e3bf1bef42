#include "uikit/detail/KeptPictures.h"

#include "uikit/UIImageCache.h"

#include <unordered_map>
#include <utility>

namespace detail {

namespace {

std::unordered_map<const void*, std::function<void()>>& holders()
{
    static std::unordered_map<const void*, std::function<void()>> kept;
    return kept;
}

} // namespace

void KeptPictures::keep(const void* holder, std::function<void()> letGo)
{
    holders()[holder] = std::move(letGo);
}

void KeptPictures::forget(const void* holder)
{
    holders().erase(holder);
}

void KeptPictures::releaseAll()
{
    // A holder's drop may draw nothing and enter nothing, but work on a copy all the same.
    const auto kept = std::exchange(holders(), {});
    for (const auto& [holder, letGo] : kept)
        letGo();
}

} // namespace detail

namespace uikit {

void releaseKeptDrawings()
{
    detail::KeptPictures::releaseAll();
}

} // namespace uikit
