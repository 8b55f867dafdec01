// The one place that reaches the coroutine header: the standard one, or the experimental one
// that older clang and the web toolchain ship with their own library.
#pragma once

#if defined(__clang__) && __clang_major__ < 15 && __has_include(<experimental/coroutine>)
#define WOBBLY_EXPERIMENTAL_COROUTINE 1
#elif defined(__EMSCRIPTEN__) && __has_include(<experimental/coroutine>)
#define WOBBLY_EXPERIMENTAL_COROUTINE 1
#endif

#ifdef WOBBLY_EXPERIMENTAL_COROUTINE
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#endif
