// The library's own handler for an exception nobody catches prints the exception's type to
// the standard error stream, which a windowed program does not have, and pulls in a
// demangler, formatted printing and their string code: about a fifth of the file. This
// one ends the program the same way, without the message. Defining it here keeps the
// library's version out of the link.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler();

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
