// Stops a fuzz run when libxml2 is asked to load an outside resource (a DTD, an entity) for a
// parse that lacks the no-network option: texts from peers and servers must never make the
// program fetch anything. Loads under the option are refused without fetching.
#pragma once

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdlib>

namespace fuzz {

inline xmlParserInputPtr refuseExternalLoad(const char* /*url*/, const char* /*id*/, xmlParserCtxtPtr context)
{
    if (!context || !(context->options & XML_PARSE_NONET))
        std::abort();
    return nullptr;
}

inline void guardAgainstNetworkLoads()
{
    xmlSetExternalEntityLoader(refuseExternalLoad);
}

} // namespace fuzz
