/*
 * Checks ParseCommandLine through tables of cases, comparing the fields of the TCommandLine it
 * returns with the expected ones. Each suite pairs a case struct with a TEST_P body that parses
 * and compares, and an instantiation that names each test after its case. The first and last
 * suites call the parser without toolkit options, so that an option of the toolkit is unknown to
 * it; the two between pass Toolkit, whose options the parser then passes over. The cases hold
 * views of literals or of namespace-scope strings, so the views stay valid while the tests run.
 */
#include "app/CommandLine.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

using TAction = TCommandLine::TAction;

// Shared by two suites. The name becomes the end of the test's name, so GoogleTest needs it to be
// letters, digits and underscores only, and unique within a suite; short_help can appear in both
// suites because the suite's name comes before it.
struct CommandLineCase {
    const char* name;
    std::vector<std::string_view> arguments;
    TAction action;
    // The expected path if the action is Run, otherwise the expected message; the test picks the
    // field to compare by the action that was parsed.
    std::string_view pathOrMessage;
    int exitCode;
};
TRELVANE_PRINTS_AS_ITS_NAME(CommandLineCase)

class ParseCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ParseCommandLineTest, GivesActionTextAndExitCode) {
    const CommandLineCase& c = GetParam();
    const TCommandLine parsed = ParseCommandLine(c.arguments, "1.2.3");
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.action == TAction::Run ? parsed.path : parsed.message, c.pathOrMessage);
    EXPECT_EQ(parsed.ExitCode(), c.exitCode);
    // The message is one line without its line break, whatever the input held: a newline inside an
    // option must come out as the four characters \x0a.
    EXPECT_EQ(parsed.message.find('\n'), std::string::npos);
    // A path is given out only with Run. For {"/tmp/a", "--help"} the parser has already met a
    // path when it finds the option, and must still return none.
    if (parsed.action != TAction::Run) {
        EXPECT_TRUE(parsed.path.empty());
    }
}

// StartupTest.cpp spells this text out again, with a line break at its end, so a change of the
// wording has to be made there too.
constexpr std::string_view Usage =
    "Usage: trelvane [QT-OPTION...] [--details] [--] [PATH] | -h | --help | --version  shows the "
    "size of the file at PATH and how fast it grows";

