#pragma once
// Base of every popup. A popup is a node that covers the screen (dimming what lies behind it and
// catching the pointer) with its panel in the middle. Opening and closing go through here so that
// the scene's UIManager always knows which popups are open, in order, for the back key.
//
// Popups start hidden. Without a UIManager (a tool drawing one popup) they only show and hide.
// With one whose Transitions are on, opening fades and grows the popup in and closing fades it
// out, each in TransitionSeconds (the scene ticks the manager); a closing popup is no longer
// open (IsOpen() is false, the registry has let it go, presses pass through it) while it fades.

#include "engine/ui/Node.h"

#include <string>

class PopupBase : public engine::Node {
public:
    explicit PopupBase(std::string name);
    ~PopupBase() override;

    // Registers the popup as the latest open one and shows it on top of its siblings.
    virtual void Open();
    // Unregisters and hides it.
    virtual void Close();

    bool IsOpen() const { return IsActive() && !closing_; }
    bool IsClosing() const { return closing_; }
    bool InTransition() const { return transition_ >= 0.0f; }

    static constexpr float TransitionSeconds = 0.12f;
    static constexpr float kOpeningScale = 0.94f;

    // One step of an opening or closing fade (UIManager::Tick); true while it goes on.
    bool StepTransition(float dt);
    // Ends any fade at once, as if it had run its time.
    void FinishTransition();

private:
    void ShowTransition(float t);

    float transition_ = -1.0f;  // 0..1 while fading, below 0 when still
    bool closing_ = false;
};
