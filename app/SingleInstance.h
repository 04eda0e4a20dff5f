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
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when another copy holds the lock. A lock file that cannot be
    // opened at all does not stop the start.
    bool otherCopyRunning() const { return otherCopy_; }
    // Gives the lock up before the program ends, for a copy started now.
    void Release();

private:
    int fd_ = -1;
    bool otherCopy_ = false;
};

// Text and caption of the box that refuses a second start; German whatever the
// language, since no setting has been read yet.
inline constexpr const char* kSecondStartText = "Neu starten kann die Anwendung nicht";
inline constexpr const char* kSecondStartCaption = "Veltrino";

} // namespace brevanto
