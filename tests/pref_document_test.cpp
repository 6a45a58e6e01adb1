// The preference document without a disk: how bytes are read into entries, how entries are
// written, and how the operations move the cursors and create the pending group.

#include "tests/reference/pref_document.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/int_text.h"

namespace {

using namespace std::string_literals;

// Drives the preference document purely in memory: bytes go through Parse into a flat list of
// groups, comments and keys, operations move a group cursor and a key cursor over that list, and
// Serialize or Bytes turn it back into text. Most tests are tables, either of bytes with expected
// entries or of steps with the expected file. Selecting a missing group only makes it pending; the
// next write creates it. The last tests check that stored lines and indexes give the same answers
// as the plain entries would. This mark opens every written file, and on reading it decides
// between UTF-8 and Latin-1.
const std::string kBom = "\xEF\xBB\xBF";

PrefEntry Group(std::string name) {
    return {PrefEntryKind::Group, std::move(name), {}};
}
PrefEntry Comment(std::string text) {
    return {PrefEntryKind::Comment, std::move(text), {}};
}
PrefEntry Key(std::string name, std::string value) {
    return {PrefEntryKind::Key, std::move(name), std::move(value)};
}

// Flattens entries into one string so that two lists can be compared and printed at once. Comment
// abc, group G and key k with value 1 give ";abc | [G] | <k>=<1> | ".
std::string Describe(const std::vector<PrefEntry>& entries) {
    std::string out;
    for (const PrefEntry& e : entries) {
        switch (e.Kind) {
            case PrefEntryKind::Group:
                out += "[" + e.Name + "]";
                break;
            case PrefEntryKind::Comment:
                out += ";" + e.Name;
                break;
            case PrefEntryKind::Key:
                // The angle brackets make blanks at the ends of a name or value visible in a
                // failure message.
                out += "<" + e.Name + ">=<" + e.Value + ">";
                break;
        }
        out += " | ";
    }
    return out;
}

// ---- Reading bytes ----

struct ParseCase {
    const char* What;
    // Raw file content; it may hold NUL bytes, which is why some cases use the s suffix instead of
    // a plain literal.
    std::string Bytes;
    std::vector<PrefEntry> Expected;
};

TEST(PrefParse, LinesBecomeEntries) {
    // Parse keeps more than the reads later return. For "k \t= \t v = w \t" the name ends before
    // its trailing blanks, the first = separates, and the value starts at v but keeps its own
    // trailing blank and tab. Empty lines vanish with the line break run they belong to, while a
    // line of blanks still makes an entry.
    const std::vector<ParseCase> cases = {
        {"empty file", "", {}},
        {"only line breaks", "\r\n\n\r\r", {}},
        {"byte-order mark alone", kBom, {}},
        {"the written example",
         kBom + "\r\n; abc\r\n[G]\r\nk = 1\r\n",
         {Comment("abc"), Group("G"), Key("k", "1")}},
        {"any run of CR and LF ends one line, the last line needs no ending",
         "a\r\r\n\nb\rc\nd",
         {Key("a", ""), Key("b", ""), Key("c", ""), Key("d", "")}},
        {"one space after ; is dropped, a second one and tabs stay",
         ";x\n;  two\n;\ttab\n \t; indented",
         {Comment("x"), Comment(" two"), Comment("\ttab"), Comment("indented")}},
        {"group: leading blanks skipped, text after ] ignored, inner spaces kept",
         "  \t[Element 3] trailing\n[ spaced ]\n[open\n[]\n[a]b]",
         {Group("Element 3"), Group(" spaced "), Group("open"), Group(""), Group("a")}},
        {"key: first = separates, name loses trailing blanks, value leading ones only",
         "k \t= \t v = w \t\nword\n=v\n  x=\n#k = 1",
         {Key("k", "v = w \t"), Key("word", ""), Key("", "v"), Key("x", ""), Key("#k", "1")}},
        {"a line of blanks is a key with empty name and value",
         "a\n \t \nb",
         {Key("a", ""), Key("", ""), Key("b", "")}},
        {"brackets and semicolons later in a key line are plain text",
         "k[1] = ;v]",
         {Key("k[1]", ";v]")}},
        {"NUL is an ordinary byte inside a line",
         "k\0x = v\0w\n\0"s,
         {Key("k\0x"s, "v\0w"s), Key("\0"s, "")}},
        {"with a byte-order mark, UTF-8 stays as it is",
         kBom + "[M\xC3\xA4rz]\nk = \xC3\xBC",
         {Group("M\xC3\xA4rz"), Key("k", "\xC3\xBC")}},
        {"without a byte-order mark, E4 is U+00E4", "k = \xE4", {Key("k", "\xC3\xA4")}},
        {"two bytes of a byte-order mark are Latin-1 text",
         "\xEF\xBB",
         {Key("\xC3\xAF\xC2\xBB", "")}},
        {"a byte-order mark later in the file is text",
         "a\n" + kBom,
         {Key("a", ""), Key("\xC3\xAF\xC2\xBB\xC2\xBF", "")}},
    };
    for (const ParseCase& c : cases) {
        // Both sides go through Describe, so a difference in kind, name or value shows up as
        // different text.
        EXPECT_EQ(Describe(PrefDocument::Parse(c.Bytes).Entries()), Describe(c.Expected)) << c.What;
        // The same lines when the file arrives in pieces, however it is cut.
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, c.Bytes.size()}) {
            std::vector<PrefEntry> lines;
            // Copies name and value into strings of its own, so the collected entries do not
            // depend on what the reader does with its buffer afterwards.
            auto take = [&](const PrefLine& line) {
                lines.push_back(
                    PrefEntry{line.Kind, std::string(line.Name), std::string(line.Value)});
            };
            // Each piece size gets a fresh reader, because a reader carries an unfinished line
            // from one Feed to the next. Pieces of one or two bytes also cut through the
            // byte-order mark and through a CR LF pair.
            PrefLineReader reader;
            // For the empty file the last piece size is 0, but then the loop does not run at all,
            // so it cannot stall.
            for (std::size_t at = 0; at < c.Bytes.size(); at += piece) {
                reader.Feed(std::string_view(c.Bytes).substr(at, piece), take);
            }
            // Hands over a last line that has no line break; without this call "c\nd" would lose
            // d.
            reader.Finish(take);
            EXPECT_EQ(Describe(lines), Describe(c.Expected))
                << c.What << ", in pieces of " << piece;
        }
    }
}

