// The Win32 front end's translation of its input: virtual keys to the keys of the shared
// rules, scroll requests to positions.
#include "win32/Input.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using win32::Modifiers;

// Modifiers have to match exactly, not merely include the needed one: C with Control copies, but C
// with Control and Shift gives nothing, and neither does Left with Shift.
TEST(SwatchKeyOfTest, KeysAndModifiers) {
    // Designated initializers leave the modifiers not named here at their defaults, so each
    // constant states only what is held.
    const Modifiers none, control{.control = true}, shift{.shift = true}, alt{.alt = true},
        controlShift{.control = true, .shift = true};
    const struct {
        // Virtual key codes of letters equal their uppercase ASCII codes, so 'C' stands for the
        // key whether or not Shift is held.
        WPARAM key;
        Modifiers held;
        std::optional<form::Key> expected;
    } cases[] = {
        {VK_LEFT, none, form::Key::Left},
        {VK_RIGHT, none, form::Key::Right},
        {VK_UP, none, form::Key::Up},
        {VK_DOWN, none, form::Key::Down},
        {VK_HOME, none, form::Key::Home},
        {VK_END, none, form::Key::End},
        {VK_RETURN, none, form::Key::Enter},
        {VK_SPACE, none, form::Key::Space},
        {'C', control, form::Key::Copy},
        {VK_INSERT, control, form::Key::Copy},
        {'V', control, form::Key::Paste},
        {VK_INSERT, shift, form::Key::Paste},
        {'C', none, std::nullopt},
        {'C', controlShift, std::nullopt},
        {VK_LEFT, shift, std::nullopt},
        {VK_HOME, control, std::nullopt},
        {VK_LEFT, alt, std::nullopt},
        {'V', Modifiers{.control = true, .alt = true}, std::nullopt},
        {VK_TAB, none, std::nullopt},
    };
    for (const auto& c : cases) {
        // The rows share this one expectation, so the streamed key and modifiers tell which row
        // failed; EXPECT lets the remaining rows run.
        EXPECT_EQ(win32::SwatchKeyOf(c.key, c.held), c.expected)
            << "key " << c.key << " control " << c.held.control << " shift " << c.held.shift
            << " alt " << c.held.alt;
    }
}

// Unlike SwatchKeyOf, this mapping takes no modifiers and has a result for unmapped keys: Home,
// Tab and A become Other instead of nullopt.
TEST(PickKeyOfTest, EveryKeyOfAPick) {
    const struct {
        WPARAM key;
        form::PickKey expected;
    } cases[] = {
        {VK_ESCAPE, form::PickKey::Escape}, {VK_SPACE, form::PickKey::Take},
        {VK_RETURN, form::PickKey::Take},   {VK_LEFT, form::PickKey::Left},
        {VK_RIGHT, form::PickKey::Right},   {VK_UP, form::PickKey::Up},
        {VK_DOWN, form::PickKey::Down},     {VK_HOME, form::PickKey::Other},
        {VK_TAB, form::PickKey::Other},     {'A', form::PickKey::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::PickKeyOf(c.key), c.expected) << "key " << c.key;
}

// Line and page requests count from the position (100 - 16 = 84), thumb requests return the track
// value 37, and the end of scrolling asks for no move.
TEST(ScrollTargetTest, LinePageEndsAndThumb) {
    // A bar of 0..255 at 100 whose thumb is dragged to 37; its page step is 16.
    const win32::ScrollBarState bar{.position = 100, .minimum = 0, .maximum = 255, .track = 37};
    const struct {
        int request;
        // Negative positions are valid results, as the -11 below shows, so no number could stand
        // for "no move".
        std::optional<int> expected;
    } cases[] = {
        {SB_LINELEFT, 99},   {SB_LINERIGHT, 101},    {SB_PAGELEFT, 84},
        {SB_PAGERIGHT, 116}, {SB_LEFT, 0},           {SB_RIGHT, 255},
        {SB_THUMBTRACK, 37}, {SB_THUMBPOSITION, 37}, {SB_ENDSCROLL, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::ScrollTarget(c.request, bar, 16), c.expected) << "request " << c.request;
    // Beyond the ends the position is left to the bar's clamping.
    EXPECT_EQ(win32::ScrollTarget(SB_PAGELEFT, {.position = 5, .maximum = 255}, 16), -11);
    // A minimum other than 0 shows that SB_LEFT reads the bar's minimum; the table's bar, starting
    // at 0, could not tell that from a fixed 0.
    EXPECT_EQ(win32::ScrollTarget(SB_LEFT, {.position = 50, .minimum = -100, .maximum = 100}, 16),
              -100);
}

}  // namespace
