// The pick's rules against a fake screen: sequences of events, each with the state and the
// colours it must leave.
#include "form/Pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using core::TColor;
using form::PickKey;
using form::PickPoint;

// Pixel (x, y) is RGB(x, y, 0x80).
TColor Pixel(PickPoint p) {
    // Each screen position stays below 256 in both coordinates, so each pixel has its own colour
    // and a test can tell from a colour which point was read: (40, 50) gives RGB(40, 50, 0x80).
    return core::RGB(static_cast<std::uint8_t>(p.x), static_cast<std::uint8_t>(p.y), 0x80);
}

// Its blue is 3 where each pixel has 0x80, so finding this colour at the end proves that no pixel
// was taken.
const TColor kStart = core::RGB(1, 2, 3);
constexpr PickPoint kOnMagnifier = {160, 110};  // the magnifier covers 150..198 x 100..143

// Stands in for screen, pointer and magnifier. It offers a colour in two ways: PixelAt reads the
// screen at once, FrameColor answers only near the magnifier's last picture. The test's events
// change its fields directly, and the expectations read them afterwards.
class FakeDevice : public form::PickDevice {
public:
    std::optional<PickPoint> CursorPos() override { return cursor; }
    void SetCursorPos(PickPoint p) override {
        // The screen is 200 x 150 pixels: the pointer stops at its edge.
        cursor = {std::clamp(p.x, 0, 199), std::clamp(p.y, 0, 149)};
    }
    // The explicit std::optional gives both branches of the conditional one type; std::nullopt and
    // a bare TColor have none in common.
    std::optional<TColor> PixelAt(PickPoint p) override {
        ++pixelReads;
        return failing ? std::nullopt : std::optional(Pixel(p));
    }
    bool OnMagnifier(PickPoint p) override {
        return p.x >= 150 && p.x < 199 && p.y >= 100 && p.y < 144;
    }
    void Capture(bool on) override { captures.push_back(on); }
    void SetMagnifierActive(bool on) override { active = on; }
    // Without `now` the point only waits in `pending` until a Frame event copies it to `frame`; a
    // later call replaces a point still waiting.
    void Follow(PickPoint p, bool now) override {
        pending = p;
        if (now)
            frame = p;
    }
    // The colour is that of p itself, not of the picture's middle. With the last picture at (40,
    // 50), the point (52, 61) is still answered, while (53, 50) gets nothing.
    std::optional<TColor> FrameColor(PickPoint p) override {
        // A picture of 24 x 22 pixels around where it was read.
        if (failing || !frame || std::abs(p.x - frame->x) > 12 || std::abs(p.y - frame->y) > 11)
            return std::nullopt;
        return Pixel(p);
    }
    void ShowSwatch(TColor c) override { swatch = c; }
    // Taking a colour also sets the swatch, so both agree after a pick that took one.
    void TakeColor(TColor c) override {
        current = c;
        swatch = c;
    }
    TColor CurrentColor() override { return current; }

    // Outside the magnifier, and the starting point for cases that give none: KeyboardPick goes
    // one pixel left from here and expects (99, 75).
    PickPoint cursor = {100, 75};
    bool failing = false;
    bool active = false;
    std::optional<PickPoint> pending;  // where the magnifier reads its next picture
    std::optional<PickPoint> frame;    // where it read its last one
    std::vector<bool> captures;
    int pixelReads = 0;
    TColor swatch = kStart;
    TColor current = kStart;
};

// One event of a sequence.
struct Event {
    // The helpers below fill an Event by position, so the order of the members kind, at, held, key
    // must stay as it is.
    enum Kind {
        PressOnMagnifier,  // at the point, or where the cursor is
        PressKey,
        Press,
        Move,   // to the point, the button held or not
        Frame,  // the magnifier reads its next picture
        Release,
        Key,
        ShiftKey,
        Cancel,
        CaptureLost,
        Tick,     // the button held or not
        Warp,     // the pointer moves, and no move is told
        Failing,  // reads fail from now on
    } kind;
    PickPoint at = {};
    bool held = true;
    PickKey key = PickKey::Other;
};

// The button counts as held unless the caller passes false, so a plain Move is a drag.
Event At(Event::Kind kind, PickPoint p, bool held = true) {
    return {kind, p, held};
}
Event Do(Event::Kind kind, bool held = true) {
    return {kind, {}, held};
}
// Shift is not a field of its own but picks the kind of event, which the test turns back into the
// flag for Pick::Key.
Event K(PickKey key, bool shift = false) {
    return {shift ? Event::ShiftKey : Event::Key, {}, true, key};
}