// An option of 100 kB, and one of 200 characters, the most an error line shows whole.
const std::string LongOption = "-" + std::string(100'000, 'a');
// The dash counts towards the limit: 1 + 199 = 200 characters are kept, and the mark replaces the
// other 99,801 of the 100,001.
const std::string LongEcho =
    "trelvane: unknown option -" + std::string(199, 'a') + "...(cut) (try --help)";
// Has 1 + 198 + 1 = 200 characters but 201 bytes, as the last letter takes two in UTF-8. A limit
// counted in bytes would cut this option, and through the middle of that letter.
const std::string WholeOption = "-" + std::string(198, 'a') + "\u00e9";
const std::string WholeEcho = "trelvane: unknown option " + WholeOption + " (try --help)";

// The escaping cases pin that control characters, delete and bytes that are not UTF-8 are written
// byte by byte as \xNN, so U+009B becomes \xc2\x9b, while valid letters pass unchanged. The
// literal in c1_control_escaped is split after \x9b because a hex escape takes every hex digit
// that follows and would swallow the 31. In empty_path_counts_as_one the first path is "", so the
// parser must remember that a path was given and cannot judge by whether the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    testing::Values(
        CommandLineCase{"nothing_runs_with_an_empty_box", {}, TAction::Run, "", 0},
        CommandLineCase{
            "one_path_goes_to_the_box", {"/tmp/a b.iso"}, TAction::Run, "/tmp/a b.iso", 0},
        CommandLineCase{"path_kept_exactly", {" /tmp/x \n"}, TAction::Run, " /tmp/x \n", 0},
        CommandLineCase{"lone_dash_is_a_path", {"-"}, TAction::Run, "-", 0},
        CommandLineCase{"double_dash_lets_a_path_start_with_a_dash",
                        {"--", "-x.iso"},
                        TAction::Run,
                        "-x.iso",
                        0},
        CommandLineCase{
            "help_after_double_dash_is_a_path", {"--", "--help"}, TAction::Run, "--help", 0},
        CommandLineCase{"double_dash_alone_runs_empty", {"--"}, TAction::Run, "", 0},
        CommandLineCase{"help", {"--help"}, TAction::Help, Usage, 0},
        CommandLineCase{"short_help", {"-h"}, TAction::Help, Usage, 0},
        CommandLineCase{"help_wins_over_a_path", {"/tmp/a", "--help"}, TAction::Help, Usage, 0},
        CommandLineCase{"version", {"--version"}, TAction::Version, "trelvane 1.2.3", 0},
        CommandLineCase{"unknown_long_option",
                        {"--verbose"},
                        TAction::Error,
                        "trelvane: unknown option --verbose (try --help)",
                        2},
        CommandLineCase{"unknown_short_option",
                        {"-x.iso"},
                        TAction::Error,
                        "trelvane: unknown option -x.iso (try --help)",
                        2},
        CommandLineCase{"option_after_path",
                        {"/tmp/a", "-q"},
                        TAction::Error,
                        "trelvane: unknown option -q (try --help)",
                        2},
        CommandLineCase{"terminal_title_sequence_escaped",
                        {"-\x1b]0;owned\x07"},
                        TAction::Error,
                        "trelvane: unknown option -\\x1b]0;owned\\x07 (try --help)",
                        2},
        CommandLineCase{"line_breaks_and_delete_escaped",
                        {"-a\nb\r\x7f"},
                        TAction::Error,
                        "trelvane: unknown option -a\\x0ab\\x0d\\x7f (try --help)",
                        2},
        CommandLineCase{"c1_control_escaped",
                        {"-\xc2\x9b"
                         "31m"},
                        TAction::Error,
                        "trelvane: unknown option -\\xc2\\x9b31m (try --help)",
                        2},
        CommandLineCase{"bytes_not_utf8_escaped",
                        {"-\xff\xc3"},
                        TAction::Error,
                        "trelvane: unknown option -\\xff\\xc3 (try --help)",
                        2},
        CommandLineCase{"letters_beyond_ascii_kept",
                        {"-\u00e9\u65e5\U0001f600"},
                        TAction::Error,
                        "trelvane: unknown option -\u00e9\u65e5\U0001f600 (try --help)",
                        2},
        CommandLineCase{
            "option_of_100_kB_cut_after_200_characters", {LongOption}, TAction::Error, LongEcho, 2},
        CommandLineCase{
            "option_of_200_characters_shown_whole", {WholeOption}, TAction::Error, WholeEcho, 2},
        CommandLineCase{"second_path",
                        {"/tmp/a", "/tmp/b"},
                        TAction::Error,
                        "trelvane: more than one path given (try --help)",
                        2},
        CommandLineCase{"empty_path_counts_as_one",
                        {"", "/tmp/b"},
                        TAction::Error,
                        "trelvane: more than one path given (try --help)",
                        2}),
    [](const testing::TestParamInfo<CommandLineCase>& p) { return p.param.name; });

// Before the toolkit has taken its own options, they and their values are passed over.
const TToolkitOptions Toolkit{{"style", "display"}, {"reverse"}};

// Takes the same cases as the suite above, but with Toolkit: the options in its first list need a
// value, those in its second stand alone.
class ParseBeforeTheToolkit : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ParseBeforeTheToolkit, PassesOverItsOptions) {
    const CommandLineCase& c = GetParam();
    const TCommandLine parsed = ParseCommandLine(c.arguments, "1.2.3", Toolkit);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.action == TAction::Run ? parsed.path : parsed.message, c.pathOrMessage);
    EXPECT_EQ(parsed.ExitCode(), c.exitCode);
}

// In value_apart, -style takes "fusion" as its value, which leaves /tmp/a as the only path; were
// the value not passed over, there would be two. A joined value counts even if empty, so after
// "-display=" the next argument is still a path. An option at the end with no value is an error
// that repeats the dashes as typed. A flag with a value, as in -reverse=yes, does not match the
// flag and is unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBeforeTheToolkit,
    testing::Values(
        CommandLineCase{"value_apart", {"-style", "fusion", "/tmp/a"}, TAction::Run, "/tmp/a", 0},
        CommandLineCase{"value_joined", {"-style=fusion", "/tmp/a"}, TAction::Run, "/tmp/a", 0},
        CommandLineCase{"two_dashes", {"--display", ":1", "/tmp/a"}, TAction::Run, "/tmp/a", 0},
        CommandLineCase{"value_missing_at_the_end",
                        {"/tmp/a", "-style"},
                        TAction::Error,
                        "trelvane: option -style needs a value (try --help)",
                        2},
        CommandLineCase{"display_without_a_value",
                        {"-display"},
                        TAction::Error,
                        "trelvane: option -display needs a value (try --help)",
                        2},
        CommandLineCase{"two_dashes_without_a_value",
                        {"--display"},
                        TAction::Error,
                        "trelvane: option --display needs a value (try --help)",
                        2},
        CommandLineCase{
            "joined_empty_value_is_a_value", {"-display=", "/tmp/a"}, TAction::Run, "/tmp/a", 0},
        CommandLineCase{"flag_then_two_paths",
                        {"-reverse", "/tmp/a", "/tmp/b"},
                        TAction::Error,
                        "trelvane: more than one path given (try --help)",
                        2},
        CommandLineCase{"flag_takes_no_value",
                        {"-reverse=yes"},
                        TAction::Error,
                        "trelvane: unknown option -reverse=yes (try --help)",
                        2},
        CommandLineCase{"not_the_toolkits",
                        {"-x"},
                        TAction::Error,
                        "trelvane: unknown option -x (try --help)",
                        2},
        CommandLineCase{"after_double_dash_a_path", {"--", "-style"}, TAction::Run, "-style", 0},
        CommandLineCase{"short_help", {"-style", "fusion", "-h"}, TAction::Help, Usage, 0}),
    [](const testing::TestParamInfo<CommandLineCase>& p) { return p.param.name; });

