/*
 * Checks parseScenario, which turns scenario text into typed commands, each with its line and
 * source, and stops at the first fault with an error that has a line and a message. Accepted and
 * refused lines sit in two tables: kGood is compared through the describe text of the one command,
 * kBad through the line number and a piece of the message. Further tests cover comments, quotes,
 * line ends, sizes and decimals, and the fuzz test at the end checks properties of generated text,
 * part of it built from kGood. The tests share only constant tables, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/parse.h"
#include "tests/unit/scenario_commands.h"

using scn::Command;
using scn::ParseResult;
using scn::parseScenario;
using scn_test::describe;
using scn_test::validUtf8;

namespace {

// The one command of a one-line file, or a description of what went wrong.
std::string describeLine(std::string_view line) {
    // The three outcomes come back as distinct strings, so a caller needs one comparison and a
    // mismatch prints its own cause. An empty line, for one, gives "commands: 0".
    const ParseResult r = parseScenario(line);
    // The line number is left out, as the input is a single line. BeyondADoubleEitherWay relies on
    // the exact prefix "error: " to tell a refusal from a typed form.
    if (r.error) return "error: " + r.error->message;
    if (r.commands.size() != 1) return "commands: " + std::to_string(r.commands.size());
    return describe(r.commands[0]);
}

// ---------------------------------------------------------------------------

struct GoodCase {
    // One line that must give exactly one command. The fuzz test joins these lines into files and
    // adds the line ends itself.
    const char* line;
    // The complete describe text, not a fragment. Fields left at zero or empty do not appear in
    // it: "frames 0" gives just "frames", and an empty appId gives no value.
    const char* parsed;
};

// Some words are typed by their form. "press mainMc.bt" is a path, while "press 300.6 -50" is a
// point; "move +20" is a lone signed number and so a dx, but "move +5 3" has two numbers and is
// the point 5,3. In expect, the operators <, <=, > and >= add a number, as in "volume <= 0.4",
// whereas == leaves only the text value, so "dialogs == 1" shows no number. A new row also changes
// what the fuzz test draws, since it picks from this table by size.
const GoodCase kGood[] = {
    {"start", "start"},
    {"restart", "restart"},
    {"mark", "mark"},
    {"keys", "keys"},
    {"lang ja", "lang word=ja"},
    {"manufacturer \"Acme Phones Inc\"", "manufacturer word=Acme Phones Inc"},
    {"unsupported webview", "unsupported word=webview"},
    {"adimpl iOS", "adimpl word=iOS"},
    {"setting webHost www.example.org", "setting word=webHost value=www.example.org"},
    {"setting appId \"\"", "setting word=appId"},
    {"store me1c3 false", "store word=me1c3 value=false"},
    {"set root.btSet 1", "set path=root.btSet value=1"},
    {"set mainMc.kyaraMc.hc \"a b\"", "set path=mainMc.kyaraMc.hc value=a b"},
    {"set @m37_1270.onflag true", "set path=@m37_1270.onflag value=true"},
    {"frames 0", "frames"},
    {"frames 007", "frames number=7"},
    {"frames 1000000", "frames number=1000000"},
    {"wait 16.5", "wait number=16.5"},
    {"wait 100000000", "wait number=100000000"},
    {"wait -0", "wait"},
    {"open meWin", "open path=meWin"},
    {"tap mainMc.winMc.mc.swMc.bt3", "tap path=mainMc.winMc.mc.swMc.bt3"},
    {"tap シンボル13412_2516.bt1", "tap path=シンボル13412_2516.bt1"},
    {"tap @kaiMe.mMc.moveBtn", "tap path=@kaiMe.mMc.moveBtn"},
    {"tap menu.bt6", "tap path=menu.bt6"},
    {"tap root", "tap path=root"},
    {"tap \"a#b\"", "tap path=a#b"},
    {"press mainMc.bt", "press path=mainMc.bt"},
    {"press 300.6 -50", "press point=300.6,-50"},
    {"press -1000000000 1000000000", "press point=-1000000000,1000000000"},
    {"move a.b", "move path=a.b"},
    {"move +20", "move dx=20"},
    {"move -20.5", "move dx=-20.5"},
    {"move -50 -50", "move point=-50,-50"},
    {"move +5 3", "move point=5,3"},
    {"release", "release"},
    {"release @m37_1270.myuBtn", "release path=@m37_1270.myuBtn"},
    {"release -50 -50", "release point=-50,-50"},
    {"reveal mainMc.winMc.mc.swMc.bt9", "reveal path=mainMc.winMc.mc.swMc.bt9"},
    {"conceal x.y", "conceal path=x.y"},
    {"show @m37_1270 2", "show path=@m37_1270 number=2"},
    {"call mainMc.winMc.mc wrs", "call path=mainMc.winMc.mc word=wrs"},
    {"call @m55_736 adStart", "call path=@m55_736 word=adStart"},
    {"app deactivate", "app word=deactivate"},
    {"music complete", "music word=complete"},
    {"music at 1500.5", "music word=at number=1500.5"},
    {"video reward", "video word=reward"},
    {"inter showfail", "inter word=showfail"},
    {"share cancelled", "share word=cancelled"},
    {"web error", "web word=error"},
    {"web navigate \"https://example.com/a#b\"", "web word=navigate value=https://example.com/a#b"},
    {"expect store me1c3 == true", "expect word=me1c3 left=store me1c3 op=== value=true"},
    {"expect store me1c3 != absent", "expect word=me1c3 left=store me1c3 op=!= value=absent"},
    {"expect count me5c >= 2", "expect word=me5c left=count me5c op=>= value=2 number=2"},
    {"expect dialogs == 1", "expect left=dialogs op=== value=1"},
    {"expect volume <= 0.4", "expect left=volume op=<= value=0.4 number=0.4"},
    {"expect video.shows.since > -1", "expect left=video.shows.since op=> value=-1 number=-1"},
    {"expect mainMc.winMc.mc.mc.class == me1c",
     "expect left=mainMc.winMc.mc.mc.class op=== value=me1c"},
    {"expect share.text ~ \"have fun\"", "expect left=share.text op=~ value=have fun"},
    {"expect browser.last == \"\"", "expect left=browser.last op==="},
    {"expect @kaiMe.exists != true", "expect left=@kaiMe.exists op=!= value=true"},
    {"expect 日本語.label == ラベル", "expect left=日本語.label op=== value=ラベル"},
    {"expect webview.url ~ <", "expect left=webview.url op=~ value=<"},
    {"print @kaiMe", "print path=@kaiMe"},
    {"tree", "tree"},
    {"tree mainMc.winMc", "tree path=mainMc.winMc"},
    {"screenshot out/shot.png", "screenshot word=out/shot.png"},
    {"screenshot row.png mainMc.winMc.mc.swMc", "screenshot path=mainMc.winMc.mc.swMc word=row.png number=1"},
    {"screenshot row.png mainMc.winMc.mc.swMc 0.606", "screenshot path=mainMc.winMc.mc.swMc word=row.png number=0.606"},
    {"tap\tx.y\t", "tap path=x.y"},
};

TEST(ScenarioParse, GoodLinesGiveTheirTypedForm) {
    for (const GoodCase& g : kGood) {
        // A refused line shows up here as its "error: ..." text beside the expected form. EXPECT
        // rather than ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(describeLine(g.line), g.parsed) << g.line;
    }
}

TEST(ScenarioParse, ExampleScenarioParses) {
    const char* text = R"(store me1c3 false
start
open meWin
tap mainMc.winMc.mc.swMc.bt1          # tab of eye design 1
expect mainMc.winMc.mc.mc.class == me1c
tap mainMc.winMc.mc.mc.swMc.bt2       # free colour 2
expect mainMc.kyaraMc.meMc.i == 1
expect mainMc.kyaraMc.meMc.cv.i == 2
frames 1
tap mainMc.winMc.mc.mc.swMc.bt3       # locked colour 3
expect dialogs == 1
expect root.btSet == 1
expect root.cvSet == 3
video ready
frames 1
tap @kaiMe.mMc.moveBtn
expect video.shows == 1
video shown
video reward
video dismissed
expect store me1c3 == true
restart
expect store me1c3 == true
)";
    const ParseResult r = parseScenario(text);
    // The message is streamed only when the assertion fails, which is exactly when error holds a
    // value, so reading through it here is valid.
    ASSERT_FALSE(r.error) << r.error->message;
    // Has to be fatal: the checks below index up to commands[22].
    ASSERT_EQ(r.commands.size(), 23u);
    EXPECT_EQ(r.commands[3].line, 4);
    // The source ends with the last word: the trailing comment and the spaces that line it up are
    // not part of it.
    EXPECT_EQ(r.commands[3].source, "tap mainMc.winMc.mc.swMc.bt1");
    EXPECT_EQ(r.commands[22].line, 23);
    EXPECT_EQ(describe(r.commands[22]), "expect word=me1c3 left=store me1c3 op=== value=true");
}

// ---------------------------------------------------------------------------

struct BadCase {
    // A std::string because some rows are built by concatenation and one holds a zero byte:
    // std::string("tap a\0b", 7) keeps its 7 bytes, where a plain literal pointer would end after
    // "tap a".
    std::string text;
    int line;
    // A piece of the message, long enough to tell this fault from its neighbours, so a row can
    // leave out the wording around it.
    const char* fragment;
};

// Columns count characters from 1, not bytes: in "tap シ\xC0\xAF" the three-byte シ is column 5 and
// the bad byte after it column 6. Encoding is checked inside comments too, which is why "start #
// \xFF in a comment" fails at column 9. Only the carriage return directly before a newline belongs
// to the line end, so of the two in "start\r\r\nstart" the first remains and is refused at column
// 6. A range fault has its own message, apart from bad syntax: "frames 1000001" is over the cap,
// "frames 1.5" is not a whole number.
const std::vector<BadCase> kBad = {
    // commands and word counts
    {"tapp x", 1, "unknown command \"tapp\""},
    {"Tap x", 1, "unknown command \"Tap\""},
    {"start now", 1, "start: unexpected \"now\""},
    {"tap", 1, "tap: missing PATH"},
    {"tap a b", 1, "tap: unexpected \"b\""},
    {"lang", 1, "lang: missing CODE"},
    {"lang en ja", 1, "lang: unexpected \"ja\""},
    {"open", 1, "open: missing WINDOW"},
    {"open a.b", 1, "has a dot"},
    {"screenshot \"\"", 1, "screenshot: empty FILE"},
    {"screenshot r.png a.b 9", 1, "screenshot: SCALE is a number from 0.1 to 4, got \"9\""},
    {"screenshot r.png a.b 0", 1, "SCALE is a number from 0.1 to 4"},
    {"screenshot r.png a.b x", 1, "SCALE is a number from 0.1 to 4"},
    {"screenshot r.png a.b 1 2", 1, "screenshot: unexpected \"2\""},
    {"call x", 1, "call: missing OPERATION"},
    {"call x a.b", 1, "call: OPERATION \"a.b\" has a dot"},
    {"tree a b", 1, "tree: unexpected \"b\""},
    // sub-words
    {"video banana", 1, "video: unknown notification \"banana\" (one of ready, loadfail, shown"},
    {"video", 1, "video: missing notification"},
    {"video ready now", 1, "video: unexpected \"now\""},
    {"inter ready", 1, "inter: unknown notification \"ready\""},
    {"share navigate", 1, "share: unknown notification"},
    {"app Activate", 1, "app: unknown notification"},
    {"unsupported camera", 1, "unsupported: unknown service \"camera\""},
    {"setting colour red", 1, "setting: unknown setting \"colour\" (one of webHost, appStoreHost"},
    {"setting webHost", 1, "setting: missing VALUE"},
    {"music at", 1, "music: missing MS"},
    {"music at -1", 1, "music: expected a number of milliseconds from 0"},
    {"music complete 5", 1, "music: unexpected \"5\""},
    {"web navigate", 1, "web: missing URL"},
    {"web complete x", 1, "web: unexpected \"x\""},
    // store and set
    {"store me1c3 maybe", 1, "store: unknown value \"maybe\""},
    {"store me1c3", 1, "store: missing value"},
    {"store \"\" true", 1, "store: empty KEY"},
    {"set btSet 1", 1, "set: expected PATH.FIELD, got \"btSet\""},
    {"set root.btSet", 1, "set: missing VALUE"},
    {"set root..btSet 1", 1, "has an empty step"},
    // paths
    {"tap \"\"", 1, "tap: empty path"},
    {"tap \"a b\"", 1, "has a space"},
    {"tap a..b", 1, "has an empty step"},
    {"tap a.", 1, "has an empty step"},
    {"tap .a", 1, "cannot start with a digit, sign or dot"},
    {"tap 5", 1, "cannot start with a digit"},
    {"tap -x", 1, "cannot start with a digit, sign"},
    {"tap @", 1, "@ needs a class name"},
    {"tap @.x", 1, "@ needs a class name"},
    {"tap a.@b", 1, "@CLASS may only start a path"},
    // numbers
    {"frames x", 1, "frames: expected a whole number, got \"x\""},
    {"frames -1", 1, "frames: expected a whole number"},
    {"frames 1.5", 1, "frames: expected a whole number"},
    {"frames 1000001", 1, "over the cap of 1000000 frames"},
    {"frames 99999999999999999999999999999", 1, "over the cap"},
    {"frames", 1, "frames: missing N"},
    {"frames 1 2", 1, "frames: unexpected \"2\""},
    {"wait -5", 1, "wait: expected a number of milliseconds from 0"},
    {"wait 1e3", 1, "wait: expected a number of milliseconds, got \"1e3\""},
    {"wait nan", 1, "wait: expected a number"},
    {"wait inf", 1, "wait: expected a number"},
    {"wait 0x10", 1, "wait: expected a number"},
    {"wait .5", 1, "wait: expected a number"},
    {"wait 5.", 1, "wait: expected a number"},
    {"wait 100000000.5", 1, "over the cap of 100000000 ms"},
    {"press", 1, "press: missing PATH or X Y"},
    {"press 10", 1, "a single number is not a place"},
    {"press 1 x", 1, "expected a number for Y, got \"x\""},
    {"press 1e2 3", 1, "expected a number for X, got \"1e2\""},
    {"press 1000000001 0", 1, "X \"1000000001\" is out of range"},
    {"press 0 " + std::string(400, '9'), 1, "Y \"999"},
    {"press a.b 5", 1, "press: unexpected \"5\""},
    {"move", 1, "move: missing"},
    {"move 20", 1, "needs a sign (+DX or -DX)"},
    {"move +x", 1, "expected a number for DX"},
    {"move -1e9", 1, "expected a number for DX"},
    {"move +2000000000", 1, "DX \"+2000000000\" is out of range"},
    {"move a b", 1, "move: unexpected \"b\""},
    {"move 1 2 3", 1, "move: unexpected \"3\""},
    {"release 5", 1, "a single number is not a place"},
    {"release 1 2 3", 1, "release: unexpected \"3\""},
    {"show x", 1, "show: missing FRAME"},
    {"show x 0", 1, "show: expected a frame number from 1"},
    {"show x -1", 1, "show: expected a frame number"},
    {"show x 1.5", 1, "show: expected a frame number"},
    {"show x 1000001", 1, "show: expected a frame number from 1 to 1000000"},
    {"show 2", 1, "cannot start with a digit"},
    // expect
    {"expect", 1, "expect: missing LEFT"},
    {"expect a.b = 1", 1, "expect: unknown operator \"=\""},
    {"expect a.b =~ x", 1, "expect: unknown operator \"=~\""},
    {"expect a.b ==", 1, "expect: missing VALUE"},
    {"expect a.b", 1, "expect: missing OP"},
    {"expect == 1", 1, "expect: missing LEFT before \"==\""},
    {"expect a.b == 1 2", 1, "expect: unexpected \"2\""},
    {"expect a.b == two words", 1, "expect: unexpected \"words\""},
    {"expect store k ~ true", 1, "store KEY compares only with == or !="},
    {"expect store k == yes", 1, "store KEY is true, false or absent, got \"yes\""},
    {"expect store == true", 1, "expect: missing KEY after store"},
    {"expect count == 3", 1, "expect: missing CLASS after count"},
    {"expect count a.b == 3", 1, "CLASS \"a.b\" has a dot"},
    {"expect store k", 1, "expect: missing OP"},
    {"expect x < abc", 1, "expect: < needs a number, got \"abc\""},
    {"expect x >= 1e3", 1, "expect: >= needs a number"},
    {"expect 5 == 5", 1, "cannot start with a digit"},
    // lexing
    {"tap \"abc", 1, "unterminated quote at column 5"},
    {"tap a\"b\"", 1, "a quote inside a word at column 6"},
    {"tap \"a\"b", 1, "the closing quote at column 7 must end the word"},
    {"manufacturer \"say \"\"hi\"\"\"", 1, "the closing quote"},
    {"tap\xC2\xA0x", 1, "no-break or full-width space at column 4"},
    {"tap \xE3\x80\x80x", 1, "no-break or full-width space at column 5"},
    {"tap x\xE3\x80\x80", 1, "no-break or full-width space at column 6"},
    {"tap \xFF", 1, "invalid UTF-8 at column 5 (byte 0xFF)"},
    {"tap シ\xC0\xAF", 1, "invalid UTF-8 at column 6 (byte 0xC0)"},  // overlong
    {"tap \xE0\x80\xAF", 1, "invalid UTF-8 at column 5 (byte 0xE0)"},  // overlong, 3 bytes
    {"tap \xF0\x80\x80\xAF", 1, "invalid UTF-8"},                     // overlong, 4 bytes
    {"tap \xED\xA0\x80", 1, "invalid UTF-8"},                         // surrogate
    {"tap \xF4\x90\x80\x80", 1, "invalid UTF-8"},                     // above U+10FFFF
    {"tap \xE3\x81", 1, "invalid UTF-8 at column 5"},                 // cut short at the end
    {"tap \xE3\x81 x", 1, "invalid UTF-8 at column 5"},               // cut short mid-line
    {"tap \x80", 1, "invalid UTF-8"},                                 // lone continuation
    {std::string("tap a\0b", 7), 1, "control character U+0000 at column 6"},
    {"tap a\rb", 1, "control character U+000D at column 6"},
    {"tap a\x7F", 1, "control character U+007F"},
    {"tap \xC2\x85", 1, "control character U+0085"},
    {"tap a\xE2\x80\xA8", 1, "control character U+2028"},
    {"tap \"a\x1b[31m\"", 1, "control character U+001B at column 7"},
    {"start # \xFF in a comment", 1, "invalid UTF-8 at column 9"},
    // the line named is the failing one
    {"start\n\n# note\nframes x\nstart\n", 4, "frames: expected a whole number"},
    {"start\r\nframes 1\r\nvideo banana\r\n", 3, "video: unknown notification"},
    {"start\n\xFF\nstart", 2, "invalid UTF-8 at column 1"},
    {"start\r\r\nstart", 1, "control character U+000D at column 6"},
    {"start\nstart\nstart\n   tapp", 4, "unknown command"},
};

TEST(ScenarioParse, BadLinesNameLineAndFault) {
    for (const BadCase& b : kBad) scn_test::expectRefused(b.text, b.line, b.fragment);
}

TEST(ScenarioParse, ErrorKeepsEarlierCommandsAndStops) {
    const ParseResult r = parseScenario("start\nframes 2\nframes x\ntapp\n");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->line, 3);
    ASSERT_EQ(r.commands.size(), 2u);
    // The last command kept is the line just before the fault.
    EXPECT_EQ(r.commands[1].line, 2);
    EXPECT_EQ(scn::formatError("tests/scenarios/a.scn", *r.error),
              "tests/scenarios/a.scn:3: frames: expected a whole number, got \"x\"");
}

// A message quotes the offending word, so its length would follow the input if the word were not
// shortened.
TEST(ScenarioParse, LongWordsAreCutShortInMessages) {
    // a long Japanese word, cut on a code point boundary
    std::string word;
    // Each シ is three bytes, which makes a word of 15000 bytes, far beyond the 300 allowed for a
    // message.
    for (int i = 0; i < 5000; ++i) word += "シ";
    // The word reaches three different messages: as an unknown command, as an unknown notification
    // of video, and inside a path that the two closing dots make faulty with an empty step.
    for (const std::string& text : {word, "video " + word, "tap a." + word + ".."}) {
        const ParseResult r = parseScenario(text);
        ASSERT_TRUE(r.error);
        EXPECT_LT(r.error->message.size(), 300u);
        // The cut is marked by three dots just inside the closing quote, so a shortened word can
        // be told from a complete one.
        EXPECT_NE(r.error->message.find("...\""), std::string::npos) << r.error->message;
        // A cut at a fixed byte count could fall inside a three-byte character and leave broken
        // UTF-8 in the message.
        EXPECT_TRUE(validUtf8(r.error->message));
    }
}

// ---------------------------------------------------------------------------

TEST(ScenarioParseLexing, CommentsQuotesAndSource) {
    const ParseResult r = parseScenario(
        "# a scenario\n"
        "\n"
        "   \t  \n"
        "  tap   \"a#b\"   # the # inside quotes is kept  \n"
        "tap a#b\n"
        "manufacturer \"  two  spaces \"#no space before the comment\n"
        "set a.b \"x\ty\"\n"
        "expect share.text == \"\"\n"
        "expect share.text ~ \"# \"\n"
        "#tap x\n");
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.commands.size(), 6u);

    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[0].path, "a#b");
    // The source keeps the quotes and the inner spacing as typed and loses only the indent and the
    // trailing comment. It has to stay parseable, since the fuzz test reads commands back from it.
    EXPECT_EQ(r.commands[0].source, "tap   \"a#b\"");

    EXPECT_EQ(r.commands[1].path, "a");  // # starts a comment inside a word too
    EXPECT_EQ(r.commands[1].source, "tap a");

    // Spaces inside quotes are content, so neither the ends are trimmed nor the inner runs joined.
    EXPECT_EQ(r.commands[2].word, "  two  spaces ");
    EXPECT_EQ(r.commands[3].value, "x\ty");
    // args holds the words after the command name with their quotes removed.
    EXPECT_EQ(r.commands[3].args, (std::vector<std::string>{"a.b", "x\ty"}));

    // A quoted empty word still counts as a word. Without that, this line would be the refused
    // form "expect a.b ==", which is missing its VALUE.
    EXPECT_EQ(r.commands[4].args, (std::vector<std::string>{"share.text", "==", ""}));
    EXPECT_EQ(r.commands[4].value, "");
    EXPECT_EQ(r.commands[5].value, "# ");
    EXPECT_EQ(r.commands[5].source, "expect share.text ~ \"# \"");
}

TEST(ScenarioParseLexing, EmptyAndCommentOnlyFiles) {
    // A file without commands is valid and gives an empty list, not an error. The last text is a
    // lone byte order mark, which must not be taken for a word.
    for (const char* text : {"", "\n", "\n\n\n", "# only\n# comments", "\r\n", "\xEF\xBB\xBF"}) {
        const ParseResult r = parseScenario(text);
        EXPECT_FALSE(r.error) << text;
        EXPECT_TRUE(r.commands.empty()) << text;
    }
}

// Carriage returns must leave no trace in values or sources: one left behind would make the value
// "x y\r" or be refused as a control character.
TEST(ScenarioParseLexing, CrlfAndByteOrderMark) {
    const ParseResult r = parseScenario(
        "\xEF\xBB\xBFstart\r\n"
        "expect a.b == \"x y\"\r\n"
        "\r\n"
        "tap a.b # c\r\n"
        "frames 3\r");  // a last line without '\n'
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].name, "start");
    EXPECT_EQ(r.commands[1].value, "x y");
    EXPECT_EQ(r.commands[1].source, "expect a.b == \"x y\"");
    EXPECT_EQ(r.commands[2].line, 4);
    EXPECT_EQ(r.commands[2].path, "a.b");
    EXPECT_EQ(r.commands[3].number, 3);

    // a byte order mark is skipped only at the very start
    const ParseResult late = parseScenario("start\n\xEF\xBB\xBFstart\n");
    // Anywhere else the mark is ordinary text in front of the word, so a file made by joining two
    // marked files is refused at the seam.
    ASSERT_TRUE(late.error);
    EXPECT_EQ(late.error->line, 2);
}

// Covers size in both directions: one path of 100001 steps, then 100000 short lines. A parser that
// recursed per step or per line would risk its stack here. The 100001 commands also show that the
// bound of 100000 on commands from loops does not apply to plain lines.
TEST(ScenarioParseLexing, VeryLongLineAndFile) {
    std::string path = "a";
    for (int i = 0; i < 100000; ++i) path += ".s";
    std::string text = "tap " + path + "\n";
    for (int i = 0; i < 100000; ++i) text += "frames 1   # comment\n";
    const ParseResult r = parseScenario(text);
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.commands.size(), 100001u);
    EXPECT_EQ(r.commands[0].path, path);
    EXPECT_EQ(r.commands.back().line, 100001);

    // The column is that of the opening quote, not of the end of the text a million characters
    // later, so the message points to where the mistake can be found.
    const ParseResult quote = parseScenario("tap \"" + std::string(1'000'000, 'x'));
    ASSERT_TRUE(quote.error);
    EXPECT_NE(quote.error->message.find("unterminated quote at column 5"), std::string::npos);
}

// ---------------------------------------------------------------------------

TEST(ScenarioParseNumbers, DecimalSyntax) {
    struct Case {
        const char* text;
        bool ok;
        // Read only when ok is true; the refused rows carry 0 as a filler.
        double value;
    };
    const Case cases[] = {
        {"0", true, 0},          {"0.4", true, 0.4},    {"0.40", true, 0.4},
        {"-50", true, -50},      {"+20", true, 20},     {"007.50", true, 7.5},
        {"300.6", true, 300.6},  {"-0", true, 0},       {"", false, 0},
        {"-", false, 0},         {"+", false, 0},       {".5", false, 0},
        {"5.", false, 0},        {"1e2", false, 0},     {"1E2", false, 0},
        {"inf", false, 0},       {"-nan", false, 0},    {"0x10", false, 0},
        {"1,5", false, 0},       {" 1", false, 0},      {"1 ", false, 0},
        {"--1", false, 0},       {"+-1", false, 0},     {"1.2.3", false, 0},
        {"１", false, 0},  // a full-width digit
    };
    for (const Case& c : cases) {
        const std::optional<double> v = scn::parseDecimal(c.text);
        // Fatal, because the next lines read through the optional, which is undefined when it is
        // empty.
        ASSERT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
            if (c.value == 0) {
                // Needed beside the comparison above, since -0.0 and 0.0 compare equal. A kept
                // sign would show later, for example as "-0" when the number is printed.
                EXPECT_FALSE(std::signbit(*v)) << c.text << " (negative zero)";
            }
        }
    }
    // 400 nines are about 1e400, while a double ends near 1.8e308. The next line shows that size
    // and not length decides: 301 digits are accepted, as 1e300 fits.
    EXPECT_FALSE(scn::parseDecimal(std::string(400, '9')));  // beyond double
    EXPECT_DOUBLE_EQ(*scn::parseDecimal("1" + std::string(300, '0')), 1e300);
}

// A decimal too small for a double is as near 0 as a double gets; one too large
// is a number all the same, out of every range.
TEST(ScenarioParseNumbers, BeyondADoubleEitherWay) {
    // This is 1e-401, far below the smallest positive double of about 4.9e-324, so conversion can
    // only give zero. Number readers often report that as a range error, just as they do for a
    // value that is too large, so the two cases must be told apart.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string huge = "1" + std::string(400, '0') + ".5";
    // substr(1) drops the leading 0, so the last form is "000.00...1": leading zeros must not
    // disturb how a tiny number is recognised.
    for (const std::string& t : {tiny, "-" + tiny, "+" + tiny, "000" + tiny.substr(1)}) {
        const std::optional<double> v = scn::parseDecimal(t);
        ASSERT_TRUE(v) << t;
        EXPECT_EQ(*v, 0.0) << t;
        EXPECT_FALSE(std::signbit(*v)) << t;
    }
    // parseDecimal returns nothing here, just as for bad syntax. The commands still have to tell
    // the two apart, which the cases below check: "wait" with this number is over the cap, not
    // "expected a number".
    EXPECT_FALSE(scn::parseDecimal(huge));
    EXPECT_FALSE(scn::parseDecimal("-" + huge));

    struct Case {
        std::string line;
        std::string parsed;  // the typed form, or "error: " and a fragment of the message
    };
    // A tiny number becomes zero, so "wait" shows no number, and "move -" followed by it gives
    // dx=0 without a minus sign. The expect row keeps the operand's full text as its value while
    // its number is zero and not shown. The last two rows run the same line because the long
    // number is cut short in the message, so its start and the reason after it are looked for
    // separately.
    const Case cases[] = {
        {"wait " + tiny, "wait"},
        {"music at " + tiny, "music word=at"},
        {"press " + tiny + " -" + tiny, "press point=0,0"},
        {"move -" + tiny, "move dx=0"},
        {"expect volume > " + tiny, "expect left=volume op=> value=" + tiny},
        {"wait " + huge, "error: is over the cap of 100000000 ms"},
        {"press " + huge + " 0", "error: is out of range"},
        {"expect volume > " + huge, "error: >: \"1000000000000"},
        {"expect volume > " + huge, "error: is beyond the range of numbers"},
    };
    for (const Case& c : cases) {
        const std::string got = describeLine(c.line);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        if (c.parsed.rfind("error: ", 0) == 0) {
            EXPECT_EQ(got.rfind("error: ", 0), 0u) << c.line << "\n  " << got;
            // 7 is the length of "error: ". The rest may stand anywhere in the message.
            EXPECT_NE(got.find(c.parsed.substr(7)), std::string::npos) << c.line << "\n  " << got;
        } else {
            EXPECT_EQ(got, c.parsed) << c.line;
        }
    }
}

// ---------------------------------------------------------------------------

// Random bytes, token soup and mutated good lines: the parser never crashes,
// errors name a line of the file in one line of text, and what it accepts
// parses the same again from its own source.
TEST(ScenarioParseFuzz, NeverCrashesAndStaysConsistent) {
    // A fixed seed makes a failure repeat on the next run of the same build. The standard fixes
    // the engine's output but not the distribution's method, so another standard library may
    // produce different texts.
    std::mt19937 rng(20240611u);
    auto pick = [&](std::size_t n) {
        // Gives 0 to n - 1, both included. n must be at least 1: with 0 the subtraction wraps
        // around to the largest size_t. That is why positions are drawn with size() + 1, which
        // also makes the end of the text a valid place to insert.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };

    // Whole words, broken pieces such as a lone quote or "a..b", and line ends and special spaces.
    // None of them is "for", which the check on rising line numbers below depends on.
    const std::vector<std::string> tokens = {
        "tap", "press", "move", "release", "expect", "frames", "wait", "store", "set", "show",
        "video", "web", "navigate", "music", "at", "tree", "call", "start", "lang", "open",
        "mainMc.winMc.mc", "@kaiMe", "menu.bt6", "root.btSet", "シンボル13412_2516", "a..b",
        "@", ".", "+20", "-50", "300.6", "1e9", "0", "1000001", "==", "!=", "<=", "~", "=",
        "store", "count", "true", "false", "absent", "\"", "\"\"", "\"a b\"", "#", " ", " ",
        "\t", "\n", "\r\n", "\r", "\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF",
    };
    // A byte from 0x80 to 0xFF, which on its own is never a complete UTF-8 character.
    auto highByte = [&] { return static_cast<char>(0x80 + pick(0x80)); };
    auto token = [&] { return tokens[pick(tokens.size())]; };

    std::size_t accepted = 0, rejected = 0, commands = 0;
    for (int round = 0; round < 4000; ++round) {
        // A lower limit for the text, not an exact size: the loops below stop once it is reached,
        // so the last piece may run past it. A length of 0 gives an empty file.
        const std::size_t length = pick(2048);
        std::string text;
        // The three kinds of text take turns, so each gets a third of the rounds: 1334, 1333 and
        // 1333 of the 4000.
        switch (round % 3) {
            case 0:  // random bytes, biased to the interesting ones
                while (text.size() < length) {
                    const std::size_t k = pick(10);
                    // Half of the draws are arbitrary bytes, a fifth are high bytes, and the rest
                    // are one of the four characters in the literal, which steer line, quote,
                    // comment and word handling. pick(4) must match their number; an index of 4
                    // would give the terminating zero.
                    text += k < 5   ? static_cast<char>(pick(256))
                            : k < 7 ? highByte()
                                    : "\n\"# "[pick(4)];
                }
                break;
            case 1:  // token soup
                while (text.size() < length) {
                    // The one-character string gives both branches the same type.
                    text += pick(20) == 0 ? std::string(1, highByte()) : token();
                    // A space follows about half of the time, so neighbours also fuse, as in
                    // "tap@kaiMe" or "+20-50", and reach the checks inside a word.
                    if (pick(2)) text += ' ';
                }
                break;
            default:  // good lines with rare damage
                while (text.size() < length) {
                    text += kGood[pick(std::size(kGood))].line;
                    // The open quote in the comment must be ignored; a lexer that looked for
                    // quotes before comments would report it as unterminated.
                    if (pick(4) == 0) text += "  # note \"";
                    // The place is drawn from the whole text so far, so damage can land in an
                    // earlier line, inside a character or in a line end.
                    if (pick(30) == 0) text.insert(pick(text.size() + 1), 1, highByte());
                    if (pick(30) == 0) text.insert(pick(text.size() + 1), token());
                    text += pick(3) == 0 ? "\r\n" : "\n";
                }
                break;
        }

        const ParseResult r = parseScenario(text);
        // A text that ends in a newline counts one line more than it has, so this is an upper
        // bound. A lone carriage return does not start a line.
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        int previous = 0;
        for (const Command& c : r.commands) {
            // Strictly rising, because a line outside a loop gives at most one command. Commands
            // of a for loop repeat their line numbers, so adding a loop to the tokens or to kGood
            // would break this check.
            ASSERT_GT(c.line, previous);
            ASSERT_LE(c.line, lines);
            previous = c.line;
            // A fatal failure inside a helper returns only from that helper. The wrapper ends this
            // test as well, before a broken command leads to a flood of later failures.
            ASSERT_NO_FATAL_FAILURE(scn_test::expectReadsBack(c));
        }
        // Includes the commands read before a fault, so refused files add to the total too.
        commands += r.commands.size();
        if (r.error) {
            ++rejected;
            ASSERT_NO_FATAL_FAILURE(scn_test::expectWellFormed(*r.error, lines));
            // The faulty line itself gives no command, so the error lies strictly after the last
            // command kept.
            ASSERT_GT(r.error->line, previous);
        } else {
            ++accepted;
        }
    }
    // the inputs reach both outcomes and deep into good files
    EXPECT_GT(accepted, 100u);
    // These floors guard the generators: if a change made nearly every text fail on its first
    // line, the checks in the loop would still pass but would hardly test anything.
    EXPECT_GT(rejected, 1000u);
    EXPECT_GT(commands, 5000u);
}

}  // namespace
