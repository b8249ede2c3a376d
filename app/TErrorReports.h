#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelvane {

// Keeps error boxes from piling up. Ticks go on while a box is open, so a failing tick
// would report again and again; only one box is open at a time, and what arrives meanwhile
// is summed up in one box after it closes.
//
//   if (auto text = reports.Report(message)) {
//       do { ShowBox(*text); } while ((text = reports.Closed()));
//   }
class TErrorReports {
public:
    // The text to show now, or nothing when a box is open already (the error is counted).
    std::optional<std::string> Report(std::string_view message);

    // To be called when the open box has closed. The text of the summary box to show next
    // when errors were held back meanwhile; the box counts as still open then.
    std::optional<std::string> Closed();

    bool BoxOpen() const { return open_; }
    int HeldBack() const { return heldBack_; }

private:
    bool open_ = false;
    int heldBack_ = 0;
    std::string lastHeldBack_;
};

} // namespace trelvane
