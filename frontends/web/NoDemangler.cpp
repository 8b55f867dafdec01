// The page's stand-in for the C++ runtime's name demangler, about 45 KB of the program's code.
//
// Only the event bus asks for it, to name a handler's type in the message of a subscription
// with the wrong signature: a programmer's mistake that the desktop build and the tests report
// with readable names. On the page such a message names the type as the compiler mangled it,
// which is what the event bus does when the demangler declines.
#include <cstddef>

extern "C" char* __cxa_demangle(const char*, char*, std::size_t*, int* status) {
    // -2: "not a valid mangled name", the answer that makes callers keep the name they have.
    if (status != nullptr) *status = -2;
    return nullptr;
}
