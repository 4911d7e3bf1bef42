#pragma once

// What the program's entry point makes before the application delegate launches, in this
// order: the application's colour theme, the real toasts and loading panel, the alerts of the
// stores' notices, the image client as the URL service of pictures named by file id, the
// browser's bridge policy, the forum SDK's session renewal, the queue "global_serial_queue",
// the IM service (its queue, its online handler telling every module,
// the first lookup of the IM server), then the user module's handler of profile notices.
// Once per process, on the main thread.
void makeProcessWideObjects();

// Before the process ends, once the event loop has returned: closes the IM link and waits (the
// main thread still serving events, a few seconds at most) until its queue has run what it
// held. A packet read while the process's statics go would decode with Qt's image handlers
// already torn down.
void closeProcessWideObjects();
