// Feeds arbitrary bytes to the reading of a dropped file's address, both as an address and as
// a file's name spelt in one, the way a file manager writes it and Qt's URL class carries it,
// and checks that the name keeps its bytes on this machine and names no file on another.
#include "ui/PathInput.h"

#include <QByteArray>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A path written into an address: every byte but letters, digits, "-._~" and "/" escaped.
std::string Escaped(std::string_view path) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string escaped;
    for (const char byte : path) {
        const auto unit = static_cast<unsigned char>(byte);
        const bool plain = (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') ||
                           (unit >= '0' && unit <= '9') || unit == '-' || unit == '.' ||
                           unit == '_' || unit == '~' || unit == '/';
        if (plain) {
            escaped += byte;
        } else {
            escaped += '%';
            escaped += Hex[unit >> 4];
            escaped += Hex[unit & 0xF];
        }
    }
    return escaped;
}

// The address as a drop delivers it: read by Qt from the drag's list, written out again.
std::string ThroughQt(const std::string& address) {
    return QUrl::fromEncoded(QByteArray::fromStdString(address)).toEncoded().toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const std::optional<std::string> path = trelvane::LocalFileBytes(input)) {
        Check(path->starts_with('/'));
        Check(path->find('\0') == std::string::npos);
        Check(input.size() >= 5 && (input[0] | 0x20) == 'f' && input[4] == ':');
    }

    if (input.find('\0') != std::string_view::npos) {
        return 0;
    }
    const std::string name = "/" + std::string(input);
    const std::string spelt = Escaped(name);
    for (const std::string_view host : {"", "localhost", "LocalHost"}) {
        const std::string address = "file://" + std::string(host) + spelt;
        Check(trelvane::LocalFileBytes(address) == name);
        Check(trelvane::LocalFileBytes(ThroughQt(address)) == name);
    }
    // Without an authority, unless the name's own "//" would read as one.
    if (!name.starts_with("//")) {
        Check(trelvane::LocalFileBytes("file:" + spelt) == name);
    }
    for (const std::string_view host : {"host", "localhost.example", "localhost:80"}) {
        const std::string address = "file://" + std::string(host) + spelt;
        Check(!trelvane::LocalFileBytes(address));
        Check(!trelvane::LocalFileBytes(ThroughQt(address)));
    }
    return 0;
}
