#pragma once

#include <cstddef>

namespace platform {

// Lets go of the resident pages of the dynamic relocation tables (`.rela.dyn`) of the program
// and of every library loaded so far. The dynamic loader reads each table once, as it loads the
// file, to fix up the addresses in its data; nothing reads them again, yet their pages stay
// mapped: about 2 MB of the program's own file and 1.5 MB of the Qt and OpenSSL libraries'. Only
// whole pages of a table inside a read-only segment are let go of, so no written page is lost and
// the neighbouring sections keep theirs; a page read again after all is mapped in again from the
// file. Each file is looked at once: a later call looks only at the libraries loaded since, so it
// is cheap to call whenever the program goes quiet. Any thread. Answers the bytes of the pages
// let go of by this call, resident or not; 0 where it cannot tell where the tables lie (not Linux,
// a file it cannot read).
std::size_t releaseRelocationPages();

} // namespace platform
