#pragma once
// Guard against a second running copy: an exclusive lock on a file in the
// user's runtime folder. The kernel drops the lock when the process ends,
// however it ends, so a crashed copy never blocks the next start.

#include <QString>

namespace brevanto {

class SingleInstanceGuard {
public:
    // Lock file "Veltrino-KLVA.lock" in the user's runtime folder.
    static QString DefaultLockPath();

    explicit SingleInstanceGuard(const QString& lockPath = DefaultLockPath());
    // Waits up to `waitMs` for another copy to end (a restart: the copy
    // before ends first) before it counts as running.
    SingleInstanceGuard(const QString& lockPath, int waitMs);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when another copy holds the lock. A lock file that cannot be
    // opened at all does not stop the start.
    bool otherCopyRunning() const { return otherCopy_; }

private:
    int fd_ = -1;
    bool otherCopy_ = false;
};

// How long a restarted program waits for the program before it to end.
inline constexpr int kRestartWaitMs = 30000;

// Text and caption of the box that refuses a second start; German whatever the
// language, since no setting has been read yet.
inline constexpr const char* kSecondStartText = "Neu starten kann die Anwendung nicht";
inline constexpr const char* kSecondStartCaption = "Veltrino";

} // namespace brevanto
