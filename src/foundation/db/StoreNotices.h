#pragma once

#include <QList>
#include <QString>

// What the user must be told of their stores' keys, on the screen and in their language: the
// stores cannot say it themselves (they sit below every screen), so they leave the notice here
// and post kNoticeNotification; the application shows each notice once (the shell's alerts).
// Thread-safe: notices come from the start's worker that takes the keys and from the user's
// database set-up, on whichever thread runs it.
class StoreNotices {
public:
    enum class Notice {
        // No keyring answered: the stores' key was put in a file of this user's alone.
        KeysKeptInFile,
        // The user's store did not open with this start's key: it was kept aside whole and the
        // user starts afresh until a start with the keyring unlocked takes it back.
        HistorySetAside,
        // A start whose key opened a store set aside earlier took it back, and set aside the
        // store that a start with another key had made meanwhile, whose history it merges back
        // when it knows that key too (SetAsideStores).
        HistoryTakenBack,
        // Neither a keyring nor the key file could keep the stores' key: this start's stores have
        // a key that ends with it, so the next start sets what they hold aside.
        HistoryNotKept,
    };

    static inline const QString kNoticeNotification = QStringLiteral("StoreNotices.notice");

    // Keeps the notice for the screen and posts kNoticeNotification on the default centre, on
    // the calling thread.
    static void post(Notice notice);
    // The notices not shown yet, oldest first; each is handed out once.
    static QList<Notice> takePending();
};
