#pragma once
// Base of every popup. A popup is a node that covers the screen (dimming what lies behind it and
// catching the pointer) with its panel in the middle. Opening and closing go through here so that
// the scene's UIManager always knows which popups are open, in order, for the back key.
//
// Popups start hidden. Without a UIManager (a tool drawing one popup) they only show and hide.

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

    bool IsOpen() const { return IsActive(); }
};
