#pragma once
// Fixed-size arrays of the design state. Every array keeps element 0 and is
// used from index 1 on (element 0 stays empty unless a field says otherwise),
// so the indices in the code are the profile, load, anchor and bolt numbers
// an engineer reads on the drawings. Indices are checked in debug and
// sanitizer builds (BREVANTO_RANGE_CHECKS), where a slip stops the program
// with the offending index instead of silently touching the neighbour field.

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace brevanto {

[[noreturn]] inline void arrayIndexFault(long index, std::size_t size)
{
    std::fprintf(stderr, "design state: index %ld outside 0..%zu\n", index, size - 1);
    std::abort();
}

template <class T, std::size_t N>
struct Arr {
    T v[N]{};

    static constexpr std::size_t size() { return N; }

    constexpr T& operator[](long i)
    {
#ifdef BREVANTO_RANGE_CHECKS
        if (i < 0 || static_cast<std::size_t>(i) >= N) arrayIndexFault(i, N);
#endif
        return v[i];
    }
    constexpr const T& operator[](long i) const
    {
#ifdef BREVANTO_RANGE_CHECKS
        if (i < 0 || static_cast<std::size_t>(i) >= N) arrayIndexFault(i, N);
#endif
        return v[i];
    }

    T* begin() { return v; }
    T* end() { return v + N; }
    const T* begin() const { return v; }
    const T* end() const { return v + N; }

    // Sets every element, element 0 included, to the value (for nested
    // arrays, to an element built from it).
    void fill(const T& value)
    {
        for (auto& e : v) e = value;
    }

    bool operator==(const Arr&) const = default;
};

// Two and three indices, in the order the fields declare them: Arr2<float, 51, 11>
// is indexed [point][profile].
template <class T, std::size_t N1, std::size_t N2>
using Arr2 = Arr<Arr<T, N2>, N1>;
template <class T, std::size_t N1, std::size_t N2, std::size_t N3>
using Arr3 = Arr<Arr<Arr<T, N3>, N2>, N1>;

// Shapes used throughout the design state.
constexpr std::size_t kProfiles = 11;   // profile 1..10
constexpr std::size_t kLoads = 51;      // load / anchor / point 1..50
constexpr int kMaxLoads = 50;
constexpr int kMaxAnchors = 50;

} // namespace brevanto
