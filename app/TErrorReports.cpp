/*
 * Hands out the first error's text at once, then counts later ones and keeps the newest message
 * until the box closes.
 */
#include "app/TErrorReports.h"

#include "app/ErrorText.h"

namespace trelvane {

std::optional<std::string> TErrorReports::Report(std::string_view message) {
    if (open_) {
        ++heldBack_;
        lastHeldBack_ = message;
        return std::nullopt;
    }
    open_ = true;
    return ErrorBoxText(message);
}

std::optional<std::string> TErrorReports::Closed() {
    if (heldBack_ == 0) {
        open_ = false;
        return std::nullopt;
    }
    // With three errors, the first is already shown, so this says "2 more errors occurred" and
    // quotes the third.
    std::string text = heldBack_ == 1 ? std::string("1 more error occurred")
                                      : std::to_string(heldBack_) + " more errors occurred";
    text += " while the message was open. The last one:\n";
    text += ErrorBoxText(lastHeldBack_);
    heldBack_ = 0;
    lastHeldBack_.clear();
    return text;
}

} // namespace trelvane
