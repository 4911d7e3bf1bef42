#pragma once

// Whether the web engine was prepared for the tests of a program that shows pages in it: done
// before the test main makes the application object, with the engine's plugin found in the build
// tree's folder. A program adds WebEngineForTests.cpp to its sources and defines
// TOVANE_WEBENGINE_PLUGIN_DIR.
bool webEnginePreparedForTests();
