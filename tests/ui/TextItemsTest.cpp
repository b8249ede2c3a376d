/*
 * Exercises FindTextSpan, which takes a text, an offset, a unit and a side and answers with the
 * piece of that unit before, at or after the offset. A table of named cases pins exact spans for
 * the awkward inputs: empty text, offsets off the end, surrogate pairs, punctuation and line
 * feeds. A second test has no expected spans; it sweeps offsets over sample texts and checks that
 * the answers agree with one another. The two share only the short names for units and sides, and
 * no state passes between cases.
 */
#include "ui/TextItems.h"

#include <gtest/gtest.h>

#include <string>

namespace trelvane {
namespace {

// Offsets and spans count UTF-16 units, and a span's end is exclusive. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores. The text is
// a view, so it must point at something that outlives the case, as a literal does.
struct SpanCase {
    const char* name;
    std::u16string_view text;
    TextUnit unit;
    TextSide side;
    int offset;
    TextSpan span;
};

// The table registers under the prefix Cases/, so the plain TEST below can reuse this suite name
// without clashing over the fixture class.
class FindTextSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(FindTextSpanTest, FindsThePiece) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(FindTextSpan(c.text, c.offset, c.unit, c.side), c.span);
}

constexpr auto Char = TextUnit::Character;
constexpr auto Word = TextUnit::Word;
constexpr auto Sentence = TextUnit::Sentence;
constexpr auto Line = TextUnit::Line;
constexpr auto Whole = TextUnit::Whole;
constexpr auto Before = TextSide::Before;
constexpr auto At = TextSide::At;
constexpr auto After = TextSide::After;
constexpr TextSpan None{};

// An offset of -1 stands for the text's length: in "ab" it acts as 2, and the character before it
// is {1, 2}. An offset inside a piece counts as that piece: in "b", emoji, "." the pair fills
// units 1 and 2, so offset 2 gives {1, 3}. An empty line is still a piece, {3, 3} after "ab" and a
// feed, and differs from None.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextSpanTest,
    testing::Values(
        SpanCase{"empty_text_has_no_line", u"", Line, At, 0, None},
        SpanCase{"empty_text_has_no_word_at_its_end", u"", Word, Before, -1, None},
        SpanCase{"minus_one_is_the_end", u"ab", Char, Before, -1, {1, 2}},
        SpanCase{"minus_two_is_no_offset", u"ab", Char, At, -2, None},
        SpanCase{"past_the_end_is_no_offset", u"ab", Line, At, 3, None},
        SpanCase{"no_character_at_the_end", u"ab", Char, At, 2, None},
        SpanCase{"no_character_before_the_first", u"ab", Char, Before, 0, None},
        SpanCase{"no_character_after_the_last", u"ab", Char, After, 1, None},
        SpanCase{"surrogate_pair_is_one_character", u"b\U0001F600.", Char, At, 2, {1, 3}},
        SpanCase{"before_a_pair_from_its_inside", u"b\U0001F600.", Char, Before, 2, {0, 1}},
        SpanCase{"accent_belongs_to_its_letter", u"e\u0301x", Char, After, 0, {2, 3}},
        SpanCase{
            "joiner_binds_the_next_emoji", u"\U0001F468\u200D\U0001F469!", Char, At, 0, {0, 5}},
        SpanCase{"lone_surrogate_is_a_character", u"a\xD800z", Char, At, 1, {1, 2}},
        SpanCase{"slash_is_a_word_of_its_own", u"/home/a", Word, At, 0, {0, 1}},
        SpanCase{"word_from_its_middle", u"/home/a", Word, At, 3, {1, 5}},
        SpanCase{"word_before_the_end", u"/home/a", Word, Before, -1, {6, 7}},
        SpanCase{"separator_after_a_word", u"/home/a", Word, After, 2, {5, 6}},
        SpanCase{"dot_between_letters_joins", u"a/file.txt", Word, At, 7, {2, 10}},
        SpanCase{"apostrophe_between_letters_joins", u"don't go", Word, At, 0, {0, 5}},
        SpanCase{"two_dots_do_not_join", u"a..b", Word, At, 1, {1, 3}},
        SpanCase{"trailing_dot_stays_apart", u"a.", Word, At, 1, {1, 2}},
        SpanCase{"blanks_are_one_piece", u"a   b", Word, At, 2, {1, 4}},
        SpanCase{"only_blanks_are_one_piece", u"  ", Word, At, 1, {0, 2}},
        SpanCase{"drive_letter_then_colon", u"C:\\x", Word, After, 0, {1, 3}},
        SpanCase{
            "letters_beyond_ascii_are_a_word", u"/t/\u00e5\u00df\u4e2d x", Word, At, 4, {3, 6}},
        SpanCase{"emoji_is_not_a_letter", u"b\U0001F600c", Word, At, 0, {0, 1}},
        SpanCase{"sentence_takes_its_blanks", u"Hi. Go on", Sentence, At, 1, {0, 4}},
        SpanCase{"sentence_after_the_blanks", u"Hi. Go on", Sentence, After, 0, {4, 9}},
        SpanCase{"dot_inside_a_name_ends_nothing", u"a.b c", Sentence, At, 4, {0, 5}},
        SpanCase{"closing_quote_stays_with_it", u"\"No!\" Yes", Sentence, At, 0, {0, 6}},
        SpanCase{"line_feed_ends_a_sentence", u"a\nb", Sentence, At, 2, {2, 3}},
        SpanCase{"one_sentence_before_the_end", u"Hi. Go", Sentence, Before, -1, {4, 6}},
        SpanCase{"line_is_the_whole_box", u"a b. c", Line, At, 3, {0, 6}},
        SpanCase{"end_is_on_the_last_line", u"a b", Line, At, 3, {0, 3}},
        SpanCase{"no_line_before_the_first", u"a b", Line, Before, 3, None},
        SpanCase{"no_line_after_the_last", u"a b", Line, After, 0, None},
        SpanCase{"line_feed_ends_a_line", u"ab\ncd", Line, After, 1, {3, 5}},
        SpanCase{"empty_line_after_a_final_feed", u"ab\n", Line, At, 3, {3, 3}},
        SpanCase{"whole_text_at_its_end", u"a b", Whole, At, -1, {0, 3}},
        SpanCase{"nothing_before_the_whole", u"a b", Whole, Before, 1, None}),
    [](const testing::TestParamInfo<SpanCase>& p) { return p.param.name; });

