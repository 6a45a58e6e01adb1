// The shared-cursor list: the board's frame walk, drops and spawns rely on these exact rules.

#include "platform/ordered_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Pins down how a list and its single cursor move together: which element is current after an
// insert, step, removal or reset, and when the list's version changes. RunScript turns a short
// string of letters into calls on a fresh list and reports the end state, so the cursor rules fit
// in one table. The later tests call the list directly for appending, positions, versions and
// equality. Item carries one number, enough to tell elements apart in the results.
struct Item {
    int value = 0;
    bool operator==(const Item&) const = default;
};

// Runs a script of operations on a list; returns the values in order and the current one.
// Letters: R reset, N next, I<digit> insert, X remove current, S<digit> set current.
struct Outcome {
    std::string values;
    int current;             // value of the current element, -1 for none
    std::string nextYields;  // what each N returned, "-" for nothing
};

Outcome RunScript(const std::string& script) {
    OrderedList<Item> list;
    Outcome out{"", -1, ""};
    for (std::size_t i = 0; i < script.size(); ++i) {
        switch (script[i]) {
            case 'R':
                ListReset(list);
                break;
            case 'N': {
                const Item* item = ListNext(list);
                out.nextYields += item ? static_cast<char>('0' + item->value) : '-';
                break;
            }
            case 'I': {
                EXPECT_EQ(ListInsert(list).value, 0) << "inserted elements start zeroed";
                // The insert has just made the new element current, so this edit reaches it and
                // not the one it was placed after.
                ListEditCurrent(list)->value = script[++i] - '0';
                break;
            }
            case 'X':
                ListRemoveCurrent(list);
                break;
            case 'S':
                ListSetCurrent(list, script[++i] - '0');
                break;
        }
    }
    for (const Item& item : ListItems(list)) out.values += static_cast<char>('0' + item.value);
    const Item* current = ListCurrent(list);
    out.current = current ? current->value : -1;
    return out;
}

// Example: I1I2I3RNNXN steps to 1 and 2, then removes 2, which makes 1 current again, so the next
// step yields 3. The values end as 13 and the steps yielded 123.
TEST(OrderedList, CursorRules) {
    struct Case {
        const char* script;
        const char* values;
        int current;
        const char* nextYields;
        const char* why;
    } cases[] = {
        {"I1I2I3", "123", 3, "", "insert goes after the current and becomes current"},
        {"I1I2I3RI9", "9123", 9, "", "with no current, insert goes to the front"},
        {"I1I2I3RN", "123", 1, "1", "after a reset the next step yields the first"},
        {"I1I2I3RNNNN", "123", 3, "123-", "past the end: nothing, last stays current"},
        {"I1I2I3RNNNNN", "123", 3, "123--", "still nothing when asked again"},
        {"I1I2I3RNNXN", "13", 3, "123", "removal: next continues with the follower"},
        {"I1I2I3RNX", "23", -1, "1", "removing the first leaves no current"},
        {"I1I2I3RNXN", "23", 2, "12", "...and the next step yields the new first"},
        {"I1I2I3S2X", "12", 2, "", "removing the last makes the previous current"},
        {"I1I2I3S0I7", "1723", 7, "", "set current then insert after it"},
        {"I1I2S9N", "12", 1, "1", "an out-of-range position means none"},
        {"RNX", "", -1, "-", "an empty list yields nothing and removal is harmless"},
        {"I1XX", "", -1, "", "removal without a current does nothing"},
    };
    for (const Case& c : cases) {
        const Outcome out = RunScript(c.script);
        EXPECT_EQ(out.values, c.values) << c.script << ": " << c.why;
        EXPECT_EQ(out.current, c.current) << c.script << ": " << c.why;
        EXPECT_EQ(out.nextYields, c.nextYields) << c.script << ": " << c.why;
    }
}

TEST(OrderedList, AppendGoesAfterTheLastWhereverTheCursorWas) {
    OrderedList<Item> list;
    ListAppend(list, Item{1});
    ListAppend(list, Item{2});
    ListReset(list);
    ListNext(list);  // the cursor on the first element
    // With the cursor on 1, an insert would land between 1 and 2. The append must still land at
    // index 2 and take the cursor with it.
    ListAppend(list, Item{3});
    ASSERT_EQ(ListSize(list), 3u);
    EXPECT_EQ(ListItems(list)[2].value, 3);
    EXPECT_EQ(ListCurrent(list)->value, 3);
    EXPECT_EQ(ListNext(list), nullptr) << "the appended element is current and last";
}

