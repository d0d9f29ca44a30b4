#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KEP
{
// Repaints what a menu's own window covered of the other windows when that window goes.
//
// After a choice the framework destroys the menu's window without hiding it first and then waits
// for the display server (on X11). The server's notices that the windows below must be drawn
// again arrive during that wait, so the client library queues them, and the framework's event loop,
// which wakes only when new data reaches the connection, leaves them there until some other event
// comes: until then the windows below go on showing the menu. Escape hides the window first, which
// the loop does see.
class MenuWindowRepainter : private juce::ComponentListener
{
public:
    // Follows the window until it is deleted; the follower then deletes itself.
    static void follow (juce::Component& menuWindow);

private:
    explicit MenuWindowRepainter (juce::Component& menuWindow);

    void componentBeingDeleted (juce::Component& menuWindow) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuWindowRepainter)
};
} // namespace KEP
