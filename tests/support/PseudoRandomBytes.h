#pragma once
// A fixed stream of pseudo-random bytes: a file that is no text, the same in
// every run.

#include <QByteArray>

inline QByteArray PseudoRandomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}