// For every unit and every offset of texts like those a path box holds: each answer lies in
// the text, the pieces at the offsets tile the text in order, and the pieces before and after
// are the neighbours of the piece at the offset.
TEST(FindTextSpanTest, PiecesTileTheText) {
    const std::u16string texts[] = {u"a",
                                    u"  ",
                                    u"C:",
                                    u"C:\\Users\\J\u00f6rg\\disk image.iso",
                                    u"/tmp/\u4e2d\u6587 \U0001F600e\u0301.bin",
                                    u"Done. Next! a.b \"q?\" ",
                                    u"x\ny\n"};
    for (const std::u16string& text : texts) {
        const int length = static_cast<int>(text.size());
        for (const TextUnit unit : {Char, Word, Sentence, Line, Whole}) {
            SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(unit) << ", text of "
                                            << length << " units");
            // Moves on only when a piece starts exactly where the last one ended. With pieces {0,
            // 4} and {4, 9} it becomes 4 at offset 0 and 9 at offset 4; a gap or an overlap would
            // leave it stuck short of the length.
            int covered = 0;
            // Goes one past the text on both sides, to reach the -1 alias and the first offset
            // that is out of range.
            for (int offset = -1; offset <= length + 1; ++offset) {
                const TextSpan at = FindTextSpan(text, offset, unit, At);
                const TextSpan before = FindTextSpan(text, offset, unit, Before);
                const TextSpan after = FindTextSpan(text, offset, unit, After);
                for (const TextSpan span : {at, before, after}) {
                    if (span != None) {
                        EXPECT_GE(span.start, 0);
                        // Equality is allowed because the empty line after a final feed has no
                        // width.
                        EXPECT_LE(span.start, span.end);
                        EXPECT_LE(span.end, length);
                    }
                }
                if (offset < 0 || offset > length) {
                    EXPECT_EQ(at, offset == -1 ? FindTextSpan(text, length, unit, At) : None);
                    continue;
                }
                if (at != None) {
                    EXPECT_LE(at.start, offset);
                    // The end offset lies in no half-open span, yet a unit such as the line still
                    // answers there with its last piece.
                    EXPECT_TRUE(offset < at.end || (offset == length && at.end == length));
                    if (at.start == covered) {
                        covered = at.end;
                    }
                    // None is accepted here because the first piece has no neighbour before it,
                    // nor the last one after it.
                    EXPECT_TRUE(before == None || before.end == at.start);
                    EXPECT_TRUE(after == None || after.start == at.end);
                } else {
                    // Only the end may lack a piece, as with characters; the piece before it must
                    // then reach the end.
                    EXPECT_EQ(offset, length);
                    EXPECT_TRUE(before == None || before.end == length);
                }
            }
            EXPECT_EQ(covered, length);
        }
    }
}

} // namespace
} // namespace trelvane
