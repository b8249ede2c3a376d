#pragma once

#include <string_view>

namespace trelvane {

// The pieces of one line of text that a screen reader steps through. Offsets count UTF-16
// code units, as the toolkits do.
enum class TextUnit {
    // A code point with the marks that combine with it; a surrogate pair is never split.
    Character,
    // A run of letters and digits (a '.' or an apostrophe between two of them joins them,
    // so that "file.txt" and "don't" are one word), or a run of everything else between two
    // such runs: "/home/a b" is "/", "home", "/", "a", " ", "b".
    Word,
    // Up to and with a '.', '!' or '?' that has a blank or the end after it, with the
    // blanks that follow; "a.b" is one sentence.
    Sentence,
    // Up to and with a line feed; the end of the text belongs to the last line.
    Line,
    // The whole text at once.
    Whole,
};

// Which piece a query asks for: the one before the piece at the offset, that piece, or the
// one after it.
enum class TextSide { Before, At, After };

// A piece as the half-open range [start, end); both are -1 where there is none.
struct TextSpan {
    int start = -1;
    int end = -1;

    friend constexpr bool operator==(TextSpan, TextSpan) = default;
};

// The piece of unit on side of offset in text. Offset -1 stands for the end of the text; any
// other offset outside 0 to the length, and every offset of an empty text, has no piece.
// No character, word or sentence is at the end of the text, so the one before the end is
// the last one. The time is linear in the length of text, whatever it holds.
TextSpan FindTextSpan(std::u16string_view text, int offset, TextUnit unit, TextSide side);

} // namespace trelvane
