#pragma once

#include <QString>

#include <atomic>
#include <semaphore>

struct sqlite3_vfs;

// SQLite's own file layer with one seam: the first opening of a file whose name ends in the given
// text (a database's "-wal", say) is held, once the file is open, until the test lets it go. So a
// test can stop a connection between two files it opens inside one statement, change the world
// around it, and let it carry on. Installed as the process's default file layer while it lives;
// one at a time.
class HeldFileOpening {
public:
    explicit HeldFileOpening(QString nameEnding);
    ~HeldFileOpening();
    HeldFileOpening(const HeldFileOpening&) = delete;
    HeldFileOpening& operator=(const HeldFileOpening&) = delete;

    // Whether a connection is held in the opening now.
    bool isHolding() const { return m_holding.load(); }
    // Lets the held opening return; the later openings are not held.
    void release() { m_release.release(); }

private:
    static int open(sqlite3_vfs* vfs, const char* name, struct sqlite3_file* file, int flags, int* outFlags);

    const QString m_nameEnding;
    std::atomic<bool> m_armed{true};
    std::atomic<bool> m_holding{false};
    std::binary_semaphore m_release{0};
};
