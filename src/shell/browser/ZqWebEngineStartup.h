#pragma once

// What the process does for the in-app browser before it makes its application object: the
// completion marker's scheme is registered, and a process running as root (a container) runs
// the web engine without its sandbox, which cannot start there. Main thread, before
// QApplication.
void zqPrepareWebEngine();
