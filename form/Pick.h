// The screen colour pick, written once for both front ends: its states and rules. What differs
// between them (the pointer, the screen's pixels, the capture of the input, the magnifier's
// picture, the swatch and the current colour) is a PickDevice.
//
// Press on the magnifier, drag to any point of the screen, release: the pixel under the
// pointer becomes the current colour. A click on the magnifier (released on it) starts a pick
// that follows the pointer without a button held, until the next click takes the pixel; Space
// or Enter on the focused magnifier starts the same kind of pick, led by the keyboard, which
// Space or Enter also end. During a pick the swatch alone shows the pixel under the pointer,
// the arrow keys move the pointer by one pixel (ten with Shift), Escape gives the pick up and
// the swatch shows the current colour again. A pick whose capture is lost, or whose button is
// found up without a release, ends at the last colour read. A read that fails leaves the
// swatch as it was; a pick in which no read succeeded changes nothing.
#pragma once

#include <optional>

#include "core/Color.h"

namespace form {

// A pixel of the screen, in the device's pixels.
struct PickPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(PickPoint, PickPoint) = default;
};

// The keys a pick reacts to.
enum class PickKey { Escape, Take, Left, Right, Up, Down, Other };

class PickDevice {
public:
    virtual ~PickDevice() = default;

    virtual std::optional<PickPoint> CursorPos() = 0;
    virtual void SetCursorPos(PickPoint p) = 0;
    // A fresh read of one pixel; empty when it cannot be read.
    virtual std::optional<core::TColor> PixelAt(PickPoint p) = 0;
    // Whether p lies on the magnifier.
    virtual bool OnMagnifier(PickPoint p) = 0;
    // true: every mouse and keyboard input to the window; false: back to normal.
    virtual void Capture(bool on) = 0;
    // The magnifier follows the pointer while active.
    virtual void SetMagnifierActive(bool active) = 0;
    // The magnifier shows the area around p: with `now`, read at once, else with its next
    // picture. A new picture is told to the pick (Pick::FrameShown).
    virtual void Follow(PickPoint p, bool now) = 0;
    // The colour at p in the magnifier's latest picture; empty when p is not in it.
    virtual std::optional<core::TColor> FrameColor(PickPoint p) = 0;
    // Paints the current-colour swatch, nothing else.
    virtual void ShowSwatch(core::TColor colour) = 0;
    // Makes a colour current, with every display.
    virtual void TakeColor(core::TColor colour) = 0;
    virtual core::TColor CurrentColor() = 0;
};

class Pick {
public:
    explicit Pick(PickDevice& device) : device_(device) {}

    // A left press on the magnifier: starts a pick led by the mouse. During a pick a press
    // anywhere is Press().
    void PressOnMagnifier();
    // Space or Enter on the focused magnifier: a pick without a button held.
    void PressKey();
    // A mouse button went down during a pick: the click that ends a pick without a button.
    void Press();
    // The pointer moved to p. Without the button held, a pick led by the mouse has lost its
    // release and ends as if released.
    void Move(PickPoint p, bool buttonHeld);
    // A mouse button went up: ends a pick led by the mouse; released on the magnifier, the
    // pick goes on without the button.
    void Release();
    // A key went down; true when the pick took it (every key, while picking).
    bool Key(PickKey key, bool shift);
    // Ends a pick without taking a colour.
    void Cancel();
    // The window lost the capture: a pick ends at the last colour read.
    void CaptureLost();
    // The magnifier's timer: the pointer is followed where no move came, and the button's
    // state ends a pick whose release or press was not seen.
    void Tick(bool buttonHeld);
    // The magnifier has a new picture: the swatch shows the pointer's pixel in it.
    void FrameShown();

    bool Picking() const { return mode_ != Mode::Idle; }
    // Whether the pick goes on without a button held.
    bool Following() const { return mode_ == Mode::Following; }

private:
    enum class Mode { Idle, Dragging, Following };

    void Start(Mode mode);
    void Stop();
    void Take();
    void Show(std::optional<core::TColor> colour);

    PickDevice& device_;
    Mode mode_ = Mode::Idle;
    std::optional<core::TColor> picked_;  // the colour on the swatch since the pick began
    std::optional<PickPoint> pointer_;    // the pixel of the latest move or arrow key
    std::optional<core::TColor> before_;  // the current colour when the pick began
};

}  // namespace form
