#pragma once

// The caches behind UIImage::imageNamed() and UIImage::imageNamedAtDisplayDensity(), for the
// application's memory housekeeping (UIImage::clearCache() empties them whole).
namespace uikit {

// Lets go of the cached pictures that nothing outside the caches holds: no view shows them and
// no caller kept them (a screen gone, the original of a resized copy). A picture still shown
// stays, the same pixels; one let go of is decoded again when next asked for. Main thread.
void releaseUnusedNamedImages();

// Lets go of the pictures the views keep to draw again cheaply (a composited view's subtree, a
// picture scaled for its place): a view drawn again makes its own afresh. Main thread.
void releaseKeptDrawings();

} // namespace uikit
