// Feeds arbitrary command lines to the parser, the arguments split at zero bytes, with and
// without a toolkit's options, and checks what comes out: lines a terminal shows as plain
// text, a path that is one of the arguments, and nothing after "--" left to the toolkit.
#include "app/CommandLine.h"
#include "app/ErrorText.h"
#include "size/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Text a terminal only shows: UTF-8 without a C0 control, DEL or a C1 control, which the
// escaping leaves as it is.
bool ShownAsIs(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = trelvane::Utf8CharLength(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = length == 2 ? static_cast<unsigned char>(text[at + 1]) : 0;
        if ((length == 1 && (byte < 0x20 || byte >= 0x7F)) || (byte == 0xC2 && next < 0xA0)) {
            return false;
        }
        at += length;
    }
    return trelvane::TerminalText(text) == text;
}

void CheckParse(const std::vector<std::string_view>& arguments,
                const trelvane::TToolkitOptions& toolkit) {
    using TAction = trelvane::TCommandLine::TAction;
    const trelvane::TCommandLine parsed = trelvane::ParseCommandLine(arguments, "1.0", toolkit);
    if (parsed.action != TAction::Run) {
        Check(parsed.path.empty());
        Check(ShownAsIs(parsed.message));
        // An option is echoed in at most 200 characters, each at most two escaped bytes.
        Check(parsed.message.size() <= 200 * 8 + 100);
        Check(parsed.ExitCode() == (parsed.action == TAction::Error ? 2 : 0));
        return;
    }
    Check(parsed.message.empty());
    const std::size_t share = parsed.toolkitArguments;
    Check(share <= arguments.size());
    bool given = parsed.path.empty();
    for (const std::string_view argument : arguments) {
        given = given || argument == parsed.path;
    }
    Check(given);
    if (share < arguments.size()) {
        Check(arguments[share] == "--");
        // What follows is the path, whatever it looks like.
        Check(arguments.size() - share <= 2);
        if (arguments.size() - share == 2) {
            Check(parsed.path == arguments.back());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (std::size_t at = 0; at <= input.size();) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        arguments.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    CheckParse(arguments, {});
    CheckParse(arguments, {{"style", "display"}, {"reverse", "sync"}});

    // Every argument, escaped, is text a terminal only shows.
    for (const std::string_view argument : arguments) {
        Check(ShownAsIs(trelvane::TerminalText(argument)));
        Check(ShownAsIs(trelvane::TerminalText(argument, 200)));
    }
    return 0;
}
