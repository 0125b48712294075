#include <gtest/gtest.h>

#include <algorithm>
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

// The commands a file expands to, "LINE: SOURCE" one a line, or the error.
std::string expansion(std::string_view text) {
    const ParseResult r = parseScenario(text);
    if (r.error) return "error " + std::to_string(r.error->line) + ": " + r.error->message;
    std::string s;
    for (const Command& c : r.commands) s += std::to_string(c.line) + ": " + c.source + "\n";
    return s;
}

struct Expands {
    const char* text;
    const char* commands;
};

const Expands kExpands[] = {
    // one variable, a list of rows
    {"for c in 1, 2\n  tap a.bt$c\nend\n", "2: tap a.bt1\n2: tap a.bt2\n"},
    // several variables; ${NAME} where a name character follows
    {"for d c in 2 1, 3 4\n"
     "  expect store me${d}c$c == absent\n"
     "end\n",
     "2: expect store me2c1 == absent\n2: expect store me3c4 == absent\n"},
    // the body runs in order for each row, between the lines around the loop
    {"start\n"
     "for w in meWin, hfWin\n"
     "  open $w   # a comment\n"
     "  frames 1\n"
     "end\n"
     "mark\n",
     "1: start\n3: open meWin\n4: frames 1\n3: open hfWin\n4: frames 1\n6: mark\n"},
    // ranges, an empty one included
    {"for c in 1..3\n  tap b$c\nend\nfor c in 1..0\n  tap never\nend\nfor c in 7..7\n  tap b$c\nend\n",
     "2: tap b1\n2: tap b2\n2: tap b3\n8: tap b7\n"},
    {"for c in 09..010\n  tap b$c\nend\n", "2: tap b9\n2: tap b10\n"},
    // a range is one word in a loop of one variable; quoted it is a value
    {"for v in \"1..3\"\n  expect a.t == $v\nend\n", "2: expect a.t == 1..3\n"},
    {"for a b in 1..3 x\n  expect a.t == $a$b\nend\n", "2: expect a.t == 1..3x\n"},
    // rows over several lines, with blank lines and comments between them
    {"for tab panel in\n"
     "    2 eri1c,   # first\n"
     "\n"
     "    # more\n"
     "    3 eri2c, 4 eri3c\n"
     "  tap t$tab\n"
     "  expect p.class == $panel\n"
     "end\n",
     "6: tap t2\n7: expect p.class == eri1c\n6: tap t3\n7: expect p.class == eri2c\n"
     "6: tap t4\n7: expect p.class == eri3c\n"},
    {"for c in 1,\n  2\n  tap b$c\nend\n", "3: tap b1\n3: tap b2\n"},
    // nested loops; an inner row uses the outer variables
    {"for d n in 2 3, 5 1\n"
     "  tap d$d\n"
     "  for c in 1..$n, $d\n"
     "    tap d$d.c$c\n"
     "  end\n"
     "  tap close\n"
     "end\n",
     "2: tap d2\n4: tap d2.c1\n4: tap d2.c2\n4: tap d2.c3\n4: tap d2.c2\n6: tap close\n"
     "2: tap d5\n4: tap d5.c1\n4: tap d5.c5\n6: tap close\n"},
    {"for a in 1\n for b in 2\n  for c in 3\n   for d in 4\n    tap x$a$b$c$d\n   end\n  end\n end\nend\n",
     "5: tap x1234\n"},
    // a value goes in as one word: quoted in the source when it needs to be
    {"for v in \"two words\", \"\", \"a#b\"\n  set a.b $v\nend\n",
     "2: set a.b \"two words\"\n2: set a.b \"\"\n2: set a.b \"a#b\"\n"},
    {"for v in x\n  expect share.text == \"say $v\"\nend\n", "2: expect share.text == \"say x\"\n"},
    // commas inside quotes are values; a comma may touch a word
    {"for v in \"a,b\",c ,d\n  expect a.t == $v\nend\n",
     "2: expect a.t == a,b\n2: expect a.t == c\n2: expect a.t == d\n"},
    // $$ is a dollar sign, in and out of loops; a source keeps it so it reads back
    {"tap a$$b\n", "1: tap a$$b\n"},
    {"for v in p$$q\n  tap $v.$$\nend\n", "2: tap p$$q.$$\n"},
    // a variable that the body does not use still repeats it
    {"for n in 1..2\n  frames 1\nend\n", "2: frames 1\n2: frames 1\n"},
};

