#pragma once

// What the process does for the in-app browser before it makes its application object: a
// process running as root (a container) runs the web engine without its sandbox, which cannot
// start there. The engine itself is loaded when the first page is made. Main thread, before
// QApplication.
void zqPrepareWebEngine();
