#pragma once

// Whether the web engine was prepared for these tests: done before the test main makes the
// application object, with the engine's plugin found in the build tree's folder.
bool newsWebEnginePrepared();
