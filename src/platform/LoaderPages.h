#pragma once

#include <cstddef>

namespace platform {

// Lets go of the resident pages that only the load and the start of the program and of every
// library loaded so far have read: their dynamic relocation tables (`.rela.dyn`), which the
// loader applies once as it loads a file, and their static constructors (`.text.startup`), which
// run once before main. Their pages otherwise stay mapped: with every tab opened some 2.5 MB of
// the program's own file and 1.5 MB of the Qt and OpenSSL libraries'. Only whole pages of such a
// section inside a segment that is never written are let go of, so no written page is lost and
// the neighbouring sections keep theirs; a page read again after all (main's own code, in the
// start-up section, when the main loop returns) is mapped in again from the file. Each file is
// looked at once: a later call looks only at the libraries loaded since, so it is cheap to call
// whenever the program goes quiet. Any thread. Answers the bytes of the pages let go of by this
// call, resident or not; 0 where it cannot tell where the sections lie (not Linux, a file it
// cannot read).
std::size_t releaseLoadTimePages();

} // namespace platform