TEST(PrefParse, EveryLatin1ByteBecomesItsCodePoint) {
    std::string bytes;
    // None of these bytes is a line break, bracket, semicolon or equals sign, so all 128 end up in
    // one key name. The text does not start with a byte-order mark and is therefore read as
    // Latin-1.
    for (int b = 0x80; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
    const auto entries = PrefDocument::Parse(bytes).Entries();
    ASSERT_EQ(entries.size(), 1u);
    std::string expected;
    for (int b = 0x80; b <= 0xFF; ++b) {
        // The two-byte UTF-8 form: for 0xE4 the upper bits give 0xC0 | 3 = 0xC3, and the lower six
        // give 0x80 | 0x24 = 0xA4.
        expected.push_back(static_cast<char>(0xC0 | (b >> 6)));
        expected.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
    EXPECT_EQ(entries[0].Name, expected);
}

TEST(PrefParse, VeryLongLinesAreReadWhole) {
    // 8 MiB in a single line, far more than any fixed line buffer would hold.
    const std::string value(8 * 1024 * 1024, 'v');
    PrefDocument doc = PrefDocument::Parse(kBom + "[G]\r\nk = " + value + "\r\nnext = 1");
    ASSERT_EQ(doc.SelectGroup("G"), 1);
    EXPECT_EQ(doc.ReadString("k", "").size(), value.size());
    // The key after the long line must still be found, so reading goes on at the right place.
    EXPECT_EQ(doc.ReadInteger("next", 0), 1);
}

// ---- Integers ----

TEST(PrefInteger, DecimalPrefixWithSaturation) {
    // Blanks are skipped, one sign is accepted, and digits are read up to the first other
    // character. "- 5" is 0 because a blank follows the sign, and "1 2" stops after the 1. Values
    // out of range stay at the nearest limit instead of wrapping, however many digits follow.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"0", 0},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"+7", 7},
        {"-42", -42},
        {" \t\v\f-5", -5},
        {"- 5", 0},
        {"+", 0},
        {"007", 7},
        {"1 2", 1},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999999", INT32_MIN},
        {std::string(100000, '9'), INT32_MAX},
    };
    for (const auto& [text, expected] : cases) {
        // The message shows only the first 40 characters, as one case is 100000 digits long.
        EXPECT_EQ(ParseInteger(text, kPrefFileIntegers), expected)
            << '"' << text.substr(0, 40) << '"';
    }
}

TEST(PrefInteger, WrittenAsPlainDecimal) {
    // No group is selected, so all four keys land in the top section in the order of the writes.
    PrefDocument doc;
    doc.WriteInteger("a", 0);
    doc.WriteInteger("b", -17);
    doc.WriteInteger("c", INT32_MIN);
    doc.WriteInteger("d", INT32_MAX);
    // A written file has a line break straight after the mark. Reading it back yields no entry for
    // that, since runs of line breaks are skipped.
    EXPECT_EQ(doc.Serialize(),
              kBom + "\r\na = 0\r\nb = -17\r\nc = -2147483648\r\nd = 2147483647\r\n");
}

TEST(PrefNames, OnlyAsciiLettersFold) {
    EXPECT_TRUE(PrefNamesEqual("ElementsFound", "elementsfound"));
    EXPECT_TRUE(PrefNamesEqual("AZaz", "azAZ"));
    // Bytes that differ by 0x20 but are not letters stay different.
    EXPECT_FALSE(PrefNamesEqual("@", "`"));
    // These pairs lie just outside the letters: 0x5B and 0x7B differ by 0x20, exactly as A and a
    // do, so folding by that bit alone would make them equal.
    EXPECT_FALSE(PrefNamesEqual("[", "{"));
    EXPECT_FALSE(PrefNamesEqual("^", "~"));
    // The second bytes, 0x84 and 0xA4, also differ by 0x20 and must stay apart.
    EXPECT_FALSE(PrefNamesEqual("\xC3\x84", "\xC3\xA4"));  // Ä and ä
    EXPECT_FALSE(PrefNamesEqual("a", "a "));
}

// ---- Operations as (file bytes, steps, resulting file) ----

using Step = std::function<void(PrefDocument&)>;

// Returns a step to be run later, so the lambda copies its arguments; references to them would
// dangle by then. Expected is 1 for a group that exists and 0 for one that becomes pending.
Step Select(std::string name, int expected) {
    return [=](PrefDocument& d) { EXPECT_EQ(d.SelectGroup(name), expected) << "select " << name; };
}
// The default is what comes back when the current section lacks the key. A key that is present but
// empty gives the empty text.
Step Read(std::string key, std::string def, std::string expected) {
    return [=](PrefDocument& d) { EXPECT_EQ(d.ReadString(key, def), expected) << "read " << key; };
}
// The default applies only to a missing key. A present key without digits reads as 0, so "j = x1"
// with default 7 gives 0.
Step ReadInt(std::string key, std::int32_t def, std::int32_t expected) {
    return [=](PrefDocument& d) {
        EXPECT_EQ(d.ReadInteger(key, def), expected) << "read integer " << key;
    };
}
// Expects 1 when the walk reached another group and 0 at the end, where the walk stays on the last
// group.
Step NextGroup(int expected) {
    return [=](PrefDocument& d) { EXPECT_EQ(d.NextGroup(), expected) << "next group"; };
}
// Puts the key cursor at the start of the current section, ready for NextKey. It gives 0 while the
// selected group is only pending.
Step ScanKeys(int expected) {
    return [=](PrefDocument& d) { EXPECT_EQ(d.ScanKeys(), expected) << "scan keys"; };
}
// 1 means the cursor moved to a key of the same section; comments are passed over. At 0 it stays
// on the key it had.
Step NextKey(int expected) {
    return [=](PrefDocument& d) { EXPECT_EQ(d.NextKey(), expected) << "next key"; };
}
// Checks name and value under the key cursor; both are empty when the cursor is not on a key. The
// value comes back trimmed at both ends.
Step AtKey(std::string name, std::string value) {
    return [=](PrefDocument& d) {
        EXPECT_EQ(d.KeyName(), name) << "key name";
        EXPECT_EQ(d.KeyValue(), value) << "key value";
    };
}
// Replaces the first key of that name in the current section or adds one at the section's end.
Step Write(std::string key, std::string text) {
    return [=](PrefDocument& d) { d.WriteString(key, text); };
}
// The comment goes right behind the key cursor, so its place depends on the steps before it.
Step Note(std::string text) {
    return [=](PrefDocument& d) { d.WriteComment(text); };
}

struct OpsCase {
    const char* What;
    std::string File;
    // Run in order on one document; each step checks its own result.
    std::vector<Step> Steps;
    // Left empty for cases that only read, where the bytes are not compared.
    std::optional<std::string> Written;  // the file after the steps, without the leading mark
};

TEST(PrefOperations, Table) {
    // A small profile whose names are looked up in lower and upper case by a later case.
    const std::string profileLike =
        "[ElementsFound]\r\nElementsFound = 2\r\n[Element 3]\r\nElementID = 12\r\n";
    // To follow "comments follow the key cursor": Select puts the cursor on [A], so x goes below
    // the header and y below x. Writing z adds it at the end of the section, behind a, and moves
    // the cursor there, so w follows z and not y. In the case of two missing groups, selecting Y
    // replaces the pending X, and the write then creates only [Y].
    const std::vector<OpsCase> cases = {
        {"the written example from an empty document",
         "",
         {Note("abc"), Select("G", 0), Write("k", "1")},
         "; abc\r\n[G]\r\nk = 1\r\n"},
        {"names in lower case find keys and groups",
         profileLike,
         {Select("elementsfound", 1), Read("elementsfound", "d", "2"), Select("ELEMENT 3", 1),
          ReadInt("elementid", -1, 12)},
         std::nullopt},
        {"accented letters match only in the same case",
         kBom + "[\xC3\x84]\r\n\xC3\xA4 = 1\r\n",
         {Select("\xC3\xA4", 0), Select("\xC3\x84", 1), Read("\xC3\x84", "d", "d"),
          Read("\xC3\xA4", "d", "1")},
         std::nullopt},
        {"two groups of one name: select reaches the first, the walk the second",
         "[G]\nn = first\n[H]\nn = h\n[g]\nn = second\n",
         {Select("g", 1), Read("n", "", "first"), NextGroup(1), Read("n", "", "h"), NextGroup(1),
          Read("n", "", "second"), Select("G", 1), Read("n", "", "first")},
         std::nullopt},
        {"after selecting an existing group the walk goes on from there",
         "[A]\nn = A\n[B]\nn = B\n[C]\nn = C\n",
         {Select("B", 1), NextGroup(1), Read("n", "", "C"), NextGroup(0), Read("n", "", "C")},
         std::nullopt},
        {"the walk from no group starts at the first group and passes the top section",
         "n = top\n[A]\nn = A\n",
         {Read("n", "", "top"), NextGroup(1), Read("n", "", "A")},
         std::nullopt},
        {"a pending group reads defaults even when the top section has the key",
         "k = top\n[A]\nk = a\n",
         {Select("Missing", 0), Read("k", "d", "d"), ReadInt("k", 7, 7), ScanKeys(0), NextKey(0)},
         std::nullopt},
        {"two missing groups in a row: only the second is created",
         "[A]\r\nk = 1\r\n",
         {Select("X", 0), Select("Y", 0), Write("k", "2"), Read("k", "", "2")},
         "[A]\r\nk = 1\r\n[Y]\r\nk = 2\r\n"},
        {"selecting the empty name drops a pending group and picks the top section",
         "[A]\r\n",
         {Select("X", 0), Select("", 1), Write("t", "1")},
         "t = 1\r\n[A]\r\n"},
        {"the same key twice: reads get the first, writes replace the first",
         "[G]\r\nk = 1\r\nK = 2\r\n",
         {Select("G", 1), Read("K", "", "1"), Write("K", "3"), Read("k", "", "3")},
         "[G]\r\nK = 3\r\nK = 2\r\n"},
        {"a replaced key takes the letters of the write and keeps its place",
         "[G]\r\nelementx = 1\r\ny = 2\r\n",
         {Select("G", 1), Write("ElementX", "5")},
         "[G]\r\nElementX = 5\r\ny = 2\r\n"},
        {"an empty value is the empty text; a present key without digits is 0",
         "k =\nj = x1\n",
         {Read("k", "d", ""), ReadInt("k", 7, 0), ReadInt("j", 7, 0), ReadInt("none", 7, 7),
          Read("none", "d", "d")},
         std::nullopt},
        {"reads trim the value at both ends and keep inner spaces",
         "k =  a  b \t\n",
         {Read("k", "", "a  b"), NextKey(1), AtKey("k", "a  b")},
         std::nullopt},
        {"a key is searched only in the current section",
         "[A]\na = 1\n[B]\nb = 2\n",
         {Select("A", 1), Read("b", "d", "d"), Select("B", 1), Read("a", "d", "d"),
          Read("b", "", "2")},
         std::nullopt},
        {"a new key goes to the end of its section, after comments there",
         "[A]\r\na = 1\r\n; note\r\n[B]\r\nb = 1\r\n",
         {Select("A", 1), Write("c", "2")},
         "[A]\r\na = 1\r\n; note\r\nc = 2\r\n[B]\r\nb = 1\r\n"},
        {"a new top-section key goes after the last top entry",
         "; c\r\nt1 = 1\r\n[A]\r\n",
         {Write("t2", "2")},
         "; c\r\nt1 = 1\r\nt2 = 2\r\n[A]\r\n"},
        {"a new top-section key starts a document that begins with a group",
         "[A]\r\nk = 1\r\n",
         {Select("A", 1), Select("", 1), Write("t", "x")},
         "t = x\r\n[A]\r\nk = 1\r\n"},
        {"comments follow the key cursor",
         "[A]\r\na = 1\r\n[B]\r\n",
         {Select("A", 1), Note("x"), Note("y"), Write("z", "1"), Note("w")},
         "[A]\r\n; x\r\n; y\r\na = 1\r\nz = 1\r\n; w\r\n[B]\r\n"},
        {"a comment without key cursor goes to the document start",
         "[A]\r\na = 1\r\n",
         {NextGroup(1), Note("first")},
         "; first\r\n[A]\r\na = 1\r\n"},
        {"a comment creates the pending group first",
         "",
         {Select("G", 0), Note("c")},
         "[G]\r\n; c\r\n"},
        {"walking the keys of a section passes comments and stops at the next group",
         "[A]\na = 1\n; c\nb =  2 \n[B]\nc = 3\n",
         {Select("A", 1), AtKey("", ""), ScanKeys(1), NextKey(1), AtKey("a", "1"), NextKey(1),
          AtKey("b", "2"), NextKey(0), AtKey("b", "2")},
         std::nullopt},
        {"NextKey from no cursor starts at the document start",
         "t = 1\n[A]\na = 2\n",
         {NextKey(1), AtKey("t", "1"), NextKey(0)},
         std::nullopt},
        {"NextKey from no cursor in a document that begins with a group",
         "[A]\na = 2\n",
         {NextKey(0), AtKey("", "")},
         std::nullopt},
        {"NextGroup does not move the key cursor",
         "[A]\na = 1\n[B]\nb = 2\n",
         {Select("A", 1), ScanKeys(1), NextKey(1), NextGroup(1), AtKey("a", "1"), ScanKeys(1),
          NextKey(1), AtKey("b", "2")},
         std::nullopt},
        {"a walk onto a real group ends a pending selection",
         "[A]\r\nk = 1\r\n",
         {Select("X", 0), NextGroup(1), Read("k", "", "1"), ScanKeys(1), Write("k", "2")},
         "[A]\r\nk = 2\r\n"},
        {"a walk that cannot move keeps the pending group",
         "[A]\r\n",
         {Select("A", 1), Select("X", 0), NextGroup(0), Read("k", "d", "d"), Write("k", "1")},
         "[A]\r\n[X]\r\nk = 1\r\n"},
        {"a created group is found by later selects, in any case",
         "",
         {Select("Element 1", 0), Write("a", "1"), Select("Element 2", 0), Write("a", "2"),
          Select("element 1", 1), Read("a", "", "1"), Write("b", "3")},
         "[Element 1]\r\na = 1\r\nb = 3\r\n[Element 2]\r\na = 2\r\n"},
    };
    for (const OpsCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from its own parsed document, so cursors and pending groups do not
        // carry over.
        PrefDocument doc = PrefDocument::Parse(c.File);
        for (const Step& step : c.Steps) step(doc);
        if (c.Written) {
            // Line breaks in the output are CR LF even where the input had bare LF, which is why
            // the cases that compare bytes state them in full.
            EXPECT_EQ(doc.Serialize(), kBom + "\r\n" + *c.Written);
        }
    }
}

TEST(PrefOperations, ModifiedOnlyByWrites) {
    PrefDocument doc = PrefDocument::Parse("[A]\nk = 1\n");
    // Everything from here to the first check only reads or moves cursors.
    doc.SelectGroup("A");
    doc.ReadString("k", "");
    doc.NextGroup();
    doc.ScanKeys();
    doc.NextKey();
    // Makes a group pending without adding an entry, so it does not count as a change.
    doc.SelectGroup("Missing");
    EXPECT_FALSE(doc.Modified());
    // The first write; it creates the pending group and puts the comment into it.
    doc.WriteComment("c");
    EXPECT_TRUE(doc.Modified());
}

// The worked example of the profile, written through the operations as the save does.
TEST(PrefOperations, ProfileExampleByteForByte) {
    PrefDocument doc;
    // 36 signs, as long as the heading between the two rulers.
    const std::string ruler(36, '=');
    doc.WriteComment(ruler);
    doc.WriteComment("Hier Werden Die Elemente Gespeichert");
    doc.WriteComment(ruler);
    // The group does not exist yet and stays pending until the first integer below is written.
    doc.SelectGroup("ElementsFound");
    doc.WriteInteger("ElementsFound", 2);
    doc.WriteInteger("ElementFoundSteam", 1);
    doc.WriteInteger("ElementFoundLava", 1);
    struct El {
        int id;
        const char* type;
        int s2, s3, x, y;
    };
    const El elements[] = {{7, "Steam", 99, 100, 300, 200}, {9, "Fire", 29, 30, 412, 388}};
    // Groups are numbered by position from 1, independent of the element ids: id 7 goes into
    // Element 1 and id 9 into Element 2.
    int p = 1;
    for (const El& e : elements) {
        // Each name is new, so each round creates its own group at the end of the file. The six
        // writes that follow go into it in this order, and the order is part of the expected
        // bytes.
        doc.SelectGroup("Element " + std::to_string(p++));
        doc.WriteInteger("ElementID", e.id);
        doc.WriteString("ElementType", e.type);
        doc.WriteInteger("ElementSprite2D", e.s2);
        doc.WriteInteger("ElementSprite3D", e.s3);
        doc.WriteInteger("ElementX", e.x);
        doc.WriteInteger("ElementY", e.y);
    }
    const std::string expected =
        kBom + "\r\n" +
        "; ====================================\r\n"
        "; Hier Werden Die Elemente Gespeichert\r\n"
        "; ====================================\r\n"
        "[ElementsFound]\r\nElementsFound = 2\r\nElementFoundSteam = 1\r\nElementFoundLava = 1\r\n"
        "[Element 1]\r\nElementID = 7\r\nElementType = Steam\r\nElementSprite2D = 99\r\n"
        "ElementSprite3D = 100\r\nElementX = 300\r\nElementY = 200\r\n"
        "[Element 2]\r\nElementID = 9\r\nElementType = Fire\r\nElementSprite2D = 29\r\n"
        "ElementSprite3D = 30\r\nElementX = 412\r\nElementY = 388\r\n";
    // Compares the complete text, so spacing, order and line endings all count.
    EXPECT_EQ(doc.Serialize(), expected);
}

TEST(PrefRoundTrip, WrittenDocumentReadsBackEqual) {
    PrefDocument doc;
    doc.WriteComment("top note");
    doc.WriteString("top", "1");
    // The literal is split before the e, which would otherwise be read as a further digit of the
    // hex escape.
    doc.SelectGroup(
        "Gr\xC3\xBC\xC3\x9F"
        "e");
    doc.WriteString("inner", "a  b\tc");
    // Has blanks at both ends. The file keeps the trailing ones, but the leading ones merge with
    // the blank after the equals sign.
    doc.WriteString("padded", " \t lead and trail \t ");
    doc.WriteString("empty", "");
    doc.WriteString("equals", "x = y = z");
    // Written with two spaces after the semicolon; reading drops one and so restores the leading
    // space.
    doc.WriteComment(" spaced comment");
    doc.SelectGroup(" spaced group ");
    doc.WriteInteger("n", -123);
    // The s suffix gives a string of three bytes; a plain literal would end at the NUL.
    doc.WriteString("nul", "a\0b"s);

    PrefDocument back = PrefDocument::Parse(doc.Serialize());
    // Starts from the entries in memory and adjusts them to what a file can carry. For the padded
    // key only the blank, tab and blank in front of "lead" go.
    std::vector<PrefEntry> expected = doc.Entries();
    for (PrefEntry& e : expected) {
        // Leading blanks of a value are the one thing the file does not keep.
        if (e.Kind == PrefEntryKind::Key) e.Value.erase(0, e.Value.find_first_not_of(" \t"));
        if (e.Value.find_first_not_of(" \t") == std::string::npos) e.Value.clear();
    }
    EXPECT_EQ(Describe(back.Entries()), Describe(expected));
    // A second round trip must change nothing more, since the leading blanks were already lost in
    // the first.
    EXPECT_EQ(back.Serialize(), PrefDocument::Parse(back.Serialize()).Serialize());

    // The ASCII letters are in the other case while the bytes of ü and ß are unchanged, so the
    // group is still found.
    ASSERT_EQ(back.SelectGroup("GR\xC3\xBC\xC3\x9F"
                               "E"),
              1);
    EXPECT_EQ(back.ReadString("inner", ""), "a  b\tc");
    // ReadString trims both ends, unlike the stored entry, which still has its trailing blanks.
    EXPECT_EQ(back.ReadString("padded", ""), "lead and trail");
    // The key is there with an empty value, so the default is not used.
    EXPECT_EQ(back.ReadString("empty", "d"), "");
    EXPECT_EQ(back.ReadString("equals", ""), "x = y = z");
    ASSERT_EQ(back.SelectGroup(" spaced group "), 1);
    EXPECT_EQ(back.ReadInteger("n", 0), -123);
    EXPECT_EQ(back.ReadString("nul", ""), "a\0b"s);
}

// A document written front to back keeps its lines ready to write; whatever breaks that order
// must still give the bytes the entries say, never the stale lines.
TEST(PrefWrite, BytesFollowTheEntriesWhateverTheWriteOrder) {
    // Builds the expected file from the entries alone, without the document's own writing code. A
    // prepared line that no longer matches its entry therefore shows up as a difference.
    const auto render = [](const PrefDocument& doc) {
        std::string out = kBom + "\r\n";
        for (const PrefEntry& e : doc.Entries()) {
            if (e.Kind == PrefEntryKind::Group) out += "[" + e.Name + "]";
            if (e.Kind == PrefEntryKind::Comment) out += "; " + e.Name;
            if (e.Kind == PrefEntryKind::Key) out += e.Name + " = " + e.Value;
            out += "\r\n";
        }
        return out;
    };
    // The common start, written strictly front to back. It ends with B selected, and the scripts
    // below rely on that.
    const auto twoGroups = [](PrefDocument& doc) {
        doc.WriteComment("top");
        doc.SelectGroup("A");
        doc.WriteString("k", "12");
        doc.WriteString("m", "x");
        doc.SelectGroup("B");
        doc.WriteInteger("n", 7);
    };
    // Each script changes the document at a different place, so that lines already prepared have
    // to be updated, moved or dropped.
    const std::vector<std::pair<const char*, std::function<void(PrefDocument&)>>> cases = {
        {"front to back", [&](PrefDocument& doc) { twoGroups(doc); }},
        {"same-length value replaced",
         [&](PrefDocument& doc) {
             twoGroups(doc);
             // B is still selected, so "n = 7" becomes "N = 8": the same length, but two other
             // bytes.
             doc.WriteInteger("N", 8);
         }},
        {"shorter value replaced",
         [&](PrefDocument& doc) {
             twoGroups(doc);
             doc.SelectGroup("a");
             // The value 12 shrinks to 1 in the earlier group, so whatever follows it moves
             // forward by one byte.
             doc.WriteString("K", "1");
         }},
        {"longer value replaced",
         [&](PrefDocument& doc) {
             twoGroups(doc);
             doc.SelectGroup("A");
             // The last key of A grows, which pushes the whole of group B back.
             doc.WriteString("m", "a longer value");
         }},
        {"key added to an earlier group",
         [&](PrefDocument& doc) {
             twoGroups(doc);
             doc.SelectGroup("A");
             // Goes in between m and [B], not at the end of the file.
             doc.WriteString("late", "1");
             doc.SelectGroup("C");
             // Writing continues at the end after the insertion in the middle, in a newly created
             // group C.
             doc.WriteString("after", "2");
         }},
        {"comment after a cursor in the middle",
         [&](PrefDocument& doc) {
             twoGroups(doc);
             doc.SelectGroup("A");
             // The cursor is on the header after the select, so the comment lands directly below
             // [A] and above k.
             doc.WriteComment("inside A");
         }},
        {"key into the top section",
         [&](PrefDocument& doc) {
             twoGroups(doc);
             doc.SelectGroup("");
             // Lands behind the top comment and before [A].
             doc.WriteString("top key", "v");
         }},
        {"empty names and values",
         [&](PrefDocument& doc) {
             // An empty name is an ordinary key; its line is " = ".
             doc.WriteString("", "");
             doc.WriteComment("");
             doc.SelectGroup("G");
             doc.WriteString("", "");
             // Replaces the empty key of G written just before. The one in the top section keeps
             // its empty value.
             doc.WriteString("", "now set");
         }},
    };
    for (const auto& [what, script] : cases) {
        PrefDocument doc;
        script(doc);
        // Buffer handed to Bytes. It is declared outside the call so that it outlives the result,
        // which is copied into a string before the comparison.
        std::string scratch;
        // Serialize and Bytes are two ways to the same text, and both have to agree with the
        // entries.
        EXPECT_EQ(doc.Serialize(), render(doc)) << what;
        EXPECT_EQ(std::string(doc.Bytes(scratch)), render(doc)) << what;
    }
    PrefDocument empty;
    std::string scratch;
    // Even a document without entries is written as the mark and one line break.
    EXPECT_EQ(std::string(empty.Bytes(scratch)), kBom + "\r\n");
}

// Large documents take the indexed paths; they must answer exactly as the small ones do.
TEST(PrefLarge, ManyGroupsKeepFirstWinsAndFileOrder) {
    constexpr int kGroups = 20000;
    PrefDocument doc;
    for (int p = 1; p <= kGroups; ++p) {
        // No name exists yet, so every select leads to a new group and the write below creates it.
        doc.SelectGroup("Element " + std::to_string(p));
        doc.WriteInteger("ElementID", p);
    }
    doc.SelectGroup("ELEMENT 5");  // exists already: no new group
    doc.WriteInteger("Extra", 5);
    // The extra text gives a second group that differs from "Element 7" only in case. It is added
    // to the bytes because selecting that name in the document would find the first one.
    PrefDocument back = PrefDocument::Parse(doc.Serialize() + "[element 7]\r\nElementID = -7\r\n");
    // Two entries for each of the 20000 groups, one for Extra, and two for the appended group:
    // 40003.
    EXPECT_EQ(back.EntryCount(), 2u * kGroups + 1 + 2);
    // Samples from the start, middle and end. 5 has the added key, and 7 must give 7 and not the
    // duplicate's -7.
    for (int p : {1, 5, 7, 9999, kGroups}) {
        ASSERT_EQ(back.SelectGroup("element " + std::to_string(p)), 1);
        EXPECT_EQ(back.ReadInteger("elementid", 0), p);
    }
    ASSERT_EQ(back.SelectGroup("Element 5"), 1);
    EXPECT_EQ(back.ReadInteger("Extra", 0), 5);
    // A name that was never written; the select leaves it pending.
    EXPECT_EQ(back.SelectGroup("Element 0"), 0);

    // The walk sees every group once, in file order, the duplicate last.
    back.SelectGroup("");
    int seen = 0;
    std::int32_t lastId = 0;
    while (back.NextGroup()) {
        ++seen;
        lastId = back.ReadInteger("ElementID", 0);
        // The group after the first 20000 is the duplicate, whose id does not match its position,
        // so it is checked after the loop.
        if (seen <= kGroups) {
            ASSERT_EQ(lastId, seen);
        }
    }
    // 20001 groups: the duplicate is a group of its own in the walk, although a select by name
    // does not reach it.
    EXPECT_EQ(seen, kGroups + 1);
    EXPECT_EQ(lastId, -7);
}

TEST(PrefLarge, HugeSectionKeepsFirstKeyAndOrder) {
    constexpr int kKeys = 5000;
    // Bare line feeds and lower-case names; the lookups below use other spellings.
    std::string file = "[Big]\n";
    for (int i = 0; i < kKeys; ++i)
        file += 'k' + std::to_string(i) + " = " + std::to_string(i) + "\n";
    // A second k7 at the end of the section, and a third in the next one, which belongs to another
    // group and must stay untouched.
    file += "K7 = duplicate\n[After]\nk7 = other\n";
    PrefDocument doc = PrefDocument::Parse(file);
    ASSERT_EQ(doc.SelectGroup("big"), 1);
    // The last of the numbered keys, looked up in the other case.
    EXPECT_EQ(doc.ReadInteger("K4999", -1), 4999);
    EXPECT_EQ(doc.ReadString("k7", ""), "7");        // the first of two
    EXPECT_EQ(doc.ReadString("missing", "d"), "d");  // not taken from the next section
    doc.WriteString("K7", "replaced");               // replaces the first
    doc.WriteString("new", "n");                     // lands at the end of the section
    EXPECT_EQ(doc.ReadString("NEW", ""), "n");
    doc.WriteString("new", "m");  // found again through the index, not added twice
    const std::string out = doc.Serialize();
    // The replaced key takes the new spelling and keeps its place directly before k8.
    EXPECT_NE(out.find("\r\nK7 = replaced\r\nk8 = 8\r\n"), std::string::npos);
    // The duplicate is unchanged, the new key follows it with its second value, and the next group
    // comes right after.
    EXPECT_NE(out.find("\r\nK7 = duplicate\r\nnew = m\r\n[After]\r\nk7 = other\r\n"),
              std::string::npos);
    ASSERT_EQ(doc.SelectGroup("After"), 1);
    // The replacement in Big had no effect on the key of the same name here.
    EXPECT_EQ(doc.ReadString("k7", ""), "other");
}

}  // namespace
