#include "design/Arrays.h"
// The array type is header-only; this unit anchors the library.
