#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace trelvane {

// The text of the error box for an error message: a full stop is added when the message
// is not empty and its last character's code lies above that of ".".
std::string ErrorBoxText(std::string_view message);

// The text of the last-resort box shown when start-up fails: the kind of error, the program
// file and the code location on the first line, the message on the second.
std::string StartupFailureText(std::string_view kind, std::string_view programFile,
                               std::string_view location, std::string_view message);

inline constexpr std::string_view StartupFailureCaption = "Application Error";

// The message of an error, as the error box shows it before the full-stop rule. An error
// that is no std::exception says "Unknown error".
std::string ErrorMessage(std::exception_ptr error);

// The kind of an error as the start-up failure box names it, the same on every platform:
// EOutOfResources, EOutOfMemory for a failed allocation, Exception for anything else.
std::string_view ErrorKind(std::exception_ptr error);

} // namespace trelvane