TEST(OrderedList, PositionIsZeroBased) {
    OrderedList<Item> list;
    // -1 stands for no current element, both in an empty list and after a reset. Two inserts leave
    // the cursor on the second element, position 1.
    EXPECT_EQ(ListPosition(list), -1);
    ListInsert(list);
    ListInsert(list);
    EXPECT_EQ(ListPosition(list), 1);
    ListReset(list);
    EXPECT_EQ(ListPosition(list), -1);
    ListNext(list);
    EXPECT_EQ(ListPosition(list), 0);
}

// The frame loop sleeps on an unchanged version; a change that kept it would leave the screen
// stale, and a walk that took a new one would keep an idle game drawing.
TEST(OrderedList, EveryChangeTakesANewVersionAndNothingElseDoes) {
    struct Case {
        const char* what;
        bool changes;
        void (*step)(OrderedList<Item>&);
    } cases[] = {
        {"insert", true, [](OrderedList<Item>& l) { ListInsert(l, Item{7}); }},
        {"append", true, [](OrderedList<Item>& l) { ListAppend(l, Item{8}); }},
        {"remove the current", true,
         [](OrderedList<Item>& l) {
             // The list arrives without a current element, so one is chosen first. Cursor moves
             // keep the version, as a later case checks, so the change seen here comes from the
             // removal.
             ListSetCurrent(l, 1);
             ListRemoveCurrent(l);
         }},
        {"change the current", true,
         [](OrderedList<Item>& l) {
             ListSetCurrent(l, 0);
             ListEditCurrent(l)->value = 9;
         }},
        {"change the elements", true, [](OrderedList<Item>& l) { ListEditItems(l)[2].value = 9; }},
        {"clear", true, [](OrderedList<Item>& l) { ListClear(l); }},
        {"a whole walk", false,
         [](OrderedList<Item>& l) {
             ListReset(l);
             while (ListNext(l) != nullptr) {
             }
         }},
        {"cursor moves", false,
         [](OrderedList<Item>& l) {
             ListSetCurrent(l, 2);
             ListSetCurrent(l, -1);
         }},
        {"removal without a current", false, [](OrderedList<Item>& l) { ListRemoveCurrent(l); }},
        {"reads", false,
         [](OrderedList<Item>& l) {
             ListSetCurrent(l, 0);
             (void)ListCurrent(l);
             (void)ListItems(l);
             ListReset(l);
         }},
    };
    for (const Case& c : cases) {
        OrderedList<Item> list;
        for (int v : {1, 2, 3}) ListAppend(list, Item{v});
        // Appending left the cursor on the last element, and the case that removes without a
        // current needs it cleared. The version is read after the setup so that the appends do not
        // count as changes.
        ListReset(list);
        const std::uint64_t before = list.Version();
        c.step(list);
        EXPECT_EQ(list.Version() != before, c.changes) << c.what;
    }
}

TEST(OrderedList, EqualVersionsMeanEqualElements) {
    OrderedList<Item> a;
    ListAppend(a, Item{1});
    const OrderedList<Item> copy = a;
    EXPECT_EQ(copy.Version(), a.Version()) << "a copy holds the same elements";

    // A copy put back and changed again must not meet a version the other branch took.
    OrderedList<Item> b = a;
    ListAppend(b, Item{2});
    OrderedList<Item> c = a;
    ListAppend(c, Item{3});
    // b and c are each one append away from a. A counter kept per list would give both the same
    // next number, though one holds 1, 2 and the other 1, 3.
    EXPECT_NE(b.Version(), c.Version());
    EXPECT_NE(b, c);

    OrderedList<Item> moved = std::move(b);
    EXPECT_EQ(ListSize(moved), 2u);
    // moved took both elements and b is left empty, so b must not keep the version that stood for
    // two elements.
    EXPECT_NE(b.Version(), moved.Version()) << "what is left of a move holds other elements";
    EXPECT_EQ(ListSize(b), 0u);
    b = std::move(moved);
    // Move assignment follows the same rule as move construction: the elements are back in b, and
    // the list they left has another version.
    EXPECT_NE(b.Version(), moved.Version());

    OrderedList<Item> same;
    ListAppend(same, Item{1});
    EXPECT_EQ(same, a) << "lists of equal elements are equal whatever their versions";
}

}  // namespace
