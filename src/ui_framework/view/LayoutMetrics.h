#pragma once

#include <QRectF>

// The layout metrics every screen reads: written once at launch by initialUIScreenParam(),
// before the first screen exists, and only read afterwards (so no lock).
extern bool gIsIOS7OrLater;
extern double gScreenWidth;            // always 320, whatever the screen
extern double gScreenHeight;
extern QRectF gScreenFrame;            // screen bounds; the application frame on older systems
extern double gViewHeight;             // screen height, less the status bar on older systems
extern double gNavigationHeaderHeight; // 64, or 44 on older systems
extern double gStatusBarOffset;        // the part of the header under the status bar: 20, or 0
extern double gContentHeight;          // view height below the header

// Records the metrics from the main screen. `systemSevenOrLater` is the one platform test
// (true on every system this client runs on); tests pass false to check the older layout.
void initialUIScreenParam(bool systemSevenOrLater = true);
