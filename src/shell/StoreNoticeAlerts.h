#pragma once

// Shows what the stores leave for the user (StoreNotices: their key kept in a file, the history
// set aside or taken back) as alerts over whatever screen is in front, each notice once, in the
// user's language, with what to do. Notices left before this is installed (the start takes the
// keys on a worker) are shown as soon as it is. Once per process, on the main thread.
void installStoreNoticeAlerts();
