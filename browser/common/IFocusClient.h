// A pane that takes part in the history window's Tab cycle.
#pragma once

class IFocusClient {
public:
    // The order that takes no place in the cycle.
    static constexpr int kNoFocusOrder = 8;

    // Whether the pane can take the focus now.
    virtual bool IsVisible() = 0;
    // Moves the keyboard focus into the pane.
    virtual void SetFocus() = 0;
    // The pane's place in the cycle, 0 to 7.
    virtual int GetFocusOrder() { return kNoFocusOrder; }
    virtual ~IFocusClient() = default;
};
