#pragma once

class InterfaceFactory;

namespace shell::detail {

// Registers the creator of every module interface with the registry: each module's own, and
// for the modules not built yet a plain interface that answers the lifecycle operations with
// their defaults, so every slot of the registry is filled.
void registerModuleCreators(InterfaceFactory& registry);

} // namespace shell::detail
