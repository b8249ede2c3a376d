#pragma once

#include <cstddef>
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

// The same text for an error that escaped start-up at step, named by its kind and message.
std::string StartupFailureText(std::exception_ptr error, std::string_view programFile,
                               std::string_view step);

inline constexpr std::string_view StartupFailureCaption = "Application Error";

// The steps of start-up, as the start-up failure box names where the error came from.
namespace StartupStep {
inline constexpr const char* ApplicationCreation = "TApplication creation";
inline constexpr const char* Title = "Title";
inline constexpr const char* CreateForm = "CreateForm(TfrmMain1)";
inline constexpr const char* Run = "Run";
} // namespace StartupStep

// Text as a line on a terminal may show it: a control character (C0, line breaks among them,
// DEL and C1) or a byte that is not UTF-8 as "\x1b", so that no text can command the terminal
// or start a line of its own; cut after the given number of characters, with a mark where it
// was cut.
std::string TerminalText(std::string_view text, std::size_t characters = std::string_view::npos);

// The message of an error, as the error box shows it before the full-stop rule. An error
// that is no std::exception says "Unknown error".
std::string ErrorMessage(std::exception_ptr error);

// The kind of an error as the start-up failure box names it, the same on every platform:
// EOutOfResources, EOutOfMemory for a failed allocation, Exception for anything else.
std::string_view ErrorKind(std::exception_ptr error);

} // namespace trelvane