TEST(ScenarioLoops, ExpandToTheirRowsInOrder) {
    for (const Expands& e : kExpands) {
        EXPECT_EQ(expansion(e.text), e.commands) << e.text;
    }
}

TEST(ScenarioLoops, CommandsCarryTheirTypedFormAndTheValuesInUse) {
    const ParseResult r = parseScenario(
        "for v in \"a b\"\n"
        "  for k in 3\n"
        "    set a.b $v\n"
        "    frames $k\n"
        "    mark\n"
        "  end\n"
        "end\n"
        "start\n");
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(describe(r.commands[0]), "set path=a.b value=a b");
    EXPECT_EQ(r.commands[0].args, (std::vector<std::string>{"a.b", "a b"}));
    EXPECT_EQ(describe(r.commands[1]), "frames number=3");
    const std::string where = " (with v = \"a b\" from line 1; k = 3 from line 2)";
    EXPECT_EQ(r.commands[0].where, where);
    EXPECT_EQ(r.commands[1].where, where);
    EXPECT_EQ(r.commands[2].where, where);  // a line without variables runs for a row all the same
    EXPECT_EQ(r.commands[3].where, "");
}

struct Rejected {
    std::string text;
    int line;
    const char* fragment;
};

const std::vector<Rejected> kRejected = {
    // the for line
    {"for\n", 1, "for: missing NAME (usage: for NAME... in ROW, ROW, ...)"},
    {"for c\n", 1, "for: missing in"},
    {"for in 1\n", 1, "for: missing NAME"},
    {"for 1c in 1\n  tap x\nend\n", 1, "for: \"1c\" at column 5 is not a variable name"},
    {"for c-d in 1\n", 1, "\"c-d\" at column 5 is not a variable name"},
    {"for \"c\" in 1\n", 1, "is not a variable name"},
    {"for c c in 1 2\n", 1, "for: the variable c is named twice"},
    {"for c in 1,, 2\n", 1, "for: an empty row at column 12"},
    {"for c in , 1\n", 1, "for: an empty row at column 10"},
    {"for a b in 1 2, 3\n", 1, "for: the row at column 17 has 1 value for 2 variables (a b)"},
    {"for a in 1 2\n", 1, "the row at column 10 has 2 values for 1 variable (a)"},
    {"for a b in 1..3\n", 1, "has 1 value for 2 variables (a b); a range fills a loop of one variable"},
    {"for a b in\n  1 2,\n  3 4 5\n", 3, "the row at column 3 has 3 values"},
    {"for c in 1 # note\n  tap \"x\nend\n", 2, "unterminated quote at column 7"},
    // ranges
    {"for c in 5..1\n  tap x\nend\n", 1, "for: the range \"5..1\" counts down"},
    {"for c in 1..x\n  tap x\nend\n", 1, "for: \"1..x\" is not a range A..B of whole numbers"},
    {"for c in -1..3\n  tap x\nend\n", 1, "is not a range"},
    {"for c in 1..2..3\n  tap x\nend\n", 1, "is not a range"},
    {"for c in 1..1234567890\n  tap x\nend\n", 1, "is not a range"},
    {"for c in ..3\n  tap x\nend\n", 1, "is not a range"},
    // end
    {"end\n", 1, "end without a for"},
    {"for c in 1\n  tap x\nend now\n", 3, "end: unexpected \"now\" (usage: end)"},
    {"start\nfor c in 1\n  # nothing\nend\n", 4, "end: the for at line 2 repeats nothing"},
    {"for c in 1\n  tap x\n", 1, "for: no end before the file ends"},
    {"for c in 1\n  for d in 2\n    tap x\n  end\n", 1, "no end before the file ends"},
    {"for c in 1\n  for d in 2\n    tap x\n", 2, "no end before the file ends"},
    {"start\nfor c in 1,\n", 2, "for: the file ends while its rows go on"},
    {"for c in\n", 1, "the file ends while its rows go on (a line that ends in , or in continues them)"},
    {"for c in 1,\nend\n", 2, "the rows of the for at line 1 go on after its last comma"},
    // nesting
    {"for a in 1\nfor b in 1\nfor c in 1\nfor d in 1\nfor e in 1\n", 5, "for: loops nest at most 4 deep"},
    {"for a in 1\n  for b c in 2 3\n    for c in 4\n", 3, "for: c is already a variable of the for at line 2"},
    {"for a in 1\n  for a in 2\n", 2, "for: a is already a variable of the for at line 1"},
    // variables
    {"tap $x\n", 1, "no variable $x here at column 5 (a for gives its variables to the lines up to its end)"},
    {"for c in 1\n  tap $d\nend\n", 2, "no variable $d here at column 7"},
    {"for c in 1\n  tap a\nend\ntap $c\n", 4, "no variable $c here"},
    {"for c in $c\n", 1, "no variable $c here at column 10"},
    {"for c in 1\n  tap \"シ$\"\nend\n", 2, "a $ begins a variable, $NAME or ${NAME} at column 9 (write $$ for a $)"},
    {"for c in 1\n  tap a$1\nend\n", 2, "a $ begins a variable"},
    {"for c in 1\n  tap a${}\nend\n", 2, "a $ begins a variable"},
    {"for c in 1\n  tap a${c\nend\n", 2, "${ without its } at column 8"},
    {"for c in 1\n  tap ${c }\nend\n", 2, "${ without its } at column 7"},  // a word ends at a space
    // a body line is checked when read, before the lines after it
    {"for c in 1\n  tapp x\n  tap \"y\nend\n", 2, "unknown command \"tapp\""},
    {"for c in 1\n  frames x\nend\n", 2, "frames: expected a whole number, got \"x\""},
    // a fault that a value makes: at the body's line, with the values and their rows
    {"start\nfor n in 1, x\n  frames $n\nend\n", 3,
     "frames: expected a whole number, got \"x\" (with n = x from line 2)"},
    {"for a in\n  p,\n  q\n  for b in 1, \"two words\"\n    tap $a.$b\n  end\nend\n", 5,
     "tap: path \"p.two words\" has a space (with a = p from line 2; b = \"two words\" from line 4)"},
    {"for n in x\n  for c in 1..$n\n    tap a\n  end\nend\n", 2,
     "for: \"1..x\" is not a range A..B of whole numbers (up to 9 digits each) (with n = x from line 1)"},
    {"for v in tap, tapp\n  $v x\nend\n", 2, "unknown command \"tapp\" (with v = tapp from line 1)"},
    // bounded
    {"for a in 1..1000\n  for b in 1..1000\n    tap x\n  end\nend\n", 1,
     "for: the loops repeat more than 100000 times (keeps runs bounded)"},
    {"for a in 1..999999999\n  tap x\nend\n", 1, "repeat more than 100000 times"},
    {"for a in 1..1000\n  for b in 1..1000\n    for c in 1..0\n      tap x\n    end\n  end\nend\n", 1,
     "repeat more than 100000 times"},
    {"for a in 1..50001\n  tap x\n  tap y\nend\n", 1,
     "for: the loops give more than 100000 commands (keeps runs bounded)"},
    // the bound is for the whole file
    {"for a in 1..60000\n  tap x\nend\nfor a in 1..60000\n  tap x\nend\n", 4, "repeat more than 100000 times"},
};

