/*
 * Turns errors into text for boxes and terminal lines. A caught exception is rethrown to learn its
 * kind and message, and the start-up text joins these to the program file and step under the error
 * box's full-stop rule. Terminal text is escaped character by character instead.
 */
#include "app/ErrorText.h"

#include "size/Utf8.h"
#include "ui/EOutOfResources.h"

#include <new>

namespace trelvane {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The cast keeps a last byte of 0x80 or more above '.' where char is signed. "Disk full" gains
    // a stop; "Failed!" does not, as '!' is 0x21, below 0x2E.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string StartupFailureText(std::string_view kind, std::string_view programFile,
                               std::string_view location, std::string_view message) {
    std::string text = "Exception ";
    text += kind;
    text += " in module ";
    text += programFile;
    text += " at ";
    text += location;
    text += ".\n";
    text += ErrorBoxText(message);
    return text;
}

std::string StartupFailureText(std::exception_ptr error, std::string_view programFile,
                               std::string_view step) {
    return StartupFailureText(ErrorKind(error), programFile, step, ErrorMessage(error));
}

std::string TerminalText(std::string_view text, std::size_t characters) {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string shown;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        // Tested only while text remains, so a text of exactly the limit is shown whole. An
        // escaped character counts as one.
        if (count == characters) {
            return shown + "...(cut)";
        }
        const std::size_t length = Utf8CharLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto next = length == 2 ? static_cast<unsigned char>(text[at + 1]) : 0;
        // C1 controls take two bytes in UTF-8, C2 80 to C2 9F: U+009B comes out as "\xc2\x9b",
        // while C2 A0 passes unchanged.
        const bool control =
            length == 1 ? lead < 0x20 || lead >= 0x7F : lead == 0xC2 && next < 0xA0;
        if (control) {
            for (std::size_t i = at; i < at + length; ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                shown += "\\x";
                shown += Hex[byte >> 4];
                shown += Hex[byte & 0xF];
            }
        } else {
            shown += text.substr(at, length);
        }
        at += length;
    }
    return shown;
}

std::string ErrorMessage(std::exception_ptr error) {
    try {
        // The error must not be null: rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string_view ErrorKind(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EOutOfResources&) {
        return "EOutOfResources";
    } catch (const std::bad_alloc&) {
        return "EOutOfMemory";
    } catch (...) {
        return "Exception";
    }
}

} // namespace trelvane
