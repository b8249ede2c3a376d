#pragma once

#include "size/FileProbe.h"

#include <optional>
#include <string>

namespace trelvane::test {

// What one look at path gives, as a table row states it: nothing where the path names no
// file, -1 for a size that could not be read, otherwise the size.
inline std::optional<ByteCount> SizeAt(const std::string& path) {
    const TLook look = ProbeFile(path);
    if (!look.NamesFile()) {
        return std::nullopt;
    }
    return look.HasSize() ? look.Size() : -1;
}

} // namespace trelvane::test