struct ToolkitShareCase {
    const char* name;
    std::vector<std::string_view> arguments;
    // How many leading arguments the toolkit may see: those before the "--" that ends the options,
    // or all of them if there is none. The program's name is not among the arguments and is not
    // counted.
    std::size_t toolkitArguments;
    std::string_view path;
};
TRELVANE_PRINTS_AS_ITS_NAME(ToolkitShareCase)

class ToolkitShare : public testing::TestWithParam<ToolkitShareCase> {};

// The toolkit never sees what follows the "--" that ends the options, so that it cannot take
// a path that looks like one of its own options.
TEST_P(ToolkitShare, EndsAtTheDoubleDash) {
    const ToolkitShareCase& c = GetParam();
    const TCommandLine parsed = ParseCommandLine(c.arguments, "1.2.3", Toolkit);
    EXPECT_EQ(parsed.action, TAction::Run);
    EXPECT_EQ(parsed.toolkitArguments, c.toolkitArguments);
    EXPECT_EQ(parsed.path, c.path);
}

// In double_dash_as_a_value the first "--" is the value of -style and the second ends the options,
// so the share is 2 and -x is the path; a plain search for the first "--" would give 1. In
// second_double_dash_is_the_path only the first one ends the options, and the next is an ordinary
// path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolkitShare,
    testing::Values(
        ToolkitShareCase{"nothing", {}, 0, ""},
        ToolkitShareCase{"no_double_dash_all", {"-style", "fusion", "/tmp/a"}, 3, "/tmp/a"},
        ToolkitShareCase{"its_flag_as_a_path", {"--", "-reverse"}, 0, "-reverse"},
        ToolkitShareCase{
            "its_flag_before_and_after", {"-reverse", "--", "-reverse"}, 1, "-reverse"},
        ToolkitShareCase{"double_dash_as_a_value", {"-style", "--", "--", "-x"}, 2, "-x"},
        ToolkitShareCase{"second_double_dash_is_the_path", {"--", "--"}, 0, "--"},
        ToolkitShareCase{"path_before_the_double_dash", {"/tmp/a", "--"}, 1, "/tmp/a"}),
    [](const testing::TestParamInfo<ToolkitShareCase>& p) { return p.param.name; });

struct DetailsCase {
    const char* name;
    std::vector<std::string_view> arguments;
    bool details;
    std::string_view path;
};
TRELVANE_PRINTS_AS_ITS_NAME(DetailsCase)

class DetailsOption : public testing::TestWithParam<DetailsCase> {};

// Each case must give Run: --details only sets a flag and, unlike --help, does not replace the
// action.
TEST_P(DetailsOption, ShowsTheDetailsFromTheStart) {
    const TCommandLine parsed = ParseCommandLine(GetParam().arguments, "1.2.3");
    EXPECT_EQ(parsed.action, TAction::Run);
    EXPECT_EQ(parsed.details, GetParam().details);
    EXPECT_EQ(parsed.path, GetParam().path);
}

// The option works on either side of the path, may be repeated, and is not itself taken for a
// path, so alone it leaves the path empty. After "--" it is only a name, and the flag stays false.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailsOption,
    testing::Values(DetailsCase{"hidden_without_it", {"/tmp/a"}, false, "/tmp/a"},
                    DetailsCase{"alone", {"--details"}, true, ""},
                    DetailsCase{"before_the_path", {"--details", "/tmp/a"}, true, "/tmp/a"},
                    DetailsCase{"after_the_path", {"/tmp/a", "--details"}, true, "/tmp/a"},
                    DetailsCase{"twice", {"--details", "--details"}, true, ""},
                    DetailsCase{
                        "after_double_dash_a_path", {"--", "--details"}, false, "--details"}),
    [](const testing::TestParamInfo<DetailsCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
