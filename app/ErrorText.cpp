#include "app/ErrorText.h"

#include "ui/EOutOfResources.h"

#include <new>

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

std::string StartupFailureText(std::exception_ptr error, std::string_view programFile,
                               std::string_view step) {
    return StartupFailureText(ErrorKind(error), programFile, step, ErrorMessage(error));
}

std::string ErrorMessage(std::exception_ptr error) {
    try {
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
