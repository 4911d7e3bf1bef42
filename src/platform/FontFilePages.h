#pragma once

#include <cstddef>

namespace platform {

// Lets go of the resident pages of the font files mapped into the process. FreeType maps each
// font file it opens read-only and reads its tables and glyph outlines from the mapping; Qt keeps
// what it rasterised in its glyph caches, so once the screens are drawn most of those pages (for a
// CJK font with every tab opened some 5 MB of a 17 MB file) are not read again. Only mappings that
// can never have been written are let go of (read-only, private, of a file that starts as an
// OpenType or TrueType font or collection does) and only while none of their pages is the
// process's own copy: the pages come back from the file, the same bytes, when a glyph not drawn
// yet is read, and cost a page fault each then. Answers the bytes that were resident.
//
// Call it where the program goes quiet, on the thread that draws text (the main thread): Qt
// opens and closes its FreeType faces on the thread that draws with them. Each mapping's pages
// are checked to be the file's, not anonymous memory, right before they go, so a font closed and
// its address range taken by other memory since the mappings were listed loses nothing; only
// memory mapped there and written in the moment between that check and the release could be,
// which needs another thread to close the font in that moment. 0 where there is no such file or
// the process's page map cannot be read (not Linux).
std::size_t releaseFontFilePages();

} // namespace platform
