/*
 * Finds the character, word, sentence or line at an offset in a UTF-16 text, or the one before or
 * after it. FindTextSpan checks the offset, has Starts list where the pieces of the unit begin,
 * and ends the chosen piece where the next begins, so the pieces cover the text without gaps.
 * Characters, words and sentences are found in decoded code points, which carry their UTF-16 index
 * so that results are offsets into the text as given; lines are found in the raw units.
 */
#include "ui/TextItems.h"

#include <cstddef>
#include <vector>

namespace trelvane {

namespace {

struct TCodePoint {
    char32_t value;
    int start;
};

// A lone surrogate stands for itself, so that every offset lies in exactly one code point.
std::vector<TCodePoint> CodePoints(std::u16string_view text) {
    std::vector<TCodePoint> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const int start = static_cast<int>(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i below keeps the low half from being read again as a lone surrogate.
            const char32_t high = static_cast<char32_t>(unit - 0xD800) << 10;
            points.push_back({0x10000 + high + (text[i + 1] - 0xDC00u), start});
            ++i;
        } else {
            points.push_back({unit, start});
        }
    }
    return points;
}

bool In(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// The marks most often met in names (accents written apart, the scripts' vowel signs,
// variation selectors, skin tones), which belong to the character before them.
bool IsCombining(char32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05C7) ||
           In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06ED) || In(c, 0x0900, 0x0903) ||
           In(c, 0x093A, 0x094F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) ||
           In(c, 0x200C, 0x200D) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE00, 0xFE0F) ||
           In(c, 0xFE20, 0xFE2F) || In(c, 0x1F3FB, 0x1F3FF) || In(c, 0xE0100, 0xE01EF);
}

constexpr char32_t JoinerChar = 0x200D;

// Letters and digits: ASCII's, and everything beyond ASCII that is not a known blank,
// punctuation mark or symbol.
bool IsWordChar(char32_t c) {
    if (c < 0x80) {
        return In(c, 'a', 'z') || In(c, 'A', 'Z') || In(c, '0', '9') || c == '_';
    }
    if (c < 0xC0) {
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA ||
               In(c, 0xBC, 0xBE);
    }
    return !(c == 0xD7 || c == 0xF7 || In(c, 0x2000, 0x206F) || In(c, 0x20A0, 0x20CF) ||
             In(c, 0x2190, 0x2BFF) || In(c, 0x3000, 0x303F) || In(c, 0xD800, 0xDFFF) ||
             In(c, 0xFE30, 0xFE6F) || In(c, 0xFF00, 0xFF0F) || In(c, 0xFF1A, 0xFF20) ||
             In(c, 0xFF3B, 0xFF40) || In(c, 0xFF5B, 0xFF65) || In(c, 0x1F000, 0x1FAFF));
}

// These join only with a word character on both sides, which WordStarts checks: "3.14" and "don't"
// are one word each, while the full stop after a last word stays outside it.
bool JoinsWords(char32_t c) {
    return c == '.' || c == '\'' || c == 0x2019;
}

bool IsBlank(char32_t c) {
    return c == ' ' || In(c, 0x09, 0x0D) || c == 0xA0 || c == 0x1680 || In(c, 0x2000, 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool EndsParagraph(char32_t c) {
    return c == '\n' || c == 0x2029;
}

bool EndsSentence(char32_t c) {
    return c == '.' || c == '!' || c == '?' || c == 0x037E || c == 0x061F || c == 0x0964 ||
           c == 0x3002 || c == 0xFF01 || c == 0xFF0E || c == 0xFF1F;
}

bool ClosesSentence(char32_t c) {
    return c == ')' || c == ']' || c == '}' || c == '"' || c == '\'' || c == 0xBB || c == 0x2019 ||
           c == 0x201D || c == 0x300D;
}

// Where each character starts: the index of its first code point.
std::vector<std::size_t> CharacterHeads(const std::vector<TCodePoint>& points) {
    std::vector<std::size_t> heads;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The joiner counts as combining itself and also pulls in the code point after it, so an
        // emoji sequence built with joiners is one character. A mark at the very start has nothing
        // to attach to and becomes a head.
        const bool joined =
            i > 0 && (IsCombining(points[i].value) || points[i - 1].value == JoinerChar);
        if (!joined) {
            heads.push_back(i);
        }
    }
    return heads;
}

std::vector<int> CharacterStarts(const std::vector<TCodePoint>& points) {
    std::vector<int> starts;
    for (const std::size_t head : CharacterHeads(points)) {
        starts.push_back(points[head].start);
    }
    return starts;
}

std::vector<int> WordStarts(const std::vector<TCodePoint>& points) {
    const std::vector<std::size_t> heads = CharacterHeads(points);
    std::vector<bool> word(heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // A character takes the class of its first code point; the marks that follow it have no
        // say.
        word[i] = IsWordChar(points[heads[i]].value);
    }
    // Decided on the classes before joining, so that "a..b" stays three pieces.
    std::vector<bool> joined = word;
    for (std::size_t i = 1; i + 1 < heads.size(); ++i) {
        if (!word[i] && word[i - 1] && word[i + 1] && JoinsWords(points[heads[i]].value)) {
            joined[i] = true;
        }
    }
    std::vector<int> starts;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // A piece begins wherever the class changes, so a run of blanks or punctuation is a piece
        // too: "don't go" starts pieces at 0, 5 and 6.
        if (i == 0 || joined[i] != joined[i - 1]) {
            starts.push_back(points[heads[i]].start);
        }
    }
    return starts;
}

