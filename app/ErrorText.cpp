#include "app/ErrorText.h"

namespace trelvane {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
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

} // namespace trelvane
