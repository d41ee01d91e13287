// The coroutine support header, wherever the standard library keeps it: <coroutine>, or
// <experimental/coroutine> in the browser build's library (libc++ 13), whose names are then
// made visible in std so the engine spells them one way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