std::vector<int> SentenceStarts(const std::vector<TCodePoint>& points) {
    std::vector<int> starts{0};
    const std::size_t count = points.size();
    std::size_t i = 0;
    while (i < count) {
        const char32_t c = points[i].value;
        std::size_t next = i + 1;
        bool ends = EndsParagraph(c);
        if (EndsSentence(c)) {
            // Takes the whole run of marks, then closing quotes and brackets, so that "?!" or a
            // full stop inside quotes ends one sentence, not several.
            while (next < count && EndsSentence(points[next].value)) {
                ++next;
            }
            while (next < count && ClosesSentence(points[next].value)) {
                ++next;
            }
            // Without a blank after it the mark ends nothing, which keeps "3.14" whole. At the end
            // of the text there is no next sentence to start.
            ends = next < count && IsBlank(points[next].value);
            if (ends) {
                // The blanks go with the sentence before them, but only up to the first paragraph
                // end: "A.\n\nB" starts at 0, 3 and 4, so the empty paragraph keeps a piece of its
                // own.
                while (next < count && IsBlank(points[next].value) &&
                       !EndsParagraph(points[next - 1].value)) {
                    ++next;
                }
            }
        }
        if (ends && next < count) {
            starts.push_back(points[next].start);
        }
        i = next;
    }
    return starts;
}

// A text that ends in a line feed has an empty last line, which holds the end.
std::vector<int> LineStarts(std::u16string_view text) {
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            // The line feed belongs to the line it ends: "a\n" has lines starting at 0 and 2.
            starts.push_back(static_cast<int>(i + 1));
        }
    }
    return starts;
}

std::vector<int> Starts(std::u16string_view text, TextUnit unit) {
    switch (unit) {
    case TextUnit::Character:
        return CharacterStarts(CodePoints(text));
    case TextUnit::Word:
        return WordStarts(CodePoints(text));
    case TextUnit::Sentence:
        return SentenceStarts(CodePoints(text));
    case TextUnit::Line:
        return LineStarts(text);
    case TextUnit::Whole:
        break;
    }
    // The whole text is a single piece from 0.
    return {0};
}

} // namespace

// An offset of -1 means the end of the text. An empty text, an offset outside it, or a wanted
// piece that does not exist gives a default span.
TextSpan FindTextSpan(std::u16string_view text, int offset, TextUnit unit, TextSide side) {
    const int length = static_cast<int>(text.size());
    if (offset == -1) {
        offset = length;
    }
    if (text.empty() || offset < 0 || offset > length) {
        return {};
    }
    const std::vector<int> starts = Starts(text, unit);
    const int count = static_cast<int>(starts.size());
    // The piece that holds offset; at the end, past the last one unless the end is its own.
    int at = count;
    if (offset < length || unit == TextUnit::Line || unit == TextUnit::Whole) {
        at = 0;
        // Stops at the last start not beyond offset, so an offset in the middle of a surrogate
        // pair or a combined character finds the piece around it. In "ab cd" the words start at 0,
        // 2 and 3, and offset 4 gives piece 2, the span 3 to 5.
        while (at + 1 < count && starts[static_cast<std::size_t>(at + 1)] <= offset) {
            ++at;
        }
    }
    int wanted = at;
    // With at equal to count at the end of the text, Before gives the last piece, and the piece at
    // the offset or after it fails the range check below.
    if (side == TextSide::Before) {
        wanted = at - 1;
    } else if (side == TextSide::After) {
        wanted = at + 1;
    }
    if (wanted < 0 || wanted >= count) {
        return {};
    }
    const auto index = static_cast<std::size_t>(wanted);
    return {starts[index], wanted + 1 < count ? starts[index + 1] : length};
}

} // namespace trelvane
