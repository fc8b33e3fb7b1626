// SPHERIC_API marks what the library exports. The shared library is built
// with hidden visibility, so only the functions declared with it in these
// headers are part of its ABI; the static library and a program that
// compiles the sources itself see no difference.
#pragma once

#if defined(SPHERIC_STATIC_DEFINE)
#define SPHERIC_API
#elif defined(_WIN32)
#if defined(SPHERIC_BUILDING_LIBRARY)
#define SPHERIC_API __declspec(dllexport)
#else
#define SPHERIC_API __declspec(dllimport)
#endif
#else
#define SPHERIC_API __attribute__((visibility("default")))
#endif