TEST(ScenarioLoops, FaultsNameTheirLine) {
    for (const Rejected& b : kRejected) scn_test::expectRefused(b.text, b.line, b.fragment);
}

TEST(ScenarioLoops, TheBoundsAreReachable) {
    const ParseResult repeats = parseScenario("for a in 1..100000\n  frames 1\nend\n");
    ASSERT_FALSE(repeats.error) << repeats.error->message;
    EXPECT_EQ(repeats.commands.size(), 100000u);
    const ParseResult commands = parseScenario("for a in 1..50000\n  tap x$a\n  mark\nend\n");
    ASSERT_FALSE(commands.error) << commands.error->message;
    EXPECT_EQ(commands.commands.size(), 100000u);
    EXPECT_EQ(commands.commands.back().source, "mark");
    EXPECT_EQ(commands.commands[99998].source, "tap x50000");
}

// Random tables and bodies: the parser never crashes, errors name a line of the
// file in one line of text, and every command a loop gives reads back from its
// own source as the same command.
TEST(ScenarioLoopsFuzz, SourcesReadBackAsTheCommand) {
    std::mt19937 rng(20250307u);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::vector<std::string> values = {
        "1",    "12",     "x",      "\"a b\"", "\"\"",     "\"#\"",   "$$",   "\"\t\"", "a$$b", "\"1..3\"",
        "1..3", "2..1",   "0..0",   "\"a,b\"", "\"シ\"",   "@kaiMe",  "-5",   "+2.5",   "1e3",  "\"\xC2\xA0\"",
        "\"$$\"", "menu", "a..b",   "\"x y\"", "true",     "absent",
    };
    const std::vector<std::string> bodies = {
        "tap a.$v",      "tap $v",           "set a.b $v",     "expect a.t == $v",   "expect a.t ~ \"[$v]\"",
        "frames $v",     "wait $v",          "move $v",        "press $v $v",        "store k$v $v",
        "expect store $v == true",           "lang $v",        "tap ${v}x.$v",       "mark",
        "show a $v",     "expect count $v >= $v",              "screenshot $v",      "tap a$$.$v",
        "$v",            "web navigate $v",  "tap \"$v\"",     "tap a.${v}",         "tap $w",
    };

    std::size_t accepted = 0, rejected = 0, commands = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int loops = 1 + static_cast<int>(pick(3));
        for (int l = 0; l < loops; ++l) {
            const bool nested = pick(3) == 0;
            text += "for v in ";
            const std::size_t rows = 1 + pick(4);
            for (std::size_t r = 0; r < rows; ++r) {
                if (r > 0) text += pick(3) == 0 ? ",\n  " : ", ";
                text += values[pick(values.size())];
            }
            text += "\n";
            if (nested) text += "for w in 1..2, " + values[pick(values.size())] + "\n";
            const std::size_t lines = 1 + pick(3);
            for (std::size_t k = 0; k < lines; ++k) text += "  " + bodies[pick(bodies.size())] + "\n";
            if (nested) text += "end\n";
            if (pick(20) != 0) text += "end\n";
            if (pick(10) == 0) text.insert(pick(text.size() + 1), values[pick(values.size())]);
        }

        const ParseResult r = parseScenario(text);
        const int fileLines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        for (const Command& c : r.commands) {
            ASSERT_GE(c.line, 1);
            ASSERT_LE(c.line, fileLines);
            ASSERT_NO_FATAL_FAILURE(scn_test::expectReadsBack(c)) << text;
            ASSERT_TRUE(validUtf8(c.where)) << c.where;
        }
        commands += r.commands.size();
        if (r.error) {
            ++rejected;
            ASSERT_NO_FATAL_FAILURE(scn_test::expectWellFormed(*r.error, fileLines)) << text;
        } else {
            ++accepted;
        }
    }
    // the inputs reach both outcomes and give commands from loops
    EXPECT_GT(accepted, 100u);
    EXPECT_GT(rejected, 100u);
    EXPECT_GT(commands, 1000u);
}

}  // namespace