struct Case {
    const char* name;
    std::vector<Event> events;
    bool picking;                    // still picking after the events
    std::optional<PickPoint> taken;  // whose pixel is current; empty: the start colour
    std::optional<PickPoint> shown;  // whose pixel the swatch shows; empty: the current colour
};

// GoogleTest finds this by its argument's namespace and shows the case's name in messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// An arrow moves the pointer by 1 pixel, with Shift by 10: from (40, 50), Right and then
// Shift+Down end at (41, 60). Where the button is let go decides how a mouse pick goes on: away
// from the magnifier it takes the colour, on the magnifier the pick stays open until a click,
// Enter or Escape. While a pick runs, `taken` is empty, because the current colour changes only at
// its end.
const Case kCases[] = {
    {"PressDragRelease",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), Do(Event::Frame), Do(Event::Release)},
     false,
     PickPoint{40, 50},
     {}},
    {"TheSwatchWaitsForThePicture",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), Do(Event::Frame),
      At(Event::Move, {45, 50})},
     true,
     {},
     PickPoint{40, 50}},
    {"ArrowsDuringAMousePickThenRelease",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), K(PickKey::Right),
      K(PickKey::Down, true), Do(Event::Release)},
     false,
     PickPoint{41, 60},
     {}},
    {"ArrowsThenAReleaseNoMessageTold",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), K(PickKey::Left, true),
      K(PickKey::Up), Do(Event::Tick, false)},
     false,
     PickPoint{30, 49},
     {}},
    {"EscapeAfterArrows",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), K(PickKey::Right), K(PickKey::Escape),
      Do(Event::Release)},
     false,
     {},
     {}},
    {"LostCaptureTakesTheLastColourRead",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), Do(Event::Frame),
      Do(Event::CaptureLost)},
     false,
     PickPoint{40, 50},
     {}},
    {"AMoveWithoutTheButtonEndsAMousePick",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), At(Event::Move, {60, 70}, false)},
     false,
     PickPoint{40, 50},
     {}},
    {"TheTimerFollowsAPointerThatSendsNoMoves",
     {Do(Event::PressOnMagnifier), At(Event::Warp, {90, 20}), Do(Event::Tick, true),
      Do(Event::Frame)},
     true,
     {},
     PickPoint{90, 20}},
    {"TakeKeysDoNotEndAMousePick",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), Do(Event::Frame), K(PickKey::Take),
      K(PickKey::Other)},
     true,
     {},
     PickPoint{40, 50}},
    {"ClickThenClick",
     {At(Event::PressOnMagnifier, kOnMagnifier), Do(Event::Release),
      At(Event::Move, {70, 80}, false), Do(Event::Frame), Do(Event::Press), Do(Event::Release)},
     false,
     PickPoint{70, 80},
     {}},
    {"ClickThenAReleaseUnseenThenAPressUnseen",
     {At(Event::PressOnMagnifier, kOnMagnifier), Do(Event::Tick, false), At(Event::Warp, {70, 80}),
      Do(Event::Tick, false), Do(Event::Tick, true)},
     false,
     PickPoint{70, 80},
     {}},
    {"ClickThenArrowsThenEnter",
     {At(Event::PressOnMagnifier, kOnMagnifier), Do(Event::Release), K(PickKey::Right, true),
      K(PickKey::Take)},
     false,
     PickPoint{170, 110},
     {}},
    {"ClickThenEscape",
     {At(Event::PressOnMagnifier, kOnMagnifier), Do(Event::Release),
      At(Event::Move, {70, 80}, false), Do(Event::Frame), K(PickKey::Escape), Do(Event::Press)},
     false,
     {},
     {}},
    {"DraggedBackOntoTheMagnifierGoesOn",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), At(Event::Move, kOnMagnifier),
      Do(Event::Release)},
     true,
     {},
     {}},
    {"KeyboardPick",
     {Do(Event::PressKey), K(PickKey::Left), K(PickKey::Take)},
     false,
     PickPoint{99, 75},
     {}},
    {"KeyboardPickTakenByAClick",
     {Do(Event::PressKey), At(Event::Move, {60, 70}, false), Do(Event::Frame), Do(Event::Press)},
     false,
     PickPoint{60, 70},
     {}},
    {"ThePointerStopsAtTheScreensEdge",
     {Do(Event::PressKey), At(Event::Warp, {195, 0}), K(PickKey::Right, true), K(PickKey::Up),
      K(PickKey::Take)},
     false,
     PickPoint{199, 0},
     {}},
    {"NoReadSucceededChangesNothing",
     {Do(Event::Failing), Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), Do(Event::Frame),
      K(PickKey::Right), Do(Event::Release)},
     false,
     {},
     {}},
    {"AFailedLastReadTakesTheSwatchsColour",
     {Do(Event::PressOnMagnifier), At(Event::Move, {40, 50}), Do(Event::Frame), Do(Event::Failing),
      Do(Event::Release)},
     false,
     PickPoint{40, 50},
     {}},
    {"WithoutAPickNothingHappens",
     {At(Event::Move, {40, 50}), Do(Event::Press), Do(Event::Release), Do(Event::Tick, false),
      Do(Event::CaptureLost), Do(Event::Cancel)},
     false,
     {},
     {}},
};

