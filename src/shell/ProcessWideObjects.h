#pragma once

// What the program's entry point makes before the application delegate launches, in this
// order: the application's colour theme, the real toasts and loading panel, the image client as
// the URL service of pictures named by file id, the browser's bridge policy, the forum SDK's session renewal, the queue
// "global_serial_queue", the IM service (its queue, its online handler telling every module,
// the first lookup of the IM server), then the user module's handler of profile notices.
// Once per process, on the main thread.
void makeProcessWideObjects();
