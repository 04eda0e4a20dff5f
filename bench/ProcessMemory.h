#pragma once
// The process's own memory as the kernel counts it, for benchmarks that say
// how much a step took beside how long.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

namespace brevanto {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
inline double StatusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble();
    return -1;
}

// Sets the peak (VmHWM) back to what the process holds now, so that the
// next reading of it is the peak of what follows; false where the kernel
// does not allow it.
inline bool ResetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace brevanto