class PickTest : public testing::TestWithParam<Case> {};

// Replays one case on a fresh device and pick, then compares only the final state. Warp and
// Failing change the device without telling the pick, which has to find out at a later event.
TEST_P(PickTest, EventSequences) {
    const Case& c = GetParam();
    FakeDevice device;
    form::Pick pick(device);
    for (const Event& e : c.events) {
        switch (e.kind) {
            case Event::PressOnMagnifier:
                // The point (0, 0) means that none was given, so a press at that very pixel cannot
                // be written as a case.
                if (e.at != PickPoint{})
                    device.cursor = e.at;
                pick.PressOnMagnifier();
                break;
            case Event::PressKey:
                pick.PressKey();
                break;
            case Event::Press:
                pick.Press();
                break;
            case Event::Move:
                // The cursor moves first, so that CursorPos agrees with the point the pick is
                // told.
                device.cursor = e.at;
                pick.Move(e.at, e.held);
                break;
            case Event::Frame:
                // The picture must be in place before the pick hears of it; otherwise FrameColor
                // would still measure from the previous one.
                device.frame = device.pending;
                pick.FrameShown();
                break;
            case Event::Release:
                pick.Release();
                break;
            case Event::Key:
            case Event::ShiftKey:
                // Picking() is asked after the key has been handled, so a key that ends the pick
                // passes whatever it returns; OnlyAPickTakesKeys checks that result for Escape.
                EXPECT_TRUE(pick.Key(e.key, e.kind == Event::ShiftKey) || !pick.Picking());
                break;
            case Event::Cancel:
                pick.Cancel();
                break;
            case Event::CaptureLost:
                pick.CaptureLost();
                break;
            case Event::Tick:
                // The button's state lets the pick notice clicks no event reported: in
                // ClickThenAReleaseUnseenThenAPressUnseen, ticks with false, false, true stand for
                // the release, the wait and the second press.
                pick.Tick(e.held);
                break;
            case Event::Warp:
                device.cursor = e.at;
                break;
            case Event::Failing:
                device.failing = true;
                break;
        }
    }
    EXPECT_EQ(pick.Picking(), c.picking);
    EXPECT_EQ(device.active, c.picking);
    const TColor current = c.taken ? Pixel(*c.taken) : kStart;
    EXPECT_EQ(device.current, current);
    // With no pixel named, the swatch must match the current colour, so a cancelled pick has to
    // put the swatch back.
    EXPECT_EQ(device.swatch, c.shown ? Pixel(*c.shown) : current);
    // The capture is taken once per pick and given back when it ends.
    if (!device.captures.empty()) {
        EXPECT_TRUE(device.captures.front());
        // A running pick has recorded only the taking; a finished one has the giving back as well.
        // Escape followed by a release must not add a third entry.
        EXPECT_EQ(device.captures.size(), c.picking ? 1u : 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest builds the test's name from this, so each case's name
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Keys belong to the window unless a pick runs; during one, each key is the pick's.
TEST(PickKeysTest, OnlyAPickTakesKeys) {
    FakeDevice device;
    form::Pick pick(device);
    for (PickKey key : {PickKey::Escape, PickKey::Take, PickKey::Left, PickKey::Other})
        EXPECT_FALSE(pick.Key(key, false));
    // The Left key above was refused, so it must not have moved the pointer to (99, 75) either.
    EXPECT_EQ(device.cursor, (PickPoint{100, 75}));
    pick.PressOnMagnifier();
    // Take does not end a pick made with the mouse, so the keys after it still meet a running one.
    // Escape would end it and therefore comes last.
    for (PickKey key : {PickKey::Take, PickKey::Left, PickKey::Other})
        EXPECT_TRUE(pick.Key(key, false));
    // The key that ends the pick still belongs to it; only the next Escape goes to the window.
    EXPECT_TRUE(pick.Key(PickKey::Escape, false));
    EXPECT_FALSE(pick.Picking());
    EXPECT_FALSE(pick.Key(PickKey::Escape, false));
    EXPECT_EQ(device.captures, (std::vector<bool>{true, false}));
}

}  // namespace
