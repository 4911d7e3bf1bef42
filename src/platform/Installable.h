#pragma once

#include <memory>
#include <mutex>
#include <type_traits>

namespace platform {

// The one implementation of an interface in the process, which a module higher in the library
// graph installs at start-up (and a test replaces with a fake). current() answers the installed
// one; until there is one, an `Interface` made on first use, whose own behaviour is the least
// the interface promises (for an abstract interface: none, null). Any thread.
//
// An interface derives from Installable<itself> to get its current() and install().
template<typename Interface>
class Installable {
public:
    static std::shared_ptr<Interface> current()
    {
        std::lock_guard lock(slotMutex());
        if constexpr (!std::is_abstract_v<Interface>) {
            if (!slot())
                slot() = std::make_shared<Interface>();
        }
        return slot();
    }

    // Null puts the default back.
    static void install(std::shared_ptr<Interface> implementation)
    {
        std::lock_guard lock(slotMutex());
        slot() = std::move(implementation);
    }

private:
    static std::mutex& slotMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::shared_ptr<Interface>& slot() // guarded by slotMutex()
    {
        static std::shared_ptr<Interface> installed;
        return installed;
    }
};

} // namespace platform
